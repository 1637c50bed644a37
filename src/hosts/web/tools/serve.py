#!/usr/bin/env python3
"""Serves the web build's static folder, with the types browsers insist on for WebAssembly
and the manifest, each file as its smallest precompressed copy the browser accepts, no
caching by the browser (the service worker keeps the offline copy), and no framing by other
sites or type sniffing.

  serve.py DIR [--host 127.0.0.1] [--port 8080]
"""
import argparse
import email.utils
import functools
import http.server
import os
import socket
import sys

import precompressed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
        ".woff2": "font/woff2",
    }

    vary = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        self.vary = os.path.isfile(path) and precompressed.has_copies(path)
        if not self.vary:
            return super().send_head()
        chosen, coding = precompressed.choose(path, self.headers.get("Accept-Encoding"))
        if coding is None:
            return super().send_head()
        f = open(chosen, "rb")
        st = os.fstat(f.fileno())
        # A revalidation (the service worker caching the page the browser has just loaded) is
        # answered from the browser's own copy: the page is the largest file of the site.
        if self.unchanged_since(st.st_mtime):
            f.close()
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", self.date_time_string(st.st_mtime))
        self.end_headers()
        return f

    def unchanged_since(self, mtime):
        since = self.headers.get("If-Modified-Since")
        if not since or "If-None-Match" in self.headers:
            return False
        try:
            return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def end_headers(self):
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


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("dir")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=a.dir))
    server.quiet = a.quiet
    port = server.server_address[1]
    print(f"Serving the game on http://{a.host if a.host != '0.0.0.0' else socket.gethostname()}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
