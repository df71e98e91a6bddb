#!/usr/bin/env python3
"""Fails when a static of a game folder is missing from the tests' reset.

Game classes keep some state in `static` members that outlive scenes; the tests put
every one back through resetGameStatics() (tests/support/GameStatics.cpp). This lists the
statics the headers of src/ (the engine aside) declare and checks each is kept there.
Usage: check_game_statics.py [SOURCE_DIR]
"""
import os
import re
import sys

STATIC = re.compile(r"^\s*static\s+(?:inline\s+)?(?!constexpr\b)(?!inline\b)(?!const\b)[\w:<>, ]+?\s+(\w+)\s*(=|\{|;)")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b(?!;)")


def declared_statics(src):
    found = []
    for folder in sorted(os.listdir(src)):
        if folder == "platform" or not os.path.isdir(os.path.join(src, folder)):
            continue
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(root, name)
                owners = []  # (class, brace depth inside it)
                depth = 0
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        code = line.split("//")[0]
                        c = CLASS.match(code)
                        s = STATIC.match(code)
                        if s and owners:
                            found.append((f"{owners[-1][0]}::{s.group(1)}", os.path.relpath(path, src), number))
                        for ch in code:
                            if ch == "{":
                                depth += 1
                                if c:
                                    owners.append((c.group(1), depth))
                                    c = None
                            elif ch == "}":
                                if owners and owners[-1][1] == depth:
                                    owners.pop()
                                depth -= 1
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(root, "tests/support/GameStatics.cpp"), encoding="utf-8") as f:
        reset = f.read()
    statics = declared_statics(os.path.join(root, "src"))
    missing = [s for s in statics if f".keep({s[0]})" not in reset]
    for name, path, number in missing:
        print(f"src/{path}:{number}: {name} is not put back by resetGameStatics() "
              f"(tests/support/GameStatics.cpp)", file=sys.stderr)
    if not statics:
        print("check_game_statics: found no statics at all; is the source tree right?", file=sys.stderr)
        return 1
    if missing:
        return 1
    print(f"check_game_statics: all {len(statics)} statics of the game folders are reset")
    return 0


if __name__ == "__main__":
    sys.exit(main())
