#!/usr/bin/env bash
# Whole-process comparison of listing a folder of 100 000 files as the folder window would (read
# every item with its size and date, sort by name number-aware, print kind, name, size and date)
# against `ls -l` of the same folder, which also asks every file for its data, sorts and prints.
# The folder (100 000 empty files named like "Urlaub 2023 Bild 12345.jpg" and 200 folders) is made
# once in the work folder. Prints hyperfine's medians and the ratio lumora / ls.
#
#   bench/folder_list_compare.sh [BUILD_DIR]      (default: build)
#
# RUNS (default 10) sets the number of timed runs, LUMORA_COMPARE_DIR the work folder (default
# $TMPDIR/lumora-list-compare). Needs hyperfine and jq.
set -euo pipefail
. "$(dirname "$0")/compare_common.sh"

build=${1:-build}
cli=$(lumora_cli "$build")
runs=${RUNS:-10}
work=${LUMORA_COMPARE_DIR:-${TMPDIR:-/tmp}/lumora-list-compare}
folder="$work/folder"

need_tools hyperfine jq

if [ ! -d "$folder" ]; then
  echo "making the folder in $folder (once) ..." >&2
  mkdir -p "$folder"
  (cd "$folder" &&
    seq 0 99999 | awk '{ printf "Urlaub %d Bild %d.jpg\n", 2000 + $1 % 25, ($1 * 7919) % 100000 }' |
    xargs -d '\n' touch &&
    seq -f "Ordner %g" 0 199 | xargs -d '\n' mkdir)
fi

json="$work/list.json"
hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$json" \
  -n "lumora-cli list" "$cli list '$folder'" \
  -n "ls -l" "LC_ALL=C.UTF-8 ls -l '$folder'" >&2
lumora=$(median "$json" 0)
ls=$(median "$json" 1)
awk -v l="$lumora" -v s="$ls" \
  'BEGIN { printf "lumora-cli list %.3f s, ls -l %.3f s, ratio %.2f\n", l, s, l / s }'
