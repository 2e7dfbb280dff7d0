#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# CI: the Debian package is reproducible. The commit checked out is cloned
# twice, into folders of different names and at different times, and each
# clone is built and packaged on its own; the two packages must be
# byte-identical.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
source scripts/setup.sh
frekvia_ensure_packages packages.txt

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
COMMIT="$(git rev-parse HEAD)"

build_package() {
  local name="$1"
  git clone --quiet --no-local "$ROOT" "$WORK/$name"
  git -C "$WORK/$name" checkout --quiet --detach "$COMMIT"
  cmake -S "$WORK/$name" -B "$WORK/$name/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    > /dev/null
  cmake --build "$WORK/$name/build" --parallel "$(nproc)" > /dev/null
  (cd "$WORK/$name/build" && cpack > /dev/null)
  cp "$WORK/$name"/build/frekvia_*.deb "$WORK/$name.deb"
}

build_package first
# Files checked out a second later bear other times.
sleep 1
build_package second-build
if ! cmp "$WORK/first.deb" "$WORK/second-build.deb"; then
  for deb in first second-build; do
    mkdir "$WORK/$deb-contents"
    dpkg-deb -R "$WORK/$deb.deb" "$WORK/$deb-contents"
  done
  diff -r "$WORK/first-contents" "$WORK/second-build-contents" >&2 || true
  echo "two builds of $COMMIT gave different packages" >&2
  exit 1
fi
echo "two builds of $COMMIT gave the same package, $(sha256sum < "$WORK/first.deb" | cut -d' ' -f1)"
