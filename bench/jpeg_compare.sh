#!/usr/bin/env bash
# Whole-process comparison of reading a large JPEG: `lumora-cli convert` (decode into a stored
# bitmap, write a BMP file) against `djpeg -bmp` of the same libjpeg-turbo on the same file, and
# `lumora-cli convert --max 750x500` (the library decodes at 1/8) against the full convert. The
# picture is 6000 x 4000, quality 90, 4:2:0 chroma, made once by ImageMagick and cjpeg and kept
# in the work folder. Prints hyperfine's medians and the two ratios; the goals are at most 1.15
# for convert / djpeg and at least 3 for full / reduced.
#
#   bench/jpeg_compare.sh [BUILD_DIR]      (default: build)
#
# RUNS (default 9) sets the number of timed runs, LUMORA_COMPARE_DIR the work folder (default
# $TMPDIR/lumora-compare). Needs hyperfine, djpeg and cjpeg (libjpeg-turbo-progs), ImageMagick
# and jq.
set -euo pipefail
. "$(dirname "$0")/compare_common.sh"

build=${1:-build}
cli=$(lumora_cli "$build")
runs=${RUNS:-9}
work=${LUMORA_COMPARE_DIR:-${TMPDIR:-/tmp}/lumora-compare}
mkdir -p "$work"

need_tools hyperfine djpeg cjpeg jq /usr/bin/convert

in="$work/big.jpg"
if [ ! -s "$in" ]; then
  echo "making the picture in $work (once) ..."
  # Plasma with a little noise: the detail of a photograph, so that the entropy decoding
  # weighs as it does in one.
  /usr/bin/convert -size 6000x4000 -seed 7 plasma:fractal -attenuate 0.4 +noise Gaussian \
    -depth 8 "$work/big-jpeg.ppm"
  cjpeg -quality 90 -sample 2x2 -outfile "$in" "$work/big-jpeg.ppm"
  rm -f "$work/big-jpeg.ppm"
fi

cpu() {  # json file, command index -> mean user + system time in seconds
  jq -r ".results[$2].user + .results[$2].system" "$1"
}

json="$work/jpeg.json"
hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$json" \
  -n "lumora-cli convert" "$cli convert $in $work/out-full.bmp" \
  -n "djpeg -bmp" "djpeg -bmp -outfile $work/out-djpeg.bmp $in" \
  -n "lumora-cli convert --max 750x500" "$cli convert $in $work/out-small.bmp --max 750x500" >&2
full=$(median "$json" 0)
djpeg=$(median "$json" 1)
small=$(median "$json" 2)
awk -v f="$full" -v d="$djpeg" -v s="$small" 'BEGIN {
  printf "median: lumora-cli convert %.3f s, djpeg -bmp %.3f s, ratio %.2f (goal <= 1.15)\n", f, d, f / d
  printf "median: convert --max 750x500 %.3f s, full / reduced %.1f (goal >= 3)\n", s, f / s
}'
# On a busy machine the processor time shows the same comparison without the waiting.
full=$(cpu "$json" 0)
djpeg=$(cpu "$json" 1)
small=$(cpu "$json" 2)
awk -v f="$full" -v d="$djpeg" -v s="$small" 'BEGIN {
  printf "cpu: lumora-cli convert %.3f s, djpeg -bmp %.3f s, ratio %.2f\n", f, d, f / d
  printf "cpu: convert --max 750x500 %.3f s, full / reduced %.1f\n", s, f / s
}'
rm -f "$work"/out-full.bmp "$work"/out-djpeg.bmp "$work"/out-small.bmp
