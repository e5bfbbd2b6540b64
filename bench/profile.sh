#!/bin/sh
# Profiles `recdir -L 'DIR/PATTERN'` (the Release build bench/run.sh makes),
# or with --floor the floor scan `stat_scan DIR`, with perf: `perf stat` over
# the runs, then where the samples of `perf record` fall: the kernel's by the
# system call (or fault) they serve and by function, the program's by
# function and, where the binary has its debug information, by source file;
# each with its share of all the program's samples.
#
#   bench/profile.sh [--floor] DIR [PATTERN [CORES [RUNS]]]
#
# PATTERN defaults to *.*, CORES to all ("0,1" pins the runs to two cores
# with taskset), RUNS to 5. perf comes with linux-perf (apt-get install -y
# linux-perf); where the machine has no hardware counters, perf samples on
# its clock. TOP sets how many functions are listed (30), FREQUENCY the
# sampling rate (4999 per second and thread), RECDIR another binary (one
# built with CMAKE_CXX_FLAGS=-g gives the source files).
set -euf

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${RECDIR_BENCH_BUILD:-$source_dir/build/bench}
floor=
if [ "${1:-}" = --floor ]; then
    floor=yes
    shift
fi
[ $# -ge 1 ] || { echo "usage: bench/profile.sh [--floor] DIR [PATTERN [CORES [RUNS]]]" >&2; exit 2; }
dir=$(cd "$1" && pwd)
pattern=${2:-*.*}
cores=${3:-all}
runs=${4:-5}
top=${TOP:-30}
frequency=${FREQUENCY:-4999}
command -v perf >/dev/null || { echo "perf is missing: apt-get install -y linux-perf" >&2; exit 1; }

if [ -z "${RECDIR:-}" ] || [ -n "$floor" ]; then
    cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRECDIR_TESTS=OFF >/dev/null
    cmake --build "$build" -j 8 --target recdir stat_scan >/dev/null
fi
if [ -n "$floor" ]; then
    program=$build/bin/stat_scan
    set -- "$program" "$dir"
else
    program=${RECDIR:-$build/bin/recdir}
    set -- "$program" -L "$dir/$pattern"
fi
pin=
[ "$cores" != all ] && pin="taskset -c $cores"

# recdir -L writes its command file into the current directory.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
printf '%s\n' '#!/bin/sh' "i=0" "while [ \$i -lt $runs ]; do" '    "$@" >/dev/null' '    i=$((i + 1))' done >runs.sh
chmod +x runs.sh
ls -f "$dir" >/dev/null
"$@" >/dev/null

echo "== $*, cores: $cores, $runs runs =="
$pin perf stat -e task-clock,context-switches,cpu-migrations,page-faults -r "$runs" "$@" 2>&1 >/dev/null |
    sed -n '/Performance/,$p' | sed '/^$/d'
$pin perf record -q -F "$frequency" -g -o perf.data ./runs.sh "$@" >/dev/null 2>&1
name=$(basename "$program" | cut -c1-15)
perf report -i perf.data --comm "$name" --dsos "$(basename "$program")" --no-children -g none \
    --sort srcfile -n --stdio 2>/dev/null | grep -v '^#' >source_files || true
perf script -i perf.data -F comm,tid,ip,sym,dso 2>/dev/null | python3 "$here/perf_shares.py" "$name" "$top" source_files
