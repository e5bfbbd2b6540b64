"""One DOSBox session: a fixture directory as drive C:, a scratch directory
as D: for what the runs leave, the programs as E:, any further drives the
group mounts, and one batch file."""

import calendar
import os
import shutil
import subprocess

SCREEN_ROWS = 25
SCREEN_COLUMNS = 80


class Run:
    """What one RECDIR.COM run left behind, read after the session."""

    def __init__(self, session, number, redirected, screen):
        self.session = session
        self.number = number
        self.redirected = redirected
        self.screen_dumped = screen

    def _scratch(self, name):
        return os.path.join(self.session.d, name)

    @property
    def output(self):
        """Standard output as text, CR LF turned into LF; a line feed without
        its carriage return shows the whole output raw instead."""
        with open(self._scratch(f"OUT{self.number}.TXT"), "rb") as f:
            raw = f.read()
        if b"\n" in raw.replace(b"\r\n", b""):
            return f"line feed without CR in {raw!r}"
        return raw.decode("cp437").replace("\r\n", "\n")

    @property
    def exit_code(self):
        code = 0
        for level in (1, 2, 3):
            path = self._scratch(f"R{self.number}L{level}.TXT")
            if os.path.exists(path) and os.path.getsize(path) > 0:
                code = level
        return code

    @property
    def command_file(self):
        """The bytes of RECDIR$$.BAT after the run, or None when there was none."""
        path = self._scratch(f"CMD{self.number}.BAT")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def _screen_bytes(self):
        with open(self._scratch(f"SCR{self.number}.BIN"), "rb") as f:
            return f.read()

    @property
    def screen(self):
        """The 25 rows of characters as bytes, trailing blanks removed."""
        data = self._screen_bytes()
        rows = []
        for row in range(SCREEN_ROWS):
            line = data[row * SCREEN_COLUMNS * 2:(row + 1) * SCREEN_COLUMNS * 2:2]
            rows.append(line.rstrip(b" \x00"))
        return rows

    @property
    def cursor(self):
        data = self._screen_bytes()
        return (data[SCREEN_ROWS * SCREEN_COLUMNS * 2], data[SCREEN_ROWS * SCREEN_COLUMNS * 2 + 1])


class Session:
    def __init__(self, work, programs, config):
        self.work = work
        self.programs = programs
        self.config = config
        self.c = os.path.join(work, "C")
        self.d = os.path.join(work, "D")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(self.c)
        os.makedirs(self.d)
        self.lines = ["@ECHO OFF"]
        self.runs = 0
        self.mounts = []

    def file(self, name, when, content=b"x", size=None):
        """A fixture file on C: (name with '\\' between parts) modified at
        when, a (year, month, day, hour, minute, second) tuple in UTC."""
        path = os.path.join(self.c, *name.split("\\"))
        with open(path, "wb") as f:
            f.write(content)
            if size is not None:
                f.truncate(size)
        stamp = calendar.timegm(when)
        os.utime(path, (stamp, stamp))

    def directory(self, name):
        os.makedirs(os.path.join(self.c, *name.split("\\")), exist_ok=True)

    def mount(self, letter, path, kind=None):
        """Mounts a host directory as a further drive; kind "cdrom" makes it read-only."""
        option = f" -t {kind}" if kind else ""
        self.mounts.append(f"mount {letter} \"{path}\"{option}")

    def image(self, letter, path):
        """Mounts a FAT floppy image as a further drive."""
        self.mounts.append(f"imgmount {letter} \"{path}\" -t floppy")

    def command(self, line):
        self.lines.append(line)

    def recdir(self, words="", keys=None, screen=False, keep_command_file=False, program="E:\\RECDIR.COM"):
        """Adds one run. keys go into the keyboard buffer first; screen dumps
        the screen afterwards instead of redirecting standard output."""
        self.runs += 1
        n = self.runs
        if not keep_command_file:
            self.command("IF EXIST RECDIR$$.BAT DEL RECDIR$$.BAT")
        if keys:
            self.command(f"E:\\KEYS.COM {keys}")
        redirect = "" if screen else f" > D:\\OUT{n}.TXT"
        self.command(f"{program} {words}{redirect}".replace("  ", " "))
        # A false IF still creates its redirection's file: one file per level.
        for level in (1, 2, 3):
            self.command(f"IF ERRORLEVEL {level} ECHO {level} > D:\\R{n}L{level}.TXT")
        if screen:
            self.command(f"E:\\SCRDUMP.COM D:\\SCR{n}.BIN")
        self.command(f"IF EXIST RECDIR$$.BAT COPY RECDIR$$.BAT D:\\CMD{n}.BAT > NUL")
        return Run(self, n, not screen, screen)

    def scratch(self, name):
        with open(os.path.join(self.d, name), "rb") as f:
            return f.read()

    def run(self, timeout=90, at_prompt=False):
        """Runs the batch file. at_prompt leaves DOSBox at its prompt afterwards
        instead of ending it, for keys stuffed by the batch's last line to type."""
        batch = os.path.join(self.d, "SESSION.BAT")
        with open(batch, "wb") as f:
            f.write(("\r\n".join(self.lines) + "\r\n").encode("cp437"))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", TZ="UTC")
        command = [
            "dosbox", "-conf", self.config,
            "-c", f"mount c \"{self.c}\"",
            "-c", f"mount d \"{self.d}\"",
            "-c", f"mount e \"{self.programs}\"",
        ]
        for mount in self.mounts:
            command += ["-c", mount]
        command += ["-c", "c:", "-c", "call D:\\SESSION.BAT"]
        if not at_prompt:
            command += ["-c", "exit"]
        with open(os.path.join(self.work, "dosbox.log"), "wb") as log:
            subprocess.run(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                           stdin=subprocess.DEVNULL, timeout=timeout, check=True, cwd=self.work)
