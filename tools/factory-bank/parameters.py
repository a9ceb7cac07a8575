"""The 48 parameters a factory preset file carries, in file order.

Every parameter of the instrument except "arp" (the arpeggiator switch is a
performance control that presets never store). Each row: id, lowest value,
highest value, value of the base patch. The base patch is the instrument's own
start-up sound, so a patch definition only states what it changes.
"""

PARAMETERS = [
    ("lfo_rate", 0, 127, 40),
    ("lfo_delay", 0, 127, 0),
    ("range", 0, 2, 1),  # 16', 8', 4'
    ("dco_lfo", 0, 127, 0),
    ("dco_pwm", 0, 127, 40),
    ("pwm_src", 0, 1, 1),  # LFO, MAN
    ("wave_pulse", 0, 1, 0),
    ("wave_saw", 0, 1, 1),
    ("dco_sub", 0, 127, 0),
    ("dco_noise", 0, 127, 0),
    ("hpf", 0, 3, 1),  # low boost, flat, 250 Hz, 670 Hz
    ("vcf_freq", 0, 127, 90),
    ("vcf_res", 0, 127, 20),
    ("vcf_env", 0, 127, 40),
    ("vcf_pol", 0, 1, 0),  # +, -
    ("vcf_lfo", 0, 127, 0),
    ("vcf_kybd", 0, 127, 64),
    ("vca_mode", 0, 1, 0),  # ENV, GATE
    ("vca_level", 0, 127, 100),
    ("env_a", 0, 127, 10),
    ("env_d", 0, 127, 60),
    ("env_s", 0, 127, 90),
    ("env_r", 0, 127, 40),
    ("porta", 0, 127, 0),
    ("chorus", 0, 2, 1),  # OFF, I, II
    ("key_root", 0, 11, 2),  # C .. B
    ("key_scale", 0, 8, 1),  # MAJOR, MINOR, DORIAN, PHRYGIAN, LYDIAN, MIXOLYDIAN, LOCRIAN, HARM MINOR, MEL MINOR
    ("key_on", 0, 1, 1),
    ("key_host", 0, 1, 0),
    ("transpose", -12, 12, 0),
    ("spread", 0, 5, 2),
    ("invert", -5, 5, 1),
    ("strum", 1, 10, 3),
    ("smooth", 0, 1, 0),
    ("sync", 0, 1, 1),
    ("mod_oct", 0, 2, 1),  # C1, C2, C3
    ("ext_mode", 0, 1, 0),  # ADD, CHORD
    ("plate_hold", 0, 1, 0),
    ("plate_mode", 0, 1, 0),  # CHORD, SCALE
    ("mono", 0, 1, 0),
    ("satch", 0, 127, 0),
    ("del_time", 0, 127, 50),
    ("del_fb", 0, 127, 40),
    ("del_mix", 0, 127, 0),
    ("rev_time", 0, 127, 50),
    ("rev_size", 0, 127, 60),
    ("rev_mix", 0, 127, 0),
    ("master", 0, 127, 100),
]

IDS = [row[0] for row in PARAMETERS]
RANGES = {row[0]: (row[1], row[2]) for row in PARAMETERS}
BASE_PATCH = {row[0]: row[3] for row in PARAMETERS}
