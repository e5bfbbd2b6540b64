#!/usr/bin/env python3
"""RECDIR.EXE end to end under Wine: each group runs the real program over
fixture directories of its own, through pipes, through Wine's cmd, and in
tmux at 80 x 25, in the zone UTC unless a case says otherwise."""

import argparse
import os
import re
import sys

from wine_runs import (Checks, Fixture, Tmux, Wine, printed, utc_seconds, windows_path)

BANNER = [
    "",
    "RECDIR   1.4",
    "-" * 72,
    "List of most recently updated files in date sequence.    Use -h for HELP",
    "-" * 72,
]

PROMPT = [
    "",
    "Press a letter to select a file from the list, <ESC> to exit, or",
    "<ENTER> to select the file pointed to by the select indicators",
]

SOME_TIME = utc_seconds(2024, 5, 6, 7, 8, 10)

# Names that cmd reads as something else unless the command line keeps them
# whole: its operators and specials, percent signs, blanks, a leading dash,
# and letters beyond ASCII that the console's code page (437) holds.
HOSTILE_NAMES = [
    "50%off & more (v2).txt",
    "100%.txt",
    "%PATH%.txt",
    "a b.txt",
    "two  blanks.txt",
    "x^y!z.txt",
    "(paren).txt",
    "amp&er.txt",
    "semi;colon.txt",
    "eq=ual.txt",
    "comma,x.txt",
    "plus+x.txt",
    "tick`x.txt",
    "brace{x}.txt",
    "[square].txt",
    "~tilde.txt",
    "'quote'.txt",
    "-dash.txt",
    "\u00dcber na\u00efve.txt",
]


def announcement(line):
    return "Command generated ===> " + line + "\n\n"


def with_newest(fixture, name, contents=b""):
    """An older file, then the newest one, which -L takes."""
    fixture.file("OLDER.TXT", SOME_TIME - 100)
    return fixture.file(name, SOME_TIME, contents)


# ---- -L: the command line and the command file's bytes

