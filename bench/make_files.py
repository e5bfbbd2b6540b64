#!/usr/bin/env python3
"""Fills a directory with COUNT files for the benchmark, the same every time.

    make_files.py DIRECTORY COUNT [mixed|realistic]

mixed (the default): empty files of five name shapes and four extensions, a
third of them already 8.3, with times over ten years. About 0.8 % of the DOS
names begin with IMPOR, and none with F0001, so that the narrow patterns
IMPOR*.* and F0001*.* have few matches and none; meeting-notes-N.md names
give the alias MEETIN~1.MD.

realistic: names of the kinds a working directory gathers: dated names
(19950101_agenda_854279.pptx), CamelCase, camera and scanner names, names
with blanks, copies and versions, source files, several dots, no extension,
names in capitals, a few in other scripts and a few up to 255 bytes long; two
dozen extensions, some in capitals, among them .exe, .com, .obj, .lib and
.arc for -X. Times spread over 1995 to 2026 with their nanoseconds, some
files sharing a two-second slot with another and a few the very same time.
Sizes are sparse, so the files take no room. Besides the COUNT files: about
one in a thousand entries each a subdirectory, a dotfile and a symbolic link
(most to a file of the directory, some to a subdirectory, some broken), all
with times newer than any file's, so a scan that counts them shows them
first. About 1 % of the names begin with IMPOR, none with F0001, and a
family of meeting-notes names gives MEETIN~1.MD.
"""
import itertools
import os
import random
import sys
import time

BASE36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def base36(number, width):
    digits = ""
    for _ in range(width):
        number, digit = divmod(number, 36)
        digits = BASE36[digit] + digits
    return digits


def mixed_name(i, rng, impor_names):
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


def make_mixed(directory, count):
    rng = random.Random(1980)
    start, span = 1420070400, 10 * 365 * 86400      # 2015 on, ten years
    impor_names = [0]
    for i in range(count):
        name = mixed_name(i, rng, impor_names)
        when = start + rng.randrange(span)
        fd = os.open(os.path.join(directory, name), os.O_CREAT | os.O_WRONLY, 0o644)
        os.utime(fd, (when, when))
        os.close(fd)


# The realistic directory.

WORDS = ("agenda minutes budget report invoice contract proposal summary notes draft review plan "
         "schedule roadmap backlog design spec memo letter offer quote receipt statement payroll "
         "inventory forecast analysis survey results slides handout poster flyer manual guide "
         "checklist timesheet expenses travel itinerary booking ticket photo scan backup export "
         "import log dump config settings template sample test data archive final revised signed "
         "client project team quarterly annual monthly weekly daily customer supplier order").split()

CAMEL_WORDS = ("Quarterly Annual Budget Review Project Plan Team Meeting Sales Marketing Client "
               "Proposal Final Draft Status Update Release Notes Design Doc Overview Summary "
               "Roadmap Launch Kickoff Retro Onboarding Training Export Report Invoice Order "
               "Customer Account Statement Tax Return Payroll Expense Claim Travel").split()

# Two dozen extensions, weighted roughly as a working directory holds them.
EXTENSIONS = (("pdf", 12), ("docx", 10), ("xlsx", 8), ("pptx", 5), ("txt", 8), ("md", 5),
              ("jpg", 10), ("png", 5), ("csv", 5), ("json", 3), ("xml", 2), ("html", 2),
              ("c", 2), ("cpp", 2), ("h", 2), ("py", 3), ("js", 2), ("log", 4), ("zip", 3),
              ("gz", 2), ("mp3", 1), ("mp4", 1), ("doc", 2), ("exe", 1), ("obj", 1),
              ("lib", 0.5), ("com", 0.3), ("arc", 0.2))
EXTENSION_NAMES = [name for name, _ in EXTENSIONS]
EXTENSION_WEIGHTS = list(itertools.accumulate(weight for _, weight in EXTENSIONS))

UTF8_STEMS = ("Über-Größe", "résumé", "Café-Menü", "naïve façade", "Ελληνικά σημειώσεις",
              "Отчёт за квартал", "会议记录", "プロジェクト計画", "Smörgåsbord", "Ærø færge",
              "crème brûlée", "señal", "Zürich Straße", "데이터 분석", "Ünïcödé")

START = 788918400            # 1 January 1995, 00:00 UTC
END = 1798761600             # 1 January 2027
SECOND = 1000000000


def extension(rng):
    return rng.choices(EXTENSION_NAMES, cum_weights=EXTENSION_WEIGHTS)[0]


def dated(rng):
    day = rng.randrange(START, END)
    stamp = "%04d%02d%02d" % time.gmtime(day)[:3]
    return "%s_%s_%06d.%s" % (stamp, rng.choice(WORDS), rng.randrange(1000000), extension(rng))


