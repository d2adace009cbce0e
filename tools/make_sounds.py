#!/usr/bin/env python3
"""Synthesises every sound clip of the game into content/sounds/*.wav.

usage: tools/make_sounds.py [OUTPUT_FOLDER]

Each clip is one row of CLIPS: a name, a voice (a small synthesiser below) with its settings, and what it should sound
like. The names are those of the game's sound settings; a setting that picks among alternatives (hit, hitArrow,
hitMagic, shootArrow, shootMagic) has them numbered from 1. Clips are 16-bit mono at 22050 Hz. Every clip draws its noise from a generator seeded by its own name, so the
output is the same on every run and changing one row leaves the other files byte for byte as they were. Music and the
rain are written into a ring the length of the loop, so a note that rings past the end comes back at the start and the
loop has no seam.
"""

import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# --- building blocks ----------------------------------------------------------------------------------------------

def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def oscillator(wave_name, phase, freq):
    """One sample of a waveform at a phase counted in cycles, for a note of freq hertz."""
    p = phase % 1.0
    if wave_name == "sine":
        return math.sin(TAU * p)
    if wave_name == "triangle":
        return 4.0 * abs(p - 0.5) - 1.0
    if wave_name == "square":
        # Summed from its odd harmonics up to 5 kHz: a hard-edged square would fold its overtones back below the
        # sample rate's limit as a harsh fizz, and the softer top suits the game's quiet sounds anyway.
        total = 0.0
        k = 1
        while k == 1 or k * freq < 5000.0:
            total += math.sin(TAU * k * p) / k
            k += 2
        return 0.6 * 4.0 / math.pi * total
    if wave_name == "pluck":  # a sine with a little of its octave and the fifth above that: a soft harp
        return math.sin(TAU * p) + 0.3 * math.sin(2 * TAU * p) + 0.12 * math.sin(3 * TAU * p)
    raise ValueError("unknown wave " + wave_name)


def envelope(t, length, attack, release, decay=4.0):
    """Linear attack, exponential body, short linear release so a clip never ends on a click.

    decay is how many e-folds the body falls over the note; 0 holds it level, for sounds that go on.
    """
    if t < attack:
        return t / attack
    level = math.exp(-(t - attack) * decay / max(length, 1e-3))
    left = length - t
    if left < release:
        level *= max(left, 0.0) / release
    return level


def tone(buffer, start, length, freq, wave_name="sine", gain=0.5, freq_end=None, attack=0.005, release=0.02,
         vibrato=0.0, wrap=False):
    """Adds one note into buffer from start seconds; the pitch glides to freq_end when one is given."""
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if freq_end is None else freq * (freq_end / freq) ** (t / length)
        if vibrato:
            f *= 1.0 + 0.006 * math.sin(TAU * vibrato * t)
        phase += f / RATE
        index = first + i
        if wrap:
            index %= len(buffer)
        elif index >= len(buffer):
            break
        buffer[index] += gain * envelope(t, length, attack, release) * oscillator(wave_name, phase, f)


def noise(buffer, start, length, rng, gain=0.5, low=0.0, high=1.0, attack=0.002, release=0.02, decay=4.0,
          wrap=False):
    """Adds a burst of noise from start seconds, band-limited by two one-pole filters.

    high is the low-pass smoothing (1 keeps everything, small values keep only rumble); low is how much of the
    low-passed signal is taken away again, which makes hiss out of it.
    """
    first = int(start * RATE)
    count = int(length * RATE)
    smooth = 0.0
    floor = 0.0
    for i in range(count):
        t = i / RATE
        smooth += high * (rng.uniform(-1.0, 1.0) - smooth)
        floor += 0.05 * (smooth - floor)
        sample = smooth - low * floor
        index = first + i
        if wrap:
            index %= len(buffer)
        elif index >= len(buffer):
            break
        buffer[index] += gain * envelope(t, length, attack, release, decay) * sample


