"""A FAT floppy image made with mtools: files with their times and DOS
attributes, directories and a volume label, as DOSBox's imgmount reads them."""

import calendar
import os
import subprocess
import tempfile

MTOOLS_ENV = dict(os.environ, MTOOLS_SKIP_CHECK="1", TZ="UTC")


def _mtools(*words):
    subprocess.run(words, env=MTOOLS_ENV, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)


class FatImage:
    def __init__(self, path, label=None, root_sectors=None):
        """A fresh 1.44 MB image; root_sectors (16 entries each) makes the
        root directory smaller than the usual 224 entries."""
        self.path = path
        if os.path.exists(path):
            os.remove(path)
        words = ["mformat", "-C", "-i", path, "-f", "1440"]
        if label:
            words += ["-v", label]
        if root_sectors:
            words += ["-r", str(root_sectors)]
        _mtools(*words, "::")

    def file(self, name, when, content=b"x", attributes=""):
        """A file modified at when, a (year, month, day, hour, minute, second)
        tuple in UTC; attributes as mattrib takes them, such as "-a +r"."""
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(content)
        stamp = calendar.timegm(when)
        os.utime(f.name, (stamp, stamp))
        try:
            _mtools("mcopy", "-m", "-o", "-i", self.path, f.name, "::" + name.replace("\\", "/"))
        finally:
            os.remove(f.name)
        if attributes:
            _mtools("mattrib", "-i", self.path, *attributes.split(), "::" + name.replace("\\", "/"))

    def directory(self, name):
        _mtools("mmd", "-i", self.path, "::" + name.replace("\\", "/"))
