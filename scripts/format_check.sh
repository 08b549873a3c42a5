#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says,
# and names each such file. The planted files of the fixture trees under
# tests/data are left as they are.
# Usage: format_check.sh [parallel jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
unformatted=$(git ls-files -z -- '*.cpp' '*.h' ':!:tests/data/**' |
  xargs -0 -r -n 20 -P "$jobs" sh -c 'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
  sort)
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "$(echo "$unformatted" | wc -l) files are not formatted; run clang-format -i on them" >&2
  exit 1
fi
echo "every C++ file is formatted"
