#!/usr/bin/env python3
"""Builds resources/data/species-current.txt, the grades of the current official
server edition (永恆初心) compiled into the program, from the player community's
table kept in resources/provenance/species-current.tsv (MIT-licensed; the notice
of resources/provenance/species-current.LICENSE goes into the output's head, so it
stays with the data inside the program).

Re-run from the repository root:
    python3 tools/make_current_table.py [resources/provenance/species-current.tsv] \
        [resources/provenance/species-current.LICENSE] [resources/data/species-current.txt]

Output: "#" lines (source and licence notice), then one line per species in the
table's order, "name<TAB>g1 g2 g3 g4 g5" (體 力 強 速 魔). Rows whose grades are not
five whole numbers are left out and counted on standard error. Rates are not in the
table: the program gives every species of it the usual 20.
"""
import sys


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "resources/provenance/species-current.tsv"
    lic = sys.argv[2] if len(sys.argv) > 2 else "resources/provenance/species-current.LICENSE"
    dst = sys.argv[3] if len(sys.argv) > 3 else "resources/data/species-current.txt"
    head, rows = [], []
    with open(src, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                head.append(line)
            elif line:
                rows.append(line.split("\t"))
    header, rows = rows[0], rows[1:]
    col = {name: i for i, name in enumerate(header)}
    out, skipped, seen = [], 0, set()
    for row in rows:
        name = row[col["name"]].strip()
        grades = row[col["grades"]].split() if col["grades"] < len(row) else []
        if not name or name in seen or len(grades) != 5 or not all(g.isdigit() for g in grades):
            skipped += 1
            continue
        seen.add(name)
        out.append(f"{name}\t{' '.join(str(int(g)) for g in grades)}\n")
    with open(lic, encoding="utf-8") as f:
        notice = [("# " + l.rstrip("\n")).rstrip() for l in f]
    with open(dst, "w", encoding="utf-8", newline="\n") as f:
        for line in head[:2]:  # what the table is and where it comes from
            f.write(line + "\n")
        f.write("#\n")
        f.writelines(l + "\n" for l in notice)
        f.writelines(out)
    print(f"{len(out)} species written to {dst}; {skipped} rows left out", file=sys.stderr)


if __name__ == "__main__":
    main()
