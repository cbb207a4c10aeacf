#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the project's own sources, as compiled in a
# build folder configured with CMAKE_EXPORT_COMPILE_COMMANDS.
#   tools/run-tidy.sh BUILD_DIR [JOBS [FOLDERS]]
# FOLDERS, a regex alternation of top-level folders, defaults to every folder the main build
# compiles; the fuzz targets build only in the fuzz build, so `make test` checks `fuzz` there.
# Build folders and the generated moc files are never checked; exits non-zero on any finding.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd -P)
build=$(realpath "$1")
jobs=${2:-2}
folders=${3:-engine|common|script|widgets|mainwindow|editions|programs|tools|tests}
database=$build/compile_commands.json
if [[ ! -f $database ]]; then
  echo "tidy: $database missing; build first (make build)" >&2
  exit 1
fi

# The sources checked, matched against the absolute paths in the database, and the headers
# reported: those of the source tree only, never those generated into a build folder inside it.
root_pattern=$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$root")
files="^$root_pattern/($folders)/.*\.cpp$"
headers="^$root_pattern/(engine|common|script|widgets|mainwindow|editions|programs|tools|tests|fuzz|bench)/"

started=$(date +%s)
status=0
run-clang-tidy ${CLANG_TIDY:+-clang-tidy-binary "$CLANG_TIDY"} -p "$build" -j "$jobs" -quiet \
  -header-filter "$headers" "$files" >"$build/tidy.log" 2>&1 || status=$?
# run-clang-tidy colours its output and repeats each clang-tidy command line: keep the findings
# with their source excerpts, then list each finding once (a header's turn up once per file).
sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" |
  grep -vE '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (generated|treated as errors)' >"$build/tidy-findings.log" || true
cat "$build/tidy-findings.log"
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$build/tidy-findings.log" | sort -u || true)
echo "tidy: $(($(date +%s) - started)) s"
if ((status != 0)); then
  if [[ -n $findings ]]; then
    echo "tidy: $(wc -l <<<"$findings") findings (the root .clang-tidy lists the checks):" >&2
    echo "$findings" | sed "s|^$root/|  |" >&2
  else
    echo "tidy: clang-tidy failed; see $build/tidy.log" >&2
  fi
  exit 1
fi
echo "tidy: no findings"