def group_listing(wine, check, options):
    # The newest file is named as cmd must read it: in double quotes where a
    # name needs them, '%' doubled in the batch file, the line in the
    # console's code page (437: U+00DC is 9Ah) with CR LF at its end.
    cases = [
        ("README.TXT", "WP README.TXT", b"WP README.TXT\r\n"),
        ("CMakeLists.txt", "WP CMakeLists.txt", b"WP CMakeLists.txt\r\n"),
        ("a b.txt", 'WP "a b.txt"', b'WP "a b.txt"\r\n'),
        ("-rf", "WP .\\-rf", b"WP .\\-rf\r\n"),
        ("50%off & more (v2).txt", 'WP "50%%off & more (v2).txt"', b'WP "50%%off & more (v2).txt"\r\n'),
        ("x^y!z.txt", 'WP "x^y!z.txt"', b'WP "x^y!z.txt"\r\n'),
        ("\u00dcber na\u00efve.txt", 'WP "\u00dcber na\u00efve.txt"', b'WP "\x9aber na\x8bve.txt"\r\n'),
    ]
    for newest, line, written in cases:
        with Fixture() as fixture:
            with_newest(fixture, newest)
            run = wine.recdir(["-L"], fixture.path)
            check.equal(run.exit_code, 0, f"exit code for {newest}")
            check.equal(run.text(), announcement(line), f"announcement for {newest}")
            check.equal(fixture.read("RECDIR$$.BAT"), written, f"command file for {newest}")

    # The DOS build's table where it applies: the pathname's forms, patterns,
    # switches and loose matches, the directory part as typed with '\' for '/'.
    with Fixture() as fixture:
        fixture.file("DOCS/NOTES.TXT", SOME_TIME + 3)
        fixture.file("DOCS/OLDER.TXT", SOME_TIME)
        fixture.file("REPORT.DOC", SOME_TIME + 1)
        fixture.file("MEMO.TXT", SOME_TIME + 2)
        fixture.file("PROG.EXE", SOME_TIME + 5)
        fixture.file("SMITH.DOC", SOME_TIME - 1)
        fixture.file("WORDPROC.DAT", SOME_TIME - 2)
        fixture.file("README", SOME_TIME - 3)
        fixture.file("my dir/a b.txt", SOME_TIME)
        cases = [
            ([], "WP PROG.EXE"),
            (["."], "WP PROG.EXE"),
            (["-X"], "WP MEMO.TXT"),
            (["*.doc"], "WP REPORT.DOC"),
            (["*."], "WP README"),
            (["DOCS\\*.TXT"], "WP DOCS\\NOTES.TXT"),
            (["docs/*.txt"], "WP docs\\NOTES.TXT"),
            (["DOCS"], "WP DOCS\\NOTES.TXT"),
            (["Z:*.DOC"], "WP Z:REPORT.DOC"),
            ([windows_path(fixture / "DOCS") + "\\*.*"], "WP " + windows_path(fixture / "DOCS") + "\\NOTES.TXT"),
            (["REP*"], "WP REPORT.DOC"),
            (["-C"], " PROG.EXE"),
            (["-Cvi", "-Cemacs"], "emacs PROG.EXE"),
            (["~SMYTHE"], "WP SMITH.DOC"),
            ([";MEMO.*"], "WP MEMO.TXT"),
            (["!WP"], "WP WORDPROC.DAT"),
            (["*.NONE"], "WP "),
            (["DOCS\\*.NONE"], "WP DOCS\\"),
            (["MISSING\\*.*"], "WP MISSING\\"),
            (["my dir/*.*"], 'WP "my dir\\a b.txt"'),
            (["my dir\\*.NONE"], 'WP "my dir\\\\"'),
        ]
        for words, line in cases:
            run = wine.recdir(words + ["-L"], fixture.path)
            check.equal((run.exit_code, run.text()), (0, announcement(line)), f"-L {words}")
            check.equal(fixture.read("RECDIR$$.BAT"), line.encode() + b"\r\n", f"command file of -L {words}")

    # The argument words reach the program whole, in any script: a pattern
    # of letters beyond ASCII matches the long name.
    with Fixture() as fixture:
        with_newest(fixture, "a.txt")
        fixture.file("\u00dcber na\u00efve.txt", SOME_TIME - 50)
        run = wine.recdir(["-L", "-Ctype", "\u00dcber*"], fixture.path)
        check.equal(run.text(), announcement('type "\u00dcber na\u00efve.txt"'), "a pattern beyond ASCII")

    # RECDIRCMD's switches come first; --version, --help and -H as on the
    # other builds, and a refused word with the help screen.
    help_screen = open(os.path.join(options.expected, "help_screen.txt"), encoding="ascii").read()
    with Fixture() as fixture:
        with_newest(fixture, "new.c")
        run = wine.recdir(["-L"], fixture.path, env={"RECDIRCMD": "-Ctype"})
        check.equal(run.text(), announcement("type new.c"), "RECDIRCMD")
        for words, code, text in (
            (["--version"], 0, "recdir 1.4\n"),
            (["--help"], 0, help_screen),
            (["-H"], 1, help_screen),
            (["-Q"], 2, "Invalid command switch (-Q). Processing Terminated\n" + help_screen),
        ):
            run = wine.recdir(words, fixture.path)
            check.equal((run.exit_code, run.text()), (code, text), f"{words}")

    # A text beyond its width is refused with its message, never shortened,
    # and no command file is written, as on Linux: the command word takes
    # 255 bytes.
    long_path = "a" * 5000
    with Fixture() as fixture:
        fixture.file("A.TXT", SOME_TIME)
        for words, message in (
            ([long_path], f"Pathname too long ({long_path})"),
            (["b" * 998 + "*"], f"Pathname too long ({'b' * 998}*.*)"),
            (["-C" + "c" * 256], f"Command too long ({'c' * 256})"),
            (["~ABCDEFGHIJKLMN"], "Pattern too long (~ABCDEFGHIJKLMN)"),
        ):
            run = wine.recdir(["-L"] + words, fixture.path)
            check.equal((run.exit_code, run.text()), (2, message + ". Processing Terminated\n"), f"{words[0][:20]}...")
        check.equal(fixture.read("RECDIR$$.BAT"), None, "no command file after a refused word")
        run = wine.recdir(["-L", "-C" + "c" * 255, "~ABCDEFGHIJKLM"], fixture.path)
        check.equal(run.text(), announcement("c" * 255 + " "), "the longest command word")

    # Output that cannot be written makes the run fail, with one line on
    # standard error; the command file is written all the same.
    with Fixture() as fixture:
        with_newest(fixture, "new.c")
        run = wine.closed_output(["-L"], fixture.path)
        check.equal(run.exit_code, 2, "exit code of output into a closed pipe")
        check.true(run.text().startswith("recdir: write error: ") and run.text().count("\n") == 1,
                   f"the write error's line {run.text()!r}")
        check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", "command file after a write error")

    # A line the console's code page cannot hold is never written half: the
    # earlier command file stays. -D runs any name.
    with Fixture() as fixture:
        with_newest(fixture, "\u65e5\u672c.txt", b"nihon\r\n")
        fixture.write("RECDIR$$.BAT", b"WP earlier.txt\r\n")
        run = wine.recdir(["-L"], fixture.path)
        check.equal((run.exit_code, run.text()),
                    (2, announcement("WP \u65e5\u672c.txt") + "Error writing output file RECDIR$$.BAT\n"),
                    "a name beyond the code page")
        check.equal(fixture.read("RECDIR$$.BAT"), b"WP earlier.txt\r\n", "the earlier command file")
        run = wine.recdir(["-L", "-D", "-Ctype"], fixture.path)
        check.equal((run.exit_code, run.output), (0, b"nihon\r\n"), "-D with a name beyond the code page")

    # RECDIR_COMMAND_FILE names the file written instead, which is never listed.
    with Fixture() as fixture, Fixture() as aside:
        with_newest(fixture, "new.c")
        fixture.file("command.bat", SOME_TIME + 10)
        for place, newest in ((aside / "command.bat", "command.bat"), (fixture / "command.bat", "new.c")):
            run = wine.recdir(["-L"], fixture.path, env={"RECDIR_COMMAND_FILE": windows_path(place)})
            check.equal(run.text(), announcement("WP " + newest), f"RECDIR_COMMAND_FILE={place}")
            with open(place, "rb") as written:
                check.equal(written.read(), b"WP " + newest.encode() + b"\r\n", f"the file {place}")
        check.equal(fixture.read("RECDIR$$.BAT"), None, "no RECDIR$$.BAT beside RECDIR_COMMAND_FILE")

    # A search Windows could not carry out is told on standard error in
    # Windows' own words (Wine's are its own), naming the pathname as typed,
    # beside the empty list's message and exit code; with -L beside the bare
    # line. Nothing matched in a directory that was read is no failure, nor
    # is a hidden file that stands there, nor a drive that is not there.
    with Fixture() as fixture:
        fixture.file("notes.txt", SOME_TIME)
        fixture.file("secret.txt", SOME_TIME)
        fixture.dos_attribute("secret.txt", 0x2)
        for pathname in ("nosuchdir", "nosuchdir/*.txt", "nosuchdir\\*.txt", "notes.txt/", "notes.txt\\*.md"):
            cause = re.compile(re.escape(f"recdir: {pathname}: ") + r"[^\n]*[^.\n]\n")
            run = wine.recdir([pathname], fixture.path, keys=b"\r")
            check.equal(run.exit_code, 2, f"exit code of {pathname}")
            check.true(run.text().endswith("\nNo files match selection criteria\n"), f"the list of {pathname}")
            check.true(cause.fullmatch(run.errors.decode("utf-8", "replace")), f"the cause of {pathname}: {run.errors!r}")
            run = wine.recdir(["-L", pathname], fixture.path)
            check.equal(run.exit_code, 0, f"exit code of -L {pathname}")
            check.true(cause.fullmatch(run.errors.decode("utf-8", "replace")), f"the cause of -L {pathname}")
        for pathname in ("*.xyz", "!qqq", "secret.txt", "Q:*.*"):
            run = wine.recdir([pathname], fixture.path, keys=b"\r")
            check.equal((run.exit_code, run.errors), (2, b""), f"no cause for {pathname}")

    # Nothing to list: -L names the directory alone, the chooser says so.
    with Fixture() as fixture:
        run = wine.recdir([], fixture.path, keys=b"\r")
        check.equal(run.exit_code, 2, "exit code with nothing to list")
        check.equal(run.text().split("\n")[5:], ["No files match selection criteria", ""], "nothing to list")


