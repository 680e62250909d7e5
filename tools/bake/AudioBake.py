#!/usr/bin/env python3
"""Bakes the game's sound sources into Ogg Vorbis clips at 44100 Hz.

  AudioBake.py sfx   RECIPE.sox OUT.ogg          sox arguments; the word OUT stands for the output
  AudioBake.py voice LINE.txt OUT.ogg            a spoken line (espeak-ng), treated like a radio announcer
  AudioBake.py score PIECE.score SOUNDFONT DIR   a three-part piece: DIR/NAME-intro.ogg, -loop.ogg, -end.ogg

Score format, one statement a line, '#' after a space starts a comment:
  bpm 120                     beats per minute
  beats 8                     beats in a bar
  instrument lead 81 100      a track: name, General MIDI program (0-127), volume (0-127)
  drums kit 110               the percussion track: name, volume
  part intro 1                a part and its length in bars: intro, loop or end
  lead: E5:1 G5:0.5 r:0.5     notes of a track in the part: pitch:beats, 'r' a rest, 'C4+E4' a chord
  kit: k:1 h:0.5 s:1          drum hits: k kick, s snare, h hat, o open hat, c crash, t tom
Every track of a part takes at most the part's length; a shorter one is padded with rest. The intro
and the loop come out exactly as long as their bars, so they join without a gap; the end keeps the
ring-out of its last notes.
"""
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile

RATE = 44100
TICKS = 480
DRUMS = {"k": 36, "s": 38, "h": 42, "o": 46, "c": 49, "t": 45}
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class ScoreError(Exception):
    pass


def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{args[0]} failed ({done.returncode}): {done.stderr.strip()}")


def to_ogg(wav, out, effects=()):
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    run(["sox", "-V1", "-R", wav, "-r", str(RATE), "-C", "5", out, *effects])


def bake_sfx(recipe, out):
    args = []
    with open(recipe, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                args += shlex.split(line)
    if args.count("OUT") != 1:
        raise SystemExit(f"{recipe}: a recipe names its output exactly once as OUT")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sfx.wav")
        # Noise is seeded from the clock unless sox runs repeatable, in the recipe's pipes too: a clip would
        # come out of each build with a different peak.
        args = [wav if a == "OUT" else "|sox -R " + a[5:] if a.startswith("|sox ") else a for a in args]
        run(["sox", "-V1", "-R", *args])
        to_ogg(wav, out)


def bake_voice(line_file, out):
    with open(line_file, encoding="utf-8") as f:
        text = " ".join(l.strip() for l in f if l.strip() and not l.startswith("#"))
    if not text:
        raise SystemExit(f"{line_file}: no text to speak")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "voice.wav")
        run(["espeak-ng", "-v", "en-us", "-s", "150", "-p", "35", "-a", "180", "-w", wav, text])
        # Punchy and a little roomy, like an announcer over a stadium speaker.
        to_ogg(wav, out, ["highpass", "150", "compand", "0.01,0.2", "-60,-60,-30,-12,0,-6", "-4",
                          "reverb", "25", "50", "60", "pad", "0", "0.3", "norm", "-1"])


def parse_pitch(token, where):
    if token in DRUMS:
        return DRUMS[token]
    name = token[0].upper()
    if name not in NOTE_STEPS:
        raise ScoreError(f"{where}: '{token}' is no note")
    rest = token[1:]
    step = NOTE_STEPS[name]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ScoreError(f"{where}: '{token}' has no octave")
    pitch = (octave + 1) * 12 + step
    if not 0 <= pitch <= 127:
        raise ScoreError(f"{where}: '{token}' is out of range")
    return pitch


