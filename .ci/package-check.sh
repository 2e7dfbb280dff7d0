#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# CI, after ./test.sh has built build/: checks the source's licensing with
# reuse, builds the Debian package and reviews it with lintian, installs it,
# validates the desktop entries, the AppStream metadata and the manual page,
# resolves a table's MIME type, checks that the installed program is hardened, carries its version resource,
# answers its command line and counts a file named on it, and removes the
# package again.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
source scripts/setup.sh

BUILD="$ROOT/build"
INSTALLED=/usr/bin/frekvia
APP_PID=""
WATCH_PID=""
WORK="$(mktemp -d)"
# As in a desktop session, so that Qt has no note about it on standard error.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

cleanup() {
  for pid in "$APP_PID" "$WATCH_PID"; do
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
    fi
  done
  rm -rf "$WORK"
  if dpkg-query -W -f='${Status}' frekvia 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove -y -q frekvia
  fi
}
trap cleanup EXIT

frekvia_ensure_packages packages.txt packaging/packages.txt
export DEBIAN_FRONTEND=noninteractive

echo "== licensing of the source =="
reuse lint

echo "== Debian package =="
# cpack builds all targets first, frekvia_print_version among them.
rm -f "$BUILD"/frekvia_*.deb
(cd "$BUILD" && cpack)
DEB="$(echo "$BUILD"/frekvia_*.deb)"
dpkg-deb --info "$DEB"
VERSION="$(dpkg-deb -f "$DEB" Version)"
# Errors and warnings fail; the informational and pedantic tags are shown.
lintian --info --pedantic --fail-on error,warning "$DEB"
echo "lintian found no error and no warning"
# The windows' module is private, in the multiarch folder, where CPack adds no
# ldconfig calls: the package has no maintainer scripts at all.
if dpkg-deb --ctrl-tarfile "$DEB" | tar -t | grep -E '/(preinst|postinst|prerm|postrm)$'; then
  echo "the package has the maintainer scripts above" >&2
  exit 1
fi
[[ "$(dpkg-deb -f "$DEB" Suggests)" == bash-completion ]]
dpkg-deb -x "$DEB" "$WORK/package"
zcat "$WORK/package/usr/share/doc/frekvia/changelog.gz" > "$WORK/changelog"
changelog_version="$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)"
[[ "$changelog_version" == "$VERSION" ]] || {
  echo "the changelog is of version $changelog_version, the package $VERSION" >&2; exit 1; }
apt-get install -y -q "$DEB"

echo "== installed files =="
desktop-file-validate /usr/share/applications/frekvia.desktop
grep -qx 'Exec=frekvia %f' /usr/share/applications/frekvia.desktop
grep -qx 'MimeType=application/octet-stream;' /usr/share/applications/frekvia.desktop
desktop-file-validate /usr/share/applications/frekvia-table.desktop
grep -qx 'Exec=frekvia --table %f' /usr/share/applications/frekvia-table.desktop
test -s "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/frekvia/frekvia-windows.so"
# A table is known by its name: the identity table's content alone passes for
# a TGA image with libmagic.
TABLE="$WORK/identity.TLT"
printf "$(printf '\\%03o' $(seq 0 255))" > "$TABLE"
cp "$TABLE" "$WORK/lower.tlt"
for table in "$TABLE" "$WORK/lower.tlt"; do
  type="$(xdg-mime query filetype "$table")"
  [[ "$type" == application/x-frekvia-table ]] || {
    echo "xdg-mime calls $table $type" >&2; exit 1; }
done
opener="$(xdg-mime query default application/x-frekvia-table)"
[[ "$opener" == frekvia-table.desktop ]] || {
  echo "tables open with '$opener', not frekvia-table.desktop" >&2; exit 1; }
METAINFO=/usr/share/metainfo/example.korvanth.frekvia.metainfo.xml
appstreamcli validate --no-net --pedantic "$METAINFO" | tee "$WORK/appstream.txt"
# The one hint let through: the maker's domain is under .example, a top-level
# domain reserved for examples that AppStream's list of domains leaves out.
if grep -E '^[EWIP]: ' "$WORK/appstream.txt" | grep -v ': cid-maybe-not-rdns example\.korvanth\.frekvia$'; then
  echo "the AppStream metadata has the issues above" >&2
  exit 1