# ---- Which files the list shows, under which names, times and sizes

def list_rows(run):
    return [line for line in run.text().split("\n") if " -- " in line]


def group_names(wine, check, options):
    # Hidden and system files, dotfiles (hidden under Wine) and directories
    # are not listed; read-only files are. Wine sets the archive bit of every
    # file, so each shows "No Backup".
    with Fixture() as fixture:
        for k, name in enumerate(["plain.txt", "locked.txt", "hidden.txt", "system.txt", ".dotfile"]):
            fixture.file(name, SOME_TIME + k)
        fixture.directory("folder.txt")
        os.utime(fixture / "folder.txt", (SOME_TIME + 10, SOME_TIME + 10))
        os.chmod(fixture / "locked.txt", 0o444)
        fixture.dos_attribute("hidden.txt", 0x2)
        fixture.dos_attribute("system.txt", 0x4)
        run = wine.recdir([], fixture.path, keys=b"\x1b")
        check.equal(list_rows(run), [
            "      A --  plain.txt      Mon   6MAY24   7:08a        0  No Backup",
            "      B --  locked.txt     Mon   6MAY24   7:08a        0  No Backup",
        ], "hidden, system and directories left out")

    # The long names as spelled, cut in the middle to their field; with
    # RECDIR_NAMES=8.3 the DOS names of the shared alias rule; patterns match
    # either name.
    with Fixture() as fixture:
        fixture.file("CMakeLists.txt", SOME_TIME, b"x" * 1234)
        fixture.file("meeting-notes-of-the-board.md", SOME_TIME + 60)
        fixture.file("a b.txt", SOME_TIME + 120)
        run = wine.recdir([], fixture.path, keys=b"\x1b")
        check.equal(list_rows(run), [
            "      A --  CMakeLi\u2026s.txt  Mon   6MAY24   7:08a     1234  No Backup",
            "      B --  meeting\u2026rd.md  Mon   6MAY24   7:09a        0  No Backup",
            "      C --  a b.txt        Mon   6MAY24   7:10a        0  No Backup",
        ], "long names")
        run = wine.recdir([], fixture.path, keys=b"c")
        check.equal(run.text().split("\n")[-3:], ['Command generated ===> WP "a b.txt"', "", ""], "a letter from a pipe")
        run = wine.recdir([], fixture.path, keys=b"\x1b", env={"RECDIR_NAMES": "8.3"})
        check.equal(list_rows(run), [
            "      A --  CMAKEL~1.TXT   Mon   6MAY24   7:08a     1234  No Backup",
            "      B --  MEETIN~1.MD    Mon   6MAY24   7:09a        0  No Backup",
            "      C --  AB~1.TXT       Mon   6MAY24   7:10a        0  No Backup",
        ], "RECDIR_NAMES=8.3")
        for pattern, line in (
            ("CMAKEL~1.TXT", "WP CMakeLists.txt"),
            ("cmake*", "WP CMakeLists.txt"),
            ("*.md", "WP meeting-notes-of-the-board.md"),
            ("MEETIN~1.MD", "WP meeting-notes-of-the-board.md"),
            ("*.txt", 'WP "a b.txt"'),
            ("!CMKLST", "WP CMakeLists.txt"),
        ):
            run = wine.recdir(["-L", pattern], fixture.path)
            check.equal(run.text(), announcement(line), f"pattern {pattern}")

    # Local times by the offset on the file's own date: Berlin is an hour
    # ahead of UTC in winter and two in summer. Times before 1980 show as
    # 1 January 1980; sizes keep all their bits.
    with Fixture() as fixture:
        fixture.file("winter.txt", utc_seconds(2020, 1, 15, 12, 0))
        fixture.file("summer.txt", utc_seconds(2020, 7, 1, 12, 0))
        fixture.file("old.txt", utc_seconds(1975, 6, 1, 12, 0))
        with open(fixture / "big.dat", "wb") as big:
            big.truncate(5000000000)
        os.utime(fixture / "big.dat", (utc_seconds(2021, 3, 4, 5, 6), utc_seconds(2021, 3, 4, 5, 6)))
        run = wine.recdir([], fixture.path, keys=b"\x1b", env={"TZ": "Europe/Berlin"})
        check.equal(list_rows(run), [
            "      A --  old.txt        Tue   1JAN80  12:00a        0  No Backup",
            "      B --  winter.txt     Wed  15JAN20   1:00p        0  No Backup",
            "      C --  summer.txt     Wed   1JUL20   2:00p        0  No Backup",
            "      D --  big.dat        Thu   4MAR21   6:06a 5000000000  No Backup",
        ], "times by the date's offset, and a large size")


