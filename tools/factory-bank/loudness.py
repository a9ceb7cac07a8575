"""A level estimate of every preset, worked out from the instrument's formulas.

The loudness check plays each preset as a held C minor chord in key mode for
two seconds (C4 in C minor with the start-up voicing: notes 60, 63, 67 and 79).
Until the instrument can render it, this module predicts the RMS and the peak
of that render in the frequency domain: oscillator harmonics through the
four-pole filter with its resonance, the envelope over the two seconds, the
polyphony normaliser, high-pass stage, "vca_level", chorus, satch (on a
Gaussian level distribution), delay and reverb build-up, and the master stage
with its knee. It is a guide for choosing "vca_level" and "master", not a
measurement: the render will retune the levels.
"""

import cmath
import math
import statistics
from dataclasses import dataclass, field
from functools import lru_cache

SAMPLE_RATE = 48000.0
CHORD = (60, 63, 67, 79)
STRUM_SPACING = 1.0 / 12.0 * 60.0 / 120.0  # "strum" 3 with "sync" on at 120 bpm
DURATION = 2.0
SLICES = 40
WINDOW_DB = 12.0

ATTACK = ([0, 16, 32, 48, 64, 80, 96, 112, 127], [13, 132, 266, 388, 522, 809, 1309, 2158, 3183])
DECAY = ([16, 32, 48, 64, 80, 96, 112, 127], [68, 142, 616, 1072, 1464, 2181, 4591, 18990])
OFFSET = ([16, 32, 48, 64, 80, 96, 112, 127], [0.01, 0.015, 0.025, 0.045, 0.035, 0.045, 0.105, 0.3])
RES_PEAK = (
    [0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120],
    [1.2, 1.2, 3.2, 6.2, 6.8, 7.4, 9.4, 7.9, 12.3, 13.1, 15.1, 17.1, 19.7, 19.1, 26.8, 29.6],
)
SATCH = ([0, 25, 51, 76, 102, 127], [1, 3.5, 9, 14, 18, 22], [1, 0.6, 0.38, 0.3, 0.27, 0.26])


def lookup(v, curve, geometric):
    points, values = curve
    if v <= points[0]:
        return values[0]
    for i in range(1, len(points)):
        if v <= points[i]:
            f = (v - points[i - 1]) / (points[i] - points[i - 1])
            a, b = values[i - 1], values[i]
            return a * (b / a) ** f if geometric else a + (b - a) * f
    return values[-1]


@lru_cache(maxsize=None)
def resonance_k(r):
    if r >= 122:
        return 3.98 + 0.06 * min(1.0, (r - 122) / 5.0)
    target = lookup(r, RES_PEAK, False) - 1.2
    lo, hi = 0.0, 3.98
    for _ in range(30):
        mid = (hi + lo) / 2
        dc = 20 * math.log10(1 / (mid + 1))
        peak = max(
            20 * math.log10(1 / abs((1 + 1j * 10 ** (3 * i / 399 - 1.5)) ** 4 + mid)) for i in range(400)
        )
        if target > peak - dc:
            lo = mid
        else:
            hi = mid
    return (hi + lo) / 2


def envelope(p, t):
    """The envelope level t seconds after a note-on of a voice taken from idle."""
    if t < 0:
        return 0.0
    if p["vca_mode"] == 1:
        return 1.0
    attack = max(lookup(p["env_a"], ATTACK, True), 1.0) * 0.001
    if t < attack:
        return t / attack
    tau = lookup(p["env_d"], DECAY, True) * 0.001
    offset = lookup(p["env_d"], OFFSET, False)
    sustain = p["env_s"] / 127.0
    level = (1 + offset) * math.exp(-(t - attack) / tau) - offset
    return max(level, sustain)


def one_pole(f, fc):
    return 1 / (1 + 1j * f / fc)


def hpf_response(f, hpf):
    if hpf == 0:
        return 10**0.075 * (1 + (10**0.425 - 1) * one_pole(f, 120.0))
    if hpf == 1:
        return 1
    return 1 - one_pole(f, 250.0 if hpf == 2 else 670.0)


@lru_cache(maxsize=None)
def chorus_weight(f, chorus):
    """Power gain of the chorus at frequency f: the dry signal and a moving tap."""
    if not chorus:
        return 1.0
    taps = one_pole(f, 6000.0) ** 3
    wet = 0
    for i in range(16):
        delay = (1.5 + 3.6 * (i + 0.5) / 16) * 0.001
        wet += abs(1 + 10**0.075 * taps * cmath.exp(-2j * math.pi * f * delay)) ** 2
    return wet / 16


