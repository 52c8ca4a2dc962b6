#!/usr/bin/env python3
"""Generates the game's sound effects and music loop into assets/Sound/ (mono 16-bit WAV).

Everything is synthesised here from sine, square and noise voices with simple envelopes, so the
sounds are ours and can be regenerated or tweaked: python3 tools/gen_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sound")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))
    print(path, len(samples) / RATE, "s")


def env(t, attack, decay):
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def shot():
    rnd = random.Random(1)
    out = []
    for i in range(int(RATE * 0.18)):
        t = i / RATE
        f = 900 * math.exp(-t * 18) + 180
        tone = math.sin(2 * math.pi * f * t)
        noise = rnd.uniform(-1, 1) * math.exp(-t * 40)
        out.append((0.6 * tone + 0.5 * noise) * env(t, 0.002, 0.05))
    return out


def balloon():
    # A rising, rubbery squeak: a balloon being blown up and let go.
    out = []
    phase = 0.0
    for i in range(int(RATE * 0.35)):
        t = i / RATE
        f = 300 + 700 * (t / 0.35) + 40 * math.sin(2 * math.pi * 18 * t)
        phase += 2 * math.pi * f / RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * env(t, 0.02, 0.15))
    return out


def pop():
    rnd = random.Random(2)
    out = []
    for i in range(int(RATE * 0.12)):
        t = i / RATE
        out.append((rnd.uniform(-1, 1) * 0.8 + 0.4 * math.sin(2 * math.pi * 220 * t)) * env(t, 0.001, 0.02))
    return out


def notes(seq, dur, wave_fn, decay=0.25, gap=0.0):
    out = []
    for f in seq:
        n = int(RATE * dur)
        for i in range(n):
            t = i / RATE
            out.append(wave_fn(f, t) * env(t, 0.005, decay) if f else 0.0)
        out.extend([0.0] * int(RATE * gap))
    return out


def tri(f, t):
    x = (f * t) % 1.0
    return 4 * abs(x - 0.5) - 1


def win():
    return notes([523.25, 659.25, 783.99, 1046.5, 0, 1046.5], 0.12, lambda f, t: 0.7 * tri(f, t) + 0.3 * math.sin(2 * math.pi * 2 * f * t), 0.12)


def lose():
    return notes([392.0, 349.23, 311.13, 261.63], 0.22, lambda f, t: tri(f * (1 - 0.03 * t), t), 0.2)


# ---- music ---------------------------------------------------------------------------------
# A 32-second loop at 120 beats per minute: sixteen bars of four beats in C major, in four
# sections (a tune, the tune varied, a bridge, a turn home that leads back into the first bar).
# Every voice is mixed into a ring the length of the loop, so a note still sounding at the
# end goes on at the start: played in a loop, the track has no seam and so no click.

BEAT = 0.5
BARS = 16
NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(
    ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


# Chord of each bar: root, third, fifth (names), bass octave 2.
CHORDS = (["C", "A", "F", "G"] * 2 + ["F", "G", "E", "A"] + ["F", "G", "C", "C"])
TRIADS = {"C": ("C", "E", "G"), "A": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"), "E": ("E", "G", "B")}

# The tune: per bar, (note, octave, length in eighths); None is a rest.
TUNE_A = [
    [("E", 5, 2), ("G", 5, 2), ("C", 6, 3), ("G", 5, 1)],
    [("A", 5, 2), ("E", 5, 2), ("C", 5, 2), ("E", 5, 2)],
    [("F", 5, 3), ("A", 5, 1), ("C", 6, 2), ("A", 5, 2)],
    [("G", 5, 2), ("B", 4, 2), ("D", 5, 2), None],
]
TUNE_A2 = [
    [("E", 5, 1), ("G", 5, 1), ("C", 6, 2), ("E", 6, 2), ("D", 6, 2)],
    [("C", 6, 2), ("A", 5, 2), ("E", 5, 3), ("G", 5, 1)],
    [("A", 5, 2), ("F", 5, 2), ("A", 5, 1), ("C", 6, 1), ("F", 6, 2)],
    [("E", 6, 2), ("D", 6, 2), ("B", 5, 3), None],
]
BRIDGE = [
    [("A", 5, 3), ("G", 5, 1), ("F", 5, 2), ("A", 5, 2)],
    [("B", 5, 3), ("A", 5, 1), ("G", 5, 2), ("D", 5, 2)],
    [("G", 5, 2), ("E", 5, 2), ("B", 5, 2), ("G", 5, 2)],
    [("A", 5, 4), ("E", 5, 2), ("C", 6, 2)],
]
HOME = [
    [("A", 5, 2), ("C", 6, 2), ("F", 6, 2), ("C", 6, 2)],
    [("B", 5, 2), ("D", 6, 2), ("G", 6, 2), ("F", 6, 2)],
    [("E", 6, 3), ("D", 6, 1), ("C", 6, 2), ("G", 5, 2)],
    [("C", 6, 4), None, ("G", 5, 2)],
]
TUNE = TUNE_A + TUNE_A2 + BRIDGE + HOME


class Ring:
    def __init__(self, seconds):
        self.n = int(round(RATE * seconds))
        self.s = [0.0] * self.n

    def add(self, start, samples, gain):
        base = int(round(start * RATE))
        n = self.n
        for i, v in enumerate(samples):
            self.s[(base + i) % n] += v * gain


def voice(f, seconds, shape, attack=0.01, decay=0.3):
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        out.append(shape(f, t) * env(t, attack, decay))
    return out


def lead(f, t):
    # A round, slightly hollow tone with a gentle vibrato.
    v = f * (1 + 0.004 * math.sin(2 * math.pi * 5.5 * t))
    return math.sin(2 * math.pi * v * t) + 0.3 * math.sin(4 * math.pi * v * t) + 0.12 * tri(3 * v, t)


def pluck(f, t):
    return math.sin(2 * math.pi * f * t) * (0.6 + 0.4 * math.exp(-t * 12))


def kick():
    out, phase = [], 0.0
    for i in range(int(RATE * 0.22)):
        t = i / RATE
        phase += 2 * math.pi * (50 + 90 * math.exp(-t * 30)) / RATE
        out.append(math.sin(phase) * math.exp(-t * 14))
    return out


def noise_hit(seconds, decay, seed, tone=0.0):
    rnd = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        raw = rnd.uniform(-1, 1)
        hp = raw - last  # a little brighter than white noise
        last = raw
        out.append((0.7 * hp + tone * math.sin(2 * math.pi * 190 * t)) * math.exp(-t / decay))
    return out


def music():
    ring = Ring(BEAT * 4 * BARS)
    k, snare, hat = kick(), noise_hit(0.18, 0.05, 3, tone=0.4), noise_hit(0.05, 0.012, 4)
    for bar, chord in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        root, third, fifth = TRIADS[chord]
        # Bass: root on the beat, fifth between; the bridge walks in eighths.
        walking = 8 <= bar < 12
        steps = [root, root, fifth, root, root, third, fifth, third] if walking else [root, None, fifth, None] * 2
        for i, n in enumerate(steps):
            if n:
                ring.add(t0 + i * BEAT / 2, voice(pitch(n, 2), BEAT * 0.9, tri, 0.005, 0.18), 0.32)
        # Chords: a soft arpeggio of the triad in eighths, an octave above the bass.
        for i in range(8):
            n = (root, third, fifth, third)[i % 4]
            ring.add(t0 + i * BEAT / 2, voice(pitch(n, 4), BEAT * 0.8, pluck, 0.004, 0.16), 0.09)
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth (quieter on the beat).
        for beat in range(4):
            ring.add(t0 + beat * BEAT, k if beat % 2 == 0 else snare, 0.45 if beat % 2 == 0 else 0.16)
        for i in range(8):
            ring.add(t0 + i * BEAT / 2, hat, 0.05 if i % 2 == 0 else 0.08)
        # The tune.
        at = t0
        for note in TUNE[bar]:
            if note is None:
                at += BEAT
                continue
            name, octave, eighths = note
            length = eighths * BEAT / 2
            ring.add(at, voice(pitch(name, octave), length + 0.25, lead, 0.012, 0.1 + 0.12 * eighths), 0.2)
            at += length
    return ring.s


if __name__ == "__main__":
    write("shoot", shot())
    write("balloon", balloon())
    write("pop", pop())
    write("win", win())
    write("lose", lose())
    write("bgm", music())