# ---- The screen in a real terminal

def make_screen_files(fixture):
    fixture.file("old.txt", utc_seconds(2000, 1, 1, 0, 30), b"twelve bytes")
    fixture.file("mid.doc", utc_seconds(2026, 12, 21, 9, 5))
    fixture.file("new.c", utc_seconds(2026, 12, 22, 13, 45), b"hello")


LIST_ROWS = [
    "      A --  old.txt        Sat   1JAN00  12:30a       12  No Backup",
    "      B --  mid.doc        Mon  21DEC26   9:05a        0  No Backup",
    "      C --  new.c          Tue  22DEC26   1:45p        5  No Backup",
]


def pointed(row):
    middle = row[5:68].ljust(63)
    return "\u2588\u2588\u2588 \u25ba" + middle + "\u25c4 \u2588\u2588\u2588"


def waiting_screen(k, below=()):
    rows = BANNER + [pointed(row) if i == k else row for i, row in enumerate(LIST_ROWS)] + PROMPT + list(below)
    return rows + [""] * (25 - len(rows))


CLEAR = "printf '\\033[H\\033[2J'; "


def group_screen(wine, check, options):
    program = " ".join("'" + word + "'" for word in wine.command_words(wine.program))
    run_and_report = CLEAR + program + '; echo "rc=$?"'
    with Fixture() as fixture, Tmux(fixture.path, env={"TZ": "UTC"}) as terminal:
        make_screen_files(fixture)

        def start(expected=waiting_screen(2)):
            if os.path.exists(fixture / "RECDIR$$.BAT"):
                os.unlink(fixture / "RECDIR$$.BAT")
            terminal.command(run_and_report)
            shown = terminal.wait_for_screen(expected)
            check.true(shown, "the waiting screen\n" + printed(terminal.screen()))
            return shown

        def expect(expected, what):
            check.true(terminal.wait_for_screen(expected), what + "\n" + printed(terminal.screen()))

        # The banner on rows 0-4, the list from row 5, the prompt below it;
        # the indicators start on the newest file, and ENTER takes it.
        if start():
            check.equal(terminal.cursor_visible(), False, "cursor hidden while the chooser waits")
            terminal.keys("Enter")
            expect(waiting_screen(2, ["", "Command generated ===> WP new.c", "", "rc=0", "$"]), "ENTER")
            check.equal(terminal.cursor_visible(), True, "cursor shown after the run")
            check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", "command file after ENTER")

        # Down at the bottom and up at the top do nothing.
        if start():
            terminal.keys("Down", "Up")
            expect(waiting_screen(1), "Down, Up")
            terminal.keys("Up", "Up", "Up")
            expect(waiting_screen(0), "Up at the top")
            terminal.keys("Down")
            expect(waiting_screen(1), "Down again")
            terminal.keys("Enter")
            expect(waiting_screen(1, ["", "Command generated ===> WP mid.doc", "", "rc=0", "$"]), "ENTER on B")

        # Keys that mean nothing change nothing (M-a comes as Alt and a).
        if start():
            terminal.keys("x", "D", "5", "Space", "Tab", "BSpace", "Left", "Right", "Home", "End", "F1", "F12",
                          "PageUp", "DC", "C-Up", "M-a", "Up")
            expect(waiting_screen(1), "ignored keys")
            terminal.keys("Enter")
            expect(waiting_screen(1, ["", "Command generated ===> WP mid.doc", "", "rc=0", "$"]), "after them")

        # A letter chooses its line in either case.
        if start():
            terminal.keys("a")
            expect(waiting_screen(2, ["", "Command generated ===> WP old.txt", "", "rc=0", "$"]), "letter a")
        if start():
            terminal.keys("Up", "B")
            expect(waiting_screen(1, ["", "Command generated ===> WP mid.doc", "", "rc=0", "$"]), "letter B")

        # ESC, sent alone (Wine reads ESC and a key at once as Alt and the key).
        if start():
            terminal.keys("Up")
            expect(waiting_screen(1), "Up before ESC")
            terminal.keys("Escape")
            expect(waiting_screen(1, ["", "rc=2", "$"]), "ESC")
            check.equal(terminal.cursor_visible(), True, "cursor shown after ESC")
            check.equal(fixture.read("RECDIR$$.BAT"), b"WP \r\n", "command file after ESC")

        # Ctrl-C ends the run at once, the cursor shown, no command file
        # written; Wine hands the shell the low byte of STATUS_CONTROL_C_EXIT.
        if start():
            terminal.keys("C-c")
            check.true(terminal.wait_for(lambda: "rc=58" in terminal.screen()),
                       "Ctrl-C\n" + printed(terminal.screen()))
            check.equal(terminal.cursor_visible(), True, "cursor shown after Ctrl-C")
            check.equal(fixture.read("RECDIR$$.BAT"), None, "no command file after Ctrl-C")
            check.equal(sorted(os.listdir(fixture.path)), ["mid.doc", "new.c", "old.txt"], "nothing left beside")

        # Output redirected, keys from the console: the text alone, no
        # indicator and no escape sequence.
        with Fixture() as aside:
            terminal.command(CLEAR + program + " > '" + (aside / "out.txt") + "'; echo \"rc=$?\"")
            listed = terminal.wait_for(lambda: (aside.read("out.txt") or b"").endswith(
                b"<ENTER> to select the file pointed to by the select indicators\n"))
            check.true(listed, f"redirected list {aside.read('out.txt')!r}")
            # Wine leaves the terminal's own echo on when its console is not
            # the output, so the key shows before the shell's line.
            terminal.keys("b")
            check.true(terminal.wait_for(lambda: any(row.endswith("rc=0") for row in terminal.screen())),
                       "redirected run ends\n" + printed(terminal.screen()))
            expected = "\n".join(BANNER + LIST_ROWS + PROMPT) + "\n\n" + announcement("WP mid.doc")
            check.equal(aside.read("out.txt"), expected.encode(), "redirected output")


