#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need, and the
# virtual display and screen-grab tools for looking at the window without a monitor, and
# clang with its sanitizer and libFuzzer runtimes for the fuzz targets, and clang-format and
# clang-tidy for the checks of scripts/test.sh.
# Idempotent: packages already present are skipped by apt.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-roboto-slab fonts-dejavu-core
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libssl-dev curl zlib1g-dev
  libsqlite3-dev libcpp-httplib-dev libboost-dev
  libcairo2-dev espeak-ng lame
  googletest libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libpng-dev
  xvfb xauth imagemagick xdotool
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14
  sqlite3 wrk nginx
  postgresql-15 libpq-dev haproxy pgbouncer
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
