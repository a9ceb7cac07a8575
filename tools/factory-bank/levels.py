"""The played level of every preset, measured by the instrument itself.

The level meter (meter/, built with -DTALVIK_BUILD_TOOLS=ON) plays each preset
file as the level test in tests/presets does: loaded as a preset is loaded (the
player's performance settings kept), C4 held for two seconds in key mode, C
minor, which the default voicing makes the notes 60, 63, 67 and 79. It prints
the stereo RMS, the peak and the DC of each render. The rules are the test's:
every preset within 12 dB of the median of all presets, and no peak above full
scale; the aim, so that the rules hold with margin, is 8 dB and a peak of 0.95.
"""

import os
import statistics
import subprocess
import tempfile
from dataclasses import dataclass, field

import presetfile

WINDOW_DB = 12.0
FULL_SCALE = 1.0
AIM_DB = 8.0
AIM_PEAK = 0.95
METER_NAME = "talvik_bank_meter"


def find_meter(root):
    """The meter named by TALVIK_BANK_METER, else the one in the build folder, else None."""
    path = os.environ.get("TALVIK_BANK_METER") or os.path.join(
        root, "build", "tools", "factory-bank", "meter", METER_NAME
    )
    return path if os.path.isfile(path) and os.access(path, os.X_OK) else None


@dataclass
class Level:
    rms_db: float
    peak: float
    dc: float


def measure(meter, banks, wav_folder=None):
    """{(bank folder, preset name): Level} of the presets as they would be written."""
    with tempfile.TemporaryDirectory(prefix="talvik-bank-levels-") as scratch:
        folders = []
        for bank in banks:
            folder = os.path.join(scratch, bank.folder)
            os.makedirs(folder)
            for file_name, data in presetfile.bank_entries(bank):
                with open(os.path.join(folder, file_name), "wb") as f:
                    f.write(data)
            folders.append(folder)
        command = [meter] + (["--wav", wav_folder] if wav_folder else []) + folders
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError("the level meter failed: " + run.stderr.strip())

    found = {}
    for line in run.stdout.splitlines():
        rms_db, peak, dc, path = line.split("\t")
        key = (os.path.basename(os.path.dirname(path)), os.path.basename(path)[: -len(presetfile.EXTENSION)])
        found[key] = Level(float(rms_db), float(peak), float(dc))
    return found


@dataclass
class Survey:
    lines: list = field(default_factory=list)
    summary: list = field(default_factory=list)
    errors: list = field(default_factory=list)


def survey(banks, levels):
    report = Survey()
    median = statistics.median(level.rms_db for level in levels.values())
    report.summary.append("all presets: median %.1f dB RMS" % median)
    for bank in banks:
        found = [(patch, levels[(bank.folder, patch.name)]) for patch in bank.patches]
        for patch, level in found:
            off = level.rms_db - median
            flag = ("  level" if abs(off) > AIM_DB else "") + ("  peak" if level.peak > AIM_PEAK else "")
            report.lines.append(
                "%-16s %-26s %-14s %6.1f dB (%+5.1f)  peak %.3f  dc %+.4f%s"
                % (bank.folder, patch.name, patch.category, level.rms_db, off, level.peak, level.dc, flag)
            )
            if abs(off) > WINDOW_DB or not level.peak <= FULL_SCALE:
                report.errors.append(
                    "%s %s: RMS %.1f dB is %+.1f dB from the median, peak %.3f (rules: %.0f dB, %.1f)"
                    % (patch.origin, patch.name, level.rms_db, off, level.peak, WINDOW_DB, FULL_SCALE)
                )
        quiet = min(found, key=lambda item: item[1].rms_db)
        loud = max(found, key=lambda item: item[1].rms_db)
        hot = max(found, key=lambda item: item[1].peak)
        report.summary.append(
            "%s: median %.1f dB RMS, quietest %s %+.1f dB, loudest %s %+.1f dB, highest peak %s %.3f"
            % (
                bank.folder,
                statistics.median(level.rms_db for _, level in found),
                quiet[0].name,
                quiet[1].rms_db - median,
                loud[0].name,
                loud[1].rms_db - median,
                hot[0].name,
                hot[1].peak,
            )
        )
    return report
