#!/usr/bin/env python3
"""RECDIR.COM end to end in DOSBox: each group is one DOSBox session over its
own fixture directory, with several runs in one batch file."""

import argparse
import calendar
import os
import sys

from dosbox_session import Session
from fat_image import FatImage

# The help screen as both builds print it.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected", "help_screen.txt"),
          encoding="ascii", newline="") as help_file:
    HELP_SCREEN = help_file.read()

BANNER_ROWS = [
    b"",
    b"RECDIR   1.4",
    b"-" * 72,
    b"List of most recently updated files in date sequence.    Use -h for HELP",
    b"-" * 72,
]

PROMPT_ROWS = [
    b"",
    b"Press a letter to select a file from the list, <ESC> to exit, or",
    b"<ENTER> to select the file pointed to by the select indicators",
]

LEFT_INDICATOR = b"\xdb\xdb\xdb \x10"
RIGHT_INDICATOR = b"\x11 \xdb\xdb\xdb"


def announcement(line):
    return "Command generated ===> " + line + "\n\n"


def with_indicators(row):
    """A list row as it shows with the select indicators on it; they cover
    columns 0-4 and 68-72 whatever stands there."""
    return LEFT_INDICATOR + row[5:68].ljust(63) + RIGHT_INDICATOR + row[73:]


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, actual, expected, what):
        if actual != expected:
            self.failures += 1
            print(f"FAIL {what}\n  expected: {expected!r}\n  actual:   {actual!r}")


def group_arguments(session, check):
    # -H shows the help screen and ends with 1; the words after it are not read.
    helps = [(words, session.recdir(words)) for words in ("-H", "-help", "-H -Q", "*.* -h x y")]
    # A switch outside the table, or a second pathname, is refused with its word.
    refusals = [(words, shown, session.recdir(words)) for words, shown in (
        ("-", "-"),
        ("-Q -H", "-Q"),
        ("*.DOC *.TXT", "*.TXT"),
        ("-L a -Z", "-Z"),
    )]
    # On the real screen too, from a cleared screen.
    session.command("CLS")
    on_screen = session.recdir("-H", screen=True)
    session.run()
    help_rows = [line.encode() for line in HELP_SCREEN.split("\n")]
    check.equal(on_screen.screen, [row.rstrip(b" ") for row in help_rows] + [b""] * (25 - len(help_rows)),
                "help on the screen")
    check.equal(on_screen.cursor, (14, 0), "cursor after the help screen")
    for words, run in helps:
        check.equal(run.exit_code, 1, f"exit code of {words}")
        check.equal(run.output, HELP_SCREEN, f"screen of {words}")
        check.equal(run.command_file, None, f"command file after {words}")
    for words, shown, run in refusals:
        check.equal(run.exit_code, 2, f"exit code of {words}")
        check.equal(run.output, f"Invalid command switch ({shown}). Processing Terminated\n" + HELP_SCREEN,
                    f"screen of {words}")
        check.equal(run.command_file, None, f"command file after {words}")


BASE = (2026, 3, 1, 12, 0, 0)


def days_after(days):
    year, month, day, hour, minute, second = BASE
    return (year, month, day + days, hour, minute, second)


