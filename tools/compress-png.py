#!/usr/bin/env python3
"""Re-deflates PNG files in place at the best zlib level.

The window writes its screenshots as stored (uncompressed) deflate blocks, which is quick
but makes each picture of 1280 x 720 about 2.7 MB. The game's flat shapes and gradients
deflate to a few per cent of that. Usage: tools/compress-png.py FILE.png...
"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    parts = list(chunks(data))
    idat = b"".join(body for kind, body in parts if kind == b"IDAT")
    raw = zlib.decompress(idat)
    out = [data[:8]]
    wrote_idat = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote_idat:
                out.append(chunk(b"IDAT", zlib.compress(raw, 9)))
                wrote_idat = True
            continue
        out.append(chunk(kind, body))
    smaller = b"".join(out)
    if len(smaller) < len(data):
        with open(path, "wb") as f:
            f.write(smaller)
    return len(data), min(len(data), len(smaller))


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in argv[1:]:
        before, after = compress(path)
        print(f"{path}: {before} -> {after} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
