#!/usr/bin/env python3
"""A small HTTPS server for the tests: serves a folder on 127.0.0.1 with the
certificate it is given, plus a few answers that go wrong on purpose.

  /slow/...            waits 3 seconds before it answers
  /status/NNN          answers with that status
  /big                 a 200 KB body
  /to-http/PATH        redirects to http://127.0.0.1:PORT/PATH
  /to-https/PATH       redirects to /PATH on this server

Usage: https_test_server.py ROOT CERT KEY PORTFILE LOGFILE
The chosen port is written to PORTFILE; every request line (with its headers)
is appended to LOGFILE.
"""
import http.server
import os
import ssl
import sys
import time

root, cert, key, port_file, log_file = sys.argv[1:6]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **kw):
        super().__init__(*a, directory=root, **kw)

    def log_message(self, *args):
        pass

    def record(self):
        with open(log_file, "a") as f:
            f.write(f"{self.command} {self.path} Accept={self.headers.get('Accept')} "
                    f"User-Agent={self.headers.get('User-Agent')}\n")

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def route(self):
        self.record()
        p = self.path
        if p.startswith("/slow/"):
            time.sleep(3)
            self.path = p[len("/slow"):]
            return False
        if p.startswith("/status/"):
            self.answer(int(p.split("/")[2]), b"error page")
            return True
        if p.startswith("/big"):
            self.answer(200, b"<x>" + b"a" * 200000 + b"</x>")
            return True
        if p.startswith("/to-http/"):
            port = self.server.server_address[1]
            self.answer(302, headers=[("Location", f"http://127.0.0.1:{port}/{p[len('/to-http/'):]}")])
            return True
        if p.startswith("/to-https/"):
            self.answer(302, headers=[("Location", "/" + p[len("/to-https/"):])])
            return True
        return False

    def do_GET(self):
        if not self.route():
            super().do_GET()

    def do_HEAD(self):
        if not self.route():
            super().do_HEAD()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
server.socket = ctx.wrap_socket(server.socket, server_side=True)
tmp = port_file + ".tmp"
with open(tmp, "w") as f:
    f.write(str(server.server_address[1]))
os.rename(tmp, port_file)
server.serve_forever()