def group_auto_select(session, check):
    session.directory("DOCS")
    session.file("DOCS\\NOTES.TXT", days_after(3))
    session.file("DOCS\\OLDER.TXT", days_after(0))
    session.file("REPORT.DOC", days_after(1))
    session.file("MEMO.TXT", days_after(2))
    session.file("PROG.EXE", days_after(5))
    session.file("SMITH.DOC", days_after(-1))
    session.file("WORDPROC.DAT", days_after(-2))
    session.file("README", days_after(-3))
    # The command file is never a candidate, and a run replaces it whole.
    session.file("RECDIR$$.BAT", days_after(9), b"WP AN.EARLIER.AND.MUCH.LONGER.LINE\r\n")
    replaced = session.recdir("-L", keep_command_file=True)

    # -L takes the newest candidate, announces it with an empty line after it,
    # and writes the same line, ended by CR LF, into the command file.
    cases = [
        ("", "WP PROG.EXE"),
        (".", "WP PROG.EXE"),
        ("-X", "WP MEMO.TXT"),
        ("*.doc", "WP REPORT.DOC"),
        ("*.", "WP README"),
        ("DOCS\\*.TXT", "WP DOCS\\NOTES.TXT"),
        ("docs\\*.txt", "WP docs\\NOTES.TXT"),
        ("DOCS\\*", "WP DOCS\\NOTES.TXT"),
        ("C:\\DOCS\\*.TXT", "WP C:\\DOCS\\NOTES.TXT"),
        ("C:*.DOC", "WP C:REPORT.DOC"),
        ("REP*", "WP REPORT.DOC"),
        ("-C", " PROG.EXE"),
        ("-cWP5", "WP5 PROG.EXE"),
        ("-Cvi -Cemacs", "emacs PROG.EXE"),
        ("-Lxyz -E *.TXT", "WP MEMO.TXT"),
        ("~SMYTHE", "WP SMITH.DOC"),
        (";MEMO.*", "WP MEMO.TXT"),
        ("!WP", "WP WORDPROC.DAT"),
        ("-X !*.*", "WP MEMO.TXT"),
        ("*.NONE", "WP "),
        ("DOCS\\*.NONE", "WP DOCS\\"),
        ("MISSING\\*.*", "WP MISSING\\"),
    ]
    runs = [(words, line, session.recdir(words + " -L")) for words, line in cases]
    # A pathname that names a directory, with or without a separator after
    # it, lists all of it, as an empty name part does; a trailing star looks
    # for a dot in the name part alone.
    session.directory("MY.DIR")
    session.file("MY.DIR\\REPLY.TXT", days_after(0))
    session.file("MY.DIR\\OTHER.TXT", days_after(1))
    pathnames = [
        ("DOCS", "WP DOCS\\NOTES.TXT"),
        ("DOCS\\", "WP DOCS\\NOTES.TXT"),
        ("docs", "WP docs\\NOTES.TXT"),
        ("C:\\DOCS", "WP C:\\DOCS\\NOTES.TXT"),
        ("C:\\DOCS\\", "WP C:\\DOCS\\NOTES.TXT"),
        ("MY.DIR", "WP MY.DIR\\OTHER.TXT"),
        ("C:\\", "WP C:\\PROG.EXE"),
        ("C:", "WP C:PROG.EXE"),
        ("DOCS\\..", "WP DOCS\\..\\PROG.EXE"),
        # A name that is a file's stays a pattern.
        ("README", "WP README"),
        (".\\REP*", "WP .\\REPORT.DOC"),
        ("DOCS\\..\\REP*", "WP DOCS\\..\\REPORT.DOC"),
        ("MY.DIR\\REP*", "WP MY.DIR\\REPLY.TXT"),
        ("MISSING", "WP "),
    ]
    runs += [(words, line, session.recdir(words + " -L")) for words, line in pathnames]
    session.command("CD \\DOCS")
    runs += [(words, line, session.recdir(words + " -L")) for words, line in (
        ("..", "WP ..\\PROG.EXE"),
        ("..\\REP*", "WP ..\\REPORT.DOC"),
    )]
    session.command("CD \\")
    # A command file that cannot be created ends the run with its message.
    session.directory("BLOCKED\\RECDIR$$.BAT")
    session.file("BLOCKED\\A.TXT", BASE)
    session.command("CD \\BLOCKED")
    blocked = session.recdir("-L", keep_command_file=True)
    session.command("CD \\")
    session.run()

    check.equal(blocked.output, "Error Creating output file RECDIR$$.BAT\n", "output when the command file is blocked")
    check.equal(blocked.exit_code, 2, "exit code when the command file is blocked")

    check.equal(replaced.output, announcement("WP PROG.EXE"), "run over an earlier command file")
    check.equal(replaced.command_file, b"WP PROG.EXE\r\n", "the replaced command file")
    for words, line, run in runs:
        check.equal(run.exit_code, 0, f"exit code of {words!r} -L")
        check.equal(run.output, announcement(line), f"output of {words!r} -L")
        check.equal(run.command_file, (line + "\r\n").encode(), f"command file of {words!r} -L")


