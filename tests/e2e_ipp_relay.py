#!/usr/bin/env python3
"""A relay between the program and the tests' print scheduler that holds back the answer
to a Create-Job request until the test lets it go.

Usage: e2e_ipp_relay.py SCHEDULER_PORT LOG RELEASE

It listens on a free port of 127.0.0.1 and prints that port on its first line. Every
connection is passed on to 127.0.0.1:SCHEDULER_PORT byte for byte, both ways. The requests
are read as HTTP, and the IPP operation of each is written to LOG ("request 0x0005"). Once
a Create-Job (operation 0x0005) has gone to the scheduler, the scheduler's answer waits
until the file RELEASE exists ("held", then "released" in LOG), for 10 s at most so that
nothing hangs. One connection at a time asks and is answered: HTTP/1.1 without pipelining,
as libcups speaks it, so the next answer after a request is that request's.
"""
import os
import socket
import sys
import threading
import time

CREATE_JOB = 0x0005
LONGEST_HOLD = 10.0

scheduler_port, log_path, release_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
log_lock = threading.Lock()


def log(line):
    with log_lock, open(log_path, 'a') as log_file:
        log_file.write(line + '\n')


class Requests:
    """Reads the HTTP requests of one connection as they pass, to find each one's IPP
    operation: the third and fourth bytes of its body (plain or chunked)."""

    def __init__(self, on_operation):
        self.on_operation = on_operation
        self.buffer = b''
        self.state = 'headers'
        self.left = 0          # bytes of the body (or of the current chunk) still to come
        self.chunked = False
        self.body_start = b''  # the body's first bytes, until the operation is known

    def feed(self, data):
        self.buffer += data
        while self.step():
            pass

    def line(self):
        """The next line, without its end; None until it has all come."""
        end = self.buffer.find(b'\r\n')
        if end < 0:
            return None
        line, self.buffer = self.buffer[:end], self.buffer[end + 2:]
        return line

    def body(self, data):
        if len(self.body_start) < 4:
            self.body_start += data[:4 - len(self.body_start)]
            if len(self.body_start) == 4:
                self.on_operation(int.from_bytes(self.body_start[2:4], 'big'))

    def step(self):
        if self.state == 'headers':
            end = self.buffer.find(b'\r\n\r\n')
            if end < 0:
                return False
            lines = self.buffer[:end].decode('latin-1').split('\r\n')[1:]
            self.buffer = self.buffer[end + 4:]
            fields = {k.strip().lower(): v.strip() for k, _, v in (line.partition(':') for line in lines)}
            self.body_start = b''
            self.chunked = fields.get('transfer-encoding', '').lower() == 'chunked'
            self.left = 0 if self.chunked else int(fields.get('content-length', '0'))
            self.state = 'chunk-size' if self.chunked else 'body'
            return True
        if self.state in ('chunk-size', 'chunk-end', 'trailer'):
            line = self.line()
            if line is None:
                return False
            if self.state == 'chunk-size':
                self.left = int(line.split(b';')[0], 16)
                self.state = 'body' if self.left else 'trailer'
            elif self.state == 'chunk-end' or not line:
                self.state = 'chunk-size' if self.state == 'chunk-end' else 'headers'
            return True
        if self.state == 'body':
            if self.left == 0 and not self.chunked:
                self.state = 'headers'
                return True
            if not self.buffer:
                return False
            taken = self.buffer[:self.left]
            self.buffer = self.buffer[len(taken):]
            self.left -= len(taken)
            self.body(taken)
            if self.left == 0:
                self.state = 'chunk-end' if self.chunked else 'headers'
            return True
        return False


def relay(client):
    server = socket.create_connection(('127.0.0.1', scheduler_port))
    hold = threading.Event()

    def operation(number):
        log('request 0x%04x' % number)
        if number == CREATE_JOB:
            hold.set()

    def requests():
        reader = Requests(operation)
        try:
            while data := client.recv(65536):
                reader.feed(data)  # before passing it on: the answer cannot come first
                server.sendall(data)
        except OSError:
            pass
        finally:
            try:
                server.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def answers():
        try:
            while data := server.recv(65536):
                if hold.is_set():
                    log('held')
                    until = time.monotonic() + LONGEST_HOLD
                    while not os.path.exists(release_path) and time.monotonic() < until:
                        time.sleep(0.02)
                    hold.clear()
                    log('released')
                client.sendall(data)
        except OSError:
            pass
        finally:
            try:
                client.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    threads = [threading.Thread(target=requests, daemon=True), threading.Thread(target=answers, daemon=True)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    client.close()
    server.close()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(('127.0.0.1', 0))
listener.listen(16)
print(listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=relay, args=(connection,), daemon=True).start()
