#!/bin/sh
# Times `recdir -L 'DIR/PATTERN'` beside what a user would reach for (`ls -t`,
# `find -printf | sort`) and the floor (bench/stat_scan.cpp: getdents64 for
# the names, statx over one thread per core; the names alone; and the stat of
# only the names a narrow pattern can match), in one hyperfine run per case,
# on two cores and on all, over two kinds of directory; prints the ratios of
# the medians, the user CPU and the peak memory of each command, then one
# table of every case (user CPU in ms, the mean of the runs).
#
#   bench/run.sh [BASE_DIR]            default: /var/tmp/recdir-bench
#
# KINDS       directory kinds (bench/make_files.py), default "mixed realistic"
# COUNTS      directory sizes (default "20 1000 100000 1000000"), each with *.*
# PATTERNS    the cases on one size (default "IMPOR*.* F0001*.* MEETIN~1.MD -X":
#             two narrow patterns, an alias, and -X with *.*; "" for none), on
# PATTERNS_AT this size (default 1000000)
# CORE_SETS   taskset core lists, "all" for no taskset (default "0,1 all")
# RUNS        timed runs per command at 100,000 files and more (default:
#             hyperfine's own, at least 10); the smaller cases always take
#             hyperfine's own, hundreds of runs of a few milliseconds
# RECDIR_BENCH_BUILD   the Release build directory (default build/bench)
# RECDIR_BENCH_OTHER   another recdir binary timed in the same runs (say, one
#                      built before a change); the table gains its columns,
#                      and each case checks that it lists the same files,
#                      byte for byte, as recdir does
# The directories are made once and kept; every case starts with a warm cache.
#
# Every command runs without a shell (hyperfine -N), so that the small cases
# are sound: `ls -t DIR` is timed alone, its output thrown away as hyperfine
# does, without the `| head -15` (or `| grep -i ^PREFIX | head -15`) one
# would add to it, which makes it a little faster than what one would type;
# the find pipeline runs under `sh -c`, whose start it includes.
set -euf

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${RECDIR_BENCH_BUILD:-$source_dir/build/bench}
base=${1:-/var/tmp/recdir-bench}
kinds=${KINDS:-mixed realistic}
counts=${COUNTS:-20 1000 100000 1000000}
patterns=${PATTERNS-IMPOR*.* F0001*.* MEETIN~1.MD -X}
patterns_at=${PATTERNS_AT:-1000000}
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
: >"$scratch/differ"

directory_of() {
    case $1 in
    mixed) dir=$base/files-$2 ;;
    *) dir=$base/$1-$2 ;;
    esac
    if [ ! -e "$dir/.complete" ]; then
        echo "making $2 files of kind $1 in $dir" >&2
        rm -rf "$dir"
        python3 "$here/make_files.py" "$dir" "$2" "$1"
    fi
    echo "$dir"
}

# What PROGRAM shows for the words: the list (its input at an end, so it
# cancels once the list is drawn) and the -L line with the command file.
outputs_of() {
    program=$1
    shift
    out=$(mktemp -d "$scratch/out.XXXXXX")
    (
        cd "$out"
        "$program" "$@" </dev/null >list 2>&1 || true
        rm -f 'RECDIR$$.BAT'
        "$program" -L "$@" </dev/null >newest 2>&1 || true
        cat 'RECDIR$$.BAT' >>newest 2>/dev/null || true
    )
    echo "$out"
}

check_other() {
    mine=$(outputs_of "$recdir" "$@")
    theirs=$(outputs_of "$other" "$@")
    if cmp -s "$mine/list" "$theirs/list" && cmp -s "$mine/newest" "$theirs/newest"; then
        echo "  other's outputs: the same"
        echo same >"$scratch/same"
    else
        echo "  OTHER'S OUTPUTS DIFFER:"
        diff "$mine/list" "$theirs/list" | sed 's/^/    /' || true
        diff "$mine/newest" "$theirs/newest" | sed 's/^/    /' || true
        echo DIFFER >"$scratch/same"
        echo "$*" >>"$scratch/differ"
    fi
}

