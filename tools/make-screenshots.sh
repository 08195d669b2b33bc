#!/usr/bin/env bash
# Makes the README's screenshots with the window's own --screenshot, playing a scripted
# finger: accept the terms, draw a road under the waiting rider, lose, go home.
# Needs a display (run it under xvfb-run when there is none). Usage: tools/make-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release}/slopeline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/finger.jsonl" <<'PY'
import json, sys
W, H, SIZE = 1280, 720, 5.5
HALF = SIZE * W / H
def px(wx, wy, cx=3.35, cy=0.0):
    return round((wx - (cx - HALF)) / (2 * HALF) * W, 1), round(H - (wy - (cy - SIZE)) / (2 * SIZE) * H, 1)
lines = [{"f": 60, "down": True, "x": 640, "y": 560}, {"f": 62, "down": False, "x": 640, "y": 560}]
pts = [(2.6, -2.2), (6.0, -2.9), (11.0, -3.5)]
start, frames = 305, 50
for i in range(frames):
    t = i / (frames - 1) * (len(pts) - 1)
    k = min(int(t), len(pts) - 2)
    u = t - k
    x, y = px(pts[k][0] + (pts[k + 1][0] - pts[k][0]) * u, pts[k][1] + (pts[k + 1][1] - pts[k][1]) * u - 1.0)
    lines.append({"f": start + i, "down": True, "x": x, "y": y})
lines.append({"f": start + frames, "down": False, "x": x, "y": y})
lines += [{"f": 700, "down": True, "x": 490, "y": 580}, {"f": 702, "down": False, "x": 490, "y": 580}]
with open(sys.argv[1], "w") as f:
    for l in lines:
        f.write(json.dumps(l) + "\n")
PY
# A perfect landing, played on a save past the first guided run: the terms at frame 60, play
# at 120 (the run starts 4 frames later), then a stroke under the waiting rider along which it
# lands within the perfect angles.
python3 - "$work/perfect.jsonl" <<'PY'
import json, sys
lines = [{"f": 60, "down": True, "x": 640, "y": 560}, {"f": 62, "down": False, "x": 640, "y": 560},
         {"f": 120, "down": True, "x": 640, "y": 646}, {"f": 122, "down": False, "x": 640, "y": 646}]
start, frames = 124 + 240, 41
for i in range(frames):
    lines.append({"f": start + i, "down": True, "x": round(560 + 16.43 * i, 1), "y": round(517 + 4.4 * i, 1)})
lines.append(dict(lines[-1], f=start + frames, down=False))
lines += [{"f": 930, "down": True, "x": 490, "y": 610}, {"f": 932, "down": False, "x": 490, "y": 610}]
with open(sys.argv[1], "w") as f:
    for l in lines:
        f.write(json.dumps(l) + "\n")
PY
mkdir -p "$work/played"
python3 - "$work/played/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
db.execute("INSERT INTO prefs VALUES('Tutorial', 2, ?)", ('{"CompleteTutorialList":[0,1,7]}',))
db.commit()
PY
mkdir -p docs
shot() {  # frames, output, finger script, [a save folder to start from]
  rm -rf "$work/data"
  if [ -n "${4:-}" ]; then cp -r "$4" "$work/data"; fi
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --input "$3" \
    --frames "$1" --screenshot "$2" >/dev/null 2>&1
  python3 tools/compress-png.py "$2"
}
# A new player's first run waits at the first guided road: the hand, its dots and the sentence.
shot 395 docs/screenshot-guided.png "$work/finger.jsonl"
# On a save past the guided runs: a perfect landing (its bonus and the rider's remark), the
# ride on, the results after the fall, and home to the shop.
shot 420 docs/screenshot-perfect-landing.png "$work/perfect.jsonl" "$work/played"
shot 450 docs/screenshot-run.png "$work/perfect.jsonl" "$work/played"
shot 900 docs/screenshot-results.png "$work/perfect.jsonl" "$work/played"
shot 1000 docs/screenshot-menu.png "$work/perfect.jsonl" "$work/played"
# Items and hazards, from the golden bot replays: a rocket's flashing warning and its
# launch, a laser charging and firing, coins taken on the way.
replay_shot() {  # frames, output, replay
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$game" --replay "$3" --frames "$1" --screenshot "$2" \
    >/dev/null 2>&1
  python3 tools/compress-png.py "$2"
}
# The frame to take: the simulator's trace names each frame's items, so the picture is
# taken a little into the first stretch where an item of that kind is in that state.
sim=${1:-build/release}/slopeline-sim
item_frame() {  # replay, kind, state, frames into that state
  "$sim" --replay "$1" --trace 1 2>&1 >/dev/null | awk -v kind="$2" -v state="$3" -v into="$4" '
    / items / { for (i = 4; i <= NF; i++) { split($i, w, /[#:]/)
                if (w[1] == kind && w[3] == state) { print $2 + into; exit } } }'
}
rocket=tests/data/replays/bot-rocket-death.replay
replay_shot "$(item_frame $rocket rocket Flashing 30)" docs/screenshot-rocket-warning.png $rocket
replay_shot "$(item_frame $rocket rocket Moving 15)" docs/screenshot-rocket-launch.png $rocket
laser=tests/data/replays/bot-laser-death.replay
replay_shot "$(item_frame $laser laser PREPARING 40)" docs/screenshot-laser-charging.png $laser
replay_shot "$(item_frame $laser laser FIRING 20)" docs/screenshot-laser-firing.png $laser
replay_shot "$(item_frame tests/data/replays/bot-coins.replay coins 4 -8)" docs/screenshot-coins.png \
  tests/data/replays/bot-coins.replay
# The wall, the sky and the landscape, from the golden bot replays: the wall closing in, a
# chase with the rider's remark, the light under the cloud hole and the sky's coins, and the
# landscape changing with distance (snowfield, forest, dusk).
wall=tests/data/replays/bot-wall-death.replay
replay_shot 700 docs/screenshot-wall.png $wall
replay_shot 300 docs/screenshot-wall-board.png $wall
replay_shot 560 docs/screenshot-wall-chase.png tests/data/replays/bot-wall-outrun.replay
sky=tests/data/replays/bot-sky-flight.replay
replay_shot 690 docs/screenshot-cloud-hole.png $sky
replay_shot 745 docs/screenshot-sky.png $sky
coins=tests/data/replays/bot-coins.replay
replay_shot 900 docs/screenshot-scenery-near.png $coins
replay_shot 2500 docs/screenshot-scenery-forest.png $coins
replay_shot 3500 docs/screenshot-scenery-far.png $coins
