#!/usr/bin/env python3
"""Writes the sample finger inputs in tests/data/input/.

Strokes are given in world units as the camera sees them at the moment they are drawn
(camera centre x, y; orthographic size 5.5 on a 1280x720 screen) and turned into screen
pixels with the origin at the top left. The drawn road sits OffsetWithFinger (1) above the
finger."""
import json, os, sys

W, H, SIZE = 1280, 720, 5.5
HALF_W = SIZE * W / H

def px(wx, wy, cam):
    cx, cy = cam
    x = (wx - (cx - HALF_W)) / (2 * HALF_W) * W
    y = H - (wy - (cy - SIZE)) / (2 * SIZE) * H
    return round(x, 1), round(y, 1)

def stroke(frame0, points, frames, cam, lift=1.0):
    """Drags through `points` (road points in world units) over `frames` frames."""
    lines = []
    segs = len(points) - 1
    for i in range(frames):
        t = i / (frames - 1) * segs
        k = min(int(t), segs - 1)
        u = t - k
        wx = points[k][0] + (points[k + 1][0] - points[k][0]) * u
        wy = points[k][1] + (points[k + 1][1] - points[k][1]) * u - lift
        x, y = px(wx, wy, cam)
        lines.append({"f": frame0 + i, "down": True, "x": x, "y": y})
    lines.append({"f": frame0 + frames, "down": False, "x": lines[-1]["x"], "y": lines[-1]["y"]})
    return lines

def write(name, lines):
    out = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "input", name)
    with open(out, "w") as f:
        for l in lines:
            f.write(json.dumps(l) + "\n")

# The rider waits, frozen, at about (3.35, -1.64) from frame 230; the camera centre is then (3.35, 0).
CAM = (3.35, 0.0)
write("long-stroke.jsonl", stroke(240, [(2.6, -2.2), (6.0, -2.9), (11.0, -3.5)], 50, CAM))
first = stroke(240, [(2.6, -2.2), (5.0, -3.0), (6.6, -2.6), (7.4, -1.8)], 40, CAM)
write("two-strokes.jsonl", first + stroke(int(sys.argv[1]) if len(sys.argv) > 1 else 330,
                                          [(10.5, -2.6), (14.0, -3.2), (18.0, -3.6)], 30,
                                          (float(sys.argv[2]) if len(sys.argv) > 2 else 8.0, 0.0)))