def group_screen(session, check):
    session.file("OLD.TXT", (2000, 1, 1, 0, 0, 0), size=0)
    session.file("LETTER.DOC", (2001, 2, 3, 13, 45, 30), size=65537)
    session.file("BIG.DAT", (2026, 6, 30, 12, 0, 0), size=123456789)
    session.file("NOTES.TXT", (2026, 12, 22, 9, 5, 0), size=123)
    session.directory("SUB")
    session.directory("MANY")
    for i in range(1, 17):
        session.file(f"MANY\\F{i:02}.TXT", (2026, 2, i, 12, 0, 0))

    # The list shows the oldest file as A and the newest at the bottom; the
    # indicators start on the bottom line and ENTER takes the file under them.
    at_once = session.recdir(keys="ENTER", screen=True)
    # Up twice and down once from the bottom of four lines leaves them on C.
    moved = session.recdir(keys="UP UP DOWN ENTER", screen=True)
    # The arrows stop at either end of the list.
    bottom = session.recdir(keys="DOWN DOWN ENTER", screen=True)
    top = session.recdir(keys="UP UP UP UP UP ENTER", screen=True)
    # A letter in either case takes its line and leaves the indicators alone.
    lettered = session.recdir(keys="b", screen=True)
    upper_case = session.recdir(keys="A", screen=True)
    # Keys that mean nothing, letters beyond the list among them, are ignored.
    ignored = session.recdir(keys="1 SPACE TAB BKSP LEFT RIGHT E z ENTER", screen=True)
    # ESC cancels: the indicators stay, the command word stands alone.
    cancelled = session.recdir(keys="UP ESC", screen=True)
    # Fifteen of sixteen files are kept; fourteen steps up reach line A.
    many = session.recdir("MANY\\*.*", keys=" ".join(["UP"] * 14 + ["ENTER"]), screen=True)
    # An empty list ends the run after the banner.
    empty = session.recdir("*.NONE")
    session.run()

    rows = [
        b"      A --  OLD.TXT        Sat   1JAN00  12:00a        0  No Backup",
        b"      B --  LETTER.DOC     Sat   3FEB01   1:45p    65537  No Backup",
        b"      C --  BIG.DAT        Tue  30JUN26  12:00p 123456789  No Backup",
        b"      D --  NOTES.TXT      Tue  22DEC26   9:05a      123  No Backup",
    ]

    def screen_with(indicator_line, chosen):
        listed = [with_indicators(row) if i == indicator_line else row for i, row in enumerate(rows)]
        tail = [b"", b"Command generated ===> WP " + chosen] if chosen is not None else []
        return BANNER_ROWS + listed + PROMPT_ROWS + tail + [b""] * (25 - 12 - len(tail))

    check.equal(at_once.screen, screen_with(3, b"NOTES.TXT"), "screen after ENTER")
    check.equal(at_once.command_file, b"WP NOTES.TXT\r\n", "command file after ENTER")
    check.equal(at_once.exit_code, 0, "exit code after ENTER")
    check.equal(at_once.cursor, (15, 0), "cursor after ENTER")

    check.equal(moved.screen, screen_with(2, b"BIG.DAT"), "screen after the arrows")
    check.equal(moved.command_file, b"WP BIG.DAT\r\n", "command file after the arrows")

    check.equal(bottom.screen, screen_with(3, b"NOTES.TXT"), "screen after down at the bottom")
    check.equal(top.screen, screen_with(0, b"OLD.TXT"), "screen after up beyond the top")
    check.equal(top.command_file, b"WP OLD.TXT\r\n", "command file after up beyond the top")

    check.equal(lettered.screen, screen_with(3, b"LETTER.DOC"), "screen after a letter")
    check.equal(lettered.command_file, b"WP LETTER.DOC\r\n", "command file after a letter")

    check.equal(upper_case.screen, screen_with(3, b"OLD.TXT"), "screen after an upper-case letter")
    check.equal(upper_case.command_file, b"WP OLD.TXT\r\n", "command file after an upper-case letter")

    check.equal(ignored.screen, screen_with(3, b"NOTES.TXT"), "screen after ignored keys")
    check.equal(ignored.command_file, b"WP NOTES.TXT\r\n", "command file after ignored keys")

    check.equal(cancelled.screen, screen_with(2, None), "screen after ESC")
    check.equal(cancelled.command_file, b"WP \r\n", "command file after ESC")
    check.equal(cancelled.exit_code, 2, "exit code after ESC")
    check.equal(cancelled.cursor, (13, 0), "cursor after ESC")

    weekdays = "Mon Tue Wed Thu Fri Sat Sun".split()
    many_rows = [b"      %c --  F%02d.TXT        %s  %2dFEB26  12:00p        1  No Backup"
                 % (ord("A") + k, k + 2, weekdays[k % 7].encode(), k + 2) for k in range(15)]
    many_rows[0] = with_indicators(many_rows[0])
    # Fifteen lines and the prompt fill the screen: the last two lines scroll it.
    expected = (BANNER_ROWS + many_rows + PROMPT_ROWS + [b"", b"Command generated ===> WP MANY\\F02.TXT", b"", b""])[2:]
    check.equal(many.screen, expected, "screen of fifteen kept files")
    check.equal(many.command_file, b"WP MANY\\F02.TXT\r\n", "command file of fifteen kept files")

    banner = "".join(row.decode() + "\n" for row in BANNER_ROWS)
    check.equal(empty.output, banner + "No files match selection criteria\n", "output of an empty list")
    check.equal(empty.exit_code, 2, "exit code of an empty list")
    check.equal(empty.command_file, None, "command file of an empty list")


def child_record(data):
    """What RECCMD.COM recorded: PSP bytes 5Ch to FFh, the environment, the directory."""
    fcbs, tail = data[:36], data[36:164]
    environment_end = data.index(b"\0\0", 164) + 2
    return {
        "first_fcb": fcbs[:16],
        "second_fcb": fcbs[16:32],
        "tail": tail[1:1 + tail[0]],
        "count": tail[0],
        "environment": data[164:environment_end].split(b"\0")[:-2],
        "directory": data[environment_end:].rstrip(b"\0"),
    }


