"""The loopback server of the data-update checks: serves the files of one
folder on 127.0.0.1 only, plus two paths that fail on purpose.

    package_server.py FOLDER PORT_FILE [CERTIFICATE KEY]

/slow.vdp never answers (the program's time-out ends the wait); /broken.vdp
promises the whole of good2.vdp and breaks the connection half-way;
/trickle.vdp promises it too and then sends one byte a second (a stalled
line: the program must stay in use and end it); /redirect.vdp sends the
client on to /good2.vdp (a loopback address is never left). Any other
missing name is 404. The chosen port is written to PORT_FILE. With a
certificate and its key, the same files are served over TLS on a second
port, written to PORT_FILE.tls first: a certificate the client does not
trust.
"""
import http.server
import os
import ssl
import sys
import threading

FOLDER, PORT_FILE = sys.argv[1], sys.argv[2]
CERTIFICATE = sys.argv[3:5]
SLOW_SECONDS = 40
TRICKLE_SECONDS = 1
TRICKLE_LONGEST = 120
stop = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def promise_good2(self):
        """Sends the headers of the whole of good2.vdp; returns its bytes."""
        with open(os.path.join(FOLDER, "good2.vdp"), "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.flush()
        return data

    def do_GET(self):
        name = self.path.lstrip("/")
        if name == "slow.vdp":
            stop.wait(SLOW_SECONDS)
            return
        if name == "trickle.vdp":
            data = self.promise_good2()
            try:
                for byte in data[:TRICKLE_LONGEST]:
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    if stop.wait(TRICKLE_SECONDS):
                        break
            except OSError:
                pass  # the client gave up, as it should
            self.close_connection = True
            return
        if name == "redirect.vdp":
            self.send_response(302)
            self.send_header("Location", "/good2.vdp")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if name == "broken.vdp":
            data = self.promise_good2()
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


def write_port(path, port):
    with open(path + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(path + ".tmp", path)


if len(CERTIFICATE) == 2:
    secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    secure.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*CERTIFICATE)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    threading.Thread(target=secure.serve_forever, daemon=True).start()
    write_port(PORT_FILE + ".tls", secure.server_address[1])

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(PORT_FILE + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(PORT_FILE + ".tmp", PORT_FILE)
try:
    server.serve_forever()
finally:
    stop.set()
