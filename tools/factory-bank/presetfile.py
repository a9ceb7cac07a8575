"""The factory form of a preset file and the factory archive."""

import zipfile

from parameters import IDS

EXTENSION = ".tk88preset"
HEADER = '<?xml version="1.0" encoding="UTF-8"?>'
ROOT = '<PARAMS ui_scale="100" latched="0">'

# Fixed entry times and attributes, so that a rebuild gives the same archive bytes.
ENTRY_TIME = (2024, 1, 1, 0, 0, 0)
COMPRESS_LEVEL = 9


def preset_text(values):
    """LF line ends, no empty line after the header, one digit after the point."""
    lines = [HEADER, ROOT]
    for key in IDS:
        lines.append('  <PARAM id="%s" value="%.1f"/>' % (key, values[key]))
    lines.append("</PARAMS>")
    return "\n".join(lines) + "\n"


def sort_key(file_name):
    # Entries within a bank follow the file names with letter case ignored.
    return (file_name.upper(), file_name)


def bank_entries(bank):
    """(file name, file bytes) of one bank, in archive order."""
    entries = [(p.name + EXTENSION, preset_text(p.values()).encode("ascii")) for p in bank.patches]
    return sorted(entries, key=lambda e: sort_key(e[0]))


def write_archive(path, banks):
    with zipfile.ZipFile(path, "w") as archive:
        for bank in banks:
            for file_name, data in bank_entries(bank):
                info = zipfile.ZipInfo(bank.folder + "/" + file_name, date_time=ENTRY_TIME)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.create_system = 3
                info.external_attr = 0o100644 << 16
                archive.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=COMPRESS_LEVEL)
