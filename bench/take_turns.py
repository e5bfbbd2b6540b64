#!/usr/bin/env python3
"""Times commands in turns: each round runs every command once, in a shuffled
order, so that a load that comes and goes on a shared machine weighs on all of
them alike (hyperfine runs all the runs of one command before the next).

    bench/take_turns.py [--cores 4,5] [--rounds 8] [--warmup 1] NAME=COMMAND ...

Each COMMAND is split as a shell would split it, and run without a shell,
its output thrown away. Prints each command's median time, its ratio to the
first command's, and its mean user and user+system CPU. recdir -L writes its
command file into the current directory: run this from a scratch directory.
"""
import argparse
import os
import random
import shlex
import statistics
import time


def run_once(words, null):
    actions = [(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)]
    start = time.perf_counter_ns()
    child = os.posix_spawnp(words[0], words, os.environ, file_actions=actions)
    _, _, usage = os.wait4(child, 0)
    return (time.perf_counter_ns() - start) / 1e6, usage.ru_utime * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3


def main():
    parser = argparse.ArgumentParser(description="Times commands in turns.")
    parser.add_argument("--cores", help="a taskset core list such as 4,5 (default: all)")
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--warmup", type=int, default=1, help="rounds run first and not counted")
    parser.add_argument("commands", nargs="+", metavar="NAME=COMMAND")
    arguments = parser.parse_args()
    if arguments.cores:
        os.sched_setaffinity(0, {int(core) for core in arguments.cores.split(",")})
    commands = {}
    for given in arguments.commands:
        name, equals, command = given.partition("=")
        if not equals:
            parser.error("give each command as NAME=COMMAND: " + given)
        commands[name] = shlex.split(command)
    times = {name: [] for name in commands}
    null = os.open(os.devnull, os.O_WRONLY)
    order = list(commands)
    for round_number in range(arguments.warmup + arguments.rounds):
        random.shuffle(order)
        for name in order:
            measured = run_once(commands[name], null)
            if round_number >= arguments.warmup:
                times[name].append(measured)
    first = statistics.median(wall for wall, _, _ in times[next(iter(commands))])
    for name, runs in times.items():
        median = statistics.median(wall for wall, _, _ in runs)
        user = statistics.mean(user for _, user, _ in runs)
        cpu = statistics.mean(cpu for _, _, cpu in runs)
        print(f"{name:>16}: median {median:10.2f} ms  {median / first:5.2f} x {next(iter(commands))}"
              f"   user {user:8.1f} ms   user+sys {cpu:8.1f} ms")


if __name__ == "__main__":
    main()
