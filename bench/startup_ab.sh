#!/usr/bin/env bash
# Start-up beside its floor, alternated in one call so the machine's load falls on all alike:
#   xvfb-run -a -s "-screen 0 1280x720x24" bash bench/startup_ab.sh BARE_WINDOW GAME [GAME2] [ROUNDS]
# BARE_WINDOW is build/<preset>/bench/bench_bare_window (SDL2 + GL: clear, swap, close);
# each GAME starts on the main menu with a save made beforehand and closes after the menu's
# first drawn frame (a console script that says quit). Prints the median wall time of each
# from start to exit and each game's ratio to the bare window.
set -euo pipefail
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
bare="$1"; shift
games=(); rounds=9
for a in "$@"; do
  if [[ "$a" =~ ^[0-9]+$ ]]; then rounds="$a"; else games+=("$a"); fi
done
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
echo quit >"$work/quit.txt"
now() { date +%s%N; }
declare -A times
run() {  # label command...
  local label="$1"; shift
  local began; began=$(now)
  "$@" >/dev/null 2>&1 || { echo "$label failed: $*" >&2; return 1; }
  times[$label]+="$(( ($(now) - began) / 1000 )) "
}
for i in "${!games[@]}"; do  # each game's save and caches, made once
  mkdir -p "$work/save$i" "$work/cache$i"
  XDG_CACHE_HOME="$work/cache$i" "${games[$i]}" --scene main_menu --save-dir "$work/save$i" --exec "$work/quit.txt" >/dev/null 2>&1
done
for r in $(seq 1 "$rounds"); do
  run bare "$bare"
  for i in "${!games[@]}"; do
    XDG_CACHE_HOME="$work/cache$i" run "game$i" "${games[$i]}" --scene main_menu --save-dir "$work/save$i" \
      --exec "$work/quit.txt"
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
b=$(echo "${times[bare]}" | median)
printf '%-40s %8.1f ms\n' "bare SDL2 + GL window" "$(echo "$b / 1000" | bc -l)"
for i in "${!games[@]}"; do
  g=$(echo "${times[game$i]}" | median)
  printf '%-40s %8.1f ms  %5.2fx the bare window\n' "${games[$i]}" "$(echo "$g / 1000" | bc -l)" "$(echo "$g / $b" | bc -l)"
done
