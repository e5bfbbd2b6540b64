#!/bin/sh
# Times `recdir -L 'DIR/PATTERN'` beside what a user would reach for (`ls -t`,
# `find -printf | sort`) and the floor (bench/stat_scan.cpp: getdents64 for
# the names, statx over one thread per core; and the names alone), in one
# hyperfine run per case, on two cores and on all; prints the ratios of the
# medians, the user CPU and the peak memory of each command, then one table of
# every case (user CPU in ms, the mean of the runs).
#
#   bench/run.sh [BASE_DIR]            default: /var/tmp/recdir-bench
#
# COUNTS      directory sizes (default "20 1000 100000 1000000"), each with *.*
# NARROW      narrow patterns PREFIX*.* (default "IMPOR*.* F0001*.*"; "" for none), on
# NARROW_AT   this size (default 1000000)
# CORE_SETS   taskset core lists, "all" for no taskset (default "0,1 all")
# RUNS        timed runs per command (default: hyperfine's own, at least 10)
# RECDIR_BENCH_BUILD   the Release build directory (default build/bench)
# RECDIR_BENCH_OTHER   another recdir binary timed in the same runs (say, one
#                      built before a change); the table gains its columns
# The directories are made once (bench/make_files.py) and kept; every case
# starts with a warm cache.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${RECDIR_BENCH_BUILD:-$source_dir/build/bench}
base=${1:-/var/tmp/recdir-bench}
counts=${COUNTS:-20 1000 100000 1000000}
narrow=${NARROW-IMPOR*.* F0001*.*}
narrow_at=${NARROW_AT:-1000000}
core_sets=${CORE_SETS:-0,1 all}
other=${RECDIR_BENCH_OTHER:-}

command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install -y hyperfine" >&2; exit 1; }
command -v taskset >/dev/null || { echo "taskset is missing: apt-get install -y util-linux" >&2; exit 1; }
mkdir -p "$base"
base=$(cd "$base" && pwd)
if [ "$(stat -f -c %T "$base")" = tmpfs ]; then
    echo "$base is on tmpfs: give a directory on a disk" >&2
    exit 1
fi

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRECDIR_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target recdir stat_scan peak_memory >/dev/null
recdir=$build/bin/recdir
stat_scan=$build/bin/stat_scan
peak_memory=$build/bin/peak_memory

# recdir -L writes its command file into the current directory.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
rows=$scratch/rows

directory_of() {
    dir=$base/files-$1
    if [ ! -e "$dir/.complete" ]; then
        echo "making $1 files in $dir" >&2
        rm -rf "$dir"
        python3 "$here/make_files.py" "$dir" "$1"
    fi
    echo "$dir"
}

# One case: COUNT PATTERN CORES. Every command runs under the same taskset as
# hyperfine itself, so no command pays for taskset's own start.
run_case() {
    count=$1 pattern=$2 cores=$3
    dir=$(directory_of "$count")
    pin=
    [ "$cores" != all ] && pin="taskset -c $cores"
    prefix=${pattern%%\**}
    if [ "$pattern" = '*.*' ]; then
        ls_command="ls -t '$dir' | head -15"
        find_command="find '$dir' -maxdepth 1 -type f -printf '%T@ %p\n' | sort -n | tail -15"
    else
        ls_command="ls -t '$dir' | grep -i '^$prefix' | head -15"
        find_command="find '$dir' -maxdepth 1 -iname '$prefix*' -type f -printf '%T@ %p\n' | sort -n | tail -15"
    fi
    set -- -n recdir "$recdir -L '$dir/$pattern'" -n ls "$ls_command" -n find "$find_command" \
        -n floor "$stat_scan '$dir'" -n names "$stat_scan --names-only '$dir'"
    [ -n "$other" ] && set -- "$@" -n other "$other -L '$dir/$pattern'"
    ls -f "$dir" >/dev/null
    echo "== $count files, '$pattern', cores: $cores =="
    # hyperfine takes --runs or --min-runs, not both.
    runs="--min-runs 10"
    [ -n "${RUNS:-}" ] && runs="--runs $RUNS"
    $pin hyperfine --style basic --warmup 2 $runs \
        --export-json "$scratch/times.json" "$@" | grep -E '^(Benchmark|  Time)'
    : >"$scratch/peaks"
    while [ $# -gt 0 ]; do
        echo "$2 $($pin "$peak_memory" "$3")" >>"$scratch/peaks"
        shift 3
    done
    python3 - "$scratch/times.json" "$scratch/peaks" "$count" "$pattern" "$cores" "$rows" <<'PY'
import json, sys
times, peaks_file, count, pattern, cores, rows = sys.argv[1:]
results = json.load(open(times))["results"]
median = {r["command"]: r["median"] for r in results}
user = {r["command"]: r["user"] for r in results}
peak = dict(line.split() for line in open(peaks_file))
mib = lambda name: int(peak[name]) / 1024
print("  medians: " + ", ".join(f"{n} {median[n] * 1000:.1f} ms" for n in median))
print(f"  recdir / floor = {median['recdir'] / median['floor']:.2f}"
      f"   recdir / ls -t = {median['recdir'] / median['ls']:.2f}"
      f"   recdir / find = {median['recdir'] / median['find']:.2f}"
      f"   recdir / names-only = {median['recdir'] / median['names']:.2f}")
if "other" in median:
    print(f"  other / floor = {median['other'] / median['floor']:.2f}   other / recdir = {median['other'] / median['recdir']:.2f}")
print("  user CPU (mean): " + ", ".join(f"{n} {user[n] * 1000:.0f} ms" for n in user))
print("  peak memory (MiB): " + ", ".join(f"{n} {mib(n):.1f}" for n in peak))
narrow = pattern != "*.*"
cells = [f"{int(count):,}", f"`{pattern}`", cores]
cells += [f"{median[n] * 1000:.1f}" for n in ("recdir", "floor", "names", "ls", "find")]
cells += [f"{median['recdir'] / median['floor']:.2f}", f"{median['recdir'] / median['ls']:.2f}",
          f"{median['recdir'] / median['names']:.2f}" if narrow else "–"]
cells += [f"{mib(n):.1f}" for n in ("recdir", "floor", "ls", "find")]
cells += [f"{user['recdir'] * 1000:.0f}", f"{user['floor'] * 1000:.0f}"]
if "other" in median:
    cells += [f"{median['other'] * 1000:.1f}", f"{median['other'] / median['floor']:.2f}", f"{mib('other'):.1f}",
              f"{user['other'] * 1000:.0f}"]
with open(rows, "a") as out:
    out.write("| " + " | ".join(cells) + " |\n")
PY
}

for cores in $core_sets; do
    for count in $counts; do
        run_case "$count" '*.*' "$cores"
    done
    for pattern in $narrow; do
        run_case "$narrow_at" "$pattern" "$cores"
    done
done

echo
echo "Medians in ms; peak memory in MiB (of the largest process of a pipeline)."
echo
if [ -n "$other" ]; then
    echo "| files | pattern | cores | recdir | floor | names only | ls -t | find | recdir/floor | recdir/ls -t | recdir/names | recdir MiB | floor MiB | ls -t MiB | find MiB | recdir user | floor user | other | other/floor | other MiB | other user |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
else
    echo "| files | pattern | cores | recdir | floor | names only | ls -t | find | recdir/floor | recdir/ls -t | recdir/names | recdir MiB | floor MiB | ls -t MiB | find MiB | recdir user | floor user |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
fi
cat "$rows"
