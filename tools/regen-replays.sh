#!/usr/bin/env bash
# Plays every golden replay in tests/data/replays again on today's game and rewrites it:
# a finger replay keeps its finger, a bot replay lets its bot play again; each keeps its
# seed and its length, and gets today's content hash and expected state. Run it after an
# intended change of behaviour, then look at what changed (git diff --stat, the "end" lines).
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${SLOPELINE_SIM:-build/release/slopeline-sim}"
if [[ -z "${SLOPELINE_SIM:-}" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target slopeline-sim >/dev/null
fi
shopt -s nullglob
files=(tests/data/replays/*.replay)
if ((${#files[@]} == 0)); then
  echo "regen-replays: no replays in tests/data/replays" >&2
  exit 1
fi
for f in "${files[@]}"; do
  "$sim" --replay "$f" --update >/dev/null
  echo "$f: $(grep '^{"end"' "$f" | tr '\n' ' ')"
done
