#!/usr/bin/env python3
"""Bakes the game's sound sources into Ogg Vorbis clips at 44100 Hz.

Every clip comes out at its kind's loudness (TARGET_LUFS) with its peaks under CEILING_DBFS, so a recipe's
own gain only shapes its parts against each other, and a source's volume in content sets the mix. An
effect named *-loop has its end cross-faded into its start. The three parts of a piece share one gain.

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
import array
import collections
import math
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


# Loudness targets in LUFS: effects and voices sit a little above the music they play over.
TARGET_LUFS = {"sfx": -16.0, "voice": -16.0, "music": -18.0}
# Highest sample peak before encoding; Vorbis overshoots sharp fronts by a fraction of a dB.
CEILING_DBFS = -1.5


def k_weighting(rate):
    """The two biquads of ITU-R BS.1770 (a high shelf, then a high pass) for a sample rate."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    high_pass = [1, -2, 1, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return shelf, high_pass


def read_floats(wav, effects=()):
    """Interleaved 32-bit float samples of a file and its channel count."""
    channels = int(subprocess.run(["soxi", "-c", wav], capture_output=True, text=True, check=True).stdout)
    done = subprocess.run(["sox", "-V1", wav, "-t", "f32", "-", *effects], capture_output=True, check=True)
    samples = array.array("f")
    samples.frombytes(done.stdout)
    return samples, channels


