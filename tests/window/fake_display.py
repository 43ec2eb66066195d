#!/usr/bin/env python3
"""Stand-ins for displays the window cannot use, on a Unix socket.

Usage: fake_display.py KIND SOCKET_PATH

  silent     takes every connection and never answers
  closing    takes every connection and closes it at once
  x-roots    an X server whose setup reply says success, with one screen
             that its length has no room for
  x-screens  an X server whose setup reply says success, with no screen

Prints one line once it listens, then serves until it is stopped.
"""
import socket
import struct
import sys


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def padded(size):
    return (size + 3) & ~3


def x_setup_reply(kind, order):
    """A setup reply of status 1 (success), in the client's byte order."""
    vendor = b"fake"
    # One pixmap format: depth 24, 32 bits per pixel, scanline pad 32.
    formats = struct.pack(order + "BBB5x", 24, 32, 32)
    roots = 1 if kind == "x-roots" else 0
    body = struct.pack(
        order + "IIIIHHBBBBBBBB4x",
        0,  # release number
        0x00200000,  # resource id base
        0x001FFFFF,  # resource id mask
        256,  # motion buffer size
        len(vendor),
        0xFFFF,  # maximum request length
        roots,
        1,  # pixmap formats
        0, 0, 32, 32, 8, 255)
    body += vendor + b"\0" * (padded(len(vendor)) - len(vendor)) + formats
    # Either way the length covers no screen at all.
    return struct.pack(order + "BxHHH", 1, 11, 0, len(body) // 4) + body


def serve(kind, connection):
    if kind == "closing":
        connection.close()
        return None
    if kind.startswith("x-"):
        head = read_exactly(connection, 12)
        if head is None:
            return None
        order = "<" if head[0:1] == b"l" else ">"
        name_size, data_size = struct.unpack(order + "HH", head[6:10])
        if read_exactly(connection, padded(name_size) + padded(data_size)) is None:
            return None
        connection.sendall(x_setup_reply(kind, order))
    return connection  # held open, never answered (again)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind not in ("silent", "closing", "x-roots", "x-screens"):
        sys.exit("fake_display.py: no kind " + kind)
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(path)
    listener.listen(16)
    print("listening", flush=True)
    held = []
    while True:
        connection = listener.accept()[0]
        kept = serve(kind, connection)
        if kept is not None:
            held.append(kept)


main()
