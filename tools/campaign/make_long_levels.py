#!/usr/bin/env python3
"""Writes the long levels of the grader's benchmark: far wider than most campaign levels.

    python3 tools/campaign/make_long_levels.py [FOLDER]     # bench/long_levels/ by default

long_hops.lev     6000 pixels of gaps and drops, a rest on every platform (about 20)
long_zigzag.lev   a ladder up and stairs zigzagging down, 4000 pixels wide
long_warps.lev    eight sealed rooms in a row across 5000 pixels, each with a warp into the next
long_10000.lev    12,500 pixels of gaps, drops and steps up
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Level  # noqa: E402
from make_campaign import YELLOW, climb_start, room, start  # noqa: E402


def long_hops():
    L = Level("long_hops.lev", 6000, 200, "x", tibo=14, background=2)
    p = climb_start(L, 130, 3)
    for _ in range(3):
        p.hops([30, 40, 50, 40], 240)
        p.stairs([40, 40], 30, 240)
    p.hops([40], 300)
    p.flag()
    return L


def long_zigzag():
    L = Level("long_zigzag.lev", 4000, 1400, "x", tibo=10, background=0)
    p = start(L, 0, 1350, 300)
    p.ladder(10, 55, 150, 250)
    p.hops([40, 50, 40], 260)
    p.zigzag(2, drop=60, steps=3, gap=30, length=220, landing=300)
    p.hops([40, 40], 260)
    p.flag()
    return L


def long_warps():
    L = Level("long_warps.lev", 5000, 400, "x", tibo=12, background=3)
    rooms = [(60 + 600 * i, 300) for i in range(8)]
    for left, floor in rooms:
        room(L, left, floor, 500, floor - 260)
    L.rest(120, 300)
    for i, (left, floor) in enumerate(rooms[:-1]):
        nleft, nfloor = rooms[i + 1]
        L.warp(left + 440, floor, nleft + 70, nfloor)
        L.text(left + 360, floor - 60, "to room %d" % (i + 2), YELLOW)
    L.flag(rooms[-1][0] + 380, rooms[-1][1])
    return L


def long_10000():
    L = Level("long_10000.lev", 10000, 300, "x", tibo=14, background=5)
    p = climb_start(L, 200, 3)
    for _ in range(5):
        p.hops([30, 40, 50, 40], 300)
        p.stairs([40], 30, 300)
        p.hops([40, 30], 300, [40, 0])
    p.hops([40], 300)
    p.flag()
    return L


def main(argv):
    folder = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "bench",
                                               "long_levels")
    os.makedirs(folder, exist_ok=True)
    for make in (long_hops, long_zigzag, long_warps, long_10000):
        make().write(folder)


if __name__ == "__main__":
    main(sys.argv[1:])