def group_direct_run(session, check):
    session.directory("DOC")
    session.directory("CHILD")
    session.file("DOC\\A.TXT", days_after(1))
    session.file("DOC\\B.TXT", days_after(0))
    session.file("TOP.TXT", days_after(2))

    def after_child(n):
        session.command(f"CD > D:\\CWD{n}.TXT")
        session.command(f"IF EXIST D:\\CHILD.DAT COPY D:\\CHILD.DAT D:\\CHILD{n}.DAT > NUL")
        session.command("IF EXIST D:\\CHILD.DAT DEL D:\\CHILD.DAT")

    # The interpreter receives "/C", a blank, the command line with its line
    # end, and a CR, counted; and the program's own environment.
    session.command("SET COMSPEC=E:\\RECCMD.COM")
    by_path = session.recdir("C:\\DOC\\*.TXT -D -L")
    after_child(1)
    # The child changes the directory; the run returns to where it started.
    session.command("CD \\DOC")
    from_doc = session.recdir("-D", keys="a")   # A is the older file
    after_child(2)
    session.command("CD \\")
    # A cancelled direct run runs nothing.
    cancelled = session.recdir("-D", keys="ESC")
    after_child(3)
    # Nor does one with nothing matched: the line would name no file.
    unmatched = session.recdir("C:\\DOC\\*.NONE -D -L")
    after_child(7)
    # COMSPEC naming nothing, a directory, or missing: nothing is run.
    session.command("SET COMSPEC=C:\\NOPE.COM")
    nothing = session.recdir("-D -L")
    after_child(4)
    session.command("SET COMSPEC=C:\\CHILD")
    directory = session.recdir("-D -L")
    after_child(5)
    session.command("SET COMSPEC=")
    missing = session.recdir("-D -L")
    after_child(6)
    # An interpreter path is never cut: the longest is looked for whole (and
    # is not there), one character more is refused before anything runs.
    longest_comspec = "C:\\" + "N" * 61
    session.command("SET COMSPEC=" + longest_comspec)
    longest = session.recdir("-D -L")
    after_child(7)
    session.command("SET COMSPEC=" + longest_comspec + "N")
    beyond = session.recdir("-D -L")
    after_child(8)
    session.command("SET COMSPEC=")
    session.run()

    def child(n):
        try:
            return child_record(session.scratch(f"CHILD{n}.DAT"))
        except FileNotFoundError:
            return None

    first = child(1)
    check.equal(by_path.output, "", "output of a direct run")
    check.equal(by_path.exit_code, 0, "exit code of a direct run")
    check.equal(by_path.command_file, None, "command file of a direct run")
    if first is not None:
        check.equal(first["tail"], b"/C WP C:\\DOC\\A.TXT\n\r", "tail of a direct run")
        check.equal(first["count"], 20, "count of the tail")
        check.equal(b"COMSPEC=E:\\RECCMD.COM" in first["environment"], True, "COMSPEC in the child's environment")
        check.equal(first["directory"], b"C:\\", "child's directory")
    else:
        check.equal(first, "the child's record", "the interpreter ran")
    check.equal(session.scratch("CWD1.TXT"), b"C:\\\r\n", "directory after a direct run")

    second = child(2)
    check.equal(second and second["tail"], b"/C WP B.TXT\n\r", "tail of a chosen direct run")
    check.equal(second and second["directory"], b"C:\\DOC", "child's directory in a subdirectory")
    check.equal(session.scratch("CWD2.TXT"), b"C:\\DOC\r\n", "directory restored after the child changed it")
    check.equal(from_doc.exit_code, 0, "exit code of a chosen direct run")

    check.equal(child(3), None, "child of a cancelled direct run")
    check.equal(cancelled.exit_code, 2, "exit code of a cancelled direct run")
    check.equal(cancelled.command_file, None, "command file of a cancelled direct run")

    check.equal(unmatched.output, "No files match selection criteria\n", "output of a direct run with nothing matched")
    check.equal(unmatched.exit_code, 2, "exit code of a direct run with nothing matched")
    check.equal(child(7), None, "child of a direct run with nothing matched")
    check.equal(unmatched.command_file, None, "command file of a direct run with nothing matched")

    for n, run, output in (
        (4, nothing, "Error running command: C:\\NOPE.COM not found\n"),
        (5, directory, "Error running command: C:\\CHILD not found\n"),
        (6, missing, "Error running command: no command interpreter (COMSPEC)\n"),
        (7, longest, f"Error running command: {longest_comspec} not found\n"),
        (8, beyond, "COMSPEC too long. Processing Terminated\n"),
    ):
        check.equal(run.output, output, f"output of run {n} without an interpreter")
        check.equal(run.exit_code, 2, f"exit code of run {n} without an interpreter")
        check.equal(child(n), None, f"child of run {n} without an interpreter")
        check.equal(run.command_file, None, f"command file of run {n} without an interpreter")


