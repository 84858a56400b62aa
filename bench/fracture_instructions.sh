#!/bin/sh
# Instructions of one bottle break (fragments, bodies and fixtures included) and of clipping its
# cells alone, counted by callgrind in fracture_bench (so the same on a quiet machine and a busy
# one), and their ratio. Needs valgrind and a built tree.
#
#   bench/fracture_instructions.sh [BUILD_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# count NAME CALLEE FILTER: instructions per call of NAME, which calls CALLEE once, while the bench
# runs FILTER
count() {
    (cd "$build" && valgrind --tool=callgrind --collect-atstart=no --toggle-collect="*$1*" \
        --callgrind-out-file="$out/cg" bench/fracture_bench --benchmark_filter="$3" \
        --benchmark_min_time=0.5 >/dev/null 2>&1)
    awk -v name="$1" -v callee="$2" '
        # Names are written once, after their id: "fn=(12) name", later "cfn=(12)".
        function id(line, s) { s = line; sub(/^c?fn=\(/, "", s); sub(/\).*/, "", s); return s }
        /^summary:/ { ir = $2 }
        /^c?fn=\(/ { if (index($0, ") ")) names[id($0)] = substr($0, index($0, ") ") + 2) }
        /^fn=/ { inside = index(names[id($0)], name) > 0 }
        /^cfn=/ { counting = inside && index(names[id($0)], callee) > 0 }
        /^calls=/ && counting { split($1, c, "="); calls += c[2]; counting = 0 }
        END { if (calls > 0) printf "%.0f %d\n", ir / calls, calls }' "$out/cg"
}
clip=$(count clipCells zv::IntersectEach 'ClipAlone')
echo "$clip" | awk '{ printf "clipping alone: %.1f k instructions (%d calls)\n", $1 / 1e3, $2 }'
for world in 1 0; do
    brk=$(count breakAndSettle Explodable::explode "BreakBottle/inLevel:$world/")
    echo "$brk $clip" | awk -v w="$world" '{
        printf "break, %s: %.1f k instructions (%d breaks) = %.2f x the clipping alone; goal <= 2.5 x\n",
               w == 1 ? "level 36 world" : "empty world", $1 / 1e3, $2, $1 / $3 }'
done
