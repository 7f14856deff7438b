#!/usr/bin/env python3
"""Serves the web build's page folder on port 8080, or on any free port when
8080 is taken, and prints the address. Files only, read as they are."""
import argparse
import functools
import http.server
import socket
import subprocess
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    # A rebuilt game is fetched anew, never an old copy from the browser's cache.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def network_addresses():
    """This machine's IPv4 addresses other than loopback (hostname -I, else what its name resolves to)."""
    try:
        words = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout.split()
    except (OSError, subprocess.SubprocessError):
        words = []
    if not words:
        try:
            words = [entry[4][0] for entry in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)]
        except OSError:
            words = []
    return sorted({w for w in words if "." in w and not w.startswith("127.")})


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="", help="address to listen on (default: every one, for a phone)")
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer((args.bind, 0), handler)
    port = server.server_address[1]
    print(f"The game is at http://localhost:{port}/ (Ctrl-C stops it)", flush=True)
    if not args.bind:
        addresses = network_addresses()
        for address in addresses:
            print(f"From a phone on the same network: http://{address}:{port}/", flush=True)
        if not addresses:
            print(f"From a phone on the same network: http://THIS-MACHINE'S-ADDRESS:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        return 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
