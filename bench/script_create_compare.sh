#!/usr/bin/env bash
# Whole-process comparison of creating a script over a folder tree against listing the same tree
# with find: 20 000 pictures in 500 folders (25 top folders of 20 subfolders, 40 pictures each),
# made once in the work folder. `lumora-cli script create` scans every folder with its
# subfolders, sorts the lines and writes the script; `find -type f` only lists the files. The
# script is written to a memory folder (/dev/shm where there is one), so that the disk's flush of
# the saved file, which the save waits for, does not count against the scan. Prints hyperfine's
# medians and the ratio lumora / find; the goal is at most 3.
#
#   bench/script_create_compare.sh [BUILD_DIR]      (default: build)
#
# RUNS (default 10) sets the number of timed runs, LUMORA_COMPARE_DIR the work folder (default
# $TMPDIR/lumora-script-compare). Needs hyperfine and jq.
set -euo pipefail
. "$(dirname "$0")/compare_common.sh"

build=${1:-build}
cli=$(lumora_cli "$build")
runs=${RUNS:-10}
work=${LUMORA_COMPARE_DIR:-${TMPDIR:-/tmp}/lumora-script-compare}
tree="$work/tree"
out=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "$work")/lumora-script.XXXXXX")
trap 'rm -rf "$out"' EXIT

need_tools hyperfine jq

if [ ! -d "$tree" ]; then
  echo "making the tree in $tree (once) ..." >&2
  for top in $(seq -w 1 25); do
    for sub in $(seq -w 1 20); do
      folder="$tree/Jahr $top/Album $sub"
      mkdir -p "$folder"
      (cd "$folder" && touch $(seq -f "Bild %02g.jpg" 1 40))
    done
  done
fi

json="$work/script.json"
hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$json" \
  -n "lumora-cli script create" \
  "$cli script create '$tree' '$out/out.lmscript' --subfolders --max 999999999" \
  -n "find -type f" "find '$tree' -type f" >&2
lumora=$(median "$json" 0)
find=$(median "$json" 1)
awk -v l="$lumora" -v f="$find" \
  'BEGIN { printf "script create %.3f s, find %.3f s, ratio %.2f\n", l, f, l / f }'
