#!/usr/bin/env python3
"""Make data/BandPlan.txt, the band plan of the licence-class privilege chart.

    python3 tools/make_band_plan.py            # rewrite data/BandPlan.txt
    python3 tools/make_band_plan.py --check    # exit 1 when data/BandPlan.txt differs

The plan is the US amateur service's as Title 47 of the Code of Federal
Regulations, Part 97, gives it for a station in ITU Region 2 (the contiguous
United States), written out below from two sections of the public rules:

  47 CFR 97.301  Authorized frequency bands: the bands each licence class may
                 use, paragraph (b) Amateur Extra, (c) Advanced, (d) General,
                 (e) Novice and Technician, (a) and (f) the VHF and UHF bands.
  47 CFR 97.305  Authorized emission types, paragraph (c): where RTTY and
                 data are the only emissions besides CW (97.305(a) allows CW
                 on every frequency a licensee may use) the segment is "CW";
                 where phone is allowed too it is "PH".

Technician Plus licences are no longer issued and count as Technician (97.9),
so class "P" gets the Technician records. The plan runs from 160 m to 70 cm.
60 m is left out: it is five single channels (97.303(h)), not a sub-band a bar
can show. Of 1.25 m only 222-225 MHz is drawn: 219-220 MHz is open solely to
fixed point-to-point digital message forwarding (97.303(l)).

The file has the record form of the program's settings files: the effective
date text first, then one record per line of band, class ("O" for the band's
own edges, else N, T, P, G, A, E), mode, low edge and high edge in kHz. Each
band's "O" record comes first and its class records follow it. The bytes
depend on nothing but this script: a rerun gives the same file.
"""

import argparse
import sys
from pathlib import Path

DATA_FILE = Path(__file__).resolve().parent.parent / "data" / "BandPlan.txt"

EFFECTIVE = "47 CFR 97.301 and 97.305 as of 2024"

MAX_RECORDS = 200  # the chart's table
MAX_BANDS = 20  # bars one chart can show

# Band, its edges in kHz, and its emission segments by 97.305(c): CW (with RTTY
# and data) or PH (phone and image as well).
BANDS = [
    ("160 m", 1800, 2000, [(1800, 2000, "PH")]),
    # "80 m" (RTTY, data) and "75 m" (phone) of the rules are one band here.
    ("80 m", 3500, 4000, [(3500, 3600, "CW"), (3600, 4000, "PH")]),
    # 7.075-7.100 MHz phone is for Region 3 and for Region 2 stations west of
    # 130 W or south of 20 N only (97.305(c) note), not the contiguous US.
    ("40 m", 7000, 7300, [(7000, 7125, "CW"), (7125, 7300, "PH")]),
    ("30 m", 10100, 10150, [(10100, 10150, "CW")]),
    ("20 m", 14000, 14350, [(14000, 14150, "CW"), (14150, 14350, "PH")]),
    ("17 m", 18068, 18168, [(18068, 18110, "CW"), (18110, 18168, "PH")]),
    ("15 m", 21000, 21450, [(21000, 21200, "CW"), (21200, 21450, "PH")]),
    ("12 m", 24890, 24990, [(24890, 24930, "CW"), (24930, 24990, "PH")]),
    ("10 m", 28000, 29700, [(28000, 28300, "CW"), (28300, 29700, "PH")]),
    # 6 m and 2 m: below 50.1 and 144.1 MHz only CW (97.305(a), (c)).
    ("6 m", 50000, 54000, [(50000, 50100, "CW"), (50100, 54000, "PH")]),
    ("2 m", 144000, 148000, [(144000, 144100, "CW"), (144100, 148000, "PH")]),
    ("1.25 m", 222000, 225000, [(222000, 225000, "PH")]),
    ("70 cm", 420000, 450000, [(420000, 450000, "PH")]),
]

def whole(*names):
    """The named bands from edge to edge."""
    return {name: [(low, high)] for name, low, high, _ in BANDS if name in names}


