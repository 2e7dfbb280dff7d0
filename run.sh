#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Frekvia (installing what it needs on Debian 12) and starts it, with
# the file to count if one is given.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ROOT/scripts/setup.sh"

frekvia_ensure_packages "$ROOT/packages.txt"
frekvia_build

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "frekvia: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 1
fi
exec "$ROOT/build/frekvia" "$@"
