#!/usr/bin/env python3
"""Builds the factory banks from their definitions in banks/.

Writes resources/presets/<bank folder>/*.tk88preset and resources/presets.zip,
and refuses (exit status 1, nothing written) when a value is outside its range,
a name breaks the naming scheme or two presets are the same sound.

    python3 tools/factory-bank/build.py            build and write
    python3 tools/factory-bank/build.py --check    validate only
    python3 tools/factory-bank/build.py --levels   also print the level estimate of every preset
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import loudness  # noqa: E402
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


def main(argv):
    banks = [talvik.BANK, classic.BANK]
    errors = validate.check_banks(banks)
    if errors:
        for e in errors:
            print("error: " + e, file=sys.stderr)
        print("factory banks not written (%d errors)" % len(errors), file=sys.stderr)
        return 1

    report = loudness.survey(banks)
    if "--levels" in argv:
        for line in report.lines:
            print(line)
    for line in report.summary:
        print(line)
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