# What each class may use, band by band, in kHz (97.301). General, Advanced
# and Extra have 160 m, 30 m, 17 m, 12 m, 10 m and VHF and UHF whole; they
# differ on 80 m, 40 m, 20 m and 15 m.
SHARED = whole("160 m", "30 m", "17 m", "12 m", "10 m", "6 m", "2 m", "1.25 m", "70 cm")
TECHNICIAN = {
    "80 m": [(3525, 3600)],
    "40 m": [(7025, 7125)],
    "15 m": [(21025, 21200)],
    "10 m": [(28000, 28500)],
    **whole("6 m", "2 m", "1.25 m", "70 cm"),
}
PRIVILEGES = {
    "N": {
        "80 m": [(3525, 3600)],
        "40 m": [(7025, 7125)],
        "15 m": [(21025, 21200)],
        "10 m": [(28000, 28500)],
        **whole("1.25 m"),
    },
    "T": TECHNICIAN,
    "P": TECHNICIAN,
    "G": {
        **SHARED,
        "80 m": [(3525, 3600), (3800, 4000)],
        "40 m": [(7025, 7125), (7175, 7300)],
        "20 m": [(14025, 14150), (14225, 14350)],
        "15 m": [(21025, 21200), (21275, 21450)],
    },
    "A": {
        **SHARED,
        "80 m": [(3525, 3600), (3700, 4000)],
        "40 m": [(7025, 7300)],
        "20 m": [(14025, 14150), (14175, 14350)],
        "15 m": [(21025, 21200), (21225, 21450)],
    },
    "E": whole(*(name for name, _, _, _ in BANDS)),
}
CLASSES = "NTPGAE"


class PlanError(Exception):
    pass


def segments(band, emissions, privileges):
    """The class's privileges cut at the emission boundaries, low to high."""
    out = []
    for low, high in privileges:
        for e_low, e_high, mode in emissions:
            a, b = max(low, e_low), min(high, e_high)
            if a < b:
                out.append((a, b, mode))
    covered = sum(b - a for a, b, _ in out)
    if covered != sum(high - low for low, high in privileges):
        raise PlanError(f"{band}: a privilege lies outside the band's emission segments")
    return out


def records():
    rows = []
    names = {name for name, _, _, _ in BANDS}
    for code, table in PRIVILEGES.items():
        unknown = set(table) - names
        if unknown:
            raise PlanError(f"class {code}: unknown bands {sorted(unknown)}")
        if len(table) > MAX_BANDS:
            raise PlanError(f"class {code}: more than {MAX_BANDS} bands")
    for name, low, high, emissions in BANDS:
        if emissions[0][0] != low or emissions[-1][1] != high:
            raise PlanError(f"{name}: emission segments do not span the band")
        rows.append((name, "O", "", low, high))
        for code in CLASSES:
            for a, b, mode in segments(name, emissions, PRIVILEGES[code].get(name, [])):
                rows.append((name, code, mode, a, b))
    if len(rows) > MAX_RECORDS:
        raise PlanError(f"{len(rows)} records: the chart holds {MAX_RECORDS}")
    return rows


def render():
    lines = [f'"{EFFECTIVE}"']
    for name, code, mode, low, high in records():
        lines.append(f'"{name}","{code}","{mode}",{low},{high}')
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare data/BandPlan.txt with a fresh build instead of writing it")
    args = parser.parse_args()
    try:
        fresh = render()
    except PlanError as error:
        print(f"make_band_plan: {error}", file=sys.stderr)
        return 2
    if args.check:
        shipped = DATA_FILE.read_bytes() if DATA_FILE.is_file() else b""
        if shipped != fresh:
            print(f"make_band_plan: {DATA_FILE} differs from a fresh build; "
                  "run python3 tools/make_band_plan.py", file=sys.stderr)
            return 1
        return 0
    DATA_FILE.write_bytes(fresh)
    print(f"{DATA_FILE}: {len(records())} records")
    return 0


if __name__ == "__main__":
    sys.exit(main())
