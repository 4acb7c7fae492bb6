#!/usr/bin/env python3
"""Check the translation dictionaries against the English one.

usage: tools/check_dictionaries.py [DIR]

DIR defaults to assets/Translations. Every language file must be valid UTF-8
JSON of the form {"items": [{"key": ..., "value": ...}, ...]}, hold exactly the
English keys in the English order, each once, with a non-empty value. English
values must equal their keys. Title-card texts ("1-1*...") must keep their
level number and one or two name lines. Arabic must be stored as plain letters
in logical order: the game joins the letters itself, so presentation forms
would be shaped twice. The spare caption rows ("INTRO-EXTRA-N") are blank in every
language that does not need them, English too. Exits 1 and lists every problem when any check fails.
"""

import json
import os
import re
import sys

# Spare last caption rows of the story scenes: blank where a language needs no extra line.
SPARE_ROW = re.compile(r"^INTRO-EXTRA-\d+$")

CODES = ["EN", "FR", "GE", "SP", "PTBR", "IT", "RU", "TU", "AR", "DU",
         "FRCA", "SCH", "TCH", "JA", "KO"]
CARD_KEY = re.compile(r"^(\d+-\d+)\*")
# Arabic presentation forms A and B: letters already shaped for display.
PRESHAPED = re.compile("[\uFB50-\uFDFF\uFE70-\uFEFF]")


def load(path, problems):
    """Returns the list of (key, value) pairs of one file, or None."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        problems.append("%s: %s" % (path, e))
        return None
    if not isinstance(data, dict) or list(data) != ["items"] \
            or not isinstance(data["items"], list):
        problems.append('%s: expected one object with the single member "items", an array'
                        % path)
        return None
    pairs = []
    for i, item in enumerate(data["items"]):
        if not isinstance(item, dict) or sorted(item) != ["key", "value"] \
                or not all(isinstance(item[m], str) for m in ("key", "value")):
            problems.append('%s: item %d is not {"key": text, "value": text}' % (path, i))
            continue
        pairs.append((item["key"], item["value"]))
    return pairs


def check_file(code, pairs, en_keys, path, problems):
    keys = [k for k, _ in pairs]
    seen = set()
    for k in keys:
        if k in seen:
            problems.append("%s: key %r appears more than once" % (path, k))
        seen.add(k)
    if en_keys is not None:
        missing = [k for k in en_keys if k not in seen]
        extra = [k for k in keys if k not in set(en_keys)]
        for k in missing:
            problems.append("%s: missing key %r" % (path, k))
        for k in extra:
            problems.append("%s: key %r is not in the English dictionary" % (path, k))
        if not missing and not extra and keys != en_keys:
            problems.append("%s: keys are not in the English order" % path)
    for k, v in pairs:
        spare = SPARE_ROW.match(k) is not None
        if not v.strip() and not spare:
            problems.append("%s: empty value for %r" % (path, k))
        if code == "EN" and v != k and not (spare and not v.strip()):
            problems.append("%s: English value differs from its key %r" % (path, k))
        if PRESHAPED.search(v):
            problems.append("%s: value for %r holds pre-shaped Arabic letters" % (path, k))
        m = CARD_KEY.match(k)
        if m:
            parts = v.split("*")
            if parts[0] != m.group(1):
                problems.append("%s: title card %r must start with %s*" % (path, k, m.group(1)))
            if len(parts) not in (2, 3) or not all(p.strip() for p in parts[1:]):
                problems.append("%s: title card %r needs one or two non-empty name lines"
                                % (path, k))


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip().splitlines()[2])
        return 2
    folder = argv[1] if len(argv) == 2 else "assets/Translations"
    problems = []
    en_keys = None
    for code in CODES:
        path = os.path.join(folder, "dictionary%s.json" % code)
        pairs = load(path, problems)
        if pairs is None:
            continue
        check_file(code, pairs, en_keys, path, problems)
        if code == "EN":
            en_keys = [k for k, _ in pairs]
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d dictionaries, %d keys each: ok" % (len(CODES), len(en_keys or [])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
