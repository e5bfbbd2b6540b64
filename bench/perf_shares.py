#!/usr/bin/env python3
"""Reads `perf script -F comm,tid,ip,sym,dso` of a run recorded with -g and
prints where the samples of one command fall: the kernel's by the system call
(or fault) they serve and by function, the program's by function and by source
file, each as its share of all that command's samples.

    perf script ... | perf_shares.py COMMAND TOP [SOURCE_FILES]

SOURCE_FILES holds the lines of `perf report -n --sort srcfile` for the
program's own samples; an empty file or none leaves that table out. A
function inlined elsewhere counts for the file it was written in.
"""
import collections
import re
import sys


def syscall_of(chain):
    """What a kernel sample served: the system call or fault its stack began with."""
    for frame in chain:
        match = re.match(r"(?:__x64_sys_|__do_sys_|__se_sys_|do_sys_)(\w+)", frame)
        if match:
            return match.group(1)
        if frame in ("asm_exc_page_fault", "exc_page_fault"):
            return "page fault"
        if frame.startswith(("asm_sysvec_", "sysvec_", "asm_common_interrupt")):
            return "interrupt"
        if frame in ("ret_from_fork", "ret_from_fork_asm"):
            return "thread start and exit"
    return "other (exec, exit, scheduling)"


def samples(lines):
    """Each sample as (command, thread, [(symbol, object), ...]), its leaf first."""
    sample = None
    for line in lines:
        if not line.strip():
            if sample:
                yield sample
            sample = None
        elif not line[0].isspace():
            if sample:
                yield sample
            words = line.split()
            sample = (words[0], words[1], [])
        elif sample is not None:
            match = re.match(r"\s*[0-9a-f]+\s+(.*?)(?:\+0x[0-9a-f]+)?\s+\((.*)\)\s*$", line)
            if match:
                sample[2].append((match.group(1), match.group(2)))
    if sample:
        yield sample


def source_files(path):
    """Sample counts by source file, from perf report -n lines."""
    counts = collections.Counter()
    for line in open(path):
        match = re.match(r"\s*[0-9.]+%\s+(\d+)\s+(.*\S)\s*$", line)
        if match:
            counts[match.group(2)] += int(match.group(1))
    return counts


def main():
    command, top = sys.argv[1][:15], int(sys.argv[2])
    by_file = source_files(sys.argv[3]) if len(sys.argv) > 3 else collections.Counter()
    kernel, kernel_functions, program = collections.Counter(), collections.Counter(), collections.Counter()
    threads = set()
    total = 0
    for name, thread, chain in samples(sys.stdin):
        if name != command or not chain:
            continue
        total += 1
        threads.add(thread)
        leaf_symbol, leaf_object = chain[0]
        if leaf_object == "[kernel.kallsyms]":
            kernel[syscall_of([symbol for symbol, _ in chain])] += 1
            kernel_functions[leaf_symbol] += 1
        else:
            program[(leaf_object.split("/")[-1], leaf_symbol)] += 1
    if total == 0:
        sys.exit("no samples of " + command)

    def share(n):
        return 100.0 * n / total

    print(f"samples of {command}: {total} over {len(threads)} threads")
    print(f"  kernel {share(sum(kernel.values())):.1f} %, program {share(sum(program.values())):.1f} %")
    print("kernel, by what it served:")
    for name, n in kernel.most_common():
        if share(n) >= 0.1:
            print(f"  {share(n):5.1f} %  {name}")
    print("kernel, by function:")
    for name, n in kernel_functions.most_common(top // 2):
        print(f"  {share(n):5.1f} %  {name}")
    print("program, by function:")
    for (where, name), n in program.most_common(top):
        print(f"  {share(n):5.1f} %  {name[:90]}  [{where}]")
    if by_file:
        print("program, by source file (of the program's own code; the C library's has no source lines):")
        for place, n in by_file.most_common():
            if share(n) >= 0.1:
                print(f"  {share(n):5.1f} %  {place}")


if __name__ == "__main__":
    main()
