#!/usr/bin/env python3
# Generates resources/data/pinyin.txt, the GBK-to-syllable table behind PinyinInitials.
#
# Re-run from the source tree (needs the Debian package unicode-data and glibc's iconv):
#     python3 tools/make_pinyin_table.py /usr/share/unicode/Unihan_Readings.txt.bz2 > resources/data/pinyin.txt
# (the argument may also be a plain Unihan_Readings.txt or Unihan.zip).
#
# Every GBK double-byte code (lead 0x81..0xFE, trail 0x40..0xFE) is decoded with glibc's
# iconv, the converter the program itself uses, and given the first kMandarin reading of
# the character (kHanyuPinyin, kXHC1983 or kTGHZ2013 when kMandarin is missing), without
# tone marks and with ü written as v.
#
# Output format (all ASCII):
#   line "S": the syllables, numbered from 1 in the order given, separated by blanks;
#   one line per lead byte: two hex digits, a blank, then the 191 entries for trail
#   bytes 0x40..0xFE. Each entry is a syllable number written as two base-62 digits
#   (0-9 A-Z a-z; "00" = no reading), optionally followed by "~" and one base-62 digit
#   n (2..61): the entry repeats n times in all.
import bz2
import ctypes
import io
import re
import sys
import unicodedata
import zipfile

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
FIELDS = ("kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013")


def open_readings(path):
    if path.endswith(".zip"):
        z = zipfile.ZipFile(path)
        return io.TextIOWrapper(z.open("Unihan_Readings.txt"), encoding="utf-8")
    if path.endswith(".bz2"):
        return io.TextIOWrapper(bz2.open(path), encoding="utf-8")
    return open(path, encoding="utf-8")


def plain(reading):
    """Syllable without tone marks, ü as v."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308" and out and out[-1] == "u":
            out[-1] = "v"
        elif "a" <= ch <= "z":
            out.append(ch)
    return "".join(out)


def first_reading(field, value):
    if field in ("kHanyuPinyin", "kXHC1983", "kTGHZ2013"):
        # "10101.100:rén" or "0475.060,0476.021:hǔ 0477.140:hù"
        value = value.split(":", 1)[1] if ":" in value else value
        value = re.split(r"[ ,]", value)[0]
    else:
        value = value.split()[0]
    return plain(value)


def load_readings(path):
    found = {}
    with open_readings(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in FIELDS:
                continue
            cp = int(code[2:], 16)
            rank = FIELDS.index(field)
            if cp not in found or rank < found[cp][0]:
                s = first_reading(field, value)
                if s:
                    found[cp] = (rank, s)
    return {cp: s for cp, (rank, s) in found.items()}


class Iconv:
    """glibc iconv, GBK to UTF-32LE, one double-byte code at a time."""

    def __init__(self):
        libc = ctypes.CDLL(None)
        self.open = libc.iconv_open
        self.open.restype = ctypes.c_void_p
        self.open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.conv = libc.iconv
        self.conv.restype = ctypes.c_size_t
        self.conv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                              ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self.close = libc.iconv_close
        self.close.argtypes = [ctypes.c_void_p]

    def decode(self, two_bytes):
        cd = self.open(b"UTF-32LE", b"GBK")
        try:
            src = ctypes.create_string_buffer(two_bytes, len(two_bytes))
            dst = ctypes.create_string_buffer(16)
            inp = ctypes.c_char_p(ctypes.addressof(src))
            outp = ctypes.c_char_p(ctypes.addressof(dst))
            inleft = ctypes.c_size_t(len(two_bytes))
            outleft = ctypes.c_size_t(16)
            r = self.conv(cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft))
            if r == ctypes.c_size_t(-1).value or inleft.value != 0 or 16 - outleft.value != 4:
                return None
            return int.from_bytes(dst.raw[:4], "little")
        finally:
            self.close(cd)


def b62(n):
    return DIGITS[n // 62] + DIGITS[n % 62]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/Unihan_Readings.txt.bz2"
    readings = load_readings(path)
    iconv = Iconv()
    rows = {}
    used = set()
    for lead in range(0x81, 0xFF):
        row = []
        for trail in range(0x40, 0xFF):
            cp = iconv.decode(bytes([lead, trail])) if trail != 0x7F else None
            s = readings.get(cp) if cp is not None else None
            row.append(s)
            if s:
                used.add(s)
        rows[lead] = row
    syllables = sorted(used)
    number = {s: i + 1 for i, s in enumerate(syllables)}
    assert len(syllables) < 62 * 62 and max(len(s) for s in syllables) <= 6
    out = sys.stdout
    out.write("S " + " ".join(syllables) + "\n")
    for lead in range(0x81, 0xFF):
        values = [number[s] if s else 0 for s in rows[lead]]
        text = []
        i = 0
        while i < len(values):
            n = 1
            while i + n < len(values) and values[i + n] == values[i] and n < 61:
                n += 1
            text.append(b62(values[i]) + ("~" + DIGITS[n] if n > 1 else ""))
            i += n
        out.write("%02X %s\n" % (lead, "".join(text)))


if __name__ == "__main__":
    main()