# The screen takes the console window's size at the start, as the Linux
# build takes the terminal's, and lays the list out alike: at 40 x 12 the
# banner, the weekdays and the times go, the prompt wraps and the name keeps
# the room; at 100 x 30 the name field grows.
SIZED_SCREENS = [
    (40, 12, [
        "      A --  old.txt          1JAN00   12",
        "      B --  a-rather\u2026d.txt  20DEC26    0",
        "      C --  mid.doc         21DEC26    0",
        "\u2588\u2588\u2588 \u25ba D --  new.c           22DEC26    5",
        "",
        "Press a letter to select a file from the",
        "list, <ESC> to exit, or <ENTER> to",
        "select the file pointed to by the select",
        "indicators",
    ]),
    (100, 30, BANNER + [
        "      A --  old.txt                            Sat   1JAN00  12:30a       12  No Backup",
        "      B --  a-rather-long-fil\u2026r-the-field.txt  Sun  20DEC26  10:00a        0  No Backup",
        "      C --  mid.doc                            Mon  21DEC26   9:05a        0  No Backup",
        "\u2588\u2588\u2588 \u25ba D --  new.c                              Tue  22DEC26   1:45p"
        "        5  No Backup \u25c4 \u2588\u2588\u2588",
    ] + PROMPT),
]


