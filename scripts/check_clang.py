#!/usr/bin/env python3
"""Parses every translation unit of a build with clang (-fsyntax-only), in parallel.

GCC builds the game; this keeps the code portable to the compilers a phone toolchain
uses. A unit built with -DRL_REFUSE_<CASE> holds a mistake the compiler must refuse
(tests/compile_fail): clang must refuse it too. Usage: check_clang.py [BUILD_DIR] (default build/default, which must be configured).
"""
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys


def clang_command(entry, clang):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = [clang, "-fsyntax-only"]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg.startswith("-o"):
            continue
        out.append(arg)
    return out


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    database = os.path.join(build, "compile_commands.json")
    clang = shutil.which("clang++") or shutil.which("clang++-14")
    if clang is None:
        print("check_clang: clang++ is not installed", file=sys.stderr)
        return 2
    try:
        with open(database, encoding="utf-8") as f:
            entries = [e for e in json.load(f) if e["file"].endswith(".cpp")]
    except (OSError, ValueError) as e:
        print(f"check_clang: cannot read {database}: {e}", file=sys.stderr)
        return 2

    def check(entry):
        command = clang_command(entry, clang)
        refused = any(arg.startswith("-DRL_REFUSE_") for arg in command)
        result = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], refused, result.returncode, result.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for file, refused, code, errors in pool.map(check, entries):
            if refused and code == 0:
                failed.append(file)
                sys.stderr.write(f"{file}: a mistake clang should refuse parses\n")
            elif not refused and code != 0:
                failed.append(file)
                sys.stderr.write(errors)
    if failed:
        print(f"check_clang: {len(failed)} of {len(entries)} files do not parse with clang:",
              file=sys.stderr)
        for file in failed:
            print(f"  {os.path.relpath(file)}", file=sys.stderr)
        return 1
    print(f"check_clang: all {len(entries)} files parse with clang")
    return 0


if __name__ == "__main__":
    sys.exit(main())
