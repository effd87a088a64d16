#!/usr/bin/env python3
"""Writes the campaign's seventeen level files.

    python3 tools/campaign/make_campaign.py [FOLDER]     # levels/ by default

The .lev files are the product; this script is how they were laid out, so that a change to one
stretch moves the rest of a level with it. Each level is a route of stretches: hops over gaps,
stairs down, ladders up, warps between rooms.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import Level  # noqa: E402

YELLOW, WHITE, CYAN, GREEN, PINK, RED = 14, 15, 11, 10, 13, 12


class Path:
    """A cursor along the route: the far end of the last platform placed and its top."""

    def __init__(self, level, x, top):
        self.L, self.x, self.top = level, x, top
        self.placed = []

    def hops(self, gaps, length=220, rises=None):
        """Platforms to the right, each `gap` beyond the last and `rise` higher."""
        for i, gap in enumerate(gaps):
            self.top -= rises[i] if rises else 0
            x1 = self.x + gap
            self.L.plat(x1, self.top, x1 + length)
            self.placed.append((x1, self.top, x1 + length))
            self.x = x1 + length
        return self

    def stairs(self, drops, gap=0, length=200):
        return self.hops([gap] * len(drops), length, [-d for d in drops])

    def ladder(self, count, rise, offset=100, length=200, last_rise=None):
        """Platforms upwards, zigzagging `offset` right and left of the last one's start."""
        x1 = self.placed[-1][0] if self.placed else self.x - length
        for i in range(count):
            self.top -= last_rise if (last_rise and i == count - 1) else rise
            x1 += offset if i % 2 == 0 else -offset
            self.L.plat(x1, self.top, x1 + length)
            self.placed.append((x1, self.top, x1 + length))
        self.x = x1 + length
        return self

    def zigzag(self, rounds, drop=70, steps=4, gap=0, length=200, landing=300):
        """Stairs down to the right, a landing to turn round on, stairs down to the left, ..."""
        right = getattr(self, "rightwards", True)
        for _ in range(rounds):
            for _ in range(steps):
                self.top += drop
                if right:
                    x1, x2 = self.x + gap, self.x + gap + length
                    self.x = x2
                else:
                    x1, x2 = self.x - gap - length, self.x - gap
                    self.x = x1
                self.L.plat(x1, self.top, x2)
                self.placed.append((x1, self.top, x2))
            self.top += drop
            if right:
                x1, x2 = self.x + gap, self.x + gap + landing
                self.x = x1
            else:
                x1, x2 = self.x - gap - landing, self.x - gap
                self.x = x2
            self.L.plat(x1, self.top, x2)
            self.placed.append((x1, self.top, x2))
            right = not right
        self.rightwards = right
        return self

    def middle(self, back=0):
        x1, top, x2 = self.placed[-1 - back]
        return (x1 + x2) // 2, top

    def say(self, text, colour=WHITE, back=0, dy=-50, dx=0):
        x1, top, _ = self.placed[-1 - back]
        self.L.text(x1 + dx, top + dy, text, colour)
        return self

    def flag(self, from_start=110):
        x1, top, _ = self.placed[-1]
        self.L.flag(x1 + from_start, top)


def start(L, x1, top, x2, sx=None):
    L.plat(x1, top, x2)
    L.rest(sx if sx is not None else x1 + 60, top)
    p = Path(L, x2, top)
    p.placed.append((x1, top, x2))
    return p


# A rung of a climb for each gravity: how high and how far across, within one standing jump.
RUNGS = {.75: (35, 120), 1: (55, 150), 1.25: (70, 150), 1.5: (100, 200)}


def climb_start(L, top, rungs):
    """The start at the foot of a short ladder up to the route's first platform, at `top`. Each
    rung turns back over the last, so Tibo stands on it before the next jump: a rest to look from."""
    rise, offset = RUNGS[L.gravity]
    p = start(L, 0, top + rungs * rise, 300)
    p.ladder(rungs, rise, offset, 250)
    return p


def level0():
    L = Level("0.lev", 640, 200, "1.lev", tibo=14, background=1)
    L.plat(0, 170, 640)
    L.wall(600, 110, 625, 170)
    L.rest(60, 170)
    # Close together, so that Tibo standing at the start hides none of the last line.
    L.text(16, 78, "Welcome to Tibo II!", WHITE)
    L.text(16, 88, "Right arrow: a push to the right.", WHITE)
    L.text(16, 98, "Left arrow: a push to the left.", WHITE)
    L.text(16, 108, "Down arrow: brake.", WHITE)
    L.text(16, 120, "Presses add up: tap, don't hold.", YELLOW)
    L.text(16, 130, "Walk right, under the Goal flag.", YELLOW)
    L.text(430, 96, "Walls send you back.", CYAN)
    L.flag(510, 170)
    return L


