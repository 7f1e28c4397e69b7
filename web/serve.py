"""Serves the page folder (build-web/site) on loopback, as a static host would:
under a path prefix if asked, with the WebAssembly type set so the browser
compiles while it downloads.

    /usr/bin/python3 web/serve.py SITE_DIR [PORT] [PREFIX]
"""

import functools
import http.server
import sys


def make_server(site, port=0, prefix="/"):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

        def translate_path(self, path):
            if not path.startswith(prefix):
                return "/nonexistent"
            return super().translate_path("/" + path[len(prefix):])

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    return server, f"http://127.0.0.1:{server.server_address[1]}{prefix}"


if __name__ == "__main__":
    site = sys.argv[1]
    server, url = make_server(site, int(sys.argv[2]) if len(sys.argv) > 2 else 8080,
                              sys.argv[3] if len(sys.argv) > 3 else "/")
    print(f"play: the game is at {url} (Ctrl-C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
