#!/usr/bin/env python3
"""Speaks the commander's radio lines of data/voice_lines.json into data/voice/*.ogg.

Each line is spoken by espeak-ng (a few voices and pitches, so the takes of one list
differ), then given a field-radio sound with sox: a band-pass of the telephone band,
a little overdrive, a squelch click before and a short hiss tail after, normalised a
little below full scale, mono 22050 Hz Ogg Vorbis. The game only needs the .ogg files,
which are committed; run this (needs espeak-ng and sox) after editing the table.
With --missing it speaks only the lines whose file is not there yet, so the takes
already committed stay byte for byte as they are.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "voice_lines.json"
OUT = ROOT / "data" / "voice"
RATE = 22050
# (voice, pitch 0..99, words per minute) per take; takes cycle through these.
VOICES = [("en-us+m3", 38, 165), ("en+m1", 30, 158), ("en-us+m7", 45, 170), ("en+m4", 34, 160)]


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make(text, target, take, tmp):
    voice, pitch, speed = VOICES[take % len(VOICES)]
    spoken = tmp / "spoken.wav"
    run("espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", str(spoken), text)
    radio = tmp / "radio.wav"
    run("sox", str(spoken), "-r", str(RATE), "-c", "1", str(radio),
        "highpass", "320", "lowpass", "3200", "overdrive", "6", "8",
        "compand", "0.01,0.15", "-70,-70,-40,-16,-20,-9,0,-5", "-2",
        "pad", "0.06", "0.04")
    click = tmp / "click.wav"
    run("sox", "-n", "-r", str(RATE), "-c", "1", str(click), "synth", "0.035", "whitenoise",
        "highpass", "1500", "fade", "0", "0.035", "0.03", "vol", "0.45")
    tail = tmp / "tail.wav"
    run("sox", "-n", "-r", str(RATE), "-c", "1", str(tail), "synth", "0.16", "pinknoise",
        "highpass", "600", "lowpass", "3500", "fade", "0", "0.16", "0.12", "vol", "0.12")
    whole = tmp / "whole.wav"
    run("sox", str(click), str(radio), str(click), str(tail), str(whole))
    run("sox", str(whole), "-C", "1", str(target), "gain", "-n", "-3")


def main():
    only_missing = "--missing" in sys.argv[1:]
    table = json.loads(TABLE.read_text())
    OUT.mkdir(parents=True, exist_ok=True)
    made = 0
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)

        def speak(line, take):
            nonlocal made
            target = OUT / line["file"]
            if only_missing and target.exists():
                return
            make(line["text"], target, take, tmp)
            made += 1

        for lines in table["lists"].values():
            for take, line in enumerate(lines):
                speak(line, take)
        for take, line in enumerate(table["single"].values()):
            speak(line, take)
    print(f"{made} lines in {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
