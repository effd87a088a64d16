"""Building blocks for the campaign's level files: a level with its objects, written as the editor
saves it. `rests` notes where the route is meant to stand still; the first is the start point."""

import os


def gravity_text(g):
    if g == int(g):
        return str(int(g))
    s = repr(float(g))
    return s[1:] if s.startswith("0.") else s


class Level:
    def __init__(self, name, width, height, nxt, gravity=1, tibo=14, background=1, title=""):
        self.name, self.width, self.height, self.next = name, width, height, nxt
        self.gravity, self.tibo, self.background, self.title = gravity, tibo, background, title
        self.walls, self.platforms, self.warps, self.texts = [], [], [], []
        self.rests = []  # (x, top) in route order; the first is the start
        self.goal = (0, 0)

    def plat(self, x1, top, x2, thick=15):
        self.platforms.append((x1, top, x2, top + thick))
        return top

    def wall(self, x1, y1, x2, y2):
        self.walls.append((x1, y1, x2, y2))

    def warp(self, x, top, dx, dtop):
        """A warp standing on the surface at `top`, to a standing point on the surface at dtop."""
        self.warps.append((x, top - 10, dx, dtop - 10))

    def text(self, x, y, s, colour=15):
        self.texts.append((x, y, s, colour))

    def rest(self, x, top):
        self.rests.append((x, top))

    def flag(self, x, top):
        """The goal, won by walking in under it on the surface at `top`; x is its middle."""
        self.goal = (x - 50, top - 30)
        if self.rests and self.rests[-1][1] == top and abs(self.rests[-1][0] - x) < 200:
            self.rests.pop()  # the flag's own platform: the last stretch walks in under it

    def fit(self):
        """Widens the level to what is placed in it, with room beyond the last object."""
        right = self.goal[0] + 100
        for x1, _, x2, _ in self.walls + self.platforms:
            right = max(right, x1, x2)
        for x, _, dx, _ in self.warps:
            right = max(right, x + 30, dx + 30)
        self.width = max(self.width, right)
        bottom = self.goal[1] + 30
        for _, y1, _, y2 in self.walls + self.platforms:
            bottom = max(bottom, y1, y2)
        self.height = max(self.height, bottom + 15)

    def header(self, start, goal):
        self.fit()
        return ",".join(str(v) for v in [
            self.width, self.height, goal[0], goal[1], start[0], start[1] - 10, self.tibo,
            self.background]) + ',"%s",%s,%d,%d,%d,%d' % (
            self.next, gravity_text(self.gravity), len(self.walls), len(self.platforms),
            len(self.texts), len(self.warps))

    def body(self):
        lines = []
        for r in self.walls + self.platforms + self.warps:
            lines.append(",".join(str(v) for v in r))
        for x, y, s, c in self.texts:
            lines.append('%d,%d,"%s",%d' % (x, y, s, c))
        return lines

    def file_text(self, start=None, goal=None):
        start = start or self.rests[0]
        goal = goal or self.goal
        return "".join(l + "\r\n" for l in [self.header(start, goal)] + self.body())

    def write(self, folder):
        with open(os.path.join(folder, self.name), "w", newline="") as f:
            f.write(self.file_text())