def parse_score(path):
    score = {"bpm": None, "beats": 4, "tracks": {}, "parts": {}}
    part = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = re.sub(r"(^|\s)#.*$", "", raw).strip()  # '#' also sharpens a note: F#3
            if not line:
                continue
            if ":" in line.split()[0]:
                name, notes = line.split(":", 1)
                name = name.strip()
                if part is None:
                    raise ScoreError(f"{where}: notes before any part")
                if name not in score["tracks"]:
                    raise ScoreError(f"{where}: no track '{name}'")
                events = part["notes"].setdefault(name, [])
                for token in notes.split():
                    pitch, _, beats = token.partition(":")
                    try:
                        length = float(beats)
                    except ValueError:
                        raise ScoreError(f"{where}: '{token}' needs a length, as in E4:1")
                    pitches = [] if pitch == "r" else [parse_pitch(p, where) for p in pitch.split("+")]
                    events.append((pitches, length))
                continue
            words = line.split()
            if words[0] == "bpm":
                score["bpm"] = float(words[1])
            elif words[0] == "beats":
                score["beats"] = int(words[1])
            elif words[0] in ("instrument", "drums"):
                drums = words[0] == "drums"
                program = 0 if drums else int(words[2])
                volume = int(words[2 if drums else 3]) if len(words) > (2 if drums else 3) else 100
                score["tracks"][words[1]] = {"drums": drums, "program": program, "volume": volume}
            elif words[0] == "part":
                if words[1] not in ("intro", "loop", "end"):
                    raise ScoreError(f"{where}: the parts are intro, loop and end")
                part = {"bars": int(words[2]), "notes": {}}
                score["parts"][words[1]] = part
            else:
                raise ScoreError(f"{where}: unknown statement '{words[0]}'")
    if not score["bpm"]:
        raise ScoreError(f"{path}: no bpm")
    for name in ("intro", "loop", "end"):
        if name not in score["parts"]:
            raise ScoreError(f"{path}: no {name} part")
        part = score["parts"][name]
        for track, events in part["notes"].items():
            total = sum(length for _, length in events)
            if total > part["bars"] * score["beats"] + 1e-9:
                raise ScoreError(f"{path}: track '{track}' of the {name} runs {total} beats, longer than the part")
    return score


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def write_midi(score, sequence, path, tail_beats):
    """One track holding the given parts one after the other."""
    events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
    channels = {}
    free = [c for c in range(16) if c != 9]
    for name, track in score["tracks"].items():
        channel = 9 if track["drums"] else free.pop(0)
        channels[name] = channel
        events.append((0, 0, bytes([0xC0 | channel, track["program"]])))
        events.append((0, 0, bytes([0xB0 | channel, 7, track["volume"]])))
    start = 0.0
    for part_name in sequence:
        part = score["parts"][part_name]
        for name, notes in part["notes"].items():
            channel = channels[name]
            at = start
            for pitches, length in notes:
                on = round(at * TICKS)
                # Slightly short so each release fades before the next part begins.
                off = round((at + length * (0.5 if score["tracks"][name]["drums"] else 0.92)) * TICKS)
                for p in pitches:
                    events.append((on, 2, bytes([0x90 | channel, p, 100])))
                    events.append((off, 1, bytes([0x80 | channel, p, 0])))
                at += length
        start += part["bars"] * score["beats"]
    events.sort(key=lambda e: (e[0], e[1]))
    body = bytearray()
    tempo = round(60_000_000 / score["bpm"])
    body += var_len(0) + b"\xff\x51\x03" + tempo.to_bytes(3, "big")
    last = 0
    for tick, _, data in events:
        body += var_len(tick - last) + data
        last = tick
    end = round((start + tail_beats) * TICKS)
    body += var_len(max(0, end - last)) + b"\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(body)) + bytes(body))


def part_samples(score, name):
    seconds = score["parts"][name]["bars"] * score["beats"] * 60 / score["bpm"]
    samples = seconds * RATE
    if abs(samples - round(samples)) > 1e-6:
        raise ScoreError(f"a bar at {score['bpm']} bpm is no whole number of samples")
    return round(samples)


def render(score, soundfont, sequence, tmp, tail_beats):
    mid = os.path.join(tmp, "-".join(sequence) + ".mid")
    wav = os.path.join(tmp, "-".join(sequence) + ".wav")
    write_midi(score, sequence, mid, tail_beats)
    run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-T", "wav", "-F", wav, soundfont, mid])
    return wav


def bake_score(path, soundfont, out_dir):
    try:
        score = parse_score(path)
    except ScoreError as e:
        raise SystemExit(str(e))
    name = os.path.splitext(os.path.basename(path))[0]
    intro, loop = part_samples(score, "intro"), part_samples(score, "loop")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        # Each part is cut from a rendering of what plays before it, so notes ringing over a seam are
        # kept: the loop from its second pass, the end after one pass of the loop.
        wav = render(score, soundfont, ["intro"], tmp, 1)
        to_ogg(wav, os.path.join(out_dir, f"{name}-intro.ogg"), ["trim", "0s", f"{intro}s"])
        wav = render(score, soundfont, ["loop", "loop"], tmp, 1)
        to_ogg(wav, os.path.join(out_dir, f"{name}-loop.ogg"), ["trim", f"{loop}s", f"{loop}s"])
        wav = render(score, soundfont, ["loop", "end"], tmp, 4)
        to_ogg(wav, os.path.join(out_dir, f"{name}-end.ogg"), ["trim", f"{loop}s", "fade", "t", "0", "-0", "0.4"])


def main(argv):
    if len(argv) == 4 and argv[1] == "sfx":
        bake_sfx(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "voice":
        bake_voice(argv[2], argv[3])
    elif len(argv) == 5 and argv[1] == "score":
        bake_score(argv[2], argv[3], argv[4])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
