#!/usr/bin/env bash
# Whole-process comparison of reading a large PNG and a large LZW TIFF: `lumora-cli convert` (read
# into a stored bitmap, write a BMP file) against libvips copying the same file into its own
# format on one thread. Both pictures are 6000 x 4000 RGB, made once by ImageMagick from the same
# plasma picture and kept in the work folder. Prints hyperfine's medians and the ratio
# lumora / vips for each format; the goal is at most 1.1.
#
#   bench/png_tiff_compare.sh [BUILD_DIR]      (default: build)
#
# RUNS (default 7) sets the number of timed runs, LUMORA_COMPARE_DIR the work folder (default
# $TMPDIR/lumora-compare). Needs hyperfine, vips (libvips-tools), ImageMagick and jq.
set -euo pipefail
. "$(dirname "$0")/compare_common.sh"

build=${1:-build}
cli=$(lumora_cli "$build")
runs=${RUNS:-7}
work=${LUMORA_COMPARE_DIR:-${TMPDIR:-/tmp}/lumora-compare}
mkdir -p "$work"

need_tools hyperfine vips jq /usr/bin/convert

if [ ! -s "$work/big.png" ] || [ ! -s "$work/big.tif" ]; then
  echo "making the pictures in $work (once) ..."
  /usr/bin/convert -size 6000x4000 plasma:fractal -seed 7 -depth 8 "$work/big.ppm"
  /usr/bin/convert "$work/big.ppm" "$work/big.png"
  /usr/bin/convert "$work/big.ppm" -compress lzw "$work/big.tif"
  rm -f "$work/big.ppm"
fi


for format in png tif; do
  in="$work/big.$format"
  json="$work/$format.json"
  hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$json" \
    -n "lumora-cli convert ($format)" "$cli convert $in $work/out-$format.bmp" \
    -n "vips copy ($format)" "VIPS_CONCURRENCY=1 vips copy $in $work/out-$format.v" >&2
  lumora=$(median "$json" 0)
  vips=$(median "$json" 1)
  awk -v f="$format" -v l="$lumora" -v v="$vips" \
    'BEGIN { printf "%s: lumora-cli convert %.3f s, vips copy %.3f s, ratio %.2f\n", f, l, v, l / v }'
done
rm -f "$work"/out-*.bmp "$work"/out-*.v
