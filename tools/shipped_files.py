"""What the scripts that make the shipped data files share."""

import sys
import tempfile
from pathlib import Path


def check_fresh_build(data_dir, names, build):
    """Build the files into a temporary folder with build(folder) and compare
    them byte for byte with those in data_dir; report each that differs.
    Returns the exit status: 1 when any differs, else 0."""
    with tempfile.TemporaryDirectory() as tmp:
        build(Path(tmp))
        differ = [n for n in names
                  if not (data_dir / n).is_file()
                  or (data_dir / n).read_bytes() != (Path(tmp) / n).read_bytes()]
    for n in differ:
        print(f"{data_dir / n} differs from a fresh build", file=sys.stderr)
    return 1 if differ else 0