def silence(seconds):
    return [0.0] * int(seconds * RATE)


# --- voices: each makes one clip from its row's settings ----------------------------------------------------------

def blip(rng, freq, length, wave_name="sine", freq_end=None, thump=0.0):
    """A single short note, optionally with a soft knock of noise under it."""
    buffer = silence(length + 0.02)
    tone(buffer, 0.0, length, freq, wave_name, 0.6, freq_end)
    if thump:
        noise(buffer, 0.0, 0.03, rng, thump, high=0.25)
    return buffer


def arpeggio(rng, notes, step, length, wave_name="pluck", sparkle=0.0):
    """Notes one after another, each ringing on; sparkle adds a quiet octave above each for shine."""
    buffer = silence(step * len(notes) + length + 0.05)
    for i, note in enumerate(notes):
        tone(buffer, i * step, length, midi(note), wave_name, 0.35)
        if sparkle:
            tone(buffer, i * step, length * 0.6, midi(note + 12), "sine", 0.35 * sparkle)
    return buffer


def coins(rng, count, spread, base):
    """Several bright pings at random pitches around base, close together: coins poured out."""
    buffer = silence(spread + 0.35)
    for i in range(count):
        at = spread * i / count + rng.uniform(0.0, 0.02)
        freq = midi(base + rng.choice([0, 4, 7, 12, 16]))
        tone(buffer, at, 0.25, freq, "sine", 0.25)
        tone(buffer, at, 0.12, freq * 2.76, "sine", 0.08)  # the inharmonic partial that makes metal
    return buffer


def knock(rng, freq, length, hits, gap, crunch=0.3):
    """Low knocks with a burst of filtered noise each: hammer on wood, a blade on a shield."""
    buffer = silence(hits * gap + length + 0.05)
    for i in range(hits):
        tone(buffer, i * gap, length, freq * (1.0 - 0.06 * i), "sine", 0.55, freq * 0.6)
        noise(buffer, i * gap, length * 0.7, rng, crunch, high=0.5)
    return buffer


def swoosh(rng, length, rise, gain=0.6, freq=None, freq_end=None):
    """A noise sweep that opens (rise true) or closes; with a pitch it also carries a sliding whistle."""
    buffer = silence(length * 1.1 + 0.02)
    steps = 8
    for i in range(steps):
        part = i / (steps - 1)
        opening = part if rise else 1.0 - part
        noise(buffer, length * i / steps, length / steps * 1.6, rng, gain * (0.3 + 0.7 * opening) / 2,
              low=0.6, high=0.08 + 0.5 * opening, attack=0.01, release=0.02)
    if freq:
        tone(buffer, 0.0, length, freq, "sine", 0.2, freq_end)
    return buffer


def thud(rng, freq, length, buzz=0.0):
    """A dull falling tone for refusals and failures; buzz mixes in a square for a firmer 'no'."""
    buffer = silence(length + 0.05)
    tone(buffer, 0.0, length, freq, "sine", 0.5, freq * 0.7)
    if buzz:
        tone(buffer, 0.0, length, freq, "square", buzz, freq * 0.7)
    return buffer


def double(rng, first, second, gap, length, wave_name="triangle"):
    """Two notes, a short gap apart: a question and its answer."""
    buffer = silence(gap + length + 0.05)
    tone(buffer, 0.0, length, midi(first), wave_name, 0.45)
    tone(buffer, gap, length, midi(second), wave_name, 0.45)
    return buffer


def rain(rng, length):
    """Soft steady rain with a few louder drops: loops without a seam."""
    buffer = silence(length)
    # The bed rings a quarter second past the end; wrapped onto its own fade-in that makes a crossfade.
    fade = 0.25
    noise(buffer, 0.0, length + fade, rng, 0.25, low=0.7, high=0.35, attack=fade, release=fade, decay=0.0, wrap=True)
    for _ in range(int(length * 14)):
        at = rng.uniform(0.0, length)
        noise(buffer, at, 0.03, rng, rng.uniform(0.05, 0.15), low=0.9, high=0.7, wrap=True)
    return buffer


