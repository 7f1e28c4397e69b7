#!/usr/bin/env python3
"""Makes the game's sound clips and music loop as 16-bit mono WAV files.

Everything is synthesised here from sines, soft noise and envelopes, so the
output is the same on every run: `python3 make_sounds.py [OUTPUT_DIR]`.
The files next to this script are its committed output.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack, decay):
    """A soft attack (no click at the start) and an exponential fall to the end."""
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fade = math.exp(-t / decay)
    tail = min(1.0, (n - i) / (0.004 * RATE))  # reaches zero exactly at the end
    return rise * fade * tail


def tone(freq, seconds, attack=0.004, decay=0.1, harmonics=((1, 1.0),), glide=0.0):
    """A tone of a few sine partials; `glide` bends the pitch by that ratio per second."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1 + glide) ** (i / RATE)
        phase += TAU * f / RATE
        s = sum(a * math.sin(k * phase) for k, a in harmonics)
        out.append(s * envelope(i, n, attack, decay))
    return out


def noise(seconds, rng, attack=0.005, decay=0.1, smooth=0.9):
    """Noise through a one-pole low-pass: higher `smooth` is darker."""
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y * envelope(i, n, attack, decay))
    return out


def mix(*parts):
    """Sums (offset seconds, gain, samples) parts into one buffer."""
    length = max(int(off * RATE) + len(s) for off, _, s in parts)
    out = [0.0] * length
    for off, gain, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += gain * v
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
MARIMBA = ((1, 1.0), (4, 0.18), (10, 0.03))
WARM = ((1, 1.0), (2, 0.25), (3, 0.08))