fi
grep -q "<release version=\"$VERSION\"" "$METAINFO"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  test -s "/usr/share/icons/hicolor/$size/apps/frekvia.png"
done
test -s /usr/share/icons/hicolor/scalable/apps/frekvia.svg
echo "desktop entry, metadata and icons installed"
# The shelf of tables: twelve at least, each a whole table and listed in the
# manual page.
SHELF=/usr/share/frekvia/tables
zcat "$WORK/package/usr/share/man/man1/frekvia.1.gz" | tr -d '\\' > "$WORK/manual-names.txt"
shelf_count=0
for table in "$SHELF"/*.TLT; do
  [[ "$(stat -c %s "$table")" -eq 256 ]] || { echo "$table is not 256 bytes" >&2; exit 1; }
  grep -qxF ".B $(basename "$table")" "$WORK/manual-names.txt" || {
    echo "$table is not in the manual" >&2; exit 1; }
  shelf_count=$((shelf_count + 1))
done
[[ "$shelf_count" -ge 12 ]] || { echo "only $shelf_count tables in $SHELF" >&2; exit 1; }
echo "$shelf_count tables of 256 bytes on the shelf"

# Taken from the package itself: a system that leaves out documentation when
# installing would not have it under /usr/share/man.
MANUAL="$WORK/package/usr/share/man/man1/frekvia.1.gz"
test -s "$MANUAL"
warnings="$(MANWIDTH=80 man --warnings -l "$MANUAL" 2>&1 >/dev/null)"
if [[ -n "$warnings" ]]; then
  echo "the manual page renders with warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
MANWIDTH=80 man -l "$MANUAL" | grep -q 'TRANSLATION TABLE FILES'
lint="$(mandoc -Tlint "$MANUAL" 2>&1 || true)"
if [[ -n "$lint" ]]; then
  echo "mandoc finds in the manual page:" >&2
  echo "$lint" >&2
  exit 1
fi
echo "the manual page renders without warnings and passes mandoc's lint"

echo "== installed program =="
# The package's ELF files: the program and any module it loads.
ELF_FILES=()
while read -r path; do
  if [[ -f "$path" && "$(od -An -tx1 -N4 "$path" | tr -d ' \n')" == 7f454c46 ]]; then
    ELF_FILES+=("$path")
  fi
done < <(dpkg -L frekvia)
hardening-check "${ELF_FILES[@]}" || true
# hardening-check must pass but for control-flow integrity: Debian 12's own C
# start files (libc6-dev's Scrt1.o, crti.o, crtn.o) carry no IBT/SHSTK
# property, so the linker marks no program of it as protected, whatever its own
# code was compiled with (hardening-check says "no" for /usr/bin/ls too).
hardening-check --nocfprotection "${ELF_FILES[@]}" > /dev/null
# What -fcf-protection and -fstack-clash-protection put into the code itself:
# an endbr64 at every function's start (the start files bring three), and the
# page-by-page probes of large stack frames, a sequence that hardening-check
# recognises only for frames of variable size ("unknown").
probes=0
for elf in "${ELF_FILES[@]}"; do
  code="$(objdump -d --no-show-raw-insn "$elf")"
  endbr="$(grep -c 'endbr64' <<< "$code" || true)"
  [[ "$endbr" -gt 10 ]] || { echo "$elf: only $endbr endbr64" >&2; exit 1; }
  probes=$((probes + $(grep -cE 'orq +\$0x0,\(%rsp\)' <<< "$code" || true)))
done
[[ "$probes" -gt 0 ]] || { echo "no stack probes in ${ELF_FILES[*]}" >&2; exit 1; }
echo "the installed program is hardened"
# The version resource has to survive CPack's strip, the compiler's notes not.
for elf in "${ELF_FILES[@]}"; do
  file "$elf" | grep -q ', stripped'
  if readelf -S -W "$elf" | grep -E ' \.(comment|note) '; then
    echo "$elf still has the sections above" >&2
    exit 1
  fi
done
"$BUILD/tools/frekvia_print_version" "$INSTALLED" | tee "$BUILD/packaging/InstalledVersionValues.txt"
diff -u "$BUILD/packaging/VersionValues.txt" "$BUILD/packaging/InstalledVersionValues.txt"
echo "the stripped executable carries its eight version values"

# The command line is answered without a display.
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
 version="$("$INSTALLED" --version | head -n 1)"
 expected="$(sed -n 's/^ProductName=//p' "$BUILD/packaging/VersionValues.txt") $(sed -n 's/^FileVersion=//p' "$BUILD/packaging/VersionValues.txt")"
 [[ "$version" == "$expected" ]] || { echo "--version printed '$version', not '$expected'" >&2; exit 1; }
 "$INSTALLED" --help | grep -q '\[FILE\]')
status=0
QT_QPA_PLATFORM=offscreen "$INSTALLED" --no-such-option 2> "$WORK/usage.txt" || status=$?
[[ "$status" -eq 2 && "$(wc -l < "$WORK/usage.txt")" -eq 1 ]] || {
  echo "a bad option gave exit status $status and:" >&2; cat "$WORK/usage.txt" >&2; exit 1; }
echo "--version, --help and a bad option answered in the terminal"

# A table and a file named on the command line are read through and closed,
# and the window stays open afterwards.
SAMPLE="$WORK/sample.bin"
head -c 300000 /dev/urandom > "$SAMPLE"
inotifywait -m -e access -e close_nowrite --format '%w %e' "$SAMPLE" "$TABLE" \
  > "$WORK/events.txt" 2> "$WORK/watch.txt" &
WATCH_PID=$!
for _ in $(seq 100); do
  grep -q 'Watches established' "$WORK/watch.txt" && break
  sleep 0.1
done
QT_QPA_PLATFORM=offscreen "$INSTALLED" --table "$TABLE" "$SAMPLE" &
APP_PID=$!
for _ in $(seq 300); do
  grep -q "^$SAMPLE CLOSE_NOWRITE" "$WORK/events.txt" && break
  sleep 0.1
done
for file in "$TABLE" "$SAMPLE"; do
  if ! grep -q "^$file ACCESS" "$WORK/events.txt" ||
     ! grep -q "^$file CLOSE_NOWRITE" "$WORK/events.txt"; then
    echo "frekvia did not read $file, named on its command line" >&2
    exit 1
  fi
done
sleep 2
if ! kill -0 "$APP_PID" 2>/dev/null; then
  wait "$APP_PID" && status=0 || status=$?
  echo "frekvia ended by itself after counting (exit status $status)" >&2
  exit 1
fi
kill "$APP_PID" "$WATCH_PID"
wait "$APP_PID" || true
wait "$WATCH_PID" || true
APP_PID=""
WATCH_PID=""
echo "frekvia loaded the table and counted the file named on its command line and kept running"

apt-get remove -y -q frekvia
test ! -e "$INSTALLED"
echo "package check passed"