def camel(rng):
    words = "".join(rng.choice(CAMEL_WORDS) for _ in range(rng.randint(2, 4)))
    tail = rng.choice(("", "", "V%d" % rng.randint(2, 9), str(rng.randint(1, 9999)),
                       "_%d" % rng.randint(2000, 2026)))
    return "%s%s.%s" % (words, tail, extension(rng))


def camera(rng):
    shape = rng.random()
    if shape < 0.4:
        year = rng.randint(2005, 2026)
        return "IMG_%d%02d%02d_%02d%02d%02d.jpg" % (year, rng.randint(1, 12), rng.randint(1, 28),
                                                   rng.randrange(24), rng.randrange(60), rng.randrange(60))
    if shape < 0.7:
        return "DSC%05d.%s" % (rng.randrange(100000), rng.choice(("JPG", "JPG", "NEF", "jpg")))
    if shape < 0.85:
        return "Scan %d-%02d-%02d %02d.%02d.%02d.pdf" % (rng.randint(2008, 2026), rng.randint(1, 12),
                                                        rng.randint(1, 28), rng.randrange(24),
                                                        rng.randrange(60), rng.randrange(60))
    return "Screenshot from %d-%02d-%02d %02d-%02d-%02d.png" % (
        rng.randint(2012, 2026), rng.randint(1, 12), rng.randint(1, 28), rng.randrange(24),
        rng.randrange(60), rng.randrange(60))


def blanks(rng):
    words = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 5))).capitalize()
    shape = rng.random()
    if shape < 0.25:
        words = "Copy of " + words
    elif shape < 0.5:
        words += " (%d)" % rng.randint(1, 12)
    elif shape < 0.7:
        words += " %d" % rng.randint(1995, 2026)
    return "%s.%s" % (words, extension(rng))


def lower_words(rng):
    separator = rng.choice("-_")
    words = separator.join(rng.choice(WORDS) for _ in range(rng.randint(1, 3)))
    if rng.random() < 0.6:
        words += "%s%d" % (separator, rng.randint(1, 99999))
    return "%s.%s" % (words, extension(rng))


def short(rng):
    stem = rng.choice(WORDS)[:rng.randint(3, 5)] + str(rng.randrange(1000))
    name = "%s.%s" % (stem, rng.choice(("txt", "doc", "dat", "bak", "ini", "c", "h", "bat")))
    return name.upper() if rng.random() < 0.5 else name


def source(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(1, 3))]
    shape = rng.random()
    if shape < 0.4:
        stem = "_".join(words)
    elif shape < 0.7:
        stem = "".join(w.capitalize() for w in words)
    else:
        stem = "test_" + "_".join(words)
    return "%s%d.%s" % (stem, rng.randrange(1000), rng.choice(("c", "cpp", "h", "py", "js", "java", "rs", "go")))


def dots(rng):
    word = rng.choice(WORDS)
    shape = rng.random()
    if shape < 0.4:
        return "%s-%d.tar.gz" % (word, rng.randrange(100000))
    if shape < 0.7:
        return "%s.%d-%02d-%02d.%s" % (word, rng.randint(1995, 2026), rng.randint(1, 12),
                                        rng.randint(1, 28), extension(rng))
    return "lib%s.so.%d.%d.%d" % (word, rng.randint(0, 9), rng.randint(0, 20), rng.randrange(100))


def no_extension(rng):
    return rng.choice(("Makefile", "README", "LICENSE", "CHANGES", "TODO", "notes", "core", "build")) + \
        rng.choice(("", "-", "_", ".")) + str(rng.randrange(100000))


def for_x(rng):
    # The extensions -X leaves out, in the shapes they come in.
    stem = rng.choice(("setup", "install", "TOOL", "driver", "main", "util", "old", "GAME"))
    return "%s%d.%s" % (stem, rng.randrange(100000), rng.choice(("exe", "EXE", "com", "COM", "obj", "lib", "arc", "ARC")))


def other_script(rng):
    return "%s %d.%s" % (rng.choice(UTF8_STEMS), rng.randrange(10000), extension(rng))