def effects(rng):
    return {
        # A soft rounded tap: a sine with a gentle attack and a quick fall, no noise.
        "buttonClick": normalise(mix((0, 1.0, tone(784.0, 0.07, attack=0.003, decay=0.02, harmonics=WARM)),
                                     (0, 0.4, tone(392.0, 0.07, attack=0.003, decay=0.025))), 0.55),
        # Launch: a quick upward sweep with a little air.
        "fashe": normalise(mix((0, 1.0, tone(330, 0.22, attack=0.01, decay=0.09, harmonics=WARM, glide=6.0)),
                               (0, 0.25, noise(0.2, rng, attack=0.01, decay=0.06, smooth=0.7))), 0.6),
        # Gathering back: two falling notes.
        "huishou": normalise(mix((0, 1.0, tone(note("G5"), 0.16, decay=0.07, harmonics=MARIMBA)),
                                 (0.08, 1.0, tone(note("D5"), 0.2, decay=0.09, harmonics=MARIMBA))), 0.6),
        # A knock of two items: a low thump that drops in pitch.
        "pengzhuang": normalise(mix((0, 1.0, tone(180, 0.12, attack=0.002, decay=0.03, glide=-0.9)),
                                    (0, 0.3, noise(0.05, rng, attack=0.001, decay=0.01, smooth=0.85))), 0.6),
        # A small pop.
        "xiaohui": normalise(tone(600, 0.1, attack=0.002, decay=0.025, harmonics=WARM, glide=-0.8), 0.5),
        # A distant rumble.
        "thunder": normalise(mix((0, 1.0, noise(0.9, rng, attack=0.03, decay=0.3, smooth=0.985)),
                                 (0, 0.5, tone(55, 0.9, attack=0.03, decay=0.3))), 0.7),
        # Two quick chomps.
        "dogEat": normalise(mix((0, 1.0, tone(300, 0.08, attack=0.003, decay=0.025, harmonics=WARM, glide=-0.7)),
                                (0.11, 1.0, tone(340, 0.09, attack=0.003, decay=0.03, harmonics=WARM, glide=-0.7))), 0.6),
        # A wooden tick.
        "timeDown": normalise(tone(1500, 0.06, attack=0.001, decay=0.012, harmonics=((1, 1.0), (2.7, 0.2))), 0.5),
        # A rising run of notes.
        "scoreRoll": normalise(mix(*[(0.045 * k, 1.0, tone(note(n), 0.14, decay=0.05, harmonics=MARIMBA))
                                     for k, n in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"])]), 0.55),
        # A coin: two bright bell notes.
        "getGold": normalise(mix((0, 0.8, tone(note("B5"), 0.12, attack=0.002, decay=0.05, harmonics=BELL)),
                                 (0.07, 1.0, tone(note("E6"), 0.45, attack=0.002, decay=0.16, harmonics=BELL))), 0.6),
    }


CHORDS = {  # bass, then the chord's upper notes
    "C": ["C3", "E4", "G4"], "G": ["G2", "D4", "B4"], "Am": ["A2", "C4", "E4"], "F": ["F2", "A3", "C4"],
    "Dm": ["D3", "F4", "A4"], "Em": ["E3", "G4", "B4"],
}
SCALE = ["C", "D", "E", "G", "A"]  # the tune keeps to the pentatonic scale: nothing clashes
RHYTHMS = [  # (beat in bar, beats long) per bar
    [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)],
    [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
    [(0, 2), (2, 1), (3, 1)],
    [(0, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)],
]
# Eight sections of four bars: a tune, its answer, the tune again dressed up,
# a quiet break, and so on; about 77 seconds before it repeats.
SECTIONS = [  # (chords, seed of the tune, shaker, counter-melody, bass)
    (["C", "G", "Am", "F"], 1, False, False, True),
    (["Am", "F", "C", "G"], 2, True, False, True),
    (["C", "G", "Am", "F"], 1, True, True, True),
    (["F", "G", "Em", "Am"], 3, False, False, False),
    (["Dm", "G", "C", "Am"], 4, True, False, True),
    (["Am", "F", "C", "G"], 2, True, True, True),
    (["F", "C", "Dm", "G"], 5, False, True, True),
    (["C", "G", "Am", "F"], 1, True, False, True),
]


def tune(seed, chords):
    """A four-bar tune: steps through the scale, landing on a chord note on each bar's first beat."""
    rng = random.Random(seed)
    degree, notes = 7, []
    for bar, chord in enumerate(chords):
        rhythm = RHYTHMS[rng.randrange(len(RHYTHMS))] if bar < 3 else RHYTHMS[3]
        for k, (at, beats) in enumerate(rhythm):
            if k == 0:  # the nearest chord note
                tones = [n[:-1] for n in CHORDS[chord][1:]]
                candidates = [d for d in range(3, 13) if SCALE[d % 5] in tones] or [degree]
                degree = min(candidates, key=lambda d: abs(d - degree))
            else:
                degree = max(3, min(12, degree + rng.choice([-2, -1, -1, 1, 1, 2])))
            notes.append((bar * 4 + at, SCALE[degree % 5] + str(4 + degree // 5), beats))
    return notes


def music():
    """Eight sections over the same few chords, each with its own tune, made to loop without a seam."""
    beat = 60 / 100  # 100 beats per minute
    section_beats = 16
    length = int(len(SECTIONS) * section_beats * beat * RATE)
    out = [0.0] * length
    rng = random.Random(7)

    def add(at_beat, samples, gain):
        start = int(at_beat * beat * RATE)
        for i, v in enumerate(samples):
            out[(start + i) % length] += gain * v  # tails wrap round to the start: a seamless loop

    for s, (chords, seed, shaker, counter, bass_on) in enumerate(SECTIONS):
        base = s * section_beats
        for bar, name in enumerate(chords):
            bass, *upper = CHORDS[name]
            at = base + bar * 4
            for b in range(4):
                if bass_on:
                    add(at + b, tone(note(bass), beat * 0.95, attack=0.01, decay=0.25, harmonics=WARM), 0.30)
                if shaker:
                    add(at + b + 0.5, noise(0.08, rng, attack=0.002, decay=0.02, smooth=0.3), 0.05)
            for b in (0, 2):
                for n in upper:
                    add(at + b, tone(note(n), beat * 2, attack=0.08, decay=0.6, harmonics=WARM), 0.10)
            if counter:  # a bell an octave up on the chord's top note, off the beat
                add(at + 1.5, tone(note(upper[-1]) * 2, beat, attack=0.003, decay=0.3, harmonics=BELL), 0.07)
        for at, n, beats in tune(seed, chords):
            gain = 0.22 if not bass_on else 0.35  # the break plays it softly
            add(base + at, tone(note(n), beat * beats + 0.3, attack=0.004, decay=0.22, harmonics=MARIMBA), gain)
            add(base + at + 0.5, tone(note(n) * 2, beat * 0.5, attack=0.004, decay=0.08, harmonics=MARIMBA), 0.06)
    return normalise(out, 0.5)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20240501)
    for name, samples in effects(rng).items():
        write(os.path.join(out_dir, name + ".wav"), samples)
    write(os.path.join(out_dir, "bgm.wav"), music())


if __name__ == "__main__":
    main()
