#!/usr/bin/env python3
"""Builds resources/data/species.txt, the built-in species table, from the
collected species facts (resources/provenance/species.tsv).

Re-run from the repository root:
    python3 tools/make_species_table.py [resources/provenance/species.tsv] [resources/data/species.txt]

Each output line is "key<TAB>record" in table order, the record in the catalogue's
text format: "id=name race g1 g2 g3 g4 g5 rate e1 e2 e3 e4 skills,picture;levels.description".
"""
import sys

RACES = {"野獸": 0, "不死": 1, "飛行": 2, "昆蟲": 3, "植物": 4,
         "特殊": 5, "金屬": 6, "龍": 7, "人形": 8, "邪魔": 9}
UNKNOWN_RACE = 10  # no trustworthy source: no race category, no race letter

# Rows whose full text is fixed (picture codes, level lists and descriptions
# known beyond the collected facts); their numbers agree with the facts.
FIXED_ROWS = {
    1: "1=虎人 0 22 26 17 19 16 20 30 0 0 70 8,001;1 2 1.[暗殺犯追跡(六等)]",
    42: "42=石像怪 2 14 30 32 22 22 20 90 0 0 10 6,042;2 6.出沒在光明與黑暗的祭壇[龍城](2級)",
    27: "27=骷髏戰士 1 12 27 42 12 17 20 30 0 0 70 8,027;1 3 0 1.]#[白色",
    1101: "1101=改造大地鼠 0 11 18 25 31 40 20 70 0 0 30 10,012;0 0 1.大地鼠設計圖ABC+Lv1大地鼠",
    1581: "1581=鋼人77號 8 52 12 12 12 22 20 0 0 40 60 6,1463;0 0 1 0 0 0 0 0 20 20 20 20 20 20.",
    2566: "2566=朱德卡(日) 5 11 12 14 51 42 20 0 0 0 100 5,2566;0 0 1 4.",
}

KINDS = {"普": 1, "銀": 2, "金": 3}


def level_list(card_info):
    """L1 card kind (1..3 sealable 普/銀/金, 4..6 not sealable, 0 unknown),
    L2 card level, L3 level-1 source, L4 1 for a sealable species without one."""
    if not card_info.strip():
        return "-1"
    kind, level, sealable, lv1 = None, 0, None, None
    for tok in card_info.split():
        if tok.startswith("kind:"):
            tok = tok[5:]
        if tok.endswith("卡") and len(tok) >= 2:
            if "級" in tok:
                num, rest = tok.split("級", 1)
                level = int(num) if num.isdigit() else 0
                tok = rest
            kind = KINDS.get(tok[0]) if tok else None
        elif tok == "可封印":
            sealable = True
        elif tok == "不可封印":
            sealable = False
        elif tok.startswith("lv1:") or tok.startswith("lv:"):
            lv1 = tok.split(":", 1)[1] == "yes"
    l1 = 0
    if kind is not None and sealable is not None:
        l1 = kind if sealable else kind + 3
    l3 = 1 if lv1 else 0
    l4 = 1 if (sealable is True and lv1 is False) else 0
    text = f"{l1} {level} {l3}"
    if l4:
        text += " 1"
    return text


def numbers(text, count, default):
    parts = text.split()
    if len(parts) != count:
        return [default] * count
    return [int(p) for p in parts]


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "resources/provenance/species.tsv"
    dst = sys.argv[2] if len(sys.argv) > 2 else "resources/data/species.txt"
    with open(src, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    header, rows = rows[0], rows[1:]
    col = {name: i for i, name in enumerate(header)}
    out = []
    wild = 0
    for row in rows:
        get = lambda name: row[col[name]] if col[name] < len(row) else ""
        sid, name, key = int(get("id")), get("name"), get("key")
        if sid in FIXED_ROWS:
            record = FIXED_ROWS[sid]
        else:
            race = RACES.get(get("race"), UNKNOWN_RACE)
            grades = numbers(get("grades"), 5, 0)  # unknown grades stay 0 0 0 0 0
            rate = int(get("rate")) if get("rate").strip() else 20
            elements = numbers(get("elements"), 4, 0)
            skills = int(get("skills")) if get("skills").strip() else 0
            fields = [race] + grades + [rate] + elements + [skills]
            record = f"{sid}={name} " + " ".join(map(str, fields)) + ",0;" + level_list(get("card_info")) + "."
        if record.split(";", 1)[1].split(".", 1)[0].split()[3:4] == ["1"]:
            wild += 1
        out.append(f"{key}\t{record}\n")
    with open(dst, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(out)
    print(f"{len(out)} records written to {dst}; {wild} with L4 = 1", file=sys.stderr)


if __name__ == "__main__":
    main()