def bus_weight_chorus(chorus):
    return lambda f: chorus_weight(f, chorus)


def bus_weight(f, hpf, chorus):
    return abs(hpf_response(f, hpf)) ** 2 * chorus_weight(f, chorus)


def oscillator_lines(p, f0, pw):
    """(frequency, complex amplitude) of the oscillator and sub-oscillator lines."""
    lines = []
    saw, pulse = p["wave_saw"] == 1, p["wave_pulse"] == 1 and pw > 0.002
    limit = min(20000.0, 0.47 * SAMPLE_RATE)
    h = 1
    while saw or pulse:
        f = h * f0
        if f > limit:
            break
        c = 0
        if saw:
            c += 1j / (math.pi * h)
        if pulse:
            c += 2 * (1 - cmath.exp(-2j * math.pi * h * pw)) / (2j * math.pi * h)
        lines.append((f, c))
        h += 1
    sub = 0.0 if p["dco_sub"] <= 11 else (p["dco_sub"] - 11) / 116 * 0.5 * 10**0.39
    m = 1
    while sub > 0 and m * f0 / 2 <= limit:
        lines.append((m * f0 / 2, sub * 2 / (1j * math.pi * m)))
        m += 2
    return lines, sub


def input_gain(p, pw, sub):
    """The filter input's 0.5 scaling and tanh saturation for this wave's peak."""
    peak = (p["wave_saw"] == 1) + (2 - 2 * pw if p["wave_pulse"] == 1 else 0) + sub + 3 * noise_sigma(p)
    a = 0.575 * max(peak, 1e-6)
    return 0.5 * math.tanh(a) / a


def noise_sigma(p):
    return p["dco_noise"] / 127 * 0.35 * math.sqrt(1 / 3.0) * 0.49


def filter_response(f, fc, k):
    return (1 + 0.55 * k) / ((1 + 1j * f / fc) ** 4 + k)


def cutoff(p, note, env, lfo):
    x = (note - 60) * p["vcf_kybd"] / 127 / 12 + p["vcf_freq"] * 0.1099
    depth = p["vcf_env"] * 0.1 * (1 if p["vcf_pol"] == 0 else -1)
    x += depth * (1.0 if p["vca_mode"] == 1 else env) + p["vcf_lfo"] * 3.5 / 127 * lfo
    fc = 5.98 * 2 ** min(x, 13.0)
    return min(max(fc, 5.0), 0.47 * SAMPLE_RATE)


def pulse_width(p, lfo):
    manual = max(0.0, 0.5 - 0.0045 * p["dco_pwm"])
    if p["pwm_src"] == 0:
        return 0.5 - (0.5 * lfo + 0.5) * (0.5 - manual)
    return manual


def effective_k(p, lines, gain, fc):
    """Feedback after its tanh: a loud resonance holds itself back."""
    k = resonance_k(p["vcf_res"])
    felt = k
    for _ in range(4):
        power = sum(2 * abs(c * gain / ((1 + 1j * f / fc) ** 4 + felt)) ** 2 for f, c in lines if f <= fc * 12)
        s = max(math.sqrt(2 * power), 1e-9) * 0.9
        felt = k * math.tanh(s) / s
    return k, felt


def voice_lines(p, note, fc, pw):
    """The voice's lines after the filter and the high-pass stage, at full amplifier gain."""
    f0 = 440 * 2 ** ((note - 69) / 12) * 2 ** (p["range"] - 1)
    lines, sub = oscillator_lines(p, f0, pw)
    gain = input_gain(p, pw, sub)
    k, felt = effective_k(p, lines, gain, fc)
    out = []
    for f, c in lines:
        if f <= fc * 12:
            h = (1 + 0.55 * k) / ((1 + 1j * f / fc) ** 4 + felt)
            out.append((f, c * gain * h * hpf_response(f, p["hpf"])))
    ring = self_oscillation(k)
    if ring > 0 and fc < 20000.0:
        out.append((fc, ring / 2 * hpf_response(fc, p["hpf"])))
    base = f0 / 2 if sub > 0 else f0
    return out, base


@lru_cache(maxsize=None)
def self_oscillation(k):
    """Amplitude of the filter's own sine once the feedback passes 4: the loop
    settles where tanh(u)/u = 4/k, with u = 0.9 times the cascade output."""
    if k <= 4.0:
        return 0.0
    lo, hi = 0.0, 10.0
    for _ in range(60):
        u = (lo + hi) / 2
        if math.tanh(u) / u > 4.0 / k:
            lo = u
        else:
            hi = u
    return (1 + 0.55 * k) * lo / 0.9