def song(rng, tempo, beats, chords, melody, lead="pluck", bass="triangle", drums=None, pad=0.0, tail=None):
    """A short loop: one chord per bar of four beats, a melody of (beat, length in beats, note) and optional drums.

    drums is a string per beat-half: 'k' kick, 's' snare, 'h' hat, '.' rest. Everything is written into a ring of
    exactly the loop's length, so the tails of the last bar ring into the first. A piece that plays once instead
    (tail: seconds it rings on after its last bar) ends in silence rather than wrapping round.
    """
    beat = 60.0 / tempo
    ring = tail is None
    buffer = silence(beats * beat + (0.0 if ring else tail))
    for bar, chord in enumerate(chords):
        at = bar * 4 * beat
        tone(buffer, at, 2 * beat, midi(chord[0] - 12), bass, 0.20, wrap=ring)
        tone(buffer, at + 2 * beat, 2 * beat, midi(chord[0] - 12 + 7), bass, 0.15, wrap=ring)
        if pad:
            for note in chord:
                tone(buffer, at, 4 * beat, midi(note), "sine", pad, attack=0.4, release=0.4, vibrato=4.0, wrap=ring)
        for half in range(8):  # a quiet broken chord under the tune
            note = chord[(0, 1, 2, 1)[half % 4]]
            tone(buffer, at + half * beat / 2, beat, midi(note), "pluck", 0.07, wrap=ring)
    for start, length, note in melody:
        tone(buffer, start * beat, length * beat * 1.3, midi(note), lead, 0.26, vibrato=5.0, wrap=ring)
    if drums:
        for i, hit in enumerate(drums * (beats * 2 // len(drums))):
            at = i * beat / 2
            if hit == "k":
                tone(buffer, at, 0.18, 110.0, "sine", 0.5, 45.0, attack=0.001, wrap=ring)
            elif hit == "s":
                noise(buffer, at, 0.14, rng, 0.35, low=0.5, high=0.6, wrap=ring)
            elif hit == "h":
                noise(buffer, at, 0.04, rng, 0.12, low=0.95, high=0.9, wrap=ring)
    return buffer


# --- the clips ----------------------------------------------------------------------------------------------------

C, D, E, F, G, A, B = 60, 62, 64, 65, 67, 69, 71  # the middle octave, for the music rows

HOME_CHORDS = [(C, E, G), (A - 12, C, E), (F - 12, A - 12, C), (G - 12, B - 12, D)]
HOME_TUNE = [(0, 1, E + 12), (1, 1, G + 12), (2, 2, C + 12), (4, 1, A + 12), (5, 1, G + 12), (6, 2, E + 12),
             (8, 1, F + 12), (9, 1, A + 12), (10, 2, C + 24), (12, 1, B + 12), (13, 1, A + 12), (14, 2, G + 12)]
MAP_CHORDS = [(D, F, A), (B - 12 - 1, D, F), (C, E, G), (A - 12, C + 1, E)]
MAP_TUNE = [(0, 1.5, A + 12), (1.5, 0.5, G + 12), (2, 2, F + 12), (4, 1, F + 12), (5, 1, D + 12), (6, 2, D + 12),
            (8, 1.5, E + 12), (9.5, 0.5, F + 12), (10, 2, G + 12), (12, 2, E + 12), (14, 2, C + 1 + 12)]
BATTLE_CHORDS = [(A - 12, C, E), (F - 12, A - 12, C), (D - 12, F - 12, A - 12), (E - 12, G - 12 + 1, B - 12)]
BATTLE_TUNE = [(0, 0.5, A + 12), (0.5, 0.5, A + 12), (1, 1, E + 12), (2, 1, A + 12), (3, 1, C + 24),
               (4, 1, C + 24), (5, 1, B + 12), (6, 2, A + 12), (8, 1, F + 12), (9, 1, A + 12), (10, 2, D + 24),
               (12, 1, B + 12), (13, 1, G + 1 + 12), (14, 2, E + 12)]
# The intro story: four bars of a quiet minor tune for the old kingdom, four darker ones for the fire and the
# flight, and four that climb to a bright major ending for the dawn.
FIRST_CHORDS = [(A - 12, C, E), (F - 12, A - 12, C), (C, E, G), (G - 12, B - 12, D),
                (D - 12, F - 12, A - 12), (A - 12, C, E), (E - 12, G - 12 + 1, B - 12), (A - 12, C, E),
                (F - 12, A - 12, C), (G - 12, B - 12, D), (C, E, G), (C, E, G)]
FIRST_TUNE = [(0, 2, E + 12), (2, 1, D + 12), (3, 1, C + 12), (4, 3, A), (7, 1, C + 12),
              (8, 2, C + 12), (10, 1, D + 12), (11, 1, E + 12), (12, 3, D + 12), (15, 1, B),
              (16, 2, A), (18, 2, F), (20, 3, E), (23, 1, A), (24, 2, G + 1), (26, 1, B), (27, 1, D + 12),
              (28, 4, A),
              (32, 2, C + 12), (34, 1, F + 12), (35, 1, E + 12), (36, 2, D + 12), (38, 2, G + 12),
              (40, 3, E + 12), (43, 1, G + 12), (44, 4, C + 24)]

CLIPS = [
    # name, voice, settings, what it sounds like
    ("click_1", blip, dict(freq=1200, length=0.05, freq_end=900, thump=0.2), "soft wooden tick of a button"),
    ("click_2", blip, dict(freq=900, length=0.06, freq_end=700, thump=0.2), "a lower tick for secondary buttons"),
    ("click_3", blip, dict(freq=1500, length=0.04, wave_name="triangle"), "a tiny bright tick for small toggles"),
    ("click_tab_1", double, dict(first=84, second=91, gap=0.04, length=0.07), "two quick notes of a tab flip"),
    ("hit_1", knock, dict(freq=180, length=0.12, hits=1, gap=0.1, crunch=0.5), "a blade landing on armour"),
    ("hit_2", knock, dict(freq=150, length=0.14, hits=1, gap=0.1, crunch=0.6), "a heavier blow"),
    ("hit_3", knock, dict(freq=210, length=0.10, hits=1, gap=0.1, crunch=0.4), "a light quick strike"),
    ("hitArrow_1", knock, dict(freq=320, length=0.08, hits=1, gap=0.1, crunch=0.3), "an arrow thunking into wood"),
    ("hitArrow_2", knock, dict(freq=280, length=0.09, hits=1, gap=0.1, crunch=0.35), "a second arrow thunk"),
    ("hitMagic_1", coins, dict(count=5, spread=0.12, base=84), "a spray of glassy sparks"),
    ("hitMagic_2", coins, dict(count=6, spread=0.16, base=79), "a lower burst of sparks"),
    ("shootArrow_1", swoosh, dict(length=0.2, rise=False, gain=0.5, freq=1400, freq_end=700), "a bowstring's swish"),
    ("shootArrow_2", swoosh, dict(length=0.18, rise=False, gain=0.5, freq=1600, freq_end=800), "a shorter swish"),
    ("shootMagic_1", blip, dict(freq=500, length=0.3, freq_end=1500, wave_name="triangle"), "a rising magic whirr"),
    ("shootMagic_2", blip, dict(freq=600, length=0.28, freq_end=1800, wave_name="triangle"), "a higher whirr"),
    ("criticalHit", knock, dict(freq=130, length=0.2, hits=2, gap=0.07, crunch=0.7), "a double heavy crash"),
    ("evasion", swoosh, dict(length=0.22, rise=True, gain=0.4), "a quick air dodge"),
    ("clickRoomBuildButton", arpeggio, dict(notes=[72, 76], step=0.06, length=0.15), "an eager two-note pick"),
    ("roomCantBuild", thud, dict(freq=220, length=0.22, buzz=0.12), "a soft buzzing no"),
    ("roomPositionSelected", blip, dict(freq=660, length=0.12, wave_name="pluck", thump=0.3), "a place clicks in"),
    ("collectResource", coins, dict(count=4, spread=0.15, base=79), "a small pile scooped up"),
    ("storageFull", double, dict(first=67, second=60, gap=0.14, length=0.2), "a falling two-note warning"),
    ("craftEquipment", knock, dict(freq=420, length=0.1, hits=3, gap=0.16, crunch=0.35), "hammer on an anvil"),
    ("cardUpgrade", arpeggio, dict(notes=[67, 72, 76, 79], step=0.07, length=0.3, sparkle=0.4), "a shining climb"),
    ("firstlogin_bgm", song, dict(tempo=66, beats=48, chords=FIRST_CHORDS, melody=FIRST_TUNE, pad=0.06, tail=3.0),
     "the intro story's music, played once: slow and sombre, then rising to a hopeful dawn"),
    ("firstlogin_qipao", blip, dict(freq=500, length=0.1, freq_end=900), "a speech bubble popping up"),
    ("homescene_bgm", song, dict(tempo=100, beats=16, chords=HOME_CHORDS, melody=HOME_TUNE, pad=0.04),
     "a light cheerful castle tune"),
    ("homescene_rain", rain, dict(length=4.0), "gentle rain"),
    ("homescene_buildroom", knock, dict(freq=240, length=0.12, hits=3, gap=0.13), "hammering a frame up"),
    ("homescene_roomupgrade", arpeggio, dict(notes=[60, 64, 67, 72, 76], step=0.08, length=0.4, sparkle=0.5),
     "a proud level-up fanfare"),
    ("homescene_getresources_diamond", arpeggio, dict(notes=[88, 91, 96], step=0.05, length=0.3, wave_name="sine",
                                                      sparkle=0.6), "crystal chimes"),
    ("homescene_getresources_wood", knock, dict(freq=300, length=0.08, hits=2, gap=0.08, crunch=0.4), "logs stacked"),
    ("homescene_getresources_iron", knock, dict(freq=520, length=0.1, hits=2, gap=0.09, crunch=0.2), "clinking ingots"),
    ("homescene_getresources_gold", coins, dict(count=7, spread=0.25, base=84), "coins poured into a pile"),
    ("homescene_getresources_food", blip, dict(freq=300, length=0.14, freq_end=520, wave_name="pluck", thump=0.2),
     "a round pop of fresh food"),
    ("homescene_equip_quickfinish", arpeggio, dict(notes=[79, 84, 91], step=0.04, length=0.25, sparkle=0.5),
     "a quick magic finish"),
    ("homescene_equip_addspeedfinish", swoosh, dict(length=0.3, rise=True, gain=0.4, freq=400, freq_end=1600),
     "a rising rush of speed"),
    ("homescene_equipment_load", knock, dict(freq=380, length=0.1, hits=2, gap=0.06, crunch=0.25),
     "buckling armour on"),
    ("homescene_equipment_unload", knock, dict(freq=300, length=0.1, hits=2, gap=0.07, crunch=0.25),
     "unbuckling armour"),
    ("homescene_equipment_fenjie", swoosh, dict(length=0.35, rise=False, gain=0.6, freq=900, freq_end=200),
     "an item breaking apart into parts"),
    ("mapscene_bgm", song, dict(tempo=96, beats=16, chords=MAP_CHORDS, melody=MAP_TUNE, lead="triangle", pad=0.04,
                                drums="k.h.s.h."), "an adventurous travelling tune"),
    ("battlescene_bgm", song, dict(tempo=132, beats=16, chords=BATTLE_CHORDS, melody=BATTLE_TUNE, lead="triangle",
                                   drums="k.hks.h.k.hkshsh"), "a brisk drumming battle loop"),
    ("battlescene_battleover_success", arpeggio, dict(notes=[67, 72, 76, 79, 84], step=0.11, length=0.6,
                                                      sparkle=0.5), "a victory fanfare"),
    ("battlescene_battleover_fail", arpeggio, dict(notes=[67, 63, 60, 55], step=0.2, length=0.6, wave_name="triangle"),
     "a sad falling line"),
    ("battlescene_battleover_getgold", coins, dict(count=10, spread=0.45, base=84), "a long rain of coins"),
    ("battlescene_battleover_cardaction", swoosh, dict(length=0.2, rise=True, gain=0.4, freq=700, freq_end=1100),
     "a card flipped over"),
    ("battlescene_battle_manonlyhand", knock, dict(freq=160, length=0.09, hits=1, gap=0.1, crunch=0.2),
     "a bare-fisted punch"),
    # The last sound of each monster kind as it falls.
    ("die_monster_zombie", thud, dict(freq=140, length=0.5, buzz=0.15), "a zombie's last moan"),
    ("die_imp", swoosh, dict(length=0.3, rise=False, gain=0.3, freq=1400, freq_end=300), "an imp's squeal fading"),
    ("die_wolf", swoosh, dict(length=0.45, rise=False, gain=0.2, freq=900, freq_end=380), "a wolf's falling whine"),
    ("die_manis", knock, dict(freq=420, length=0.08, hits=3, gap=0.07, crunch=0.4), "a mantis's shell clattering"),
    ("die_skeleton", knock, dict(freq=520, length=0.07, hits=4, gap=0.05, crunch=0.5), "bones rattling apart"),
    ("die_mummy", swoosh, dict(length=0.6, rise=False, gain=0.5, freq=260, freq_end=140), "wrappings sighing to dust"),
    ("die_stone", knock, dict(freq=90, length=0.25, hits=2, gap=0.12, crunch=0.8), "a golem crumbling"),
    ("die_centaur", thud, dict(freq=190, length=0.4, buzz=0.05), "a centaur's heavy fall"),
    ("common_resources_lack", double, dict(first=64, second=58, gap=0.12, length=0.18, wave_name="square"),
     "a short not-enough buzz"),
    ("common_openchest", arpeggio, dict(notes=[60, 67, 72, 79, 84, 88], step=0.05, length=0.35, sparkle=0.5),
     "a lid creaks up on treasure"),
    ("chest_land", knock, dict(freq=150, length=0.12, hits=1, gap=0.1, crunch=0.35), "a wooden chest set down"),
    ("chest_shake", knock, dict(freq=320, length=0.05, hits=6, gap=0.1, crunch=0.5),
     "a chest rattling as its treasure pushes at the lid"),
    ("chest_card_fly", swoosh, dict(length=0.18, rise=True, gain=0.5), "a card flicked through the air"),
    ("chest_resource_land", coins, dict(count=4, spread=0.12, base=84), "a few coins landing in a heap"),
    ("common_buy_success", arpeggio, dict(notes=[76, 84], step=0.08, length=0.35, sparkle=0.4), "a cheerful ka-ching"),
]


# --- output -------------------------------------------------------------------------------------------------------

def normalise(buffer, peak):
    loudest = max(1e-9, max(abs(s) for s in buffer))
    return [s * peak / loudest for s in buffer]


def write_wav(path, buffer):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in buffer)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, voice, settings, _ in CLIPS:
        rng = random.Random(zlib.crc32(name.encode()))
        looped = voice in (song, rain)
        buffer = normalise(voice(rng, **settings), 0.6 if looped else 0.7)
        write_wav(os.path.join(folder, name + ".wav"), buffer)
    print("wrote %d clips to %s" % (len(CLIPS), folder))


if __name__ == "__main__":
    main()
