#!/usr/bin/env python3
"""Serves the built page (build/web/site) over HTTP until Ctrl+C.

    serve.py DIR PORT [HOST]

HOST is 127.0.0.1 unless given (0.0.0.0 lets a phone on the same network in). Every file is
sent with its type (WebAssembly's included, which the browser needs to compile it while it
downloads) and without caching by the browser itself: the page's service worker keeps the
copy that plays offline.
"""
import functools
import http.server
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if "-q" not in sys.argv:
            super().log_message(format, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    args = [a for a in sys.argv[1:] if a != "-q"]
    if len(args) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    folder, port = args[0], int(args[1])
    host = args[2] if len(args) == 3 else "127.0.0.1"
    with Server((host, port), functools.partial(Handler, directory=folder)) as server:
        shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
        print(f"serving {folder} on http://{shown}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
