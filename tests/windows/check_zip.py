#!/usr/bin/env python3
"""cpack -G ZIP in the Windows build makes the zip a Windows tool ships as:
RECDIR.EXE, the README and the licence, in one folder named for the version."""

import argparse
import subprocess
import sys
import tempfile
import zipfile


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the Windows build directory")
    parser.add_argument("--version", required=True)
    options = parser.parse_args()
    folder = f"recdir-{options.version}-win64"
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["cpack", "-G", "ZIP", "-B", out], cwd=options.build, check=True,
                       stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(f"{out}/{folder}.zip") as archive:
            names = sorted(archive.namelist())
            program = archive.read(f"{folder}/RECDIR.EXE")
            licence = archive.read(f"{folder}/LICENSE.txt")
    expected = sorted(f"{folder}/{name}" for name in ("RECDIR.EXE", "README.md", "LICENSE.txt"))
    failures = []
    if names != expected:
        failures.append(f"members {names}, not {expected}")
    if program[:2] != b"MZ" or b"PE\0\0" not in program[:1024]:
        failures.append("RECDIR.EXE is not a Windows program")
    if b"Permission is hereby granted" not in licence:
        failures.append("LICENSE.txt holds no licence")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
