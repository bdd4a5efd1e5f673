#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again: it only installs what is
# missing. Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang lld libclang-rt-dev pkg-config
  # The CI build's compiler: it compiles the sanitizer build in half the CPU of g++.
  clang-19 libclang-rt-19-dev lld-19
  libsqlite3-dev sqlite3
  libcairo2-dev libpango1.0-dev fontconfig fonts-liberation fonts-liberation2 fonts-ocr-a
  libqpdf-dev qpdf poppler-utils
  libcurl4-openssl-dev libssl-dev libpugixml-dev libsodium-dev libhunspell-dev hunspell-en-us libfmt-dev nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev curl openssl
  chromium nodejs npm
  # The certified payroll exports' tests read the CSV file with Python's csv module and the XML files with xmllint.
  python3 libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
  # A Node.js from elsewhere brings its own npm, and Debian's npm package would conflict with it.
  [[ $p == npm ]] && command -v npm >/dev/null && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
