"""RECDIR.EXE under Wine, as the Windows suite drives it: runs through pipes,
batch files run by Wine's cmd, and a tmux window that Wine's console draws in.

Wine's console knows nothing of what the terminal showed before a program
started, and puts its cursor at the top left corner: every run in tmux starts
on a cleared screen."""

import calendar
import os
import shutil
import subprocess
import tempfile
import time

ROWS = 25
COLUMNS = 80


def utc_seconds(year, month, day, hour=0, minute=0, second=0):
    return calendar.timegm((year, month, day, hour, minute, second))


def windows_path(path):
    """The path as Wine's programs name it: drive Z: is the host's root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Fixture:
    """A scratch directory of files with given times, removed at the end."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="recdir-wine-")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        for root, directories, files in os.walk(self.path):
            for name in directories + files:
                full = os.path.join(root, name)
                if not os.path.islink(full):
                    os.chmod(full, 0o755 if os.path.isdir(full) else 0o644)
        shutil.rmtree(self.path)

    def __truediv__(self, name):
        return os.path.join(self.path, name)

    def file(self, name, when, contents=b""):
        path = self / name
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(contents if isinstance(contents, bytes) else contents.encode())
        os.utime(path, ns=(int(when * 1e9), int(when * 1e9)))
        return path

    def directory(self, name):
        os.makedirs(self / name, exist_ok=True)

    def read(self, name):
        try:
            with open(self / name, "rb") as source:
                return source.read()
        except FileNotFoundError:
            return None

    def write(self, name, contents):
        with open(self / name, "wb") as out:
            out.write(contents)

    def dos_attribute(self, name, attribute):
        """The hidden and system bits as Wine (and Samba) keep them."""
        os.setxattr(self / name, "user.DOSATTRIB", b"0x%x" % attribute)


class Run:
    def __init__(self, exit_code, output, errors=b""):
        self.exit_code = exit_code
        self.output = output
        self.errors = errors

    def text(self):
        return self.output.decode("utf-8", "replace")


class Wine:
    """Runs Windows programs through scripts/wine_run, in the suite's prefix."""

    def __init__(self, wine_run, prefix, program, recorder):
        self.wine_run = wine_run
        self.prefix = prefix
        self.program = program
        self.recorder = recorder

    def command_words(self, *words):
        return [self.wine_run, "--prefix", self.prefix] + list(words)

    def run(self, program, words, directory, keys=b"", env=None):
        environment = dict(os.environ, TZ="UTC")
        environment.update(env or {})
        done = subprocess.run(self.command_words(program, *words), cwd=directory, input=keys,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment, timeout=60)
        return Run(done.returncode, done.stdout, done.stderr)

    def closed_output(self, words, directory):
        """RECDIR.EXE writing into a pipe that nobody reads: its exit code and
        what it wrote on standard error."""
        reader, writer = os.pipe()
        os.close(reader)
        done = subprocess.run(self.command_words(self.program, *words), cwd=directory, stdin=subprocess.DEVNULL,
                              stdout=writer, stderr=subprocess.PIPE, env=dict(os.environ, TZ="UTC"), timeout=60)
        os.close(writer)
        return Run(done.returncode, done.stderr)

    def recdir(self, words, directory, keys=b"", env=None):
        """RECDIR.EXE with the words, its output and its keys through pipes."""
        return self.run(self.program, words, directory, keys, env)

    def batch(self, lines, directory):
        """Wine's cmd runs a batch file of the lines (ASCII) in the directory;
        the file itself lies elsewhere, so that no list shows it."""
        with Fixture() as aside:
            with open(aside / "RUN.BAT", "wb") as out:
                out.write("".join(line + "\r\n" for line in lines).encode("ascii"))
            return self.cmd(windows_path(aside / "RUN.BAT"), directory)

    def cmd(self, batch_file, directory):
        # A batch file, not a command line: Wine hands cmd its words as Unix
        # words, and would mangle quotes.
        return self.run("cmd", ["/c", batch_file], directory)


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, actual, expected, what):
        if actual != expected:
            self.failures += 1
            print(f"FAIL {what}\n  expected: {expected!r}\n  actual:   {actual!r}", flush=True)

    def true(self, value, what):
        if not value:
            self.failures += 1
            print(f"FAIL {what}", flush=True)


_servers = 0


class Tmux:
    """A tmux server of its own, one window (80 x 25 unless given) running sh
    in a directory in a UTF-8 locale, outside any tmux of the caller."""

    def __init__(self, directory, columns=COLUMNS, rows=ROWS, env=None):
        global _servers
        _servers += 1
        self.socket = f"recdir-wine-{os.getpid()}-{_servers}"
        self.rows = rows
        settings = " ".join(f"{name}={value}" for name, value in (env or {}).items())
        self.tmux("new-session", "-d", "-x", str(columns), "-y", str(rows), "-c", directory,
                  f"env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=xterm-256color PS1='$ ' {settings} sh")
        self.socket_path = self.tmux("display", "-p", "#{socket_path}").strip()
        self.wait_for(lambda: "$" in self.screen())

    def close(self):
        self.tmux("kill-server")
        if self.socket_path and os.path.exists(self.socket_path):
            os.unlink(self.socket_path)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def tmux(self, *words):
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith(("TMUX", "LC_")) and name != "LANG"}
        environment["LANG"] = "C.UTF-8"
        done = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(words),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              env=environment)
        return done.stdout.decode("utf-8", "replace")

    def command(self, line):
        self.tmux("send-keys", "-l", line)
        self.tmux("send-keys", "Enter")

    def keys(self, *names):
        self.tmux("send-keys", *names)

    def screen(self):
        rows = self.tmux("capture-pane", "-p").split("\n")[:self.rows]
        return rows + [""] * (self.rows - len(rows))

    def cursor_visible(self):
        return self.tmux("display", "-p", "#{cursor_flag}").strip() == "1"

    def wait_for(self, wanted, seconds=20):
        give_up = time.monotonic() + seconds
        while time.monotonic() < give_up:
            if wanted():
                return True
            time.sleep(0.05)
        return wanted()

    def wait_for_screen(self, expected, seconds=20):
        return self.wait_for(lambda: self.screen() == expected, seconds)


def printed(rows):
    return "\n".join(f"{k:2}: {row}" for k, row in enumerate(rows))
