#!/bin/sh
# Times `recdir -L 'DIR/*.*'` against `ls -t DIR | head -15` and a minimal
# getdents64 + statx scan, on directories of many files, and prints the time
# ratios and the peak memory of each.
#
#   bench/run.sh [BASE_DIR [COUNT...]]      default: /tmp/recdir-bench 100000 1000000
#
# RECDIR_BENCH_BUILD names the build directory (default build/bench), RUNS the
# number of timed runs (default 5), CPUS a list of cores for taskset to keep
# every command on (CPUS=0,1 stands for a two-core machine; default all),
# RECDIR_BENCH_OTHER another recdir binary to time in the same runs (say, one
# built before a change). The directories are made once and kept.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${RECDIR_BENCH_BUILD:-$source_dir/build/bench}
base=${1:-/tmp/recdir-bench}
[ $# -gt 0 ] && shift
counts=${*:-100000 1000000}
runs=${RUNS:-5}
cpus=${CPUS:-}
other=${RECDIR_BENCH_OTHER:-}
on_cpus=
if [ -n "$cpus" ]; then
    command -v taskset >/dev/null || { echo "taskset is missing: apt-get install -y util-linux" >&2; exit 1; }
    on_cpus="taskset -c $cpus "
fi

command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install -y hyperfine" >&2; exit 1; }
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRECDIR_TESTS=OFF >/dev/null
cmake --build "$build" --target recdir stat_scan >/dev/null
recdir=$build/bin/recdir
stat_scan=$build/bin/stat_scan

# recdir -L writes its command file into the current directory.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

peak_kb() {
    /usr/bin/time -f %M sh -c "$1" 2>&1 >/dev/null | tail -1
}

for count in $counts; do
    dir=$base/files-$count
    if [ ! -e "$dir/.complete" ]; then
        echo "making $count files in $dir"
        rm -rf "$dir"
        python3 "$here/make_files.py" "$dir" "$count"
    fi
    # Warm the cache, so every command reads the same in-memory directory.
    ls -f "$dir" >/dev/null
    echo "== $count files${cpus:+, on cores $cpus} =="
    set -- -n recdir "$on_cpus$recdir -L '$dir/*.*'"
    [ -n "$other" ] && set -- -n other "$on_cpus$other -L '$dir/*.*'" "$@"
    hyperfine --warmup 1 --runs "$runs" --export-json "$scratch/times.json" "$@" \
        -n ls "$on_cpus""ls -t '$dir' | head -15" \
        -n stat_scan "$on_cpus$stat_scan '$dir'"
    recdir_kb=$(peak_kb "$on_cpus$recdir -L '$dir/*.*'")
    ls_kb=$(peak_kb "$on_cpus""ls -t '$dir' | head -15")
    scan_kb=$(peak_kb "$on_cpus$stat_scan '$dir'")
    python3 - "$scratch/times.json" "$recdir_kb" "$ls_kb" "$scan_kb" "$count" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
recdir_kb, ls_kb, scan_kb, count = (int(v) for v in sys.argv[2:6])
print(f"{count} files: recdir {results['recdir']:.3f} s, ls -t {results['ls']:.3f} s, stat_scan {results['stat_scan']:.3f} s")
print(f"  recdir / ls -t     = {results['recdir'] / results['ls']:.2f}  (target at most 0.50)")
if "other" in results:
    print(f"  other  / ls -t     = {results['other'] / results['ls']:.2f}  (other {results['other']:.3f} s)")
print(f"  recdir / stat_scan = {results['recdir'] / results['stat_scan']:.2f}")
print(f"  peak memory: recdir {recdir_kb / 1024:.1f} MB, ls -t {ls_kb / 1024:.1f} MB, stat_scan {scan_kb / 1024:.1f} MB"
      f"  (recdir / ls -t = {recdir_kb / ls_kb:.2f}, target at most 1.00)")
PY
done
