#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests that need a display get a virtual one.
# In CI (CI=true) or with RIDGELINE_SANITIZE=1 the tests run a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz harness runs a few
# seconds from its committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"   # no sound card needed
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

run_tests() {
  local preset="$1"
  bash scripts/build.sh "$preset"
  local run=(ctest --preset "$preset" -j "$(nproc)")
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
  fi
  "${run[@]}"
}

run_tests default
if [ "${CI:-}" = "true" ]; then
  # Every file must also parse with clang, the compiler of the phone toolchains.
  python3 scripts/check_clang.py build/default
  # The phones' OpenGL ES 3.0 path, drawn on the desktop.
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" bash scripts/check_gles.sh
  else
    bash scripts/check_gles.sh
  fi
fi
if [ "${CI:-}" = "true" ] || [ "${RIDGELINE_SANITIZE:-}" = "1" ]; then
  # Leak checking stays off here: the GL driver and D-Bus keep memory until exit, and
  # LeakSanitizer's exit-time scan is not reliable with the driver's threads still up.
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    run_tests asan
fi
if [ "${CI:-}" = "true" ]; then
  bash scripts/fuzz.sh "${RIDGELINE_FUZZ_SECONDS:-10}"
fi