def group_screen_sizes(wine, check, options):
    program = " ".join("'" + word + "'" for word in wine.command_words(wine.program))
    with Fixture() as fixture:
        make_screen_files(fixture)
        fixture.file("a-rather-long-file-name-for-the-field.txt", utc_seconds(2026, 12, 20, 10, 0))
        for columns, rows, shown in SIZED_SCREENS:
            with Tmux(fixture.path, columns, rows, env={"TZ": "UTC"}) as terminal:
                terminal.command(CLEAR + program + '; echo "rc=$?"')
                expected = shown + [""] * (rows - len(shown))
                check.true(terminal.wait_for_screen(expected),
                           f"the screen at {columns} x {rows}\n" + printed(terminal.screen()))
                terminal.keys("Enter")
                check.true(terminal.wait_for(lambda: "rc=0" in terminal.screen()), f"ENTER at {columns} x {rows}")
                check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", f"command file at {columns} x {rows}")


# ---- -D through cmd

def group_direct_run(wine, check, options):
    # The line goes to cmd as built, '%' single; cmd opens the file.
    with Fixture() as fixture:
        for k, name in enumerate(HOSTILE_NAMES):
            if "%PATH%" in name:
                continue  # cmd /c expands a set variable on its own command line
            with_newest(fixture, name, f"marker {k}\r\n".encode())
            run = wine.recdir(["-L", "-D", "-Ctype"], fixture.path)
            check.equal((run.exit_code, run.output), (0, f"marker {k}\r\n".encode()), f"-D with {name}")
            os.unlink(fixture / name)
        check.equal(fixture.read("RECDIR$$.BAT"), None, "no command file after -D")

    # What COMSPEC is handed, seen by a stand-in for cmd; Wine takes COMSPEC
    # from cmd's own environment only, so a batch file sets it.
    with Fixture() as fixture:
        with_newest(fixture, "50%off & more (v2).txt")
        recorder = windows_path(wine.recorder)
        wine.batch(["@set COMSPEC=" + recorder,
                    "@set RECDIR_TEST_RECORD=" + windows_path(fixture / "record.txt"),
                    "@" + windows_path(wine.program) + " -L -D -Ctype"], fixture.path)
        check.equal(fixture.read("record.txt"),
                    ('"' + recorder + '" /s /c "type "50%off & more (v2).txt""').encode(), "what cmd is handed")

        # Launch failures are reported as on the other builds.
        missing = windows_path(os.path.join(fixture.path, "missing", "cmd.exe"))
        for setting, message in (
            ("@set COMSPEC=" + missing, f"Error running command: {missing} not found\n"),
            ("@set COMSPEC=", "Error running command: no command interpreter (COMSPEC)\n"),
        ):
            run = wine.batch([setting, "@" + windows_path(wine.program) + " -L -D",
                              "@echo rc=%ERRORLEVEL%"], fixture.path)
            check.equal(run.text().replace("\r\n", "\n"), message + "rc=2\n", setting)


