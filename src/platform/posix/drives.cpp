// Drive letters mapped onto host directories.