def voice_power(p, note, fc, pw):
    """Mean power of one voice at full amplifier gain, after the bus filters."""
    lines, _ = voice_lines(p, note, fc, pw)
    chorus = bus_weight_chorus(p["chorus"])
    return sum(2 * abs(c) ** 2 * chorus(round(f)) for f, c in lines)


def voice_peak(p, note, fc, pw):
    """Peak of one voice's filtered wave (one period synthesised from its lines)."""
    lines, base = voice_lines(p, note, fc, pw)
    parts = [(round(f / base), c) for f, c in lines]
    points = 128
    best = 0.0
    for i in range(points):
        t = i / points
        s = sum(2 * (c * cmath.exp(2j * math.pi * h * t)).real for h, c in parts)
        best = max(best, abs(s))
    return best


def satch_curves(w):
    points, drive, level = SATCH
    return lookup(w, (points, drive), False), lookup(w, (points, level), False)


def satch_shape(s, amount, drive, level):
    y = max(-1.0, min(1.0, drive * s))
    return ((y - y**3 / 3) * 1.5 * level - s) * amount + s


def satch_power(power, amount):
    """Mean power after satch for a Gaussian signal of the given power."""
    if amount <= 0.001:
        return power
    drive, level = satch_curves(amount * 127)
    sigma = math.sqrt(power)
    total, weights = 0.0, 0.0
    for i in range(-40, 41):
        z = i / 10
        w = math.exp(-z * z / 2)
        total += w * satch_shape(z * sigma, amount, drive, level) ** 2
        weights += w
    return total / weights


def lfo_points(p, t):
    """LFO values with their weights (a triangle spends equal time at every level)."""
    moving = p["vcf_lfo"] > 0 or (p["pwm_src"] == 0 and p["wave_pulse"] == 1)
    if not moving:
        return [(0.0, 1.0)]
    delay = 0.0 if p["lfo_delay"] < 1 else (0.02 if p["lfo_delay"] <= 32 else lookup(p["lfo_delay"], ([32, 64, 127], [0.02, 0.3, 3.0]), True))
    fade = 0.4 if p["lfo_delay"] <= 32 else lookup(p["lfo_delay"], ([32, 64, 127], [0.4, 0.9, 0.9]), False)
    scale = 0.0 if t <= delay else min(1.0, (t - delay) / max(fade, 0.05))
    return [(-scale, 1 / 6), (0.0, 4 / 6), (scale, 1 / 6)]


def master_gain(p):
    return 10 ** ((p["master"] * 30 / 127 - 30) / 20) * 1.15


def knee(s):
    return s if s <= 0.8 else 0.8 + math.tanh((s - 0.8) * 2.5) / 2.5


@dataclass
class Estimate:
    rms_db: float
    peak: float  # output peak, after the master knee
    drive: float  # the same before the knee


def estimate(p):
    vca = 10 ** ((p["vca_level"] * 24 / 127 - 24) / 20)
    dt = DURATION / SLICES
    bus = []  # power on the voice bus after "vca_level" and the chorus, per slice
    loudest = (-1.0, None)
    for n in range(SLICES):
        t = (n + 0.5) * dt
        envs = [envelope(p, t - i * STRUM_SPACING) for i in range(len(CHORD))]
        norm = 1 / max(1.0, 0.55 * sum(envs))
        power = 0.0
        for note, env in zip(CHORD, envs):
            for lfo, weight in lfo_points(p, t):
                fc = round(cutoff(p, note, env, lfo), 1)
                pw = round(pulse_width(p, lfo), 3)
                power += weight * voice_power(p, note, fc, pw) * env * env
        power += noise_power(p, envs)
        bus.append(power * norm * 0.42**2 * vca**2)
        if bus[-1] >= loudest[0]:
            loudest = (bus[-1], (t, round(pulse_width(p, 0.0), 3)))

    drive = bus_peak(p, loudest[1], vca)
    outputs = [effects_power(p, bus, n, dt) for n in range(SLICES)]
    rms = math.sqrt(sum(outputs) / SLICES) * master_gain(p)
    return Estimate(20 * math.log10(max(rms, 1e-9)), knee(drive), drive)


def noise_power(p, envs):
    sigma = noise_sigma(p)
    if sigma == 0:
        return 0.0
    k = resonance_k(p["vcf_res"])
    total = 0.0
    bands = 48
    for i in range(bands):
        lo, hi = 20 * 1100 ** (i / bands), 20 * 1100 ** ((i + 1) / bands)
        f = math.sqrt(lo * hi)
        shape = abs(one_pole(f, 3000.0)) ** 2
        h = sum(env * filter_response(f, cutoff(p, note, env, 0.0), k) for note, env in zip(CHORD, envs))
        total += (hi - lo) * shape * abs(0.5 * h) ** 2 * bus_weight(round(f), p["hpf"], p["chorus"])
    bandwidth = sum((20 * 1100 ** ((i + 1) / bands) - 20 * 1100 ** (i / bands)) * abs(one_pole(20 * 1100 ** ((i + 0.5) / bands), 3000.0)) ** 2 for i in range(bands))
    return sigma * sigma * total / bandwidth