def group_registers(session, check):
    session.directory("DOS")
    session.directory("REG")
    session.directory("REG\\SUBDIR")
    for name in ("A.TXT", "AB.TXT", "ABC.TXT", "NOEXT", "LONGNAME.TXT"):
        session.file("REG\\" + name, BASE)
    session.file("REG\\BIG.DAT", BASE, size=70000)
    # DOS parses the words into the program's default FCBs.
    run = session.recdir("FIRST.TXT SECOND.DOC", program="E:\\REGTEST.COM")
    session.run()
    check.equal(run.output, "checks done, 0 failed\n", "register-level checks")

    # The count byte includes the CR; without parsing the child gets this
    # program's FCBs, with it the names parsed from the text.
    own = child_record(session.scratch("OWNFCB.DAT"))
    check.equal(own["count"], 6, "count of HELLO and its CR")
    check.equal(own["tail"], b"HELLO\r", "tail of exec_program")
    check.equal(own["first_fcb"][:12], b"\0FIRST   TXT", "first FCB handed on")
    check.equal(own["second_fcb"][:12], b"\0SECOND  DOC", "second FCB handed on")
    parsed = child_record(session.scratch("PARSED.DAT"))
    check.equal(parsed["tail"], b"ONE.TXT TWO.DOC\r", "tail with parsed FCBs")
    check.equal(parsed["first_fcb"][:12], b"\0ONE     TXT", "first FCB parsed")
    check.equal(parsed["second_fcb"][:12], b"\0TWO     DOC", "second FCB parsed")


def group_fat_image(session, check):
    # A real FAT directory: hidden, system, label and directory entries are
    # never listed; read-only files are; a clear archive bit shows nothing.
    image = FatImage(os.path.join(session.work, "A.IMG"), label="RECDIRVOL")
    image.file("PLAIN.TXT", (1995, 6, 15, 10, 30, 0))
    image.file("NOBACKUP.TXT", (1996, 7, 4, 9, 0, 0), attributes="-a")
    image.file("READONLY.TXT", (1997, 8, 1, 14, 16, 0), attributes="+r")
    image.file("HIDDEN.TXT", (2050, 1, 1, 0, 0, 0), attributes="+h")
    image.file("SYSTEM.SYS", (2051, 1, 1, 0, 0, 0), attributes="+s")
    # Dates from 2044 on have the date word's top bit set: still the newest.
    image.file("Y2044.TXT", (2044, 1, 1, 0, 0, 0))
    image.file("Y2100.TXT", (2100, 2, 28, 12, 0, 0))
    image.file("Y2107.TXT", (2107, 12, 31, 23, 58, 0))
    image.directory("SUBDIR")
    session.image("a", image.path)
    # A root directory with no free entry: the label and fifteen files fill it.
    full = FatImage(os.path.join(session.work, "B.IMG"), label="FULLROOT", root_sectors=1)
    for i in range(15):
        full.file(f"F{i:02}.TXT", (1999, 1, i + 1, 0, 0, 0))
    session.image("b", full.path)
    # A CD-ROM drive is a directory DOS cannot write to: an earlier command
    # file there is kept as it was.
    read_only = os.path.join(session.work, "CDROM")
    os.makedirs(read_only)
    for name, content in (("RECDIR$$.BAT", b"WP EARLIER\r\n"), ("DISC.TXT", b"x")):
        with open(os.path.join(read_only, name), "wb") as f:
            f.write(content)
    session.mount("g", read_only, "cdrom")

    listed = session.recdir("A:*.*", keys="ENTER", screen=True)
    # The screen does not show trailing blanks; standard output does.
    redirected = session.recdir("A:*.*", keys="ENTER")
    newest = session.recdir("A:*.* -L")
    # On the image itself the command file is written there.
    session.command("A:")
    on_image = session.recdir("-L")
    refusals = []
    for drive in ("B:", "G:"):
        session.command(drive)
        refusals.append((drive, session.recdir("-L", keep_command_file=True)))
    session.command("C:")
    session.run()

    rows = [
        b"      A --  PLAIN.TXT      Thu  15JUN95  10:30a        1  No Backup",
        b"      B --  NOBACKUP.TXT   Thu   4JUL96   9:00a        1",
        b"      C --  READONLY.TXT   Fri   1AUG97   2:16p        1  No Backup",
        b"      D --  Y2044.TXT      Fri   1JAN44  12:00a        1  No Backup",
        b"      E --  Y2100.TXT      Sun  28FEB00  12:00p        1  No Backup",
        with_indicators(b"      F --  Y2107.TXT      Sat  31DEC07  11:58p        1  No Backup"),
    ]
    check.equal(listed.screen, BANNER_ROWS + rows + PROMPT_ROWS + [b"", b"Command generated ===> WP A:Y2107.TXT"]
                + [b""] * 9, "screen of a FAT image")
    check.equal(listed.command_file, b"WP A:Y2107.TXT\r\n", "command file from a FAT image")
    check.equal("      B --  NOBACKUP.TXT   Thu   4JUL96   9:00a        1  \n" in redirected.output, True,
                "two blanks end the line of a file without the archive bit")
    check.equal(newest.output, announcement("WP A:Y2107.TXT"), "output of -L on a FAT image")
    check.equal(on_image.command_file, b"WP Y2107.TXT\r\n", "command file written on a FAT image")
    for drive, run in refusals:
        check.equal(run.output, "Error Creating output file RECDIR$$.BAT\n", f"output when {drive} refuses the file")
        check.equal(run.exit_code, 2, f"exit code when {drive} refuses the file")
    check.equal(refusals[0][1].command_file, None, "command file in a full root directory")
    check.equal(refusals[1][1].command_file, b"WP EARLIER\r\n", "command file on a CD-ROM drive")


