#!/usr/bin/env bash
# Builds the benchmarks, makes the 100000-examination database once (kept in
# build/bench-data/, reused by later runs) and runs every benchmark with a
# goal, then prints one table: goal, measured, baseline of the same run,
# ratio, met or not. Each benchmark prints its own figures too; all output is
# kept in build/bench-data/run_all.log.
#   bench/run_all.sh [build directory, default build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
n=100000
data="$build/bench-data"
log="$data/run_all.log"
mkdir -p "$data"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

benches=(save_bench browse_bench delete_bench startup_bench imaging_bench stats_bench)
cmake --build "$build" -j"$(nproc)" --target uswkstn uswkstn-gendb "${benches[@]}" >/dev/null

db="$data/generated-$n.edb"
if [ ! -s "$db" ]; then
  echo "making the database of $n examinations in $db (once)"
  "$build/tools/uswkstn-gendb" "$n" "$db.part" >/dev/null
  mv "$db.part" "$db"
fi
export USW_BENCH_DB="$db"

# The database benchmarks run at a real-time priority where the system
# allows it, so that other work on the machine waits; their baselines run
# the same way. Start-up and capture run at the ordinary priority: the
# workstation gives its own threads different priorities (the capture
# worker yields to the window thread), and a real-time class would make
# them all equal.
rt=()
if chrt -f 50 true 2>/dev/null; then rt=(chrt -f 50); fi

: >"$log"
run() {
  echo "== $*" | tee -a "$log"
  "$@" 2>&1 | tee -a "$log" | grep -v '^@row' || true
}
run "${rt[@]}" "$build/bench/save_bench" "$n" 21
run "${rt[@]}" "$build/bench/browse_bench" "$n" 5
run "${rt[@]}" "$build/bench/delete_bench" "$n" 3
run "${rt[@]}" "$build/bench/stats_bench" "$n" 5
run "$build/bench/startup_bench"
run "$build/bench/imaging_bench"

# goal table: key, what, kind (max = measured at most the limit; ratio = at
# most the limit times the baseline; both = both), limit, ratio limit
goals=$(cat <<'TABLE'
save_ms|save one examination with its picture|both|20|1.5
tree_warm_ms|record tree shown after login, warm|both|300|2.5
tree_cold_ms|record tree shown after login, cold|ratio|-|1.3
tree_peak_mib|peak memory, tree shown (MiB)|max|100|-
click_view_ms|click on an examination until shown|max|30|-
expand_year_ms|expanding a year|max|100|-
open_month_ms|opening a month for the first time|max|100|-
delete_oldest_ms|delete the oldest examination|max|300|-
delete_middle_ms|delete an examination in the middle|max|300|-
delete_newest_ms|delete the newest examination|max|300|-
delete_month_ms|delete a month|ratio|-|1.2
delete_year_ms|delete a year|ratio|-|1.2
startup_ms|start-up to the main window|ratio|-|1.5
startup_mib|start-up memory (MiB)|ratio|-|1.5
capture_stall_b2b_ms|longest window stall, F4 back to back|max|16|-
capture_stall_50ms_ms|longest window stall, F4 every 50 ms|max|16|-
capture_f4_listed_ms|F4 until the picture is listed|max|66|-
stats_ms|overview: every examination grouped|max|200|-
TABLE
)

echo
printf '%-44s %-22s %10s %10s %7s  %s\n' "what" "goal" "measured" "baseline" "ratio" "result"
while IFS='|' read -r key what kind limit ratio; do
  line=$(grep "^@row $key " "$log" | tail -1 || true)
  if [ -z "$line" ]; then
    printf '%-44s %-22s %10s %10s %7s  %s\n' "$what" "" "-" "-" "-" "NOT MEASURED"
    continue
  fi
  read -r _ _ measured baseline <<<"$line"
  result=$(awk -v m="$measured" -v b="$baseline" -v kind="$kind" -v limit="$limit" -v ratio="$ratio" 'BEGIN {
    r = (b == "-" || b + 0 <= 0) ? "-" : sprintf("%.2f", m / b);
    goal = "";
    ok = 1;
    if (kind == "max" || kind == "both") { goal = "<= " limit; if (m + 0 > limit + 0) ok = 0 }
    if (kind == "ratio" || kind == "both") {
      goal = goal (goal == "" ? "" : ", ") "<= " ratio "x";
      if (r == "-" || r + 0 > ratio + 0) ok = 0
    }
    if (m + 0 < 0) ok = 0;
    printf "%s|%s|%s", goal, r, ok ? "met" : "NOT MET";
  }')
  IFS='|' read -r goal r verdict <<<"$result"

  printf '%-44s %-22s %10s %10s %7s  %s\n' "$what" "$goal" "$measured" "$baseline" "$r" "$verdict"
done <<<"$goals"
echo
echo "all output: $log"
exit 0
