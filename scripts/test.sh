#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests that need a display get a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"   # no sound card needed
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
run=(ctest --preset default -j "$(nproc)")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
"${run[@]}"
