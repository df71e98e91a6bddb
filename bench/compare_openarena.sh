#!/usr/bin/env bash
# Frames a second of our timedemo against OpenArena's (demo088-test1), both in the window
# under Xvfb with Mesa's software rasteriser, alternated in one call so the machine's load
# falls on both alike:
#   bash bench/compare_openarena.sh RIDGELINE [RIDGELINE_BEFORE] [ROUNDS]
# Two settings: 800x600 on two cores (taskset -c 0,1) and 1280x720 on every core. With a
# second binary, each round also plays that build, and its ratio is printed beside ours.
# Extra arguments for our timedemo (e.g. --level 5) go in RIDGELINE_ARGS.
# Skips (exit 0) when OpenArena or xvfb-run is not installed: this is not part of CI.
set -uo pipefail
ours="${1:?usage: compare_openarena.sh RIDGELINE [RIDGELINE_BEFORE] [ROUNDS]}"
before="${2:-}"
rounds="${3:-1}"
openarena="$(command -v openarena || true)"
[ -z "$openarena" ] && [ -x /usr/games/openarena ] && openarena=/usr/games/openarena
if [ -z "$openarena" ] || ! command -v xvfb-run >/dev/null; then
  echo "compare_openarena: skipped (needs openarena and xvfb-run: apt-get install openarena xvfb)"
  exit 0
fi
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

xrun() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
# Prints the fps of one run of ours (0 when it failed).
run_ours() {  # binary width height cpus
  local bin="$1" w="$2" h="$3" cpus="$4"
  # shellcheck disable=SC2086
  xrun taskset -c "$cpus" "$bin" --timedemo --width "$w" --height "$h" ${RIDGELINE_ARGS:-} \
    >"$work/ours.out" 2>"$work/ours.err"
  python3 - "$work/ours.out" <<'PY'
import json, sys
fps = 0.0
for line in open(sys.argv[1]):
    if line.startswith('{"'):
        fps = json.loads(line).get("fps", 0.0)
print(f"{fps:.2f}")
PY
}
run_openarena() {  # width height cpus
  local w="$1" h="$2" cpus="$3"
  HOME="$work" xrun taskset -c "$cpus" "$openarena" +set s_initsound 0 +set com_hunkmegs 256 \
    +set r_mode -1 +set r_customwidth "$w" +set r_customheight "$h" +set r_fullscreen 0 \
    +set nextdemo quit +set timedemo 1 +demo demo088-test1 >"$work/oa.out" 2>&1
  # "3398 frames 322.8 seconds 10.5 fps ..."
  local fps
  fps="$(grep -Eo '[0-9]+ frames [0-9.]+ seconds [0-9.]+ fps' "$work/oa.out" | tail -1 | awk '{print $5}')"
  echo "${fps:-0}"
}
ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f'{a / b:.2f}' if b > 0 else 'n/a')" "$1" "$2"; }

all="0-$(($(nproc) - 1))"
for r in $(seq 1 "$rounds"); do
  for setting in "800 600 0,1" "1280 720 $all"; do
    read -r w h cpus <<<"$setting"
    fps_ours="$(run_ours "$ours" "$w" "$h" "$cpus")"
    fps_oa="$(run_openarena "$w" "$h" "$cpus")"
    line="round $r ${w}x${h} cpus $cpus: ridgeline $fps_ours fps, openarena $fps_oa fps, ratio $(ratio "$fps_ours" "$fps_oa")"
    if [ -n "$before" ]; then
      fps_before="$(run_ours "$before" "$w" "$h" "$cpus")"
      line+="; before $fps_before fps, ratio $(ratio "$fps_before" "$fps_oa")"
    fi
    echo "$line"
  done
done