def group_real_shell(session, check):
    session.directory("DOC")
    session.directory("CHILD")
    session.file("DOC\\A.TXT", days_after(0), b"ALPHA TEXT\r\n")
    session.file("DOC\\B.TXT", days_after(1), b"BRAVO TEXT\r\n")
    session.directory("PCT")
    session.file("PCT\\50%OFF.TXT", days_after(0), b"HALF OFF\r\n")
    # Batch files as commands: one moves to another directory and drive, one
    # runs RECDIR again, one runs it again and again until memory runs out.
    session.file("GO.BAT", BASE, b"@ECHO OFF\r\nCD \\CHILD\r\nD:\r\n")
    session.file("UP.BAT", BASE, b"@ECHO OFF\r\nCD \\\r\n")
    session.file("NEST.BAT", BASE, b"@ECHO OFF\r\nE:\\RECDIR.COM %1 -CTYPE -D -L\r\n")
    session.file("DEEP.BAT", BASE, b"@ECHO OFF\r\nE:\\RECDIR.COM %1 -CC:\\DEEP -D -L\r\n"
                                   b"IF ERRORLEVEL 2 ECHO 2 >> D:\\DEEP.TXT\r\n")
    other = os.path.join(session.work, "F")
    os.makedirs(os.path.join(other, "SUB"))
    for name, when in (("ROOT.TXT", days_after(2)), ("OLD.TXT", days_after(0)), ("SUB\\S.TXT", days_after(1))):
        path = os.path.join(other, *name.split("\\"))
        with open(path, "wb") as f:
            f.write(b"x")
        stamp = calendar.timegm(when)
        os.utime(path, (stamp, stamp))
    session.mount("f", other)
    session.command("SET COMSPEC=Z:\\COMMAND.COM")

    # The command file is a batch file that runs the chosen command.
    chosen = session.recdir("-CTYPE DOC\\*.TXT", keys="a")
    session.command("CLS")
    session.command("CALL RECDIR$$")
    session.command("E:\\SCRDUMP.COM D:\\CALLED.BIN")
    # COMMAND.COM reads a % in a batch file as a variable's start: the
    # command file doubles it, the line run at once keeps it.
    percent = session.recdir("-CTYPE -L PCT\\*.TXT")
    session.command("CLS")
    session.command("CALL RECDIR$$")
    session.command("E:\\SCRDUMP.COM D:\\PERCENT.BIN")
    percent_at_once = session.recdir("-CTYPE -D -L PCT\\*.TXT")
    # -D runs the command through the shell, its output where RECDIR's goes.
    typed = session.recdir("-CTYPE -D -L DOC\\*.TXT")
    nested = session.recdir("-CC:\\NEST -D -L DOC\\*.TXT")
    # A command that changes the drive keeps it; the directory comes back.
    session.command("CD \\DOC")
    moved = session.recdir("-CC:\\GO -D -L")
    session.command("CD > D:\\CWDA.TXT")
    session.command("C:")
    session.command("CD > D:\\CWDC.TXT")
    session.command("CD \\")
    # Each level shrinks its block and starts the shell, until DOS has no
    # memory left: the deepest RECDIR reports it and ends with 2.
    deep = session.recdir("-CC:\\DEEP -D -L DOC\\*.TXT")
    # A second drive, with a current directory of its own.
    other_drive = session.recdir("-L F:*.*")
    session.command("CD F:\\SUB")
    other_directory = session.recdir("-L F:*.*")
    session.command("F:")
    on_other = session.recdir("-L")
    from_other = session.recdir("-CC:\\UP -D -L")
    session.command("CD > D:\\CWDF.TXT")
    session.command("C:")
    # Typed at the prompt, the command file runs the same way.
    at_prompt = session.recdir("-CTYPE -L DOC\\*.TXT")
    session.command("CLS")
    session.command("E:\\KEYS.COM 'RECDIR$$ ENTER 'E:\\SCRDUMP.COM SPACE 'D:\\PROMPT.BIN ENTER 'EXIT ENTER")
    session.run(timeout=30, at_prompt=True)

    def screen_rows(name):
        data = session.scratch(name)
        return [data[row * 160:(row + 1) * 160:2].rstrip(b" \x00") for row in range(25)]

    check.equal(chosen.command_file, b"TYPE DOC\\A.TXT\r\n", "command file of -CTYPE")
    check.equal(screen_rows("CALLED.BIN")[:2], [b"ALPHA TEXT", b""], "screen after CALL RECDIR$$")
    check.equal(screen_rows("PROMPT.BIN")[:5],
                [b"C:\\>RECDIR$$", b"C:\\>TYPE DOC\\B.TXT", b"BRAVO TEXT", b"", b"C:\\>E:\\SCRDUMP.COM D:\\PROMPT.BIN"],
                "screen after RECDIR$$ at the prompt")
    check.equal(at_prompt.command_file, b"TYPE DOC\\B.TXT\r\n", "command file run at the prompt")
    check.equal(percent.command_file, b"TYPE PCT\\50%%OFF.TXT\r\n", "command file of a name with %")
    check.equal(screen_rows("PERCENT.BIN")[:2], [b"HALF OFF", b""], "screen after CALL RECDIR$$ of a name with %")
    check.equal(percent_at_once.output, "HALF OFF\n", "output of -CTYPE -D of a name with %")
    check.equal(typed.output, "BRAVO TEXT\n", "output of -CTYPE -D")
    check.equal(typed.exit_code, 0, "exit code of -CTYPE -D")
    check.equal(nested.output, "BRAVO TEXT\n", "output of a nested RECDIR")
    check.equal(nested.exit_code, 0, "exit code of a nested RECDIR")
    check.equal(moved.exit_code, 0, "exit code of a command that changes the drive")
    check.equal(session.scratch("CWDA.TXT"), b"D:\\\r\n", "drive after the command changed it")
    check.equal(session.scratch("CWDC.TXT"), b"C:\\DOC\r\n", "directory restored after the command")
    check.equal(deep.output, "Error running command: Z:\\COMMAND.COM could not be started (error 8)\n",
                "output when memory runs out")
    check.equal(session.scratch("DEEP.TXT"), b"2\r\n", "exit codes of the levels when memory runs out")
    check.equal(deep.exit_code, 0, "exit code of the first level when memory runs out")
    check.equal(other_drive.output, announcement("WP F:ROOT.TXT"), "output of -L F:*.*")
    check.equal(other_directory.output, announcement("WP F:S.TXT"), "output of -L F:*.* in F:\\SUB")
    check.equal(on_other.command_file, b"WP S.TXT\r\n", "command file on another drive")
    check.equal(from_other.exit_code, 0, "exit code of -D from another drive")
    check.equal(session.scratch("CWDF.TXT"), b"F:\\SUB\r\n", "directory restored on another drive")


