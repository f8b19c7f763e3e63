#!/usr/bin/env bash
# Installs the build into a temporary prefix, stripped as the README's install
# command does, and checks it as a Linux desktop and a packager see it: the
# editor on the PATH and its text-render service in the prefix's helper
# folder, the data, a valid desktop entry tied to the program's windows, the
# book files' MIME types opening with the editor, valid AppStream metainfo,
# the icon sizes; the installed editor answering --version and --help without
# a display or a start, starting from the prefix on a fresh per-user root
# until its first window asks for the language, and starting the installed
# service once the first start's questions are answered. Then the Debian
# package of the same install is built, installed into a private dpkg root
# and removed again, leaving nothing behind.
# Usage: install-test.sh BUILD_FOLDER PROGRAM_VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
editor_pid=""
stop_editor() {
  if [ -n "$editor_pid" ]; then kill -KILL "$editor_pid" 2>/dev/null; wait "$editor_pid" 2>/dev/null || true; fi
  editor_pid=""
}
cleanup() {
  stop_editor
  pkill -KILL -f "$work/stage/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install-test: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/qvx --strip >/dev/null
prefix="$work/stage/opt/qvx"
id=org.talvenor.QuentarisZuzav2
service="$prefix/libexec/quentariszuzav2/QVXService"

for f in bin/QuentarisZuzav2 libexec/quentariszuzav2/QVXService share/quentariszuzav2/QVXSystem_EN.qvx \
         share/quentariszuzav2/String_EN.txt share/applications/$id.desktop \
         share/mime/packages/$id.xml share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for f in bin/QVXService bin/String_EN.txt; do
  [ ! -e "$prefix/$f" ] || fail "$f is installed on the PATH"
done
for program in bin/QuentarisZuzav2 libexec/quentariszuzav2/QVXService; do
  file -b "$prefix/$program" | grep -q 'not stripped' && fail "$program is not stripped"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "no ${size} px icon"
  file "$png" | grep -q "${size} x ${size}" || fail "the ${size} px icon is $(file -b "$png")"
done

entry="$prefix/share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -q '^Exec=QuentarisZuzav2 %f$' "$entry" || fail "Exec takes no file"
# The class the program's windows carry (Qt takes the application's name).
grep -q '^StartupWMClass=QuentarisZuzav2$' "$entry" || fail "the entry names no window class"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo launches another entry"

# Every kind of book and the book template have their own type, and the
# desktop opens each with the editor.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
update-desktop-database "$prefix/share/applications"
for pair in qv2:book qv2l:book-linked qv2p:book-folder qv2m:book-pages qv2template:template; do
  extension=${pair%%:*}
  expected="application/x-quentariszuzav2-${pair#*:}"
  printf 'book' > "$work/Holiday.$extension"
  type=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/nohome" xdg-mime query filetype "$work/Holiday.$extension")
  [ "$type" = "$expected" ] || fail "a .$extension file is of type '$type'"
  grep -q "^MimeType=.*$expected;" "$entry" || fail "the entry does not open $expected"
  grep -q "<mediatype>$expected</mediatype>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not name $expected"
  handler=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/nohome" XDG_CONFIG_HOME="$work/nohome" \
    xdg-mime query default "$expected")
  [ "$handler" = "$id.desktop" ] || fail "$expected opens with '$handler'"
done

# Asked for its version or usage the installed editor answers and ends, with
# no display to start on.
answer() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QVX_USER_ROOT="$1" ASAN_OPTIONS=detect_leaks=0 \
    timeout 60 "$prefix/bin/QuentarisZuzav2" "$2"
}
[ "$(answer "$work/answers" --version)" = "QuentarisZuzav2 $version" ] || fail "--version answers '$(answer "$work/answers" --version)'"
usage=$(answer "$work/answers" --help)
[[ "$usage" == "Usage: QuentarisZuzav2 [FILE]"* ]] || fail "--help prints no usage: $usage"
[ ! -e "$work/answers/registry.ini" ] || fail "--version started the program"

start_editor() {
  QVX_USER_ROOT="$1" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$prefix/bin/QuentarisZuzav2" >"$work/editor.log" 2>&1 &
  editor_pid=$!
}
# Waits up to a minute for `$1` to hold, the editor running meanwhile.
wait_for() {
  for _ in $(seq 1 120); do
    kill -0 "$editor_pid" 2>/dev/null || { cat "$work/editor.log" >&2; fail "the installed editor ended: $2"; }
    if eval "$1"; then return 0; fi
    sleep 0.5
  done
  cat "$work/editor.log" >&2
  fail "the installed editor did not get there within a minute: $2"
}

# The installed editor finds its data below the prefix: on a fresh root the
# first start copies the installed user data into the root and then waits at
# the language window, still running.
root="$work/root"
mkdir -p "$root"
start_editor "$root"
wait_for '[ -d "$root/UserData/Effect" ] && [ -f "$root/registry.ini" ]' "on its first start"
sleep 2
kill -0 "$editor_pid" 2>/dev/null || fail "the installed editor ended at its first window"
# A running editor does not take an option for a book to open.
[ "$(answer "$root" --version)" = "QuentarisZuzav2 $version" ] || fail "--version beside a running editor answers nothing"
kill -0 "$editor_pid" 2>/dev/null || fail "--version ended the running editor"
stop_editor

# With the first start's questions answered (English, the demo's millimetre
# office, a user), the start goes on to the main window and starts the
# installed text-render service.
answered="$work/answered"
mkdir -p "$answered"
cat > "$answered/registry.ini" <<'EOF'
[UserSetting\System\Language]
CharSetPath=sz:"charset_EN.xml"
ID=sz:"EN"
Text=sz:"#language['EN']"

[UserSetting\System\Office]
Type=dword:00000000
BookIndexPath=sz:"bookindex.xml"
UserIDPrefix=sz:"DA"
ID=sz:"T1"
Text=sz:"#office['T1']"
ConnectServer=dword:00000000
Selvaro=sz:""

[UserSetting\System\User]
Name=sz:"Alex Example"
PhoneNumber=sz:"0123 456789"
ID=sz:"DA1234567"
Password=sz:""
EOF
start_editor "$answered"
service_runs() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$service" ] && return 0
  done
  return 1
}
wait_for service_runs "to its text-render service"
stop_editor
echo "install-test: the installed editor started from $prefix with its service"

# The Debian package of the same install, installed into a private dpkg root
# and removed again.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null) ||
  fail "the Debian package was not made"
deb=$(ls "$work"/package/quentariszuzav2_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no quentariszuzav2_${version} package"
depends=$(dpkg-deb --field "$deb" Depends)
[[ "$depends" == *libqt6widgets6* ]] || fail "the package depends on no Qt: $depends"
dpkg_root="$work/dpkg"
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status"
# The private root holds none of the package's dependencies: they are not asked for.
dpkg_in_root() {
  dpkg --root="$dpkg_root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless "$@" \
    >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; return 1; }
}
dpkg_in_root --install "$deb" || fail "the package does not install"
for f in usr/bin/QuentarisZuzav2 usr/libexec/quentariszuzav2/QVXService usr/share/quentariszuzav2/QVXSystem_EN.qvx \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml usr/share/mime/packages/$id.xml \
         usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$dpkg_root/$f" ] || fail "the package does not install $f"
done
dpkg_in_root --purge quentariszuzav2 || fail "the package does not remove"
left=$(find "$dpkg_root" -path "$dpkg_root/var" -prune -o -type f -print)
[ -z "$left" ] || fail "removing the package left $left"
echo "install-test: the Debian package installs and removes"
