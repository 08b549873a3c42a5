#!/usr/bin/env bash
# Starts the program from the build tree on a virtual screen, as `make run`
# does, with a fresh user profile, and writes a picture of the screen once the
# main window is up: scripts/screenshot_run.sh [out.png] [wait-ms].
# BUILD_DIR chooses the build tree (default: build). With ANSWERED_FIRST_START=1
# the profile is one whose user has answered the first start's settings
# question once, so the picture shows the main window rather than the question.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/docs/screenshot-main-window.png}")
wait_ms=${2:-12000}
build=$(realpath "${BUILD_DIR:-$repo/build}")

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
mkdir -m 0700 "$profile/run"
# A first start: no settings, folders or reports of the user's own.
export HOME=$profile XDG_CONFIG_HOME=$profile/config XDG_DATA_HOME=$profile/data \
  XDG_CACHE_HOME=$profile/cache XDG_RUNTIME_DIR=$profile/run
export QT_QPA_PLATFORM=xcb
unset QV_DATA_DIR
if [ "${ANSWERED_FIRST_START:-0}" = 1 ]; then
  mkdir -p "$profile/config/Norrat"
  printf '[Graphic%%20Option]\nturnOffOption=true\n' > "$profile/config/Norrat/Quilvanix 7 Velmora.conf"
fi

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1/quilvanix" > "$4/program.log" 2>&1 &
  program=$!
  status=0
  "$1/tools/grab_screen" "$2" "$3" || status=$?
  if ! kill -0 "$program" 2> /dev/null; then
    echo "The program ended before the picture was taken:" >&2
    cat "$4/program.log" >&2
    status=1
  fi
  kill "$program" 2> /dev/null || true
  wait "$program" 2> /dev/null || true
  exit $status
' _ "$build" "$out" "$wait_ms" "$profile"
echo "Wrote $out"
