#!/usr/bin/env bash
# The phones' drawing path on the desktop: runs the render and screenshot tests of
# build/default with an OpenGL ES 3.0 context (RIDGELINE_GLES=1), and compares the showcase
# picture drawn with it to the desktop GL one. Needs a display (xvfb-run). The same binaries
# serve both, so CI pays for no second build.
set -euo pipefail
cd "$(dirname "$0")/.."
log="$(mktemp)"
work="$(mktemp -d)"
trap 'rm -rf "$log" "$work"' EXIT
build="${1:-build/default}"

# A skipped window test would pass unseen: here every one must run. A busy X server now and
# then refuses a window, so a run with a skip gets one more try.
render_tests() {
  RIDGELINE_GLES=1 "$build/tests/test_platform_render" --gtest_filter='GlRenderTest.*:ScreenshotTest.*:TextureTest.*' \
    --gtest_brief=1 >"$log" 2>&1 || { cat "$log"; return 1; }
  RIDGELINE_GLES=1 "$build/tests/test_app" --gtest_filter='ShowcaseScreenshotTest.*' --gtest_brief=1 >>"$log" 2>&1 ||
    { cat "$log"; return 1; }
  ! grep -q "SKIPPED" "$log"
}
if ! render_tests; then
  grep -A1 "Skipped" "$log" || true
  echo "check_gles: tests were skipped or failed; once more"
  render_tests || { cat "$log"; echo "check_gles: the render and screenshot tests did not all pass"; exit 1; }
fi
grep -E "^\[ +PASSED" "$log"

# The same frame of the showcase drawn by both builds.
shot() {
  env RIDGELINE_GLES="$1" "$build/ridgeline" --scene showcase --screenshot "$2" --at-frame 20 --fixed-step --seed 1 \
       --save-dir "$work/save" 2>&1 | grep -o "render: OpenGL [^,]* on .*" || true
}
es="$(shot 1 "$work/gles.png")"
desktop="$(shot 0 "$work/gl.png")"
echo "check_gles: ES build: $es"
echo "check_gles: GL build: $desktop"
case "$es" in *"OpenGL ES 3"*) ;; *) echo "check_gles: the ES build did not draw with OpenGL ES 3"; exit 1 ;; esac
python3 scripts/compare_pictures.py "$work/gles.png" "$work/gl.png" 2.0 0.01
