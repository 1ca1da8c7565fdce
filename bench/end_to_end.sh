#!/usr/bin/env bash
# Times one whole conversion: a generated archive (FIRMY.DB plus one large table in a sub-folder)
# through `dyxfit convert`, and reports rows per second and the peak memory.
# Usage: bench/end_to_end.sh [BUILD_DIR] [ROWS]   (BUILD_DIR built with -DDYX_BUILD_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
rows="${2:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/archiwum/2019"
"$build/tools/paradoxgen" "$work/archiwum/FIRMY.DB" 100 1250 >/dev/null
"$build/tools/paradoxgen" "$work/archiwum/2019/FAKTURY.DB" "$rows" 852 >/dev/null
tables_mb=$(du -sm "$work/archiwum" | cut -f1)

start=$(date +%s.%N)
/usr/bin/time -f "%M" -o "$work/rss" "$build/cli/dyxfit" convert "$work/archiwum" "$work/out.dyxfit"
end=$(date +%s.%N)

seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
printf 'rows: %d  tables: %d MB  package: %d MB\n' "$((rows + 100))" "$tables_mb" \
  "$(du -sm "$work/out.dyxfit" | cut -f1)"
printf 'time: %.1f s  rows/s: %.0f  peak RSS: %d MB\n' "$seconds" \
  "$(awk -v r="$((rows + 100))" -v s="$seconds" 'BEGIN { print r / s }')" \
  "$(($(cat "$work/rss") / 1024))"
