#!/usr/bin/env python3
"""Fills a directory with COUNT empty files of mixed names and spread modification times.

About 0.8 % of the DOS names begin with IMPOR, and none with F0001, so that the
narrow patterns IMPOR*.* and F0001*.* have few matches and none.
"""
import os
import random
import sys

BASE36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def base36(number, width):
    digits = ""
    for _ in range(width):
        number, digit = divmod(number, 36)
        digits = BASE36[digit] + digits
    return digits


def name_of(i, rng, impor_names):
    kind = rng.random()
    if kind < 0.30:
        return "F%07d.TXT" % (2000000 + i)          # already 8.3, from F2000000 on
    if kind < 0.55:
        return "meeting-notes-%d.md" % i            # long: gets an alias
    if kind < 0.75:
        return "Report %d final.docx" % i           # blanks and a long extension
    if kind < 0.942:
        return "n%d.c" % i                          # lower case 8.3
    if kind < 0.950:
        if impor_names[0] < 36 ** 3:
            impor_names[0] += 1
            return "impor%s.dat" % base36(impor_names[0] - 1, 3)   # 8.3, matches IMPOR*.*
        return "n%d.c" % i
    if kind < 0.951:
        return "Import list %d.csv" % i             # aliases IMPORT~1 to IMPOR~99 match, IMPO~100 on do not
    return ".cache-%d" % i                          # hidden


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(directory, exist_ok=True)
    rng = random.Random(1980)
    start, span = 1420070400, 10 * 365 * 86400      # 2015 on, ten years
    impor_names = [0]
    for i in range(count):
        name = name_of(i, rng, impor_names)
        when = start + rng.randrange(span)
        fd = os.open(os.path.join(directory, name), os.O_CREAT | os.O_WRONLY, 0o644)
        os.utime(fd, (when, when))
        os.close(fd)
    open(os.path.join(directory, ".complete"), "w").close()


if __name__ == "__main__":
    main()