# ---- The command file run by Wine's cmd

def group_batch_file(wine, check, options):
    with Fixture() as fixture:
        for k, name in enumerate(HOSTILE_NAMES):
            with_newest(fixture, name, f"marker {k}\r\n".encode())
            run = wine.recdir(["-L", "-Ctype"], fixture.path)
            check.equal(run.exit_code, 0, f"-L for {name}")
            shown = wine.cmd("RECDIR$$.BAT", fixture.path)
            check.true(f"marker {k}\r\n".encode() in shown.output,
                       f"RECDIR$$.BAT opens {name}: {fixture.read('RECDIR$$.BAT')!r} {shown.output!r}")
            os.unlink(fixture / name)


# ---- The command file: replaced whole, refused where it must stay

def group_command_file(wine, check, options):
    with Fixture() as fixture:
        with_newest(fixture, "new.c")
        fixture.write("RECDIR$$.BAT", b"WP an.earlier.and.much.longer.line\r\n")
        run = wine.recdir(["-L"], fixture.path)
        check.equal(run.exit_code, 0, "replacing")
        check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", "replaced whole")
        check.equal(sorted(os.listdir(fixture.path)), ["OLDER.TXT", "RECDIR$$.BAT", "new.c"], "nothing beside")

        # Read-only (Wine would replace it: the program checks the attribute).
        os.chmod(fixture / "RECDIR$$.BAT", 0o444)
        run = wine.recdir(["-L", "*.TXT"], fixture.path)
        check.equal((run.exit_code, run.text()), (2, "Error Creating output file RECDIR$$.BAT\n"), "read-only")
        check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", "read-only file kept")
        os.chmod(fixture / "RECDIR$$.BAT", 0o644)

        # A cancel writes the command word alone.
        run = wine.recdir([], fixture.path, keys=b"\x1b")
        check.equal(run.exit_code, 2, "ESC from a pipe")
        check.equal(fixture.read("RECDIR$$.BAT"), b"WP \r\n", "command file after ESC")

        # A link in its place is replaced, never written through.
        os.unlink(fixture / "RECDIR$$.BAT")
        with Fixture() as aside:
            aside.write("target.txt", b"keep me\r\n")
            os.symlink(aside / "target.txt", fixture / "RECDIR$$.BAT")
            run = wine.recdir(["-L"], fixture.path)
            check.equal(run.exit_code, 0, "over a link")
            check.equal(aside.read("target.txt"), b"keep me\r\n", "the link's target")
            check.equal(os.path.islink(fixture / "RECDIR$$.BAT"), False, "the link replaced")
            check.equal(fixture.read("RECDIR$$.BAT"), b"WP new.c\r\n", "the file in the link's place")

        # A directory of the name is refused.
        os.unlink(fixture / "RECDIR$$.BAT")
        fixture.directory("RECDIR$$.BAT")
        run = wine.recdir(["-L"], fixture.path)
        check.equal((run.exit_code, run.text()), (2, "Error Creating output file RECDIR$$.BAT\n"), "a directory")


GROUPS = {
    "listing": group_listing,
    "names": group_names,
    "screen": group_screen,
    "screen_sizes": group_screen_sizes,
    "direct_run": group_direct_run,
    "batch_file": group_batch_file,
    "command_file": group_command_file,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="RECDIR.EXE")
    parser.add_argument("--recorder", required=True, help="the stand-in for cmd")
    parser.add_argument("--wine", required=True, help="scripts/wine_run")
    parser.add_argument("--prefix", required=True, help="the suite's Wine prefix")
    parser.add_argument("--expected", required=True, help="tests/expected")
    parser.add_argument("group", choices=sorted(GROUPS))
    options = parser.parse_args()
    wine = Wine(options.wine, options.prefix, options.program, options.recorder)
    check = Checks()
    GROUPS[options.group](wine, check, options)
    if check.failures:
        print(f"{check.failures} check(s) failed in {options.group}")
        return 1
    print(f"{options.group}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
