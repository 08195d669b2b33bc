#!/usr/bin/env bash
# window-frame-stats.sh [BUILD_DIR] [SECONDS]
# Records a bot run of SECONDS (default 120) with the simulator, plays it in the window
# under a private Xvfb display at 1280x720 with --frame-stats, and prints the main thread's
# CPU time per frame (p50, p99, worst) and heap allocations per frame (mean, most; the
# first 60 frames, while the scene warms up, are left out).
set -eu
build=${1:-build/release}
seconds=${2:-120}
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/slopeline-sim" --bot --seconds "$seconds" --runs 1 --seed 1 --record "$work/run.replay" >/dev/null
for n in $(seq 90 140); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1280x720x24 >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$disp SDL_AUDIODRIVER=dummy "$build/slopeline" --replay "$work/run.replay" --frames $((seconds * 60 + 60)) \
    --frame-stats "$work/frames.tsv" >/dev/null
# The first 60 frames, while the scene warms up, are left out.
tail -n +62 "$work/frames.tsv" > "$work/steady.tsv"
n=$(wc -l < "$work/steady.tsv")
[ "$n" -gt 0 ] || { echo "no frames recorded" >&2; exit 1; }
cut -f2 "$work/steady.tsv" | sort -g > "$work/cpu.txt"
at() { sed -n "$(( ($1 * (n - 1)) / 100 + 1 ))p" "$work/cpu.txt"; }
echo "frames $n"
echo "cpu_us p50 $(at 50) p99 $(at 99) worst $(tail -n 1 "$work/cpu.txt")"
awk -F'\t' '{ a += $3; if ($3 > m) m = $3 } END { printf "allocations per frame mean %.1f most %d\n", a / NR, m }' "$work/steady.tsv"
