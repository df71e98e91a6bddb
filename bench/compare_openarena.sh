#!/usr/bin/env bash
# Frames a second of our timedemo against OpenArena's (demo088-test1), both in the window
# under Xvfb with Mesa's software rasteriser, alternated in one call so the machine's load
# falls on both alike. Beside the frames a second, each run's processor time a frame (user +
# system, X server included): on a shared machine the wall clock swings with the others'
# load, while the work a frame takes swings much less.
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

cpu_seconds() { awk '{print $1 + $2}' "$work/time"; }
# Prints "FPS CPU_MS_PER_FRAME" of one run of ours (0 when it failed).
run_ours() {  # binary width height cpus
  local bin="$1" w="$2" h="$3" cpus="$4"
  # shellcheck disable=SC2086
  /usr/bin/time -o "$work/time" -f "%U %S" xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cpus" "$bin" \
    --timedemo --width "$w" --height "$h" ${RIDGELINE_ARGS:-} >"$work/ours.out" 2>"$work/ours.err"
  python3 - "$work/ours.out" "$(cpu_seconds)" <<'PY'
import json, sys
fps, frames = 0.0, 0
for line in open(sys.argv[1]):
    if line.startswith('{"'):
        j = json.loads(line)
        fps, frames = j.get("fps", 0.0), j.get("frames", 0)
print(f"{fps:.2f} {1000 * float(sys.argv[2]) / frames if frames else 0:.1f}")
PY
}
run_openarena() {  # width height cpus
  local w="$1" h="$2" cpus="$3"
  HOME="$work" /usr/bin/time -o "$work/time" -f "%U %S" xvfb-run -a -s "-screen 0 1280x720x24" \
    taskset -c "$cpus" "$openarena" +set s_initsound 0 +set com_hunkmegs 256 \
    +set r_mode -1 +set r_customwidth "$w" +set r_customheight "$h" +set r_fullscreen 0 \
    +set nextdemo quit +set timedemo 1 +demo demo088-test1 >"$work/oa.out" 2>&1
  # "3398 frames 322.8 seconds 10.5 fps ..."
  local line
  line="$(grep -Eo '[0-9]+ frames [0-9.]+ seconds [0-9.]+ fps' "$work/oa.out" | tail -1)"
  [ -z "$line" ] && { echo "0 0"; return; }
  python3 -c "import sys; f = int(sys.argv[1]); print(f'{float(sys.argv[2]):.2f} {1000 * float(sys.argv[3]) / f:.1f}')" \
    "$(echo "$line" | awk '{print $1}')" "$(echo "$line" | awk '{print $5}')" "$(cpu_seconds)"
}
ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f'{a / b:.2f}' if b > 0 else 'n/a')" "$1" "$2"; }

all="0-$(($(nproc) - 1))"
for r in $(seq 1 "$rounds"); do
  for setting in "800 600 0,1" "1280 720 $all"; do
    read -r w h cpus <<<"$setting"
    read -r fps_ours cpu_ours <<<"$(run_ours "$ours" "$w" "$h" "$cpus")"
    read -r fps_oa cpu_oa <<<"$(run_openarena "$w" "$h" "$cpus")"
    line="round $r ${w}x${h} cpus $cpus: ridgeline $fps_ours fps ($cpu_ours cpu-ms/frame), openarena $fps_oa fps"
    line+=" ($cpu_oa cpu-ms/frame), ratio $(ratio "$fps_ours" "$fps_oa") (by cpu $(ratio "$cpu_oa" "$cpu_ours"))"
    if [ -n "$before" ]; then
      read -r fps_before cpu_before <<<"$(run_ours "$before" "$w" "$h" "$cpus")"
      line+="; before $fps_before fps ($cpu_before cpu-ms/frame), ratio $(ratio "$fps_before" "$fps_oa")"
      line+=" (by cpu $(ratio "$cpu_oa" "$cpu_before"))"
    fi
    echo "$line"
  done
done
