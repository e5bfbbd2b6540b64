#!/usr/bin/env python3
"""Fills a directory with COUNT empty files of mixed names and spread modification times."""
import os
import random
import sys


def name_of(i, rng):
    kind = rng.random()
    if kind < 0.30:
        return "F%07d.TXT" % i                      # already 8.3
    if kind < 0.55:
        return "meeting-notes-%d.md" % i            # long: gets an alias
    if kind < 0.75:
        return "Report %d final.docx" % i           # blanks and a long extension
    if kind < 0.95:
        return "n%d.c" % i                          # lower case 8.3
    return ".cache-%d" % i                          # hidden


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(1980)
    start, span = 1420070400, 10 * 365 * 86400      # 2015 on, ten years
    for i in range(count):
        path = os.path.join(directory, name_of(i, rng))
        os.close(os.open(path, os.O_CREAT | os.O_WRONLY, 0o644))
        when = start + rng.randrange(span)
        os.utime(path, (when, when))
    open(os.path.join(directory, ".complete"), "w").close()


if __name__ == "__main__":
    main()
