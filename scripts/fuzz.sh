#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]   (default 60)
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs each for
# SECONDS from its seed corpus in fuzz/corpus/<target>/. An input that fails is kept in
# fuzz/regressions/<target>/, which the ordinary suite replays; the script then fails.
# `scripts/fuzz.sh --seeds` rewrites the seed corpora with the game's own writers.
# GYREL_FUZZ_RUNS=N also stops each target after N inputs, from the fixed random seed 1, so
# that a run repeats exactly (CI uses this: a finding there is one a developer can repeat).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ "${1:-}" = "--seeds" ]; then
  cmake -S . -B build >/dev/null && cmake --build build -j"$(nproc)" --target gyrel_fuzz_seeds
  exec build/fuzz/gyrel_fuzz_seeds fuzz/corpus
fi
seconds=${1:-60}
repeatable=()
[ -n "${GYREL_FUZZ_RUNS:-}" ] && repeatable=(-runs="$GYREL_FUZZ_RUNS" -seed=1)
targets=(saved_game configuration records statistics solve_history notation table_file jumble_file)
# -O1 with line tables only, as fuzzing builds usually are: quicker to build than -O2 -g, and
# reports keep their lines.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DGYREL_FUZZ=ON -DGYREL_LINKER=mold >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
# Runs one target in its work folder; what it says goes to its report, printed whole when it ends.
fuzz_one() {
  local target=$1 work=$2
  # stderr closed for the target's own chatter (readers report corrupt input there);
  # libFuzzer and the sanitizers still report on it.
  if build-fuzz/fuzz/fuzz_"$target" "$work/corpus" "fuzz/corpus/$target" -max_total_time="$seconds" "${repeatable[@]}" \
       -max_len=16384 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
       -artifact_prefix="$work/artifacts/" >"$work/log" 2>&1; then
    echo "fuzz_$target: $(grep -Eo '#[0-9]+[[:space:]]+DONE.*' "$work/log" | tail -1)"
  else
    mkdir -p "fuzz/regressions/$target"
    cp "$work"/artifacts/* "fuzz/regressions/$target/" 2>/dev/null || true
    tail -n 40 "$work/log"
    echo "fuzz_$target FAILED; the input is kept in fuzz/regressions/$target/ (commit it)"
    return 1
  fi
}
# One target per core at a time: each is one process on one thread, so two cores halve the
# stage's time, and a fixed -runs and seed repeat exactly whatever runs beside them.
status=0
declare -A report_of=()
collect_one() {
  local finished
  wait -n -p finished || status=1
  cat "${report_of[$finished]}"
  unset "report_of[$finished]"
}
for target in "${targets[@]}"; do
  [ "${#report_of[@]}" -ge "$(nproc)" ] && collect_one
  work=build-fuzz/fuzz-work/$target
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
  fuzz_one "$target" "$work" >"$work/report" 2>&1 &
  report_of[$!]=$work/report
done
while [ "${#report_of[@]}" -gt 0 ]; do collect_one; done
exit $status
