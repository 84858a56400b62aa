#!/bin/sh
# Instructions per headless attempt of each named level, counted by callgrind (so the same on a
# quiet machine and a busy one). Needs valgrind and a built tree.
#
#   bench/attempt_instructions.sh [BUILD_DIR] LEVEL...
set -eu
build=build
case "${1:-}" in [0-9]*) ;; *) build=$1; shift ;; esac
[ $# -gt 0 ] || { echo "usage: $0 [BUILD_DIR] LEVEL..." >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for level in "$@"; do
    played=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.$level" \
        "$build/bench/attempt_instructions" "$level" 2>/dev/null)
    ir=$(sed -n 's/^summary: *//p' "$out/cg.$level")
    echo "$played" | awk -v level="$level" -v ir="$ir" '{
        printf "level %s: %.2f M instructions per attempt, %.2f M per game second (%d attempts, %d frames)\n",
               level, ir / $2 / 1e6, ir * 60 / $4 / 1e6, $2, $4 }'
done
