#!/usr/bin/env bash
# Configures and builds a preset (default: "default"), quietly unless something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" >"$log" 2>&1; then cat "$log"; exit 1; fi
cmake --build --preset "$preset" -j "$(nproc)"
# clangd and other tools look for the compilation database at the top of the tree.
if [ "$preset" = default ]; then ln -sfn "build/default/compile_commands.json" compile_commands.json; fi
