#!/usr/bin/env bash
# Runs a command on a virtual X display of its own:
#   scripts/virtual_display.sh [-s "server arguments"] command [arguments...]
# The server picks a free display number itself and reports it (-displayfd),
# so any number of these run side by side: "xvfb-run -a" guesses a number
# first and two calls started together can take the same one.
set -euo pipefail

server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
  server_args=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s \"server arguments\"] command [arguments...]" >&2
  exit 2
fi

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

mkfifo "$work/display"
# shellcheck disable=SC2086 # the server arguments are words of their own
Xvfb -displayfd 3 -nolisten tcp $server_args 3> "$work/display" > "$work/server.log" 2>&1 &
server=$!
display=
if ! read -r -t 30 display < "$work/display" || [ -z "$display" ]; then
  echo "The virtual display did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

status=0
DISPLAY=:$display "$@" || status=$?
exit $status
