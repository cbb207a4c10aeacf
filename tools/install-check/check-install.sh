#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and checks the installation as a desktop uses
# it: every desktop entry starts a program that is linked in bin/ and has its icon and manual
# page, and abacor3 started through its link in bin/ finds the project file installed beside the
# program. The mode list probe (mode_list_probe.cpp), preloaded into the installed program,
# prints the mode list and ends it.
#   tools/install-check/check-install.sh BUILD_DIR PROBE_LIBRARY
set -euo pipefail

build=$1
probe=$(realpath "$2")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "install-check: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

entries=("$prefix"/share/applications/*.desktop)
((${#entries[@]} == 5)) || fail "expected 5 desktop entries, found ${#entries[@]}"
for entry in "${entries[@]}"; do
  id=$(basename "$entry" .desktop)
  program=$(sed -n 's/^Exec=//p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ -L $prefix/bin/$program && -x $prefix/bin/$program ]] ||
    fail "$id: bin/$program is not a link to a program"
  [[ $icon == "$id" && -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg &&
    -f $prefix/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "$id: icon $icon missing"
  [[ -f $prefix/share/metainfo/$id.metainfo.xml ]] || fail "$id: metainfo missing"
  [[ -f $prefix/share/man/man1/$program.1 ]] || fail "$id: manual page $program.1 missing"
done

# Runs the installed abacor3 offscreen with the probe and prints the captions of its mode list.
modes() {
  QT_QPA_PLATFORM=offscreen LD_PRELOAD=$probe timeout 60 "$prefix/bin/abacor3" |
    sed -n 's/^mode: //p'
}

# The captions of the example project file: in its [Projects] section, each line with a "="
# gives the text before its last "=".
project=$prefix/lib/abacor/abacor3.abk
[[ -f $prefix/share/man/man5/abacor3.abk.5 ]] || fail "manual page abacor3.abk.5 missing"
mapfile -t captions < <(awk '/^\[/ { inside = (toupper($0) == "[PROJECTS]"); next }
  inside && /=/ { sub(/\/\*.*/, ""); if (match($0, /.*=/)) print substr($0, 1, RLENGTH - 1) }' \
  "$project")
((${#captions[@]} > 0)) || fail "no project entries in $project"

found=$(modes) || fail "abacor3 from bin/ did not end cleanly"
for caption in "${captions[@]}"; do
  grep -qxF -- "$caption" <<<"$found" || fail "mode list lacks the project entry '$caption'"
done

# The same program without its project file shows the fixed modes only: the entries above come
# from the installed file and from nowhere else.
mv "$project" "$project.away"
without=$(modes) || fail "abacor3 without its project file did not end cleanly"
[[ -n $without ]] || fail "the probe read no mode list"
for caption in "${captions[@]}"; do
  if grep -qxF -- "$caption" <<<"$without"; then fail "'$caption' shown without a project file"; fi
done

# The command-line programs sit in bin/ itself, each with its manual page, and run from there.
for program in abacor-calc abacor-check; do
  [[ -f $prefix/bin/$program && -x $prefix/bin/$program ]] || fail "bin/$program missing"
  [[ -f $prefix/share/man/man1/$program.1 ]] || fail "manual page $program.1 missing"
done
[[ $("$prefix/bin/abacor-calc" '2*(3+4)' 'var(0)+1' | tr '\n' ' ') == "14 15 " ]] ||
  fail "abacor-calc from bin/ did not calculate"
mv "$project.away" "$project"
checked=$("$prefix/bin/abacor-check" --json "$project" | wc -l) || true
((checked == ${#captions[@]})) ||
  fail "abacor-check checked $checked entries of the installed project file, not ${#captions[@]}"

if ((failures > 0)); then
  echo "install-check: $failures failures" >&2
  exit 1
fi
echo "install-check: abacor3 from $prefix/bin found its ${#captions[@]} project entries"
