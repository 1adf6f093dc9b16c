#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 as a real host would: with the
headers its worker threads need (cross-origin isolation, for
SharedArrayBuffer) and compressed (gzip) where the browser accepts it and it
pays. With --rate and --rtt it paces the answers like a phone's link: every
answer waits one round trip (a new connection one more, its handshake), and
all connections share the rate.

    serve.py SITE_DIR PORT [--rate BITS_PER_S] [--rtt SECONDS]
    (PORT 0: any free port; the address is printed on stdout)
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys
import threading
import time

# Already compressed: gzip would only add its header.
STORED = {".png", ".webp", ".jpg", ".woff2", ".br", ".gz"}


class Link:
    """One shared line: bytes leave at `rate` bits per second, in turn."""

    def __init__(self, rate, rtt):
        self.rate, self.rtt = rate, rtt
        self.lock = threading.Lock()
        self.free_at = time.monotonic()

    def send(self, write, data):
        if not self.rate:
            write(data)
            return
        for at in range(0, len(data), 16384):
            chunk = data[at:at + 16384]
            with self.lock:
                start = max(self.free_at, time.monotonic())
                self.free_at = start + len(chunk) * 8 / self.rate
                done = self.free_at
            time.sleep(max(0.0, done - time.monotonic()))
            write(chunk)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".webp": "image/webp"}
    protocol_version = "HTTP/1.1"  # kept-alive connections, as browsers use
    link = Link(0, 0)
    packed = {}  # (path, mtime) -> gzip bytes
    packed_lock = threading.Lock()

    def setup(self):
        super().setup()
        if self.link.rtt:
            time.sleep(self.link.rtt)  # the connection's handshake

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        if self.link.rtt:
            time.sleep(self.link.rtt)  # the request's way there and the answer's back
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path) or os.path.splitext(path)[1] in STORED:
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns)
        # The browser asks again whether a file changed (no-cache): unchanged, no body.
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-gz"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        with self.packed_lock:
            data = self.packed.get(key)
        if data is None:
            with open(path, "rb") as f:
                data = gzip.compress(f.read(), 6)
            with self.packed_lock:
                self.packed[key] = data
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return io.BytesIO(data)

    def copyfile(self, source, outputfile):
        self.link.send(outputfile.write, source.read())

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A page reloaded or closed mid-download drops its connections.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("port", type=int)
    parser.add_argument("--rate", type=float, default=0, help="bits per second (0: no limit)")
    parser.add_argument("--rtt", type=float, default=0, help="round trip in seconds")
    args = parser.parse_args()
    Handler.link = Link(args.rate, args.rtt)
    server = Server(("127.0.0.1", args.port), functools.partial(Handler, directory=args.site))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
