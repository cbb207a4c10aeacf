#!/usr/bin/env bash
# Runs each fuzz target for a while, each in one process on one core.
#   fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [further libFuzzer flags]
# FUZZ_TARGETS, a blank-separated list (term variables differential script), runs only those;
# FUZZ_JOBS (1) targets run side by side, each still for SECONDS_PER_TARGET.
# Each target starts from its corpus in the repository (fuzz/corpus/TARGET/) and the kept
# regressions; new finds go to BUILD_DIR/fuzz-corpus/, crashing, leaking and slow inputs to
# BUILD_DIR/fuzz-artifacts/. With FUZZ_MERGE=1 (make fuzz) a clean target's corpus is merged
# with its new finds and minimized (-merge=1) back into fuzz/corpus/TARGET/, so that the next
# campaign starts where this one ended; the regressions folders are never written.
# Exits non-zero when any target found a crash, a sanitizer report, a leak, an input that ran
# longer than two seconds or a failed check.
set -uo pipefail

build=$(realpath "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

declare -A seeds=(
  [term]="$here/corpus/term $here/regressions/term"
  [variables]="$here/corpus/variables $here/corpus/term $here/regressions/variables"
  [differential]="$here/corpus/differential $here/regressions/differential"
  [script]="$here/corpus/script $here/regressions/script"
)
declare -A programs=(
  [term]=fuzz_engine_term
  [variables]=fuzz_engine_variables
  [differential]=fuzz_engine_differential
  [script]=fuzz_script_project
)
declare -A dicts=(
  [term]="$here/engine.dict"
  [variables]="$here/engine.dict"
  [differential]="$here/engine.dict"
  [script]="$here/script.dict"
)

targets=(${FUZZ_TARGETS:-term variables differential script})
for target in "${targets[@]}"; do
  if [[ -z ${programs[$target]:-} ]]; then
    echo "fuzz: no target $target (FUZZ_TARGETS: term variables differential script)" >&2
    exit 2
  fi
done

# One target: its run, its merge, and its report, printed when it is over; exits non-zero when it
# failed.
fuzz_target() {
  local target=$1
  shift
  local program=${programs[$target]}
  local work artifacts log folders status merged before folder
  work=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts
  log=$build/fuzz-$target.log
  mkdir -p "$work" "$artifacts"
  folders=()
  for folder in ${seeds[$target]}; do [[ -d $folder ]] && folders+=("$folder"); done
  "$build/fuzz/$program" -dict="${dicts[$target]}" -timeout=2 -rss_limit_mb=2048 \
    -max_len=4096 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$@" "$work" "${folders[@]}" >"$log" 2>&1
  status=$?
  echo "fuzz: $program for ${seconds}s (log: $log)"
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|average_exec_per_sec|slowest_unit_time_sec|peak_rss_mb)' "$log"
  if ((status == 0)) && [[ ${FUZZ_MERGE:-0} == 1 ]]; then
    # The corpus and the new finds, minimized to the inputs that keep the coverage they reach.
    merged=$(mktemp -d)
    if "$build/fuzz/$program" -merge=1 -timeout=2 -rss_limit_mb=2048 -max_len=4096 \
      "$merged" "$here/corpus/$target" "$work" >>"$log" 2>&1; then
      before=$(find "$here/corpus/$target" -type f | wc -l)
      mkdir -p "$here/corpus/$target"
      find "$here/corpus/$target" -type f -delete
      cp "$merged"/* "$here/corpus/$target/" 2>/dev/null || true
      echo "fuzz: corpus/$target merged: $before inputs before, $(find "$here/corpus/$target" -type f | wc -l) after"
      grep -E '^MERGE-OUTER: [0-9]+ new files' "$log" | tail -n 1
    else
      echo "fuzz: merging $target failed (log: $log)"
      status=1
    fi
    rm -rf "$merged"
  fi
  if ((status != 0)); then
    echo "fuzz: $program FAILED (exit $status):"
    grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|RELOAD)' "$log" | tail -n 60
  fi
  return "$status"
}

# Each target's report goes to a file of its own, printed whole when the target is over, so that
# the reports of targets side by side do not mix.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
declare -A running=()
failed=()
# Waits for the next target to end, prints its report and notes whether it failed.
collect() {
  local pid status=0
  wait -n -p pid || status=$?
  local target=${running[$pid]}
  ((status == 0)) || failed+=("$target")
  cat "$reports/$target"
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  while ((${#running[@]} >= ${FUZZ_JOBS:-1})); do collect; done
  fuzz_target "$target" "$@" >"$reports/$target" 2>&1 &
  running[$!]=$target
done
while ((${#running[@]})); do collect; done

if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}; the inputs are in $build/fuzz-artifacts/"
  exit 1
fi
echo "fuzz: every target ran clean"