def long_name(rng):
    # Up to the 255 bytes a Linux name may hold, some in UTF-8 at its limit.
    if rng.random() < 0.2:
        letter = rng.choice(("é", "Ü", "会", "ß"))
        width = len(letter.encode())
        repeat = rng.randint(40, (255 - 4) // width)
        return letter * repeat + "x" * (255 - 4 - repeat * width) + ".txt"
    target = rng.randint(100, 255)
    words = []
    while len("_".join(words)) < target:
        words.append(rng.choice(WORDS))
    stem = "_".join(words)
    ext = extension(rng)
    return stem[:target - len(ext) - 1] + "." + ext


def impor(rng):
    shape = rng.random()
    if shape < 0.4:
        return "Important %s %d.%s" % (rng.choice(WORDS), rng.randrange(100000), extension(rng))
    if shape < 0.8:
        return "import_%s_%05d.%s" % (rng.choice(WORDS), rng.randrange(100000), rng.choice(("csv", "log", "json")))
    return "IMPOR%03d.DAT" % rng.randrange(1000)


def meeting(rng):
    return "Meeting notes %d-%02d-%02d.md" % (rng.randint(1995, 2026), rng.randint(1, 12), rng.randint(1, 28))


# Name shapes with their shares of the files.
SHAPES = ((dated, 0.25), (camel, 0.13), (lower_words, 0.15), (camera, 0.12), (blanks, 0.10),
          (short, 0.06), (source, 0.06), (dots, 0.03), (no_extension, 0.01), (for_x, 0.02),
          (other_script, 0.01), (long_name, 0.005), (impor, 0.005), (meeting, 0.03))
SHAPE_MAKERS = [maker for maker, _ in SHAPES]
SHAPE_WEIGHTS = list(itertools.accumulate(weight for _, weight in SHAPES))


def unique(name, taken):
    """The name, or its first free copy name (name (2).ext ...) cut to 255 bytes."""
    stem, dot, ext = name.rpartition(".")
    if not dot or not stem or len(ext) > 8:
        stem, dot, ext = name, "", ""
    copy = 1
    while name in taken or len(name.encode()) > 255:
        copy += 1
        tail = " (%d)%s%s" % (copy, dot, ext)
        room = 255 - len(tail.encode())
        name = stem.encode()[:room].decode(errors="ignore") + tail
    taken.add(name)
    return name


def file_time(rng, earlier):
    """A time in nanoseconds: mostly spread over the years, some in the
    two-second slot of an earlier file, a few the very same."""
    share = rng.random()
    if earlier and share < 0.04:
        base = rng.choice(earlier)
        slot = base - base % (2 * SECOND)
        return slot + rng.randrange(2 * SECOND)
    if earlier and share < 0.045:
        return rng.choice(earlier)
    # Newer years hold more of the files, as a directory in use does.
    years = (END - START) * (1 - rng.random() ** 1.5)
    return (START + int(years)) * SECOND + rng.randrange(SECOND)


def set_time(path, when):
    os.utime(path, ns=(when, when), follow_symlinks=False)


def make_realistic(directory, count):
    rng = random.Random(19950101)
    taken = set()
    names = []
    earlier = []
    newest = 0
    for _ in range(count):
        name = unique(rng.choices(SHAPE_MAKERS, cum_weights=SHAPE_WEIGHTS)[0](rng), taken)
        when = file_time(rng, earlier)
        if len(earlier) < 100000:
            earlier.append(when)
        else:
            earlier[rng.randrange(len(earlier))] = when
        newest = max(newest, when)
        fd = os.open(os.path.join(directory, name), os.O_CREAT | os.O_WRONLY, 0o644)
        size = int(rng.lognormvariate(10, 2.5))
        if size:
            os.ftruncate(fd, min(size, 1 << 40))
        os.utime(fd, ns=(when, when))
        os.close(fd)
        names.append(name)
    # The newest few files share two slots, so the list's end is ordered by
    # the full times within each; then everything that is not a file is newer.
    for k in range(min(12, count)):
        when = newest - newest % (2 * SECOND) - (k % 2) * 2 * SECOND + rng.randrange(2 * SECOND)
        set_time(os.path.join(directory, rng.choice(names)), when)
    for name in rng.sample(names, min(2, count)):
        set_time(os.path.join(directory, name), newest)
    later = newest + 10 * SECOND
    others = max(1, count // 1000)
    for k in range(others):
        sub = unique(rng.choice(("Projects %d" % k, "backup_%d" % k, "old%d" % k, "Archive %d" % k, "tmp%d" % k,
                                 "Photos %d" % k)), taken)
        os.mkdir(os.path.join(directory, sub))
        dotfile = unique(rng.choice((".cache-%d" % k, ".hidden_%s.md" % rng.choice(WORDS), ".DS_Store%d" % k,
                                     ".~lock.%s.docx#" % rng.choice(WORDS))), taken)
        fd = os.open(os.path.join(directory, dotfile), os.O_CREAT | os.O_WRONLY, 0o644)
        os.close(fd)
        target = rng.random()
        if target < 0.8:
            points_at = rng.choice(names)
        elif target < 0.9:
            points_at = sub
        else:
            points_at = "gone-%d.txt" % k
        link = unique("link to %s" % points_at[:200], taken)
        os.symlink(points_at, os.path.join(directory, link))
        for entry in (sub, dotfile, link):
            set_time(os.path.join(directory, entry), later + rng.randrange(10 * SECOND))


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] not in ("mixed", "realistic")):
        sys.exit("usage: make_files.py DIRECTORY COUNT [mixed|realistic]")
    directory, count = sys.argv[1], int(sys.argv[2])
    kind = sys.argv[3] if len(sys.argv) == 4 else "mixed"
    os.makedirs(directory, exist_ok=True)
    if kind == "mixed":
        make_mixed(directory, count)
    else:
        make_realistic(directory, count)
    open(os.path.join(directory, ".complete"), "w").close()


if __name__ == "__main__":
    main()
