#!/usr/bin/env bash
# CI, after ./test.sh has built build/: validates the desktop entry and the
# AppStream metadata, builds the Debian package, installs it, checks that the
# installed program starts and carries its version resource, and removes the
# package again.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
source scripts/setup.sh

BUILD="$ROOT/build"
INSTALLED=/usr/bin/frekvia
APP_PID=""

cleanup() {
  if [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; then
    kill "$APP_PID"
  fi
  if dpkg-query -W -f='${Status}' frekvia 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove -y -q frekvia
  fi
}
trap cleanup EXIT

frekvia_ensure_packages packaging/packages.txt
export DEBIAN_FRONTEND=noninteractive

echo "== Debian package =="
# cpack builds all targets first, frekvia_print_version among them.
rm -f "$BUILD"/frekvia_*.deb
(cd "$BUILD" && cpack)
dpkg-deb --info "$BUILD"/frekvia_*.deb
apt-get install -y -q "$BUILD"/frekvia_*.deb

echo "== installed files =="
desktop-file-validate /usr/share/applications/frekvia.desktop
appstreamcli validate --no-net /usr/share/metainfo/example.korvanth.Frekvia.metainfo.xml
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  test -s "/usr/share/icons/hicolor/$size/apps/frekvia.png"
done
test -s /usr/share/icons/hicolor/scalable/apps/frekvia.svg
echo "desktop entry, metadata and icons installed"

echo "== installed program =="
# The version resource has to survive CPack's strip.
file "$INSTALLED" | grep -q ', stripped'
"$BUILD/frekvia_print_version" "$INSTALLED" | tee "$BUILD/packaging/InstalledVersionValues.txt"
diff -u "$BUILD/packaging/VersionValues.txt" "$BUILD/packaging/InstalledVersionValues.txt"
echo "the stripped executable carries its eight version values"

QT_QPA_PLATFORM=offscreen "$INSTALLED" &
APP_PID=$!
sleep 5
if ! kill -0 "$APP_PID" 2>/dev/null; then
  wait "$APP_PID" && status=0 || status=$?
  echo "frekvia ended by itself at start-up (exit status $status)" >&2
  exit 1
fi
kill "$APP_PID"
wait "$APP_PID" || true
APP_PID=""
echo "frekvia kept running until it was closed"

apt-get remove -y -q frekvia
test ! -e "$INSTALLED"
echo "package check passed"
