#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks, the fuzzers, the format
# and tidy checks, and the Debian package with its checks need.
# Idempotent: asks apt only for what is missing and refreshes the package lists first.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libfparser-dev libtinyxml2-dev
  libicu-dev libedit-dev libpng-dev
  clang libclang-rt-14-dev
  clang-format clang-tidy git valgrind
  fonts-dejavu-core
  debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
  xvfb openbox x11-utils libxtst-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
