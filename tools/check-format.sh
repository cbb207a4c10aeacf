#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ source or header differs from what `make format`
# (clang-format with the root .clang-format) would write. Reads only: nothing is changed.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "format-check: $clang_format not found; make deps installs it" >&2
  exit 1
fi

count=$(git ls-files -- '*.cpp' '*.h' | wc -l)
# One clang-format run for all files; each place that differs is reported as
# "file:line:column: error: code should be clang-formatted".
status=0
report=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r "$clang_format" --dry-run -Werror 2>&1) || status=$?

if ((status != 0)); then
  files=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error): ' <<<"$report" | cut -d: -f1 | sort -u)
  if [[ -z $files ]]; then
    echo "$report" >&2
    echo "format-check: $clang_format failed" >&2
    exit 1
  fi
  echo "format-check: $(wc -l <<<"$files") of $count files are not formatted as .clang-format asks:" >&2
  sed 's/^/  /' <<<"$files" >&2
  echo "format-check: run 'make format' to rewrite them, then commit the result" >&2
  exit 1
fi
echo "format-check: all $count files formatted"
