"""The loopback server of the data-update checks: serves the files of one
folder on 127.0.0.1 only, plus two paths that fail on purpose.

    package_server.py FOLDER PORT_FILE

/slow.vdp never answers (the program's time-out ends the wait); /broken.vdp
promises the whole of good2.vdp and breaks the connection half-way. Any
other missing name is 404. The chosen port is written to PORT_FILE.
"""
import http.server
import os
import sys
import threading

FOLDER, PORT_FILE = sys.argv[1], sys.argv[2]
SLOW_SECONDS = 40
stop = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        name = self.path.lstrip("/")
        if name == "slow.vdp":
            stop.wait(SLOW_SECONDS)
            return
        if name == "broken.vdp":
            with open(os.path.join(FOLDER, "good2.vdp"), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        path = os.path.join(FOLDER, os.path.basename(name))
        if not name or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(PORT_FILE + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(PORT_FILE + ".tmp", PORT_FILE)
try:
    server.serve_forever()
finally:
    stop.set()
