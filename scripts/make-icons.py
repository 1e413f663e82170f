#!/usr/bin/env python3
"""Makes assets/vuz/vuz.ico and assets/kelvrin/kelvrin.ico, the Windows icons of the two
programs, from their PNG icons (16, 32 and 64 pixels, drawn by the artwork generators).

Each size goes into the .ico file as its PNG bytes, which Windows Vista and later read.

Usage: scripts/make-icons.py   (run from anywhere; writes into the source tree's assets)
"""
import pathlib
import struct
import sys

SIZES = (16, 32, 64)


def ico_of(pngs: list[bytes]) -> bytes:
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries, images = b"", b""
    for size, png in zip(SIZES, pngs):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG file")
        width, height = struct.unpack(">II", png[16:24])
        if (width, height) != (size, size):
            raise ValueError(f"expected {size}x{size}, found {width}x{height}")
        # Width and height 0 mean 256; planes 1, 32 bits per pixel.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
        images += png
        offset += len(png)
    return header + entries + images


def main() -> int:
    assets = pathlib.Path(__file__).resolve().parent.parent / "assets"
    for program in ("vuz", "kelvrin"):
        folder = assets / program
        pngs = [(folder / f"{program}-{size}.png").read_bytes() for size in SIZES]
        (folder / f"{program}.ico").write_bytes(ico_of(pngs))
        print(folder / f"{program}.ico")
    return 0


if __name__ == "__main__":
    sys.exit(main())
