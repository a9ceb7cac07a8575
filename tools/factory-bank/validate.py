"""The rules a factory bank must keep; every breach becomes one message."""

import re
from collections import Counter

from parameters import IDS, RANGES

CODE = re.compile(r"^([AB]-[1-8][1-8]) (.+)$")
LOOKS_CODED = re.compile(r"^[A-Za-z]-\d")
FORBIDDEN = set('/\\:*?"<>|')
WINDOWS_DEVICES = {"CON", "PRN", "AUX", "NUL"} | {"COM%d" % i for i in range(1, 10)} | {
    "LPT%d" % i for i in range(1, 10)
}
LONGEST_TITLE = 24

# Shape of each bank's names: total, coded files, distinct codes, codes used twice, titles alone.
SCHEMES = {
    "Talvik Factory": dict(total=171, coded=165, codes=108, twice=57, titled=6),
    "Classic Factory": dict(total=128, coded=0, codes=0, twice=0, titled=128),
}


def check_values(patch):
    errors = []
    for key, value in patch.changes.items():
        if key not in RANGES:
            errors.append("%s %s: unknown parameter '%s'" % (patch.origin, patch.name, key))
            continue
        low, high = RANGES[key]
        if isinstance(value, bool) or not isinstance(value, int):
            errors.append("%s %s: %s = %r is not a whole number" % (patch.origin, patch.name, key, value))
        elif not low <= value <= high:
            errors.append(
                "%s %s: %s = %d is outside %d..%d" % (patch.origin, patch.name, key, value, low, high)
            )
    return errors


def check_title(patch, title):
    problems = []
    if not title or title != title.strip(" .") or title != title.strip():
        problems.append("leading or trailing blanks or dots")
    if any(c in FORBIDDEN for c in title):
        problems.append("a character that a file name cannot hold")
    if any(not (" " <= c <= "~") for c in title):
        problems.append("a character outside printable ASCII")
    if "  " in title:
        problems.append("a double blank")
    if len(title) > LONGEST_TITLE:
        problems.append("more than %d characters" % LONGEST_TITLE)
    if title.split(".")[0].upper() in WINDOWS_DEVICES:
        problems.append("a reserved device name")
    return ["%s %s: the title has %s" % (patch.origin, patch.name, p) for p in problems]


def check_names(bank):
    errors = []
    scheme = SCHEMES.get(bank.folder)
    if scheme is None:
        return ["unknown bank folder '%s'" % bank.folder]

    codes = Counter()
    titled = 0
    for patch in bank.patches:
        match = CODE.match(patch.name)
        if match:
            codes[match.group(1)] += 1
            errors += check_title(patch, match.group(2))
        else:
            if LOOKS_CODED.match(patch.name):
                errors.append("%s %s: the code is not of the form A-11 to B-88" % (patch.origin, patch.name))
            titled += 1
            errors += check_title(patch, patch.name)

    folded = Counter(p.name.casefold() for p in bank.patches)
    for name, count in folded.items():
        if count > 1:
            errors.append("%s: '%s' is used %d times (letter case ignored)" % (bank.folder, name, count))

    found = dict(
        total=len(bank.patches),
        coded=sum(codes.values()),
        codes=len(codes),
        twice=sum(1 for n in codes.values() if n == 2),
        titled=titled,
    )
    for key, wanted in scheme.items():
        if found[key] != wanted:
            errors.append("%s: %s is %d, must be %d" % (bank.folder, key, found[key], wanted))
    for code, count in codes.items():
        if count > 2:
            errors.append("%s: code %s is used %d times, at most twice" % (bank.folder, code, count))
    return errors


def check_distinct(banks):
    errors = []
    seen = {}
    for bank in banks:
        for patch in bank.patches:
            values = patch.values()
            key = tuple(values[i] for i in IDS)
            if key in seen:
                errors.append(
                    "%s %s: identical in all 48 values to %s" % (patch.origin, patch.name, seen[key])
                )
            else:
                seen[key] = "%s/%s" % (bank.folder, patch.name)
    return errors


def check_banks(banks):
    errors = []
    for bank in banks:
        for patch in bank.patches:
            errors += check_values(patch)
        errors += check_names(bank)
    if not errors:
        errors += check_distinct(banks)
    return errors
