#!/usr/bin/env python3
"""Writes a small stand-in for the factory archive, resources/presets.zip.

A handful of presets in the factory form, in the two factory banks "Talvik Factory" and
"Classic Factory": LF line ends, no empty line after the header, the root attributes
"ui_scale" and "latched", 48 PARAM children (every parameter except "arp") with one
digit after the point. The archive is deflated, without folder entries or comment, and
its bytes are the same on every run.

Run from anywhere: python3 tools/placeholder-bank/make_placeholder_bank.py
"""

import pathlib
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
ARCHIVE = ROOT / "resources" / "presets.zip"

# Factory file order of the parameters, with the instrument's defaults.
DEFAULTS = [
    ("lfo_rate", 40), ("lfo_delay", 0), ("range", 1), ("dco_lfo", 0), ("dco_pwm", 40),
    ("pwm_src", 1), ("wave_pulse", 0), ("wave_saw", 1), ("dco_sub", 0), ("dco_noise", 0),
    ("hpf", 1), ("vcf_freq", 90), ("vcf_res", 20), ("vcf_env", 40), ("vcf_pol", 0),
    ("vcf_lfo", 0), ("vcf_kybd", 64), ("vca_mode", 0), ("vca_level", 100), ("env_a", 10),
    ("env_d", 60), ("env_s", 90), ("env_r", 40), ("porta", 0), ("chorus", 1),
    ("key_root", 2), ("key_scale", 1), ("key_on", 1), ("key_host", 0), ("transpose", 0),
    ("spread", 2), ("invert", 1), ("strum", 3), ("smooth", 0), ("sync", 1),
    ("mod_oct", 1), ("ext_mode", 0), ("plate_hold", 0), ("plate_mode", 0), ("mono", 0),
    ("satch", 0), ("del_time", 50), ("del_fb", 40), ("del_mix", 0), ("rev_time", 50),
    ("rev_size", 60), ("rev_mix", 0), ("master", 100),
]

# (bank, file title, values that differ from the defaults), in archive order.
PRESETS = [
    ("Talvik Factory", "A-11 Glass Choir",
     {"vcf_freq": 72, "vcf_res": 35, "env_a": 60, "env_r": 80, "chorus": 2, "key_root": 0, "key_scale": 0}),
    ("Talvik Factory", "A-11 Velvet Keys",
     {"vcf_freq": 64, "env_d": 45, "env_s": 70, "rev_mix": 30, "key_root": 7}),
    ("Talvik Factory", "A-25 Drift Pad",
     {"lfo_rate": 22, "dco_lfo": 12, "env_a": 90, "env_r": 100, "rev_mix": 55, "key_root": 9, "spread": 4}),
    ("Talvik Factory", "B-38 Rubber Bass",
     {"range": 0, "wave_pulse": 1, "wave_saw": 0, "dco_sub": 90, "vcf_freq": 40, "vcf_env": 80,
      "env_s": 0, "mono": 1, "key_root": 4, "transpose": -12}),
    ("Talvik Factory", "Morning Strum",
     {"strum": 6, "del_mix": 35, "del_fb": 55, "key_root": 5, "key_scale": 0, "invert": -2}),
    ("Classic Factory", "Brass Section",
     {"vcf_freq": 58, "vcf_env": 95, "env_a": 25, "env_d": 50, "chorus": 0, "key_on": 0}),
    ("Classic Factory", "Hollow Organ",
     {"wave_pulse": 1, "dco_pwm": 64, "vca_mode": 1, "env_s": 127, "key_on": 0, "satch": 20}),
    ("Classic Factory", "Soft Bells",
     {"range": 2, "vcf_kybd": 127, "env_d": 80, "env_s": 20, "rev_size": 90, "rev_mix": 40, "key_on": 0}),
]


def preset_text(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<PARAMS ui_scale="100" latched="0">']
    for pid, default in DEFAULTS:
        lines.append('  <PARAM id="%s" value="%.1f"/>' % (pid, float(values.get(pid, default))))
    lines.append("</PARAMS>")
    return "\n".join(lines) + "\n"


def main():
    ARCHIVE.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(ARCHIVE, "w") as archive:
        for bank, title, values in PRESETS:
            entry = zipfile.ZipInfo("%s/%s.tk88preset" % (bank, title), date_time=(2024, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0
            entry.external_attr = 0
            archive.writestr(entry, preset_text(values).encode("utf-8"), compresslevel=9)
    print("wrote %s (%d presets, %d bytes)" % (ARCHIVE.relative_to(ROOT), len(PRESETS), ARCHIVE.stat().st_size))


if __name__ == "__main__":
    main()
