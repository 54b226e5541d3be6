#!/usr/bin/env python3
"""Builds resources/data/chinese.txt, the simplified/traditional character and phrase
table behind simplified-character input, from Debian's OpenCC dictionaries.

Re-run from the repository root (needs the Debian package opencc for opencc_dict and
its data in /usr/share/opencc):
    python3 tools/make_chinese_table.py [/usr/share/opencc] > resources/data/chinese.txt

Output (UTF-8): for each dictionary a line "@Name count maxKeyCharacters", then its
entries "key<TAB>value", sorted by the key's UTF-8 bytes. Only the first (default)
value of an entry is kept, as the conversion uses only that one. Dictionaries:
STPhrases, STCharacters (simplified to traditional), TWVariants (Taiwan forms),
TSPhrases, TSCharacters (traditional to simplified).
"""
import os
import subprocess
import sys
import tempfile

DICTS = ["STPhrases", "STCharacters", "TWVariants", "TSPhrases", "TSCharacters"]


def dump(directory, name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, name + ".txt")
        subprocess.run(["opencc_dict", "-i", os.path.join(directory, name + ".ocd2"), "-o", out,
                        "-f", "ocd2", "-t", "text"], check=True)
        entries = {}
        with open(out, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line:
                    continue
                key, values = line.split("\t", 1)
                entries[key] = values.split(" ")[0]
        return entries


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/opencc"
    out = sys.stdout
    for name in DICTS:
        entries = dump(directory, name)
        keys = sorted(entries, key=lambda k: k.encode("utf-8"))
        longest = max(len(k) for k in keys)
        out.write("@%s %d %d\n" % (name, len(keys), longest))
        for k in keys:
            out.write("%s\t%s\n" % (k, entries[k]))


if __name__ == "__main__":
    main()
