#!/usr/bin/env python3
"""Make the eight spoken prompts of voice navigation in data/ with espeak-ng.

    python3 tools/make_voice_prompts.py            # rewrite the prompt files in data/
    python3 tools/make_voice_prompts.py --check    # exit 1 when data/ differs from a fresh build

Each prompt names an entry box or an event in plain English. espeak-ng speaks
it into a wave file (16-bit PCM, mono, 22050 Hz); the silence it leaves before
and after the words is cut to a few milliseconds, so a prompt that follows
another starts at once. The files are plain RIFF wave files with one "fmt "
and one "data" chunk.

espeak-ng gives the same samples for the same text, voice and version, so a
rerun with the same espeak-ng writes the same bytes; another espeak-ng version
may speak slightly differently, and --check then reports which files differ.
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
import wave
from array import array
from pathlib import Path

from shipped_files import check_fresh_build

DATA_DIR = Path(__file__).resolve().parent.parent / "data"
VOICE = "en-us"
WORDS_PER_MINUTE = "160"
# The file name (without ".wav") and what it says.
PROMPTS = [
    ("Call", "Call"),
    ("Country", "Country"),
    ("RstRcvd", "Report received"),
    ("RstSnt", "Report sent"),
    ("StProv", "State or province"),
    ("Dupe", "Duplicate"),
    ("NavEn", "Voice navigation on"),
    ("NavDis", "Voice navigation off"),
]
QUIET = 64          # a sample this small counts as silence
MARGIN_MS = 10      # silence kept before and after the words


class SpeechError(Exception):
    pass


def speak(text, path):
    espeak = shutil.which("espeak-ng")
    if not espeak:
        raise SpeechError("espeak-ng is not installed (Debian package espeak-ng)")
    done = subprocess.run([espeak, "-v", VOICE, "-s", WORDS_PER_MINUTE, "-w", str(path), text],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SpeechError(f"espeak-ng failed on {text!r}: {done.stderr.strip()}")


def trimmed(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SpeechError(f"espeak-ng wrote an unexpected format in {path}")
        rate = w.getframerate()
        samples = array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()
    loud = [i for i, s in enumerate(samples) if abs(s) > QUIET]
    if not loud:
        raise SpeechError(f"espeak-ng wrote silence into {path}")
    margin = rate * MARGIN_MS // 1000
    return rate, samples[max(0, loud[0] - margin):loud[-1] + 1 + margin]


def write_prompt(rate, samples, path):
    if sys.byteorder != "little":
        samples = array("h", samples)
        samples.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


def write_files(folder):
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in PROMPTS:
            spoken = Path(tmp) / f"{name}.spoken.wav"
            speak(text, spoken)
            rate, samples = trimmed(spoken)
            write_prompt(rate, samples, folder / f"{name}.wav")


def main():
    parser = argparse.ArgumentParser(description="Make the voice navigation prompts with espeak-ng.")
    parser.add_argument("--check", action="store_true",
                        help="build into a temporary folder and compare with data/ instead of writing")
    args = parser.parse_args()
    try:
        if not args.check:
            write_files(DATA_DIR)
            for name, text in PROMPTS:
                size = (DATA_DIR / f"{name}.wav").stat().st_size
                print(f"{name}.wav: {text!r}, {size} bytes")
            return 0
        return check_fresh_build(DATA_DIR, [f"{name}.wav" for name, _ in PROMPTS], write_files)
    except SpeechError as e:
        print(f"make_voice_prompts: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