# Six levels of eight-letter directories: with C:\ a directory part of 57
# characters, leaving nine for a name within DOS's 66.
DEEP_DIRECTORY = "C:\\" + "".join(f"DIRNAME{i}\\" for i in range(1, 7))


def group_refusals(session, check):
    deep = DEEP_DIRECTORY[3:-1]
    session.directory(deep)
    for day, name in enumerate(("A.TXT", "ABCDE.TXT", "ABCDEF.TXT", "LONGNAME.TXT")):
        session.file(deep + "\\" + name, days_after(day))
    session.file("PROG.TXT", BASE)

    def refused(what, text):
        return f"{what} too long ({text}). Processing Terminated\n"

    # Every width is refused with its text, before anything is written.
    cases = [
        ("X" * 99, refused("Pathname", "X" * 99)),
        ("Y" * 100, refused("Pathname", "Y" * 100)),
        (DEEP_DIRECTORY + "ABCDE.TX?", announcement("WP " + DEEP_DIRECTORY + "ABCDE.TXT")),
        (DEEP_DIRECTORY + "ABCDE.TX??", refused("Pathname", DEEP_DIRECTORY + "ABCDE.TX??")),
        (DEEP_DIRECTORY + "ABCDEFG*", refused("Pathname", DEEP_DIRECTORY + "ABCDEFG*.*")),
        (DEEP_DIRECTORY + "ABCDEF*", refused("Path", DEEP_DIRECTORY + "ABCDEF.TXT")),
        (DEEP_DIRECTORY + "*.*", refused("Path", DEEP_DIRECTORY + "LONGNAME.TXT")),
        ("PROG.TXT -C" + "Z" * 19, announcement("Z" * 19 + " PROG.TXT")),
        ("PROG.TXT -C" + "Z" * 20, refused("Command", "Z" * 20)),
        ("!ABCDEABCDEABC", announcement("WP ")),
        ("!ABCDEABCDEABCD", refused("Pattern", "!ABCDEABCDEABCD")),
        ("DOC\\~ABCDEABCDEABCD", refused("Pattern", "~ABCDEABCDEABCD")),
    ]
    with open(os.path.join(session.d, "EARLIER.BAT"), "wb") as f:
        f.write(b"WP EARLIER\r\n")
    runs = []
    for words, output in cases:
        session.command("COPY D:\\EARLIER.BAT C:\\RECDIR$$.BAT > NUL")
        runs.append((words, output, session.recdir(words + " -L", keep_command_file=True)))
    # A path that is too long only with the chosen name is refused after the choice.
    chosen = [(key, session.recdir(DEEP_DIRECTORY + "*.*", keys=key, screen=True)) for key in ("b", "c", "d")]
    session.run()

    for words, output, run in runs:
        is_refused = output.endswith("Terminated\n")
        check.equal(run.output, output, f"output of {words!r}")
        check.equal(run.exit_code, 2 if is_refused else 0, f"exit code of {words!r}")
        written = b"WP EARLIER\r\n" if is_refused else output[len("Command generated ===> "):-1].replace("\n", "\r\n").encode()
        check.equal(run.command_file, written, f"command file after {words!r}")

    # The screen wraps the longer lines at its 80 columns.
    def rows_after_prompt(run):
        return run.screen[12:15]

    fitting = b"Command generated ===> WP " + DEEP_DIRECTORY.encode() + b"ABCDE.TXT"
    check.equal(rows_after_prompt(chosen[0][1]), [b"", fitting[:80], fitting[80:]], "screen after choosing a name that just fits")
    check.equal(chosen[0][1].command_file, b"WP " + DEEP_DIRECTORY.encode() + b"ABCDE.TXT\r\n", "command file of a name that just fits")
    for (key, run), name in zip(chosen[1:], (b"ABCDEF.TXT", b"LONGNAME.TXT")):
        message = b"Path too long (" + DEEP_DIRECTORY.encode() + name + b"). Processing Terminated"
        check.equal(rows_after_prompt(run), [b"", message[:80], message[80:]], f"screen after choosing {name!r}")
        check.equal(run.exit_code, 2, f"exit code after choosing {name!r}")
        check.equal(run.command_file, None, f"command file after choosing {name!r}")