def effects_power(p, bus, n, dt):
    """Power after satch, delay and reverb at slice n."""
    amount = p["satch"] / 127
    dry = satch_power(bus[n], amount)
    mix = p["del_mix"] / 127
    if mix > 0:
        delay = delay_seconds(p)
        fb = p["del_fb"] / 127 * 0.85
        echoes = 0.0
        k = 1
        while k * delay <= (n + 0.5) * dt and k < 64:
            back = n - int(round(k * delay / dt))
            echoes += fb ** (2 * (k - 1)) * satch_power(bus[max(back, 0)], amount)
            k += 1
        dry = dry * (1 - 0.5 * mix) ** 2 + mix * mix * echoes
    rev = p["rev_mix"] / 127
    if rev > 0.001:
        room = p["rev_size"] / 127 * 0.28 + 0.7
        damp = (1 - p["rev_time"] / 127 * 0.9) * 0.4
        fb = room * (1 - 0.5 * damp)
        build = 1 - fb ** (2 * (n + 0.5) * dt / 0.03)
        wet = (0.03**2) * 8 / (1 - fb * fb) * (rev * 0.36 * 3) ** 2 * build
        dry = dry * (1 - 0.35 * rev) ** 2 + wet * dry
    return dry


def delay_seconds(p):
    sync = [0.125, 1 / 6, 0.25, 1 / 3, 0.375, 0.5, 2 / 3, 0.75, 1, 2, 4]
    if p["sync"] == 1:
        n = min(10, max(0, int(math.floor(p["del_time"] / 127 * 10 + 0.5))))
        return min(sync[n] * 60 / 120, 1.9)
    return p["del_time"] / 127 * 0.9 + 0.02


def bus_peak(p, loudest, vca):
    """Output peak: the four voices' peaks meeting, chorus, effects, master knee."""
    t, pw = loudest
    envs = [envelope(p, t - i * STRUM_SPACING) for i in range(len(CHORD))]
    norm = 1 / math.sqrt(max(1.0, 0.55 * sum(envs)))
    peak = 0.0
    for note, env in zip(CHORD, envs):
        peak += env * voice_peak(p, note, round(cutoff(p, note, env, 0.0), 1), pw)
    peak += 3 * noise_sigma(p) * 0.5 * sum(envs)
    peak *= 0.42 * norm * vca * 0.85  # four incommensurate waves rarely meet exactly
    peak *= 1 + 10**0.075 * 0.8 if p["chorus"] else 1.0
    amount = p["satch"] / 127
    if amount > 0.001:
        drive, level = satch_curves(p["satch"])
        peak = abs(satch_shape(peak, amount, drive, level))
    mix = p["del_mix"] / 127
    if mix > 0:
        fb = p["del_fb"] / 127 * 0.85
        peak *= (1 - 0.5 * mix) + mix / math.sqrt(1 - fb * fb)
    rev = p["rev_mix"] / 127
    if rev > 0.001:
        peak *= 1 - 0.35 * rev + 0.25 * rev
    return peak * master_gain(p)


@dataclass
class Survey:
    lines: list = field(default_factory=list)
    summary: list = field(default_factory=list)


def survey(banks):
    report = Survey()
    for bank in banks:
        found = [(patch, estimate(patch.values())) for patch in bank.patches]
        median = statistics.median(e.rms_db for _, e in found)
        worst = max(found, key=lambda item: abs(item[1].rms_db - median))
        hot = [pe for pe in found if pe[1].peak > 1.0]
        for patch, e in found:
            flag = ""
            if abs(e.rms_db - median) > WINDOW_DB * 0.75:
                flag += "  level"
            if e.peak > 0.95:
                flag += "  peak"
            report.lines.append(
                "%-16s %-26s %-14s %6.1f dB (%+5.1f)  peak %.2f%s"
                % (bank.folder, patch.name, patch.category, e.rms_db, e.rms_db - median, e.peak, flag)
            )
        report.summary.append(
            "%s: estimated median %.1f dB RMS, furthest %s at %+.1f dB, %d estimated peaks above 1.0"
            % (bank.folder, median, worst[0].name, worst[1].rms_db - median, len(hot))
        )
    return report
