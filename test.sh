#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Frekvia (installing what it needs on Debian 12) and runs every test;
# the window tests run headless on Qt's offscreen platform.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ROOT/scripts/setup.sh"

frekvia_ensure_packages "$ROOT/packages.txt"
frekvia_build
cd "$ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
