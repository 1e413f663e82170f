#!/usr/bin/env python3
"""Makes assets/palette.dat, the game palette the programs and the demo generator use.

Input: a 1024-byte .pal file of 256 entries, each red, green, blue and a zero byte.
Output: 768 bytes, the red, green and blue of each entry in order.

The source palette is the Total Annihilation palette from the Spring RTS engine base
content (cont/base/springcontent/unittextures/tatex/PALETTE.PAL in the spring/spring
repository), GPL-2.0-or-later.

Usage: scripts/make-palette.py SOURCE.pal [OUTPUT]   (OUTPUT defaults to assets/palette.dat)
"""
import pathlib
import sys


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source = pathlib.Path(sys.argv[1])
    root = pathlib.Path(__file__).resolve().parent.parent
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else root / "assets" / "palette.dat"
    data = source.read_bytes()
    if len(data) != 1024:
        print(f"{source}: expected 1024 bytes, found {len(data)}", file=sys.stderr)
        return 1
    rgb = bytearray()
    for i in range(256):
        rgb += data[4 * i : 4 * i + 3]
    output.write_bytes(bytes(rgb))
    return 0


if __name__ == "__main__":
    sys.exit(main())
