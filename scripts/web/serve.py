#!/usr/bin/env python3
"""Serves the browser build on localhost, compressed as a web server would serve it (gzip).

    serve.py SITE_DIR [PORT]     prints the address, serves until stopped
    serve.py SITE_DIR --sizes    prints each file's size as sent, and the total
"""
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".html": "text/html"}
COMPRESSED = {".wasm", ".js", ".data", ".html", ".webmanifest", ".svg"}
_cache = {}


def compressed(path):
    stamp = os.stat(path).st_mtime_ns
    hit = _cache.get(path)
    if hit and hit[0] == stamp:
        return hit[1]
    with open(path, "rb") as f:
        body = gzip.compress(f.read(), compresslevel=9, mtime=0)
    _cache[path] = (stamp, body)
    return body


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path) or ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().do_GET()
        body = compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        if os.environ.get("FORTRESS_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    site = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "--sizes":
        total = 0
        for name in ("index.html", "fortress.js", "fortress.wasm", "fortress.data"):
            raw = os.path.getsize(os.path.join(site, name))
            sent = len(compressed(os.path.join(site, name)))
            total += sent
            print(f"{name}: {raw / 1e6:.2f} MB, {sent / 1e6:.2f} MB as served")
        print(f"total as served: {total / 1e6:.2f} MB")
        return
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    os.chdir(site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"serving the game on http://localhost:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
