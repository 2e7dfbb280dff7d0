#!/bin/sh
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the About box logo from its vector source. The JPEG is committed, so
# building never needs ImageMagick; run this after changing the SVG.
set -eu
cd "$(dirname "$0")"
convert -background black KorvanthLogo.svg -flatten -resize '512x205!' \
  -strip -colorspace sRGB -type TrueColor -sampling-factor 4:2:0 -quality 90 \
  KorvanthLogo.jpg