# One case: KIND COUNT PATTERN CORES; the pattern -X is -X with *.*. Every
# command runs under the same taskset as hyperfine itself, so no command
# pays for taskset's own start.
run_case() {
    kind=$1 count=$2 pattern=$3 cores=$4
    dir=$(directory_of "$kind" "$count")
    pin=
    [ "$cores" != all ] && pin="taskset -c $cores"
    switches=
    if [ "$pattern" = -X ]; then
        switches="-X "
        pattern='*.*'
    fi
    # The names a pattern can match begin with its letters before a wildcard
    # or the ~ of an alias: the matches floor stats only those.
    prefix=${pattern%%[*?~]*}
    find_test=
    [ -n "$prefix" ] && find_test="-iname '$prefix*' "
    find_command="sh -c \"find '$dir' -maxdepth 1 $find_test-type f -printf '%T@ %p\\n' | sort -n | tail -15\""
    set -- -n recdir "$recdir -L $switches'$dir/$pattern'" -n ls "ls -t '$dir'" -n find "$find_command" \
        -n floor "$stat_scan '$dir'" -n names "$stat_scan --names-only '$dir'"
    [ -n "$prefix" ] && set -- "$@" -n matches "$stat_scan --matching '$prefix' '$dir'"
    [ -n "$other" ] && set -- "$@" -n other "$other -L $switches'$dir/$pattern'"
    ls -f "$dir" >/dev/null
    echo "== $kind, $count files, '$switches$pattern', cores: $cores =="
    # hyperfine takes --runs or --min-runs, not both. A few runs of a small
    # case would measure the machine's moment, not the program.
    runs="--min-runs 10"
    [ -n "${RUNS:-}" ] && [ "$count" -ge 100000 ] && runs="--runs $RUNS"
    $pin hyperfine -N --style basic --warmup 2 $runs \
        --export-json "$scratch/times.json" "$@" | grep -E '^(Benchmark|  Time)'
    : >"$scratch/peaks"
    while [ $# -gt 0 ]; do
        echo "$2 $($pin "$peak_memory" "$3")" >>"$scratch/peaks"
        shift 3
    done
    echo "not compared" >"$scratch/same"
    if [ -n "$other" ]; then
        if [ -n "$switches" ]; then
            check_other -X "$dir/$pattern"
        else
            check_other "$dir/$pattern"
        fi
    fi
    python3 - "$scratch/times.json" "$scratch/peaks" "$kind" "$count" "$switches$pattern" "$cores" \
        "$(cat "$scratch/same")" "$rows" <<'PY'
import json, sys
times, peaks_file, kind, count, pattern, cores, same, rows = sys.argv[1:]
results = json.load(open(times))["results"]
median = {r["command"]: r["median"] for r in results}
user = {r["command"]: r["user"] for r in results}
peak = dict(line.split() for line in open(peaks_file))
mib = lambda name: int(peak[name]) / 1024
ratio = lambda a, b: f"{median[a] / median[b]:.2f}" if b in median else "–"
print("  medians: " + ", ".join(f"{n} {median[n] * 1000:.1f} ms" for n in median))
print(f"  recdir / floor = {ratio('recdir', 'floor')}   recdir / ls -t = {ratio('recdir', 'ls')}"
      f"   recdir / find = {ratio('recdir', 'find')}   recdir / names-only = {ratio('recdir', 'names')}"
      f"   recdir / matches floor = {ratio('recdir', 'matches')}")
if "other" in median:
    print(f"  other / floor = {ratio('other', 'floor')}   other / recdir = {ratio('other', 'recdir')}")
print("  user CPU (mean): " + ", ".join(f"{n} {user[n] * 1000:.0f} ms" for n in user))
print("  peak memory (MiB): " + ", ".join(f"{n} {mib(n):.1f}" for n in peak))
cells = [kind, f"{int(count):,}", f"`{pattern}`", cores]
cells += [f"{median[n] * 1000:.1f}" if n in median else "–" for n in ("recdir", "floor", "names", "matches", "ls", "find")]
cells += [ratio("recdir", "floor"), ratio("recdir", "ls"), ratio("recdir", "names"), ratio("recdir", "matches")]
cells += [f"{mib(n):.1f}" for n in ("recdir", "floor", "ls", "find")]
cells += [f"{user['recdir'] * 1000:.0f}", f"{user['floor'] * 1000:.0f}"]
if "other" in median:
    cells += [f"{median['other'] * 1000:.1f}", ratio("other", "floor"), f"{mib('other'):.1f}",
              f"{user['other'] * 1000:.0f}", same]
with open(rows, "a") as out:
    out.write("| " + " | ".join(cells) + " |\n")
PY
}

for cores in $core_sets; do
    for kind in $kinds; do
        for count in $counts; do
            run_case "$kind" "$count" '*.*' "$cores"
        done
        for pattern in $patterns; do
            run_case "$kind" "$patterns_at" "$pattern" "$cores"
        done
    done
done

echo
echo "Medians in ms; peak memory in MiB (of the largest process of a pipeline); user CPU in ms."
echo "ls -t is timed alone, without its | head; find's pipeline includes the start of sh."
echo
header="| kind | files | pattern | cores | recdir | floor | names only | matches floor | ls -t | find | recdir/floor | recdir/ls -t | recdir/names | recdir/matches | recdir MiB | floor MiB | ls -t MiB | find MiB | recdir user | floor user |"
rule="|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
if [ -n "$other" ]; then
    header="$header other | other/floor | other MiB | other user | other's output |"
    rule="$rule---|---|---|---|---|"
fi
echo "$header"
echo "$rule"
cat "$rows"
if [ -s "$scratch/differ" ]; then
    echo
    echo "The other recdir's outputs differ for:"
    cat "$scratch/differ"
    exit 1
fi
