#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a Linux desktop
# sees it: the programs and data, a valid desktop entry, the book file's MIME
# type, the icon sizes, and the installed editor starting from the prefix on a
# fresh per-user root until its first window asks for the language.
# Usage: install-test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
editor_pid=""
cleanup() {
  if [ -n "$editor_pid" ]; then kill -KILL "$editor_pid" 2>/dev/null; wait "$editor_pid" 2>/dev/null || true; fi
  pkill -KILL -f "$work/stage/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install-test: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/qvx >/dev/null
prefix="$work/stage/opt/qvx"
id=org.talvenor.QuentarisZuzav2

for f in bin/QuentarisZuzav2 bin/QVXService share/quentariszuzav2/QVXSystem_EN.qvx \
         share/quentariszuzav2/String_EN.txt share/applications/$id.desktop \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "no ${size} px icon"
  file "$png" | grep -q "${size} x ${size}" || fail "the ${size} px icon is $(file -b "$png")"
done
[ ! -e "$prefix/bin/String_EN.txt" ] || fail "data installed beside the programs"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
grep -q '^Exec=QuentarisZuzav2 %f$' "$prefix/share/applications/$id.desktop" || fail "Exec takes no file"

update-mime-database "$prefix/share/mime"
printf 'book' > "$work/Holiday.qv2"
type=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/nohome" xdg-mime query filetype "$work/Holiday.qv2")
[ "$type" = "application/x-quentariszuzav2-book" ] || fail "a .qv2 file is of type '$type'"
grep -q 'application/x-quentariszuzav2-book' "$prefix/share/applications/$id.desktop" || fail "the entry opens no book"

# The installed editor finds its data below the prefix: on a fresh root the
# first start copies the installed user data into the root and then waits at
# the language window, still running.
root="$work/root"
mkdir -p "$root"
QVX_USER_ROOT="$root" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  "$prefix/bin/QuentarisZuzav2" >"$work/editor.log" 2>&1 &
editor_pid=$!
for _ in $(seq 1 120); do
  kill -0 "$editor_pid" 2>/dev/null || { cat "$work/editor.log" >&2; fail "the installed editor ended on its first start"; }
  if [ -d "$root/UserData/Effect" ] && [ -f "$root/registry.ini" ]; then
    sleep 2
    kill -0 "$editor_pid" 2>/dev/null || fail "the installed editor ended at its first window"
    echo "install-test: the installed editor started from $prefix"
    exit 0
  fi
  sleep 0.5
done
cat "$work/editor.log" >&2
fail "the installed editor did not reach its first window within a minute"
