#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks the installation:
# the desktop entry, the AppStream metainfo, the MIME types and their icons,
# and that the installed program starts from the prefix on a virtual screen,
# with no environment of its own, and opens the default avatar:
# scripts/check_install.sh <build folder>.
set -euo pipefail

build=$(realpath "${1:?usage: check_install.sh <build folder>}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
app=com.quilvanix.Quilvanix

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" > "$scratch/install.log"

fail() { echo "check_install: $*" >&2; exit 1; }

for f in bin/quilvanix share/quilvanix/Project/Untitled_Tz.ZPrj share/applications/$app.desktop \
  share/metainfo/$app.metainfo.xml share/mime/packages/$app.xml share/icons/hicolor/scalable/apps/$app.svg \
  share/icons/hicolor/48x48/apps/$app.png share/icons/hicolor/256x256/apps/$app.png share/doc/quilvanix/LICENSE; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app.metainfo.xml"

# The MIME database builds from the package; every type has its icon, and
# the desktop entry opens the project type.
mkdir -p "$scratch/mime/packages"
cp "$prefix/share/mime/packages/$app.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" > /dev/null 2>&1
grep -q '^application/x-quilvanix-project:\*\.zprj$' "$scratch/mime/globs" || fail "*.zprj has no type"
types=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/$app.xml")
[ -n "$types" ] || fail "the MIME package names no type"
for type in $types; do
  icon=$(grep -A2 "type=\"$type\"" "$prefix/share/mime/packages/$app.xml" | sed -n 's/.*<icon name="\([^"]*\)".*/\1/p')
  [ -f "$prefix/share/icons/hicolor/scalable/mimetypes/$icon.svg" ] || fail "$type has no icon $icon"
done
grep -q '^MimeType=.*application/x-quilvanix-project;' "$prefix/share/applications/$app.desktop" ||
  fail "the desktop entry does not open projects"

# The program answers the help without a display.
env -i PATH=/usr/bin:/bin "$prefix/bin/quilvanix" --help | grep -q '^Usage: quilvanix' || fail "--help did not answer"

# The installed program on a fresh profile, with only what a desktop session
# gives it: it finds its data in the prefix and opens the default project
# with its avatar.
profile=$scratch/profile
mkdir -p "$profile/run"
chmod 0700 "$profile/run"
# A person confirms the start-up settings once; this start comes after that.
mkdir -p "$profile/.config/Norrat"
printf '[Graphic%%20Option]\nturnOffOption=true\n' > "$profile/.config/Norrat/Quilvanix 7 Velmora.conf"
log=$scratch/program.log
env -i PATH=/usr/bin:/bin HOME="$profile" XDG_RUNTIME_DIR="$profile/run" \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1" > "$2" 2>&1 &
  program=$!
  for _ in $(seq 1 240); do
    if grep -q "The start document is open" "$2" || ! kill -0 "$program" 2> /dev/null; then break; fi
    sleep 0.5
  done
  kill "$program" 2> /dev/null || true
  wait "$program" 2> /dev/null || true
' _ "$prefix/bin/quilvanix" "$log"
if ! grep -q 'The start document is open: Untitled_Tz.ZPrj, with an avatar' "$log"; then
  cat "$log" >&2
  fail "the installed program did not open the default project with its avatar"
fi
echo "check_install: the installation in $prefix is complete and starts"