def loudness(wav):
    """Gated loudness in LUFS (BS.1770: 400 ms blocks a quarter apart, gates at -70 and -10 LU);
    a clip shorter than a block is one block."""
    rate = int(subprocess.run(["soxi", "-r", wav], capture_output=True, text=True, check=True).stdout)
    shelf, high_pass = k_weighting(rate)
    weighted, channels = read_floats(wav, ["biquad", *map(str, shelf), "biquad", *map(str, high_pass)])
    frames = len(weighted) // channels
    block, hop = round(0.4 * rate), round(0.1 * rate)
    starts = range(0, max(1, frames - block + 1), hop) if frames >= block else [0]
    powers = []
    for start in starts:
        part = weighted[start * channels:min(frames, start + block) * channels]
        powers.append(sum(x * x for x in part) / max(1, len(part) // channels))
    def lufs(power):
        return -0.691 + 10 * math.log10(power) if power > 0 else -200.0
    kept = [p for p in powers if lufs(p) > -70]
    if not kept:
        return -200.0
    gate = lufs(sum(kept) / len(kept)) - 10
    kept = [p for p in kept if lufs(p) > gate]
    return lufs(sum(kept) / len(kept))


def peak_dbfs(wav):
    samples, _ = read_floats(wav)
    top = max((abs(x) for x in samples), default=0.0)
    return 20 * math.log10(top) if top > 0 else -200.0


def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{args[0]} failed ({done.returncode}): {done.stderr.strip()}")


def limit_peaks(samples, channels, rate, ceiling):
    """Brick-wall limiting with a 1.5 ms look-ahead: the gain falls smoothly before a peak and recovers
    over 60 ms, so no sample passes the ceiling and the body of the sound keeps its level."""
    frames = len(samples) // channels
    need = []
    for i in range(frames):
        top = max(abs(samples[i * channels + c]) for c in range(channels))
        need.append(ceiling / top if top > ceiling else 1.0)
    ahead = round(0.0015 * rate)
    lowest, window = [0.0] * frames, collections.deque()
    for i in range(frames - 1, -1, -1):  # the least gain needed over the next `ahead` samples
        while window and need[window[-1]] >= need[i]:
            window.pop()
        window.append(i)
        while window[0] > i + ahead:
            window.popleft()
        lowest[i] = need[window[0]]
    release = 1 - math.exp(-1 / (0.06 * rate))
    envelope, held = [0.0] * frames, 1.0
    for i in range(frames):
        held = min(lowest[i], held + (1 - held) * release)
        envelope[i] = held
    out, running = array.array("f", samples), 0.0
    for i in range(frames):  # a mean over the look-ahead never exceeds the least gain within it
        running += envelope[i] - (envelope[i - ahead] if i >= ahead else 1.0)
        gain = (running + ahead) / ahead
        for c in range(channels):
            out[i * channels + c] *= gain
    return out


def level(wav, kind, tmp, limit=True):
    """A copy of the clip at its kind's loudness with its peak under the ceiling. Peaks that would pass
    the ceiling are limited; a loop is only scaled, so its seam stays where it was."""
    rate = int(subprocess.run(["soxi", "-r", wav], capture_output=True, text=True, check=True).stdout)
    samples, channels = read_floats(wav)
    raw = os.path.join(tmp, "level.f32")
    ceiling = 10 ** (CEILING_DBFS / 20)
    for attempt in range(3):  # limiting takes a little loudness away: lift again and limit again
        gain = 10 ** ((TARGET_LUFS[kind] - loudness(wav)) / 20)
        samples = array.array("f", (x * gain for x in samples))
        top = max((abs(x) for x in samples), default=0.0)
        if top > ceiling:
            samples = limit_peaks(samples, channels, rate, ceiling) if limit else \
                array.array("f", (x * ceiling / top for x in samples))
        with open(raw, "wb") as f:
            samples.tofile(f)
        wav = os.path.join(tmp, f"level{attempt}.wav")
        run(["sox", "-V1", "-t", "f32", "-r", str(rate), "-c", str(channels), raw, "-e", "floating-point", wav])
        if not limit or top <= ceiling or abs(loudness(wav) - TARGET_LUFS[kind]) < 0.3:
            break
    return wav


def to_ogg(wav, out, effects=()):
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    run(["sox", "-V1", "-R", wav, "-r", str(RATE), "-C", "5", out, *effects])


def close_loop(wav, tmp, seconds=0.1):
    """Makes a looping effect seamless: its last tenth of a second is cross-faded into its start and cut
    off, so the end flows into the beginning (noise and odd periods would otherwise click)."""
    rate = int(subprocess.run(["soxi", "-r", wav], capture_output=True, text=True, check=True).stdout)
    samples, channels = read_floats(wav)
    frames, fade = len(samples) // channels, round(seconds * rate)
    out = array.array("f", samples[: (frames - fade) * channels])
    for i in range(fade):
        w = math.sin(0.5 * math.pi * i / fade) ** 2
        for c in range(channels):
            tail = samples[(frames - fade + i) * channels + c]
            out[i * channels + c] = out[i * channels + c] * w + tail * (1 - w)
    raw, closed = os.path.join(tmp, "loop.f32"), os.path.join(tmp, "loop.wav")
    with open(raw, "wb") as f:
        out.tofile(f)
    run(["sox", "-V1", "-t", "f32", "-r", str(rate), "-c", str(channels), raw, "-e", "floating-point", closed])
    return closed


def name_is_loop(path):
    return os.path.splitext(os.path.basename(path))[0].endswith("-loop")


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
        if name_is_loop(out):
            wav = close_loop(wav, tmp)
        to_ogg(level(wav, "sfx", tmp, limit=not name_is_loop(out)), out)


def bake_voice(line_file, out):
    with open(line_file, encoding="utf-8") as f:
        text = " ".join(l.strip() for l in f if l.strip() and not l.startswith("#"))
    if not text:
        raise SystemExit(f"{line_file}: no text to speak")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "voice.wav")
        run(["espeak-ng", "-v", "en-us", "-s", "150", "-p", "35", "-a", "180", "-w", wav, text])
        # Punchy and a little roomy, like an announcer over a stadium speaker.
        spoken = os.path.join(tmp, "spoken.wav")
        run(["sox", "-V1", wav, "-r", str(RATE), spoken, "highpass", "150", "compand", "0.01,0.2",
             "-60,-60,-30,-12,0,-6", "-4", "reverb", "25", "50", "60", "pad", "0", "0.3", "norm", "-3"])
        to_ogg(level(spoken, "voice", tmp), out)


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
        cuts = {
            "intro": (["intro"], 1, ["trim", "0s", f"{intro}s"]),
            "loop": (["loop", "loop"], 1, ["trim", f"{loop}s", f"{loop}s"]),
            "end": (["loop", "end"], 4, ["trim", f"{loop}s", "fade", "t", "0", "-0", "0.4"]),
        }
        parts = {}
        for part, (sequence, tail, cut) in cuts.items():
            parts[part] = os.path.join(tmp, f"cut-{part}.wav")
            run(["sox", "-V1", render(score, soundfont, sequence, tmp, tail), parts[part], *cut])
        # One gain for the three parts, set by the loop, so the seams stay seamless.
        gain = TARGET_LUFS["music"] - loudness(parts["loop"])
        gain -= max(0.0, max(peak_dbfs(w) for w in parts.values()) + gain - CEILING_DBFS)
        for part, wav in parts.items():
            to_ogg(wav, os.path.join(out_dir, f"{name}-{part}.ogg"), ["gain", f"{gain:.3f}"])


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
