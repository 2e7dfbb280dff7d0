#!/bin/sh
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the menu icons from the window icon's vector source. The PNGs are
# committed, so building never needs librsvg; run this after changing
# resources/images/frekvia.svg. rsvg-convert is Debian's librsvg2-bin.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" \
    --output "icons/frekvia-$size.png" ../resources/images/frekvia.svg
done
