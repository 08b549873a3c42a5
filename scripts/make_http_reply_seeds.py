#!/usr/bin/env python3
"""Writes the seed corpus of the HTTP reply fuzz target (fuzz/corpus/HttpReply/):
replies of every framing the client reads, and broken and hostile ones. Each
seed starts with two bytes: the piece size the target feeds (0: at once) and
whether the connection closes after the reply (odd: it does)."""
import pathlib
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
OUT = ROOT / "fuzz" / "corpus" / "HttpReply"


def chunked(body, size):
    out = b""
    for at in range(0, len(body), size):
        part = body[at:at + size]
        out += b"%x\r\n" % len(part) + part + b"\r\n"
    return out + b"0\r\n\r\n"


BODY = bytes(range(256)) * 4
SEEDS = {
    "length": (0, 0, b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(BODY) + BODY),
    "length-lower-case-pieces": (7, 0, b"HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello"),
    "chunked": (0, 0, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(BODY, 100)),
    "chunked-bytewise-trailer": (1, 0, b"HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n"
                                 b"3;x=y\r\nabc\r\n0\r\nTrailer: 1\r\n\r\n"),
    "read-to-close": (0, 1, b"HTTP/1.1 200 OK\r\nServer: s\r\n\r\n" + BODY),
    "partial": (0, 0, b"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-1999/2000\r\n"
                b"Content-Length: 1000\r\n\r\n" + b"p" * 1000),
    "interim": (0, 0, b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nz"),
    "redirect": (0, 0, b"HTTP/1.1 302 Found\r\nLocation: https://elsewhere.invalid/\r\nContent-Length: 4\r\n\r\nBODY"),
    "not-found": (0, 0, b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"),
    "lf-only": (0, 0, b"HTTP/1.0 200 OK\nContent-Length: 2\n\nok"),
    "huge-length": (0, 0, b"HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\nxx"),
    "overflowing-length": (0, 0, b"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"),
    "huge-chunk": (0, 0, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n"),
    "bad-chunk-end": (0, 0, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n"),
    "two-lengths": (0, 0, b"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab"),
    "html-page": (0, 0, b"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html></html>"),
    "truncated": (3, 1, b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
    "long-header": (0, 0, b"HTTP/1.1 200 OK\r\nX: " + b"x" * 70000),
    "status-below-100": (3, 1, b"HTTP/1.1 014 OK\r\nCont\0\0\0\0\0\0\0,th: 10\r\n\r\nabc"),
}

OUT.mkdir(parents=True, exist_ok=True)
for name, (piece, close, reply) in SEEDS.items():
    (OUT / (name + ".bin")).write_bytes(bytes([piece, close]) + reply)
