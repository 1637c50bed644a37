#!/usr/bin/env python3
"""serve.py against what a browser, a crowd and a hostile client send it: bad paths, links out
of the folder, a burst of connections, revalidation by content and byte ranges."""
import concurrent.futures
import http.client
import os
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402


class Site(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.addCleanup(self.top.cleanup)
        self.root = os.path.join(self.top.name, "site")
        os.mkdir(self.root)
        self.write("index.html", b"<!doctype html>page one")
        self.write("wordsearch.wasm", bytes(range(256)) * 40)
        self.server = serve.make_server(self.root)
        threading.Thread(target=self.server.serve_forever, args=(0.02,), daemon=True).start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.port = self.server.server_address[1]

    def write(self, name, data, mtime=None):
        path = os.path.join(self.root, name)
        with open(path, "wb") as f:
            f.write(data)
        if mtime is not None:
            os.utime(path, (mtime, mtime))

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            c.request(method, path, headers=headers or {})
            r = c.getresponse()
            return r.status, dict(r.getheaders()), r.read()
        finally:
            c.close()

    def raw(self, line):
        """The first line of the answer to a request line sent as it stands."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            s.sendall(line + b"\r\nHost: x\r\nConnection: close\r\n\r\n")
            return s.makefile("rb").readline()


class Paths(Site):
    def test_bad_paths_are_answered_400_and_the_server_goes_on(self):
        for path in (b"/%00", b"/index.html%00.png", b"/%ff%fe", b"/a%c3"):
            with self.subTest(path=path):
                self.assertIn(b" 400 ", self.raw(b"GET " + path + b" HTTP/1.1"))
        self.assertEqual(self.get("/")[0], 200)

    def test_nothing_is_served_through_a_link_out_of_the_folder(self):
        secret = os.path.join(self.top.name, "secret.txt")
        with open(secret, "wb") as f:
            f.write(b"not the game's")
        os.mkdir(os.path.join(self.top.name, "elsewhere"))
        os.symlink(secret, os.path.join(self.root, "linked.txt"))
        os.symlink(os.path.join(self.top.name, "elsewhere"), os.path.join(self.root, "dir"))
        with open(os.path.join(self.top.name, "elsewhere", "x.txt"), "wb") as f:
            f.write(b"not the game's either")
        # A link inside the folder to a file of the folder is still served.
        os.symlink(os.path.join(self.root, "index.html"), os.path.join(self.root, "same.html"))
        for path, status in (("/linked.txt", 404), ("/dir/x.txt", 404), ("/../secret.txt", 404),
                             ("/%2e%2e/secret.txt", 404), ("/same.html", 200)):
            with self.subTest(path=path):
                got, _, body = self.get(path)
                self.assertEqual(got, status)
                self.assertNotIn(b"not the game", body)

    def test_paths_that_name_no_file_of_the_site_are_not_found(self):
        for path in ("/nested/", "/a/b/c.html", "/index.html/", "/wordsearch.wasm/x"):
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 404)


class Load(unittest.TestCase):
    def test_a_burst_of_100_connections_is_taken_in_and_answered_whole(self):
        """100 connections at once while the server is busy (not yet accepting): the backlog
        holds them all, where a small one drops the rest for the client to retry seconds later;
        then each gets the whole file."""
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "wordsearch.wasm"), "wb") as f:
                f.write(bytes(range(256)) * 40)
            server = serve.make_server(root)
            self.addCleanup(server.server_close)
            port = server.server_address[1]

            def connect(_):
                try:
                    return socket.create_connection(("127.0.0.1", port), timeout=3)
                except OSError:
                    return None

            with concurrent.futures.ThreadPoolExecutor(100) as pool:
                sockets = list(pool.map(connect, range(100)))
            taken = [s for s in sockets if s is not None]
            threading.Thread(target=server.serve_forever, args=(0.02,), daemon=True).start()
            self.addCleanup(server.shutdown)

            def fetch(s):
                with s:
                    s.sendall(b"GET /wordsearch.wasm HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                    data = b""
                    while chunk := s.recv(65536):
                        data += chunk
                    return data.startswith(b"HTTP/1.1 200 ") and data.endswith(bytes(range(256)))

            with concurrent.futures.ThreadPoolExecutor(100) as pool:
                whole = sum(pool.map(fetch, taken))
            self.assertEqual((len(taken), whole), (100, 100))


class Versions(Site):
    def test_revalidation_follows_the_content_not_the_date(self):
        status, headers, _ = self.get("/")
        self.assertEqual(status, 200)
        self.assertEqual(headers["Cache-Control"], "no-cache")
        tag = headers["ETag"]
        self.assertRegex(tag, r'^"[0-9a-f]+"$')
        self.assertEqual(self.get("/", {"If-None-Match": tag})[0], 304)
        # A rollback: other bytes, dated before the browser's copy (and one written in the
        # same second) are a new version all the same.
        for when in (time.time() - 86400, time.time()):
            with self.subTest(when=when):
                self.write("index.html", b"<!doctype html>page " + str(when).encode(), mtime=when)
                status, headers, body = self.get("/", {"If-None-Match": tag, "If-Modified-Since": "Fri, 01 Jan 2100 00:00:00 GMT"})
                self.assertEqual(status, 200)
                self.assertNotEqual(headers["ETag"], tag)
                self.assertIn(str(when).encode(), body)
                tag = headers["ETag"]
        # A date alone validates nothing.
        self.assertEqual(self.get("/", {"If-Modified-Since": "Fri, 01 Jan 2100 00:00:00 GMT"})[0], 200)

    def test_each_encoding_is_a_version_of_its_own(self):
        self.write("index.html.br", b"brotli bytes")
        plain = self.get("/")[1]
        packed = self.get("/", {"Accept-Encoding": "br"})[1]
        self.assertEqual(packed["Content-Encoding"], "br")
        self.assertNotEqual(plain["ETag"], packed["ETag"])
        self.assertEqual(self.get("/", {"Accept-Encoding": "br", "If-None-Match": plain["ETag"]})[0], 200)


class Ranges(Site):
    def test_ranges_are_answered_or_refused_cleanly(self):
        data = bytes(range(256)) * 40
        tag = self.get("/wordsearch.wasm")[1]["ETag"]
        cases = [
            ("bytes=0-9", 206, data[0:10], "bytes 0-9/10240"),
            ("bytes=10230-", 206, data[10230:], "bytes 10230-10239/10240"),
            ("bytes=-5", 206, data[-5:], "bytes 10235-10239/10240"),
            ("bytes=10000-99999", 206, data[10000:], "bytes 10000-10239/10240"),
            ("bytes=20000-", 416, b"", "bytes */10240"),
            ("bytes=0-1,5-6", 200, data, None),  # several ranges: the whole file
            ("pages=1-2", 200, data, None),
        ]
        for header, status, body, content_range in cases:
            with self.subTest(range=header):
                got, headers, got_body = self.get("/wordsearch.wasm", {"Range": header})
                self.assertEqual(got, status)
                self.assertEqual(got_body, body)
                self.assertEqual(headers.get("Content-Range"), content_range)
        # A part of another version is not spliced onto this one.
        self.assertEqual(self.get("/wordsearch.wasm", {"Range": "bytes=0-9", "If-Range": '"old"'})[0], 200)
        self.assertEqual(self.get("/wordsearch.wasm", {"Range": "bytes=0-9", "If-Range": tag})[0], 206)


if __name__ == "__main__":
    unittest.main()
