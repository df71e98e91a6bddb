#!/usr/bin/env bash
# Game time over wall time of whole headless robot runs, for two builds of the game
# alternated in one call (the machine's load then falls on both alike):
#   bash bench/headless_ab.sh OLD_BINARY NEW_BINARY [ROUNDS]
# Each round plays, on one core (taskset -c 0) and on a fresh save: levels 1-3, level 50,
# and team deathmatch on level 50. The navigation-mesh cache starts empty for the first
# round of each build ("cold") and is kept for the later rounds ("warm"). Beside wall time
# each line gives the process's processor time (user + system), which other programs on a
# busy machine disturb far less.
set -euo pipefail
old="$1"; new="$2"; rounds="${3:-3}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
run() {  # label binary cache args...
  local label="$1" bin="$2" cache="$3"; shift 3
  local save; save="$(mktemp -d -p "$work")"
  local began ended
  began=$(date +%s.%N)
  XDG_CACHE_HOME="$cache" /usr/bin/time -f "%U %S" -o "$work/cpu" \
    taskset -c 0 "$bin" --headless --seed 1 --save-dir "$save" "$@" >"$work/out" 2>/dev/null
  ended=$(date +%s.%N)
  python3 - "$label" "$began" "$ended" "$work/out" "$work/cpu" <<'PY'
import json, sys
label, began, ended, path = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
cpu = sum(float(x) for x in open(sys.argv[5]).read().split()[-2:])
lines = [json.loads(l) for l in open(path) if l.startswith('{"')]
game = sum(l.get("game_seconds", 0) for l in lines)
wall = ended - began
p50 = max((l.get("frame_ms_p50", 0) for l in lines), default=0)
p99 = max((l.get("frame_ms_p99", 0) for l in lines), default=0)
bake = sum(l.get("bake_ms", 0) for l in lines)
print(f"{label:34s} game {game:7.1f} s  wall {wall:6.2f} s  {game / wall:6.1f}x  cpu {cpu:6.2f} s  {game / max(cpu, 1e-3):6.1f}x"
      f"  bake {bake:7.0f} ms  frame p50 {p50:.3f} ms  p99 {p99:.3f} ms")
PY
}
for r in $(seq 1 "$rounds"); do
  for side in old new; do
    bin="$old"; [ "$side" = new ] && bin="$new"
    cache="$work/cache-$side"
    state=warm; [ "$r" = 1 ] && state=cold
    run "$side $state levels 1-3" "$bin" "$cache" --autoplay 3
    run "$side $state level 50" "$bin" "$cache" --autoplay 1 --scene 1 --level 50
    run "$side $state tdm level 50" "$bin" "$cache" --autoplay 1 --scene 1 --level 50 --mode 1
  done
done
