#!/usr/bin/env bash
# The soak of the windows: starts an X server (Xvfb) with a window manager (openbox) and runs
# abacor_soak for each program, one after the other, SECONDS each with the same SEED.
#   tests/soak/run.sh BUILD_DIR SECONDS [SEED [PROGRAMS]]
# SEED defaults to a new one, printed; PROGRAMS to all five, separated by blanks or commas.
# Fails on the first program whose soak fails: a crash, a sanitizer report or leak, a Qt
# warning or an event loop stuck for 2 seconds; it prints the seed that replays it.
set -euo pipefail

build=$(realpath "$1")
seconds=$2
seed=${3:-}
programs=${4:-abacor3 abacor3a abacor2b abacor2a abacor}
[[ -n $seed ]] || seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
here=$(cd "$(dirname "$0")" && pwd -P)
soak=$build/tests/soak/abacor_soak

work=$(mktemp -d)
xvfb=
openbox=
finish() {
  [[ -n $openbox ]] && kill "$openbox" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The X server picks a free display and writes its number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
exec 3>&-
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
openbox --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
openbox=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "soak: seed $seed, $seconds s per program, display $DISPLAY"
for program in ${programs//,/ }; do
  started=$(date +%s)
  if ! "$soak" "$program" "$seconds" "$seed"; then
    echo "soak: $program FAILED; replay with: make soak SEED=$seed SOAK_PROGRAMS=$program" \
      "SOAK_SECONDS=$seconds" >&2
    exit 1
  fi
  echo "soak: $program took $(($(date +%s) - started)) s"
done
