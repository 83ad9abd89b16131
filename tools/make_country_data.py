#!/usr/bin/env python3
"""Make data/arrlpre2.txt and data/ADIFCnt.txt from AD1C's country file cty.csv.

    python3 tools/make_country_data.py            # rewrite the two files in data/
    python3 tools/make_country_data.py --check    # exit 1 when data/ differs from a fresh build

arrlpre2.txt holds one row per prefix: prefix, country, continent, longitude
(positive west), latitude, ITU zone, UTC offset, CQ zone. The program reads the
prefix, country, continent, position and CQ zone; ITU zone and UTC offset are
carried for completeness. Every override a prefix carries in cty.csv goes to
its own column of that prefix's row: (n) CQ zone, [n] ITU zone, <lat/lon>
position, {cc} continent, ~n~ UTC offset.

The lookup finds a prefix's group from its first character and relies on the
rows being grouped by that character in ascending order, so the rows are
sorted (stably) on it. Prefixes are restricted to A-Z and 0-9 so that byte
order, case-blind order and "digits before letters" all agree.

ADIFCnt.txt holds each country name of arrlpre2.txt once with the DXCC entity
number cty.csv gives it. Entities that only the WAE list separates (marked '*'
in cty.csv, such as Sicily) stay countries of their own; cty.csv gives them
the number of the DXCC entity they belong to, which is what the export needs.

Both files are Windows-1252 text with CR LF line ends; the output depends on
nothing but the source file, so a rerun gives the same bytes.
"""

import argparse
import csv
import io
import re
import sys
from decimal import Decimal
from pathlib import Path

from shipped_files import check_fresh_build

DEFAULT_SOURCE = Path("/usr/share/hamradio-files/cty.csv")
DATA_DIR = Path(__file__).resolve().parent.parent / "data"
PREFIX_FILE = "arrlpre2.txt"
CODES_FILE = "ADIFCnt.txt"

MAX_ROWS = 10000  # capacity of the program's prefix table
MAX_COUNTRIES = 1000  # capacity of the export's code table
MAX_NAME = 30

# Names the program compares against, or that are too long for its boxes.
RENAMES = {
    "United States": "USA",
    "Tristan da Cunha & Gough Islands": "Tristan da Cunha & Gough Is.",
}
REQUIRED_NAMES = ("USA", "Canada", "Alaska", "Hawaii")
CONTINENTS = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}

NUMBER = r"[+-]?\d+(?:\.\d+)?"
PREFIX_TOKEN = re.compile(
    r"([0-9A-Z]+)((?:\(\d+\)|\[\d+\]|<" + NUMBER + "/" + NUMBER + r">|\{[A-Z]{2}\}|~" + NUMBER + "~)*)")
OVERRIDE = re.compile(r"\((\d+)\)|\[(\d+)\]|<(" + NUMBER + ")/(" + NUMBER + r")>|\{([A-Z]{2})\}|~(" + NUMBER + ")~")


class SourceError(Exception):
    pass


def number(text, what, line):
    if not re.fullmatch(NUMBER, text):
        raise SourceError(f"line {line}: {what} {text!r} is not a number")
    return str(Decimal(text.lstrip("+")))


def zone(text, what, line):
    if not text.isdigit() or int(text) == 0:
        raise SourceError(f"line {line}: {what} {text!r} is not a zone number")
    return str(int(text))


def country_name(source_name, line):
    name = RENAMES.get(source_name, source_name)
    problem = None
    if len(name) > MAX_NAME:
        problem = f"is longer than {MAX_NAME} characters; add a shorter form to RENAMES"
    elif len(name) < 3:
        problem = "has fewer than 3 characters (the export finds no code for such names)"
    elif name.casefold() == "not found":
        problem = "is the lookup's no-match text"
    elif any(c in name for c in '"\r\n'):
        problem = "holds a double quote or a line break"
    else:
        try:
            name.encode("cp1252")
        except UnicodeEncodeError:
            problem = "has characters outside Windows-1252"
    if problem:
        raise SourceError(f"line {line}: country name {name!r} {problem}")
    return name


