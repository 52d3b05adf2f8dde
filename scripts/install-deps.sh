#!/usr/bin/env bash
# Installs the Debian 12 packages Tarvolen needs to build, run and test,
# only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-freefont-ttf python3-fontforge tango-icon-theme
  # cpack -G DEB finds the package's library dependencies with dpkg-shlibdeps.
  dpkg-dev
)
if [ "${1:-}" = "--test" ]; then
  # Real PGN written elsewhere and a second chess library to compare against
  # (pgn-extract and stockfish are also the replay benchmark's peers).
  packages+=(pychess pgn-extract poppler-utils)
  # Chess engines for the analysis tests (installed in /usr/games).
  packages+=(gnuchess phalanx stockfish)
  # The validators of the installed desktop entry, file types and metainfo.
  packages+=(desktop-file-utils appstream shared-mime-info)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
