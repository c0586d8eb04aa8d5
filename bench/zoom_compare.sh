#!/usr/bin/env bash
# Whole-process zoom times of lumora-cli against libvips and ImageMagick, all single-threaded,
# on the same machine in one run, on the same uncompressed pictures: 6000 x 4000 shrunk to
# 1500 x 1000 and 1200 x 800, and 1500 x 1000 enlarged to 6000 x 4000. lumora-cli reads and
# writes BMP, the others PPM (the same pixels, uncompressed both).
#
#   bench/zoom_compare.sh            lumora-cli from build/src, 5 runs per command
#   LUMORA_CLI=path RUNS=9 bench/zoom_compare.sh
#
# Prints the median times (hyperfine), the ratios against the goals (every shrink at least 1.5x
# as fast as libvips and 5x as fast as ImageMagick, every enlargement at least as fast as
# libvips) and the peak resident sizes (/usr/bin/time), with the bound for lumora-cli: the
# stored input picture plus one output picture plus 16 MB. Needs hyperfine, libvips-tools and
# imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
cli=${LUMORA_CLI:-$repo/build/src/lumora-cli}
runs=${RUNS:-5}
convert=/usr/bin/convert

for tool in hyperfine vips "$convert" /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "zoom_compare: $tool fehlt" >&2; exit 2; }
done
[ -x "$cli" ] || { echo "zoom_compare: $cli fehlt (LUMORA_CLI setzen)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-zoom-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Single-threaded, all of them.
export VIPS_CONCURRENCY=1 MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1

# A photograph-like picture: a colour gradient with noise, 8 bits per channel.
echo "Bilder werden erzeugt ..." >&2
"$convert" -size 6000x4000 gradient:'#204080-#e0c060' -attenuate 0.4 +noise Gaussian \
  -depth 8 -type TrueColor "$work/big.ppm"
"$convert" "$work/big.ppm" -type TrueColor BMP3:"$work/big.bmp"
"$convert" "$work/big.ppm" -resize '1500x1000!' -depth 8 -type TrueColor "$work/small.ppm"
"$convert" "$work/small.ppm" -type TrueColor BMP3:"$work/small.bmp"

# case: name, input, output size, vips scale, goal against vips, goal against ImageMagick
cases=(
  "shrink-1500x1000 big 1500x1000 0.25 1.5 5"
  "shrink-1200x800 big 1200x800 0.2 1.5 5"
  "enlarge-6000x4000 small 6000x4000 4 1 0"
)
# setting: lumora smoothing, vips kernel, ImageMagick filter
settings=(
  "bilinear linear triangle"
  "hermite linear triangle"
  "sharp-soft cubic cubic"
  "soft cubic cubic"
)

median() {  # hyperfine CSV, command name -> median seconds
  awk -F, -v n="$2" '$1 == n { print $4 }' "$1"
}
peak_mb() {  # command ... -> peak resident size in MB
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
  awk '{ printf "%.0f", $1 / 1024 }' "$work/rss"
}
stride() { echo $(( (3 * $1 + 3) / 4 * 4 )); }

printf '%-18s %-10s %8s %8s %7s %8s %7s %6s %6s %6s %6s\n' \
  Fall Glättung lumora vips "x vips" convert "x conv" "MB lm" Grenze "MB vp" "MB im"
status=0
for c in "${cases[@]}"; do
  read -r name input size scale goalVips goalIm <<<"$c"
  w=${size%x*} h=${size#*x}
  case $input in big) iw=6000 ih=4000 ;; *) iw=1500 ih=1000 ;; esac
  args=()
  for s in "${settings[@]}"; do
    read -r smooth kernel filter <<<"$s"
    args+=(-n "lumora-$smooth" "$cli zoom $work/$input.bmp $work/out.bmp --size $size --smoothing $smooth")
  done
  for k in linear cubic; do
    args+=(-n "vips-$k" "vips resize $work/$input.ppm $work/out-vips.ppm $scale --kernel $k")
  done
  for f in triangle cubic; do
    args+=(-n "convert-$f" "$convert $work/$input.ppm -filter $f -resize $size! $work/out-im.ppm")
  done
  hyperfine -N --runs "$runs" --warmup 1 --style none --export-csv "$work/$name.csv" "${args[@]}" \
    >/dev/null 2>&1
  # The bound for lumora-cli: stored input + output + 16 MB.
  bound=$(( ( $(stride $iw) * ih + $(stride $w) * h ) / 1048576 + 16 ))
  for s in "${settings[@]}"; do
    read -r smooth kernel filter <<<"$s"
    lm=$(median "$work/$name.csv" "lumora-$smooth")
    vp=$(median "$work/$name.csv" "vips-$kernel")
    im=$(median "$work/$name.csv" "convert-$filter")
    rv=$(awk -v a="$vp" -v b="$lm" 'BEGIN { printf "%.2f", a / b }')
    ri=$(awk -v a="$im" -v b="$lm" 'BEGIN { printf "%.2f", a / b }')
    mlm=$(peak_mb "$cli" zoom "$work/$input.bmp" "$work/out.bmp" --size "$size" --smoothing "$smooth")
    mvp=$(peak_mb vips resize "$work/$input.ppm" "$work/out-vips.ppm" "$scale" --kernel "$kernel")
    mim=$(peak_mb "$convert" "$work/$input.ppm" -filter "$filter" -resize "$size!" "$work/out-im.ppm")
    mark=""
    awk -v r="$rv" -v g="$goalVips" 'BEGIN { exit !(r < g) }' && mark+=" <vips-Ziel $goalVips"
    [ "$goalIm" != 0 ] && awk -v r="$ri" -v g="$goalIm" 'BEGIN { exit !(r < g) }' &&
      mark+=" <convert-Ziel $goalIm"
    [ "$mlm" -gt "$bound" ] && mark+=" >Speichergrenze"
    [ -n "$mark" ] && status=1
    printf '%-18s %-10s %8.3f %8.3f %7s %8.3f %7s %6s %6s %6s %6s%s\n' "$name" "$smooth" \
      "$lm" "$vp" "$rv" "$im" "$ri" "$mlm" "$bound" "$mvp" "$mim" "$mark"
  done
  # The zoom alone, for the record.
  for s in "${settings[@]}"; do
    read -r smooth kernel filter <<<"$s"
    printf '%-18s %-10s %s\n' "$name" "$smooth" \
      "$("$cli" zoom "$work/$input.bmp" "$work/out.bmp" --size "$size" --smoothing "$smooth" --time)"
  done
done
exit $status
