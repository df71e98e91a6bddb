#!/usr/bin/env python3
"""Writes the manual page ridgeline.6 from the game's own --help, so the two never differ.

Usage: make_manpage.py RIDGELINE_EXECUTABLE VERSION OUT_FILE
"""
import os
import re
import subprocess
import sys


def roff(text):
    """Escapes text for a roff line."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return ("\\&" + text) if text.startswith((".", "'")) else text


def main():
    exe, version, out = sys.argv[1:4]
    help_text = subprocess.run([exe, "--help"], check=True, capture_output=True, text=True,
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")).stdout
    sections = {}
    current = None
    for line in help_text.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            current = line[:-1]
            sections[current] = []
        elif current and line.strip():
            # "  --flag ARG        what it does": two or more spaces part the two.
            parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
            sections[current].append((parts[0], parts[1] if len(parts) > 1 else ""))

    page = [
        f'.TH RIDGELINE 6 "" "Ridgeline {version}" "Games"',
        ".SH NAME",
        "ridgeline \\- a sniper shooter",
        ".SH SYNOPSIS",
        ".B ridgeline",
        "[\\fIOPTIONS\\fR] [\\fISUBCOMMAND\\fR]",
        ".SH DESCRIPTION",
        "Ridgeline is a single-player military sniper shooter: a campaign of missions played "
        "through the scope of a rifle from a fixed post, and a team deathmatch. "
        "Without options it opens a window at the start screen.",
    ]
    for title in ("Options", "Subcommands"):
        if title not in sections:
            continue
        page.append(f".SH {title.upper()}")
        for term, what in sections[title]:
            page += [".TP", f"\\fB{roff(term)}\\fR", roff(what)]
    page += [
        ".SH FILES",
        ".TP",
        "\\fI$XDG_DATA_HOME/ridgeline/prefs.sqlite\\fR",
        "The save (by default under \\fI~/.local/share/ridgeline\\fR; \\fB\\-\\-save\\-dir\\fR "
        "chooses another folder).",
        ".TP",
        "\\fIshare/ridgeline/\\fR",
        "The game's data, beside the folder of the executable.",
        ".SH ENVIRONMENT",
        ".TP",
        "\\fBRIDGELINE_DATA_DIR\\fR",
        "Where to find the data when neither the build tree nor an installed data folder has it.",
        ".TP",
        "\\fBXDG_DATA_HOME\\fR",
        "The folder the save folder sits in.",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
