#!/usr/bin/env python3
"""Serves the web build's static folder, with the types browsers insist on for WebAssembly
and the manifest, each file as its smallest precompressed copy the browser accepts, versions
told by content (strong ETags, revalidated on every use: the service worker keeps the offline
copy), nothing outside the folder, and no framing by other sites or type sniffing.

  serve.py DIR [--host 127.0.0.1] [--port 8080]
"""
import argparse
import functools
import hashlib
import http.server
import os
import re
import socket
import sys
import threading
import urllib.parse

import precompressed

# A phone's first visit opens several connections at once, and a test or a crowd more: a
# backlog of 5 (the standard library's) turns the rest away while the first are answered.
BACKLOG = 128


class ContentTags:
    """Strong ETags from a file's bytes, remembered while the file is unchanged: a rollback to
    an older build is just another version, whatever its files' dates say."""

    def __init__(self):
        self.known = {}
        self.lock = threading.Lock()

    def of(self, f, st):
        key = (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns)
        with self.lock:
            tag = self.known.get(key)
        if tag is None:
            digest = hashlib.sha256()
            for block in iter(functools.partial(f.read, 1 << 16), b""):
                digest.update(block)
            f.seek(0)
            tag = '"' + digest.hexdigest()[:32] + '"'
            with self.lock:
                self.known[key] = tag
        return tag


def matches(header, tag):
    """Whether an If-None-Match (or If-Range) header names `tag` (a weak "W/" prefix allowed
    for If-None-Match, whose comparison is the weak one)."""
    if header is None:
        return False
    if header.strip() == "*":
        return True
    return any(t.strip().removeprefix("W/") == tag for t in header.split(","))


RANGE = re.compile(r"^bytes=(\d*)-(\d*)$")


def byte_range(header, size):
    """(first, last) of a single byte range, "unsatisfiable", or None for the whole file (no
    header, one the server does not take, such as several ranges)."""
    m = RANGE.match((header or "").strip())
    if not m or (m.group(1) == "" and m.group(2) == ""):
        return None
    if m.group(1) == "":
        length = int(m.group(2))
        if length == 0 or size == 0:
            return "unsatisfiable"
        return max(size - length, 0), size - 1
    first = int(m.group(1))
    last = int(m.group(2)) if m.group(2) else size - 1
    if m.group(2) and last < first:
        return None  # not a range at all: the whole file
    if first >= size:
        return "unsatisfiable"
    return first, min(last, size - 1)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
        ".woff2": "font/woff2",
    }
    protocol_version = "HTTP/1.1"

    vary = False

    def site_path(self):
        """The file a request names inside the folder, or None with the error already sent: a
        path that does not decode, holds a NUL, or leads (through a link) out of the folder."""
        raw = self.path.split("?", 1)[0].split("#", 1)[0]
        try:
            decoded = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            self.send_error(400, "The path is not UTF-8")
            return None
        if "\0" in decoded or not decoded.startswith("/"):
            self.send_error(400, "Bad path")
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not raw.endswith("/"):
                self.send_response(301)
                self.send_header("Location", raw + "/" + (self.path[len(raw):] or ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not self.inside(path) or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        return path

    def inside(self, path):
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        return real == root or real.startswith(root + os.sep)

    def send_head(self):
        path = self.site_path()
        if path is None:
            return None
        self.vary = precompressed.has_copies(path)
        chosen, coding = precompressed.choose(path, self.headers.get("Accept-Encoding"))
        if not self.inside(chosen):
            chosen, coding = path, None
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        st = os.fstat(f.fileno())
        tag = self.server.tags.of(f, st)
        # The browser's copy is this very version: nothing to send.
        if matches(self.headers.get("If-None-Match"), tag):
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        size = st.st_size
        wanted = byte_range(self.headers.get("Range"), size)
        if_range = self.headers.get("If-Range")
        if wanted is not None and if_range is not None and if_range.strip() != tag:
            wanted = None  # another version than the part the browser holds: all of it
        if wanted == "unsatisfiable":
            f.close()
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        self.send_response(206 if wanted else 200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("ETag", tag)
        self.send_header("Accept-Ranges", "bytes")
        first, last = wanted if wanted else (0, size - 1)
        if wanted:
            self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.send_header("Content-Length", str(last - first + 1))
        self.end_headers()
        f.seek(first)
        self.remaining = last - first + 1
        return f

    def copyfile(self, source, outputfile):
        left = self.remaining
        while left > 0:
            block = source.read(min(left, 1 << 16))
            if not block:
                break
            outputfile.write(block)
            left -= len(block)

    def end_headers(self):
        # Every use asks whether the copy is still this version (the page and the worker above
        # all: a new build, or a rollback, reaches the browser at its next start).
        self.send_header("Cache-Control", "no-cache")
        # The page's own policy is in its meta tag; framing can only be refused by a header.
        self.send_header("Content-Security-Policy", "frame-ancestors 'none'")
        self.send_header("X-Frame-Options", "DENY")
        self.send_header("X-Content-Type-Options", "nosniff")
        # Caches between us and the browser must keep one copy per encoding asked for.
        if self.vary:
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = BACKLOG
    daemon_threads = True

    def __init__(self, address, handler, quiet=False):
        self.quiet = quiet
        self.tags = ContentTags()
        super().__init__(address, handler)


def make_server(directory, host="127.0.0.1", port=0, quiet=True):
    return Server((host, port), functools.partial(Handler, directory=directory), quiet)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("dir")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    server = make_server(a.dir, a.host, a.port, a.quiet)
    port = server.server_address[1]
    print(f"Serving the game on http://{a.host if a.host != '0.0.0.0' else socket.gethostname()}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
