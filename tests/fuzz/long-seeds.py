#!/usr/bin/env python3
"""Writes long documents for the fuzz run's long inputs: each a few hundred kilobytes, of the
kinds whose cost could grow faster than the text (many elements, attributes, names, references,
deep nesting, blocks, declared entities), so that mutations of them reach inputs long enough to
show such work.

    long-seeds.py <folder> [--state-block]

With --state-block each document is wrapped as a host state block (magic, length, text, zero).
"""
import os
import struct
import sys

PARAM = '<PARAM id="vcf_freq" value="12.0"/>'


def documents():
    filler = "x" * 150000
    yield "flat", "<PARAMS>" + "".join(
        '<PARAM id="p%d" value="%d.0"/>' % (i % 49, i % 128) for i in range(6000)) + "</PARAMS>"
    yield "comment", "<PARAMS><!--" + filler + "-->" + PARAM + "</PARAMS>"
    yield "few-ampersands", "<PARAMS>" + "&" * 16 + filler + PARAM + "</PARAMS>"
    yield "references", '<PARAMS note="' + "R&amp;B " * 400 + '">' + "&lt;&#65;&#x42;" * 3000 + PARAM + "</PARAMS>"
    yield "declared", ("<!DOCTYPE PARAMS [" + "".join('<!ENTITY e%d "%d.0"> ' % (i, i) for i in range(300))
                       + "]><PARAMS>" + "".join('<PARAM id="vcf_freq" value="&e%d;"/>' % (i % 300)
                                                for i in range(1000)) + "</PARAMS>")
    yield "attributes", "<PARAMS><PARAM" + "".join(' a%d="%d"' % (i % 40, i) for i in range(15000)) + "/></PARAMS>"
    yield "nested", "<a>" * 200 + filler + "</a>" * 200
    yield "entity-elements", ('<!DOCTYPE PARAMS [<!ENTITY e "' + "<a/>" * 100 + '">]><PARAMS>' + "&e;" * 60
                              + "<!--" + filler + "-->" + PARAM + "</PARAMS>")
    yield "nested-leaves", "<PARAMS>" + "<a>" * 20 + ('<b v="' + "x" * 40 + '"/>') * 3000 + "</a>" * 20 \
        + "<!--" + filler + "-->" + PARAM + "</PARAMS>"
    yield "blocks", "<PARAMS>" + '<X base64:b="48.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"/>' * 2000 \
        + PARAM + "</PARAMS>"
    yield "empty-elements", "<PARAMS>" + "<b/>" * 60000 + PARAM + "</PARAMS>"
    yield "valueless-parameters", "<PARAMS>" + '<PARAM id="arp"/><PARAM id="env_a"/>' * 6000 + "</PARAMS>"
    yield "names", "<PARAMS>" + "".join("<n%s%d/>" % ("n" * 200, i) for i in range(1000)) + PARAM + "</PARAMS>"
    yield "instructions", "<?xml version=\"1.0\"?>" + "<?app x?>" * 2000 + "<PARAMS>" + "<!-- c -->" * 5000 \
        + PARAM + "</PARAMS>"


def main():
    folder = sys.argv[1]
    block = "--state-block" in sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    for name, text in documents():
        data = text.encode("utf-8")
        if block:
            data = b"VC2!" + struct.pack("<I", len(data)) + data + b"\0"
        with open(os.path.join(folder, "long-" + name + (".bin" if block else ".xml")), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
