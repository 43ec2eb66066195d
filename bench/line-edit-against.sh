#!/usr/bin/env bash
# The input box benchmark of this build against another build's, alternating
# in one run on one virtual X display, and the median of the runs' figures
# for each (bench/line_edit_bench.cpp says what is measured; milliseconds).
# Usage: bench/line-edit-against.sh OTHER_BENCH [ROUNDS]
#   OTHER_BENCH: line_edit_bench built from the other sources
set -euo pipefail
cd "$(dirname "$0")/.."
other=$1
rounds=${2:-3}
cmake --build build/default --target line_edit_bench >/dev/null
out=$(mktemp -d)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
. scripts/lib/common.sh
start_xvfb
for round in $(seq "$rounds"); do
  for build in previous current; do
    bench=build/default/bench/line_edit_bench
    [[ $build == previous ]] && bench=$other
    QT_QPA_PLATFORM=xcb "$bench" --input-box >"$out/$build.$round" 2>/dev/null
  done
done
python3 - "$out" "$rounds" <<'PY'
import statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def rows(build):
    runs = []
    for r in range(1, rounds + 1):
        runs.append([l for l in open(f"{out}/{build}.{r}") if l.startswith("| input box")])
    return runs
previous, current = rows("previous"), rows("current")
def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]
for i in range(len(current[0])):
    head = cells(current[0][i])
    label = [c for c in head if not c.replace(".", "").isdigit() and c != "-"]
    first = len(head) - len([c for c in head[2:] if c.replace(".", "").isdigit() or c == "-"])
    def med(runs, k):
        values = [cells(r[i])[k] for r in runs]
        return None if "-" in values else statistics.median(float(v) for v in values)
    out_cells = []
    for k in range(first, len(head)):
        p, c = med(previous, k), med(current, k)
        out_cells.append("-" if p is None or c is None else f"{p:.1f} → {c:.1f} ({c / p:.2f})" if p > 0 else f"{p:.1f} → {c:.1f}")
    print("| " + " | ".join(head[:first]) + " | " + " | ".join(out_cells) + " |")
PY
