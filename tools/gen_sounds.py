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


def music():
    # An eight-bar loop in C major: a walking bass and a bouncy melody, 120 beats per minute.
    beat = 0.25
    bass = [130.81, 196.0, 174.61, 196.0, 110.0, 164.81, 146.83, 196.0]
    melody = [523.25, 0, 659.25, 783.99, 659.25, 0, 587.33, 523.25,
              440.0, 0, 523.25, 659.25, 587.33, 523.25, 493.88, 0] * 2
    total = int(RATE * beat * len(melody))
    out = [0.0] * total
    for bi, f in enumerate(bass):
        for k in range(4):
            start = int(RATE * beat * (bi * 4 + k))
            for i in range(int(RATE * beat)):
                if start + i < total:
                    t = i / RATE
                    out[start + i] += 0.35 * tri(f, t) * env(t, 0.005, 0.12)
    for mi, f in enumerate(melody):
        if not f:
            continue
        start = int(RATE * beat * mi)
        for i in range(int(RATE * beat)):
            if start + i < total:
                t = i / RATE
                out[start + i] += 0.25 * (math.sin(2 * math.pi * f * t) + 0.2 * math.sin(4 * math.pi * f * t)) * env(t, 0.01, 0.15)
    return out


if __name__ == "__main__":
    write("shoot", shot())
    write("balloon", balloon())
    write("pop", pop())
    write("win", win())
    write("lose", lose())
    write("bgm", music())
