"""Checks a level as the campaign test grades it: a route at a key gap with a jitter of 2, resting
where it likes, no longer than twice the shortest at that gap (exact timing) and 50 frames more."""
import re
import subprocess
import sys
import time

T = "build/tools/tibolevel/tibolevel"


def solve(path, gap, jitter, frames=3000):
    r = subprocess.run([T, "solve", path, "--min-gap", str(gap), "--jitter", str(jitter),
                        "--threads", "1", "--max-frames", str(frames)], capture_output=True,
                       text=True)
    m = re.search(r"solved in (\d+) frames", r.stdout)
    rests = re.search(r"(\d+) rests?", r.stdout)
    return (int(m.group(1)) if m else None), (int(rests.group(1)) if rests else 0), \
        (r.stdout + r.stderr).strip().splitlines()[-1]


def check(path, gap):
    t = time.time()
    shortest, _, _ = solve(path, gap, 0)
    if shortest is None:
        return path, gap, "no route", round(time.time() - t, 1)
    frames, rests, last = solve(path, gap, 2, 2 * shortest + 50)
    return path, gap, frames, rests, round(time.time() - t, 1), "" if frames else last


if __name__ == "__main__":
    print(*check(sys.argv[1], int(sys.argv[2])), flush=True)