def group_keys(session, check):
    for i in range(1, 16):
        session.file(f"F{i:02}.TXT", (2026, 2, i, 12, 0, 0))
    # More keys than the BIOS's own buffer holds, on a full list: the arrows
    # stop at either end; function, editing and high-bit keys change nothing.
    ignored = "F1 F10 HOME END PGUP PGDN LEFT RIGHT #0080 #0082 #00E1 #00FF #3000 #00B0 p"
    cases = [
        ("UP " * 16 + "ENTER", 0, b"F01.TXT"),
        ("DOWN " * 20 + "UP ENTER", 13, b"F14.TXT"),
        (ignored + " ENTER", 14, b"F15.TXT"),
        (ignored + " UP c", 13, b"F03.TXT"),
    ]
    runs = [(keys, line, name, session.recdir(keys=keys, screen=True)) for keys, line, name in cases]
    session.run()

    weekdays = "Sun Mon Tue Wed Thu Fri Sat".split()
    rows = [b"      %c --  F%02d.TXT        %s  %2dFEB26  12:00p        1  No Backup"
            % (ord("A") + k, k + 1, weekdays[k % 7].encode(), k + 1) for k in range(15)]
    for keys, line, name, run in runs:
        listed = [with_indicators(row) if k == line else row for k, row in enumerate(rows)]
        # Fifteen lines and the prompt fill the screen: the last two lines scroll it.
        expected = (BANNER_ROWS + listed + PROMPT_ROWS + [b"", b"Command generated ===> WP " + name, b"", b""])[2:]
        check.equal(run.screen, expected, f"screen after {keys}")
        check.equal(run.command_file, b"WP " + name + b"\r\n", f"command file after {keys}")


def group_large_sizes(session, check):
    # DOS sizes are 32 bits: from 2 GiB on they print as negative numbers,
    # and the longer size pushes the rest of the line under the indicator.
    for day, (name, size) in enumerate((("MAX.DAT", 2**31 - 1), ("HALF.DAT", 2**31), ("BIG.DAT", 3000000000),
                                        ("FULL.DAT", 2**32 - 1))):
        session.file(name, days_after(day), size=size)
    on_screen = session.recdir(keys="UP UP ENTER", screen=True)
    session.run()

    rows = [
        b"      A --  MAX.DAT        Sun   1MAR26  12:00p 2147483647  No Backup",
        b"\xdb\xdb\xdb \x10 B --  HALF.DAT       Mon   2MAR26  12:00p -2147483648  No Back\x11 \xdb\xdb\xdb",
        # The indicators passed here: their eraser blanks columns 68-72.
        b"      C --  BIG.DAT        Tue   3MAR26  12:00p -1294967296  No Back",
        b"      D --  FULL.DAT       Wed   4MAR26  12:00p       -1  No Backup",
    ]
    expected = BANNER_ROWS + rows + PROMPT_ROWS + [b"", b"Command generated ===> WP HALF.DAT"] + [b""] * 11
    check.equal(on_screen.screen, expected, "screen of sizes from 2 GiB on")
    check.equal(on_screen.command_file, b"WP HALF.DAT\r\n", "command file of a file of 2 GiB")


GROUPS = {
    "large_sizes": group_large_sizes,
    "keys": group_keys,
    "refusals": group_refusals,
    "real_shell": group_real_shell,
    "fat_image": group_fat_image,
    "registers": group_registers,
    "direct_run": group_direct_run,
    "arguments": group_arguments,
    "auto_select": group_auto_select,
    "screen": group_screen,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--programs", required=True, help="directory of RECDIR.COM and the helpers")
    parser.add_argument("--config", required=True, help="the DOSBox configuration file")
    parser.add_argument("--work", required=True, help="a directory of this group's own")
    parser.add_argument("group", choices=sorted(GROUPS))
    args = parser.parse_args()
    session = Session(args.work, args.programs, args.config)
    check = Checks()
    GROUPS[args.group](session, check)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