def level1():
    L = Level("1.lev", 1300, 300, "2.lev", tibo=10, background=0)
    L.plat(0, 270, 1300)  # a floor that catches every fall
    L.rest(60, 270)
    L.text(16, 176, "Up arrow: jump.", WHITE)
    L.text(16, 188, "The floor catches you.", WHITE)
    L.text(16, 200, "A jump lands on a platform", CYAN)
    L.text(16, 212, "even on its way up!", CYAN)
    p = Path(L, 130, 270)
    p.hops([0], 200, [45])
    L.text(250, 206, "Jump onto the block!", YELLOW)
    p.hops([-100], 200, [45])
    p.hops([-100, -100], 200, [45, 45]).say("Up to the flag!", YELLOW, dy=-50)
    p.flag(130)
    return L


def level2():
    # A ladder to the sky under strong gravity: no floor but the first.
    rungs, rise = 80, 85
    base = 100 + rungs * rise
    L = Level("2.lev", 900, base + 50, "3.lev", gravity=1.5, tibo=4, background=9)
    p = start(L, 0, base, 400, 80)
    L.text(16, base - 88, "High gravity: mighty jumps!", WHITE)
    L.text(16, base - 76, "Falling off costs a life.", YELLOW)
    p.placed[-1] = (200, base, 400)
    # Every tenth pair of rungs stands wider apart: a push across before the jump.
    for _ in range(rungs // 10 - 1):
        p.ladder(8, rise, 110, 220)
        p.ladder(2, rise, 190, 220)
    p.ladder(10, rise, 110, 220, last_rise=50)
    L.text(560, base - 120, "Climb!", YELLOW)
    sights = ["Above the roofs.", "Above the trees.", "Up with the kites.", "Into the clouds.",
              "Halfway up the sky.", "Above the clouds.", "Past the birds.", "Thin air up here."]
    for i, sight in enumerate(sights):
        x1, top, _ = p.placed[10 * i + 8]
        L.text(40 if x1 > 250 else 500, top - 30, sight, WHITE)
    L.text(440, p.top - 60, "Nearly at the top...", WHITE)
    p.flag(180)  # over the whole top rung that a jump from the one below lands on
    return L


def level3():
    L = Level("3.lev", 3000, 200, "4.lev", tibo=14, background=2)
    p = climb_start(L, 130, 4)
    L.text(16, 42, "Mind the gaps:", WHITE)
    L.text(16, 54, "falling costs a life.", WHITE)
    L.text(16, 66, "Jump at the edge, push in the air.", YELLOW)
    p.hops([30, 40, 30]).say("Gap after gap...", YELLOW)
    p.stairs([40, 40], 30)
    p.hops([40, 50, 40, 30]).say("Rest on a platform, look, go.", WHITE, dy=-60)
    p.stairs([40, 40], 0)
    p.hops([40, 50, 40, 30, 50]).say("...and on to the flag.", YELLOW)
    p.flag()
    return L


def room(L, left, floor, width, ceiling):
    """A room sealed by walls from its ceiling to its floor."""
    L.wall(left - 30, ceiling, left, floor + 15)
    L.wall(left + width, ceiling, left + width + 30, floor + 15)
    L.plat(left, floor, left + width)


def level4():
    # Warp rooms: six rooms, each sealed by walls; a warp leads on from each.
    L = Level("4.lev", 2000, 1000, "5.lev", tibo=12, background=3)
    rooms = [(60, 300), (740, 300), (1420, 300), (2100, 300), (2100, 800), (1420, 800), (740, 800),
             (60, 800)]
    names = ["room 2", "room 3", "room 4", "room 5", "room 6", "room 7", "the flag room"]
    for left, floor in rooms:
        room(L, left, floor, 520, floor - 260)
    L.rest(120, 300)
    L.text(80, 212, "Warp rooms: each leads to the next.", WHITE)
    L.text(80, 224, "Walls to the ceiling: no way over.", WHITE)
    for i, (left, floor) in enumerate(rooms):
        if i < len(rooms) - 1:
            nleft, nfloor = rooms[i + 1]
            L.warp(left + 460, floor, nleft + 70, nfloor)
            L.text(left + 380, floor - 60, "to " + names[i], YELLOW)
    L.text(rooms[1][0] + 140, rooms[1][1] - 88, "Walk on into the next warp.", WHITE)
    L.flag(rooms[-1][0] + 400, rooms[-1][1])
    return L


def level5():
    L = Level("5.lev", 3200, 200, "6.lev", gravity=.75, tibo=14, background=5)
    p = climb_start(L, 130, 4)
    L.text(16, 42, "Low gravity: short jumps.", WHITE)
    L.text(16, 54, "Hop over the little gaps.", WHITE)
    p.hops([30, 30, 40]).say("Keep hopping!", YELLOW)
    p.stairs([30, 30], 0)
    p.hops([30, 40, 30, 30, 40])
    p.hops([30, 30, 40]).say("Nearly there.", YELLOW)
    p.flag()
    return L


def level6():
    # The long way down: a staircase from the clouds to the ground, one short drop at a time.
    L = Level("6.lev", 1000, 200, "7.lev", tibo=11, background=0)
    p = start(L, 0, 60, 300)
    L.text(16, 24, "Down, down, down.", WHITE)
    L.text(16, 36, "Walk off each step to drop.", WHITE)
    for i in range(3):
        p.stairs([40, 40, 40], 0, 200)
        p.say(["Deeper...", "Deeper still...", "The ground!"][i], YELLOW, dy=-60)
        p.hops([30], 220, [-20])
    p.hops([30], 260)
    p.flag()
    return L


def level7():
    # Walls: blocks to stand on, their sides throw you back.
    L = Level("7.lev", 2800, 200, "8.lev", tibo=13, background=1)
    p = climb_start(L, 130, 3)
    L.text(16, 42, "Walls: stand on top of them.", WHITE)
    L.text(16, 54, "Their sides throw you back.", WHITE)
    x, top = p.x, p.top
    for gap, length in [(30, 260), (40, 260), (30, 260), (40, 260)]:
        L.wall(x + gap, top, x + gap + length, top + 80)
        L.text(x + gap + 30, top - 70, "Wall ahead!", CYAN)
        x += gap + length
    p.x = x
    p.hops([30, 40, 30], 340)
    p.stairs([40, 40], 0)
    x, top = p.x, p.top
    for gap, length in [(30, 260), (40, 260)]:
        L.wall(x + gap, top, x + gap + length, top + 80)
        L.text(x + gap + 30, top - 70, "Wall ahead!", CYAN)
        x += gap + length
    p.x = x
    p.hops([50], 300)
    p.flag()
    return L


def level8():
    # The finale: strong gravity, up a hill and down again.
    L = Level("8.lev", 3000, 200, "9.lev", gravity=1.25, tibo=14, background=4)
    p = start(L, 0, 210, 300)
    L.text(16, 118, "The last level: all you have learnt!", WHITE)
    L.text(16, 130, "Strong gravity: big jumps.", WHITE)
    L.text(16, 142, "Up the hill and down again.", WHITE)
    p.hops([40, 40, 30], 220, [0, 40, 40])
    p.say("Up...", YELLOW, dy=-60)
    p.hops([40, 30, 40])
    p.stairs([70, 70, 70], 30)
    p.say("...and down.", YELLOW, dy=-60)
    p.hops([40, 50])
    p.flag()
    return L


def level9():
    # The tower: a climb on short steps.
    L = Level("9.lev", 1000, 1700, "10.lev", tibo=15, background=3)
    p = start(L, 0, 1650, 500, 80)
    L.text(16, 1562, "The tower: climb it.", WHITE)
    p.placed[-1] = (300, 1650, 500)
    p.ladder(10, 50, 100, 200)
    p.say("A third up: wider steps now.", YELLOW, dx=240, dy=-30)
    p.ladder(10, 50, 160, 200)
    p.say("Two thirds.", YELLOW, dx=240, dy=-30)
    p.ladder(10, 50, 100, 200)
    p.flag()
    return L


def level10():
    # Warp islands: floating islands joined by warps, each labelled.
    L = Level("10.lev", 2400, 200, "11.lev", tibo=14, background=2)
    # Each far from the others, nothing below another: a fall is a fall.
    islands = [(60, 200), (760, 340), (1460, 240), (2160, 380), (2860, 260), (3560, 360),
               (4260, 220), (4960, 340), (5660, 260), (6360, 380), (7060, 240), (7760, 320),
               (8460, 200), (9160, 340), (9860, 260)]
    L.rest(120, 200)
    L.text(80, 112, "Warps carry you elsewhere.", WHITE)
    L.text(80, 124, "Warp islands: read the signs.", WHITE)
    L.text(80, 136, "Too fast? Down arrow brakes.", CYAN)
    for i, (left, top) in enumerate(islands):
        L.plat(left, top, left + 260)
        L.plat(left + 270, top, left + 600)
        if i < len(islands) - 1:
            nl, nt = islands[i + 1]
            L.warp(left + 540, top, nl + 70, nt)
            last = i == len(islands) - 2
            L.text(left + 420, top - 60, "to the flag" if last else "to island %d" % (i + 2), YELLOW)
            # A fast Tibo is stopped at the warp, not thrown over it into the sea.
            L.wall(left + 600, top - 120, left + 630, top + 15)
    L.flag(islands[-1][0] + 420, islands[-1][1])
    return L


def level11():
    L = Level("11.lev", 3600, 200, "12.lev", tibo=14, background=0)
    p = climb_start(L, 130, 5)
    L.text(16, 42, "Night run: wider gaps.", WHITE)
    p.hops([40, 50, 40, 30])
    p.stairs([40, 40], 30)
    p.hops([50, 40, 50]).say("Keep going...", YELLOW)
    p.stairs([40, 40], 0)
    p.hops([40, 50, 40])
    p.stairs([40], 30)
    p.hops([50, 40]).say("The flag!", YELLOW)
    p.flag()
    return L


def level12():
    L = Level("12.lev", 3000, 200, "13.lev", gravity=1.5, tibo=9, background=7)
    p = start(L, 0, 130, 300)
    L.text(16, 42, "Heavy gravity: leap far.", WHITE)
    p.hops([50, 60, 50], 600).say("Leap!", YELLOW)
    p.stairs([80], 40, 600)
    p.hops([60, 50, 60], 600)
    p.stairs([80], 40, 600)
    p.hops([50], 600)
    p.flag()
    return L


def level13():
    L = Level("13.lev", 2400, 200, "14.lev", gravity=.75, tibo=14, background=1)
    p = climb_start(L, 130, 4)
    L.text(16, 42, "Moon steps: climb on small hops.", WHITE)
    p.hops([30, 30, 40, 30])
    p.stairs([30, 30], 0)
    p.say("Across the moon...", YELLOW, dy=-40)
    p.hops([40, 30, 30, 40])
    p.stairs([30, 30], 0)
    p.hops([30, 40])
    p.flag()
    return L


def level14():
    # Caverns: down through a cave, a gap at every step.
    L = Level("14.lev", 1000, 200, "15.lev", tibo=10, background=4)
    p = start(L, 0, 60, 300)
    L.text(16, 14, "Caverns: down into the deep.", WHITE)
    L.text(16, 26, "Hop down, step by step.", WHITE)
    p.stairs([40, 40, 40], 30)
    # The cracks of the flat rows are walked over: a hop could come down across one.
    p.hops([20, 20]).say("Walk over the cracks.", YELLOW, dy=-60)
    p.stairs([40, 40, 40], 30)
    p.say("Deeper...", YELLOW, dy=-60)
    p.hops([20, 20])
    p.stairs([40, 40], 30)
    p.hops([20])
    p.flag()
    return L


def level15():
    # Gap after gap, two long ways down, and the flag.
    L = Level("15.lev", 4000, 200, "x", tibo=14, background=5)
    p = climb_start(L, 130, 4)
    L.text(16, 42, "Nearly there: gaps and drops.", WHITE)
    p.hops([40, 50, 40], 420).say("Gaps...", YELLOW)
    p.stairs([40, 40], 30, 300).say("...drops...", YELLOW, dy=-60)
    p.hops([40, 50], 420).say("...more gaps...", YELLOW)
    p.stairs([40, 40, 40], 30, 300).say("...down to the flag!", YELLOW, dy=-60)
    p.hops([40], 420)
    p.flag()
    return L


def stepping_stones():
    # Stepping stones: each a low stone and a higher one beyond a little gap, joined by warps.
    L = Level("stones.lev", 2400, 200, "x", gravity=1.25, tibo=11, background=5)
    tops = [200, 320, 240, 360, 260, 340, 220, 300, 380, 250]
    stones = [(60 + 760 * i, top) for i, top in enumerate(tops)]
    L.rest(120, stones[0][1])
    L.text(80, 112, "Stepping stones: hop up, warp on.", WHITE)
    L.text(80, 124, "Strong gravity: small hops.", WHITE)
    for i, (left, top) in enumerate(stones):
        L.plat(left, top, left + 240)
        L.plat(left + 260, top - 40, left + 640)
        if i < len(stones) - 1:
            next_left, next_top = stones[i + 1]
            L.warp(left + 580, top - 40, next_left + 70, next_top)
            L.text(left + 480, top - 100, "to stone %d" % (i + 2), YELLOW)
    L.flag(stones[-1][0] + 480, stones[-1][1] - 40)
    return L


# The campaign in the order it is played: the key gap it grades at never rises.
LEVELS = [level0, level1, level2, level9, level10, level14, level4, stepping_stones, level12,
          level6, level3, level5, level7, level11, level13, level15, level8]


def main(argv):
    folder = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "levels")
    for number, make in enumerate(LEVELS):
        level = make()
        level.name = "%d.lev" % number
        level.next = "%d.lev" % (number + 1) if number + 1 < len(LEVELS) else "x"
        level.write(folder)


if __name__ == "__main__":
    main(sys.argv[1:])
