#!/usr/bin/env python3
"""Builds the factory banks from their definitions in banks/.

Writes resources/presets/<bank folder>/*.tk88preset and resources/presets.zip,
and refuses (exit status 1, nothing written) when a value is outside its range,
a name breaks the naming scheme, two presets are the same sound, or a preset
played breaks the level rules (see levels.py; measured when the level meter is
built, else skipped with a note).

    python3 tools/factory-bank/build.py              build and write
    python3 tools/factory-bank/build.py --check      validate and measure only
    python3 tools/factory-bank/build.py --levels     also print the level of every preset
    python3 tools/factory-bank/build.py --wav DIR    also keep every render as DIR/<name>.wav
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levels  # noqa: E402
import presetfile  # noqa: E402
import validate  # noqa: E402
from banks import classic, talvik  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PRESET_FOLDER = os.path.join(ROOT, "resources", "presets")
ARCHIVE = os.path.join(ROOT, "resources", "presets.zip")


def write_folder(bank):
    folder = os.path.join(PRESET_FOLDER, bank.folder)
    os.makedirs(folder, exist_ok=True)
    entries = presetfile.bank_entries(bank)
    wanted = {name for name, _ in entries}
    # Files of presets that were renamed or removed from the definitions go too.
    for old in os.listdir(folder):
        if old.endswith(presetfile.EXTENSION) and old not in wanted:
            os.remove(os.path.join(folder, old))
    for name, data in entries:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def check_levels(banks, argv):
    """Level rule breaches as messages; prints the summary (and the table with --levels)."""
    meter = levels.find_meter(ROOT)
    if meter is None:
        print(
            "levels not measured: no level meter (configure with -DTALVIK_BUILD_TOOLS=ON and build "
            "talvik_bank_meter, or name it in TALVIK_BANK_METER)"
        )
        return []
    wav = argv[argv.index("--wav") + 1] if "--wav" in argv and argv.index("--wav") + 1 < len(argv) else None
    try:
        report = levels.survey(banks, levels.measure(meter, banks, wav))
    except RuntimeError as failure:
        return [str(failure)]
    if "--levels" in argv:
        for line in report.lines:
            print(line)
    for line in report.summary:
        print(line)
    return report.errors


def main(argv):
    banks = [talvik.BANK, classic.BANK]
    errors = validate.check_banks(banks)
    if not errors:
        errors = check_levels(banks, argv)
    if errors:
        for e in errors:
            print("error: " + e, file=sys.stderr)
        print("factory banks not written (%d errors)" % len(errors), file=sys.stderr)
        return 1
    if "--check" in argv:
        return 0

    for bank in banks:
        write_folder(bank)
    presetfile.write_archive(ARCHIVE, banks)
    total = sum(len(b.patches) for b in banks)
    print("wrote %d presets and %s (%d bytes)" % (total, os.path.relpath(ARCHIVE, ROOT), os.path.getsize(ARCHIVE)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
