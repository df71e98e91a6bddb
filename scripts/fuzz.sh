#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang) and runs each from its committed corpus.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]   default: 10 s each, every harness
# New inputs go to build/fuzz/corpus/<harness>; a crash is kept as build/fuzz/crash-*
# and fails the run. RIDGELINE_FUZZ_JOBS runs that many harnesses at once (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
bash scripts/build.sh fuzz
bin=build/fuzz/tests/fuzz
if [ $# -eq 0 ]; then
  set -- $(cd tests/fuzz && ls -d corpus/*/ | xargs -n1 basename)
fi
run_one() {
  local name="$1" work="build/fuzz/corpus/$1"
  mkdir -p "$work"
  # Leak checking off: the log keeps its sinks until exit.
  if ASAN_OPTIONS="detect_leaks=0" "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -dict=tests/fuzz/json.dict -artifact_prefix="build/fuzz/crash-$name-" -print_final_stats=1 \
      "$work" "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" | awk '{print $2}') runs, clean"
  else
    echo "fuzz $name: FAILED (build/fuzz/$name.log)"; tail -40 "build/fuzz/$name.log"; return 1
  fi
}
export -f run_one
export bin seconds
printf '%s\n' "$@" | xargs -P "${RIDGELINE_FUZZ_JOBS:-1}" -I{} bash -c 'run_one {}'
