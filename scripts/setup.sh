#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for run.sh and test.sh: installs the Debian packages listed in
# packages.txt that are missing, then configures and builds into build/.
# Sourced, not run; expects ROOT to be the repository's top folder.

frekvia_missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < "$1"
  echo "${missing[@]}"
}

# Installs what is missing from the given package lists (apt-get update once).
frekvia_ensure_packages() {
  local missing="" list
  for list in "$@"; do
    missing+=" $(frekvia_missing_packages "$list")"
  done
  missing="$(echo $missing)"
  [[ -z "$missing" ]] && return 0
  if [[ "$(id -u)" -ne 0 ]]; then
    echo "Missing Debian packages. As root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
}

frekvia_build() {
  local build_dir="$ROOT/build"
  cmake -S "$ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$build_dir" --parallel "$(nproc)"
}