def read_source(path):
    """Returns (rows, codes, skipped): prefix rows in source order, (name, dxcc)
    per country in source order, names of entities that have no prefix."""
    try:
        text = path.read_bytes().decode("utf-8")
    except OSError as e:
        raise SourceError(f"cannot read {path}: {e.strerror}")
    except UnicodeDecodeError as e:
        raise SourceError(f"{path} is not UTF-8 text: {e}")

    rows, codes, skipped = [], [], []
    names_seen, prefix_owner = set(), {}
    for line, fields in enumerate(csv.reader(io.StringIO(text)), start=1):
        if not fields:
            continue
        if len(fields) != 10:
            raise SourceError(f"line {line}: {len(fields)} fields instead of 10")
        _, source_name, dxcc, cont, cq, itu, lat, lon, utc, prefixes = (f.strip() for f in fields)
        name = country_name(source_name, line)
        if name in names_seen:
            raise SourceError(f"line {line}: country name {name!r} appears twice")
        names_seen.add(name)
        if not dxcc.isdigit() or not 0 < int(dxcc) < 32768:
            raise SourceError(f"line {line}: DXCC number {dxcc!r} is not a number from 1 to 32767")
        if cont not in CONTINENTS:
            raise SourceError(f"line {line}: unknown continent {cont!r}")
        entity = {
            "cont": cont, "cq": zone(cq, "CQ zone", line), "itu": zone(itu, "ITU zone", line),
            "lat": number(lat, "latitude", line), "lon": number(lon, "longitude", line),
            "utc": number(utc, "UTC offset", line),
        }

        own_rows = 0
        for token in prefixes.rstrip(";").split():
            if token.startswith("="):
                continue  # a single call sign, not a prefix
            m = PREFIX_TOKEN.fullmatch(token)
            if not m:
                raise SourceError(f"line {line}: cannot read prefix {token!r}")
            prefix, marks = m.groups()
            if prefix in prefix_owner:
                raise SourceError(
                    f"line {line}: prefix {prefix} also belongs to {prefix_owner[prefix]!r}")
            prefix_owner[prefix] = name
            row = dict(entity, prefix=prefix, name=name)
            for cq_o, itu_o, lat_o, lon_o, cont_o, utc_o in OVERRIDE.findall(marks):
                if cq_o:
                    row["cq"] = zone(cq_o, "CQ zone", line)
                elif itu_o:
                    row["itu"] = zone(itu_o, "ITU zone", line)
                elif lat_o:
                    row["lat"] = number(lat_o, "latitude", line)
                    row["lon"] = number(lon_o, "longitude", line)
                elif cont_o:
                    if cont_o not in CONTINENTS:
                        raise SourceError(f"line {line}: unknown continent {cont_o!r} in {token}")
                    row["cont"] = cont_o
                else:
                    row["utc"] = number(utc_o, "UTC offset", line)
            rows.append(row)
            own_rows += 1
        if own_rows:
            codes.append((name, int(dxcc)))
        else:
            skipped.append(name)

    missing = [n for n in REQUIRED_NAMES if n not in {name for name, _ in codes}]
    if missing:
        raise SourceError(f"no prefix rows for {', '.join(missing)}")
    if len(rows) > MAX_ROWS:
        raise SourceError(f"{len(rows)} prefix rows; the program holds at most {MAX_ROWS}")
    if len(codes) > MAX_COUNTRIES:
        raise SourceError(f"{len(codes)} countries; the export holds at most {MAX_COUNTRIES}")
    return rows, codes, skipped


def prefix_table(rows):
    out = []
    for r in sorted(rows, key=lambda r: r["prefix"][0]):  # stable: source order within a group
        out.append(f'"{r["prefix"]}","{r["name"]}","{r["cont"]}",{r["lon"]},{r["lat"]},'
                   f'"{r["itu"]}",{r["utc"]},"{r["cq"]}"\r\n')
    return "".join(out).encode("cp1252")


def code_table(codes):
    return "".join(f'"{name}",{dxcc}\r\n' for name, dxcc in codes).encode("cp1252")


def write_files(source, folder):
    rows, codes, skipped = read_source(source)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / PREFIX_FILE).write_bytes(prefix_table(rows))
    (folder / CODES_FILE).write_bytes(code_table(codes))
    return rows, codes, skipped


def main():
    parser = argparse.ArgumentParser(description="Make the country data files from cty.csv.")
    parser.add_argument("--source", type=Path, default=DEFAULT_SOURCE,
                        help=f"the cty.csv file (default {DEFAULT_SOURCE})")
    parser.add_argument("--check", action="store_true",
                        help="build into a temporary folder and compare with data/ instead of writing")
    args = parser.parse_args()
    try:
        if not args.check:
            rows, codes, skipped = write_files(args.source, DATA_DIR)
            print(f"{PREFIX_FILE}: {len(rows)} rows; {CODES_FILE}: {len(codes)} countries")
            if skipped:
                print("left out (single call signs only): " + ", ".join(skipped))
            return 0
        return check_fresh_build(DATA_DIR, (PREFIX_FILE, CODES_FILE),
                                 lambda folder: write_files(args.source, folder))
    except SourceError as e:
        print(f"make_country_data: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
