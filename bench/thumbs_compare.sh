#!/usr/bin/env bash
# Thumbnails of a folder: lumora-cli thumbs against vipsthumbnail on the same 24 JPEGs of 12 MP
# (4000 x 3000, quality 90), size 100, whole processes in one run on the same machine.
#
#   bench/thumbs_compare.sh            lumora-cli from build/src, 5 runs per command
#   LUMORA_CLI=path RUNS=9 COUNT=1000 bench/thumbs_compare.sh
#
# Prints the median times (hyperfine) and the ratios, with their goals:
#   cold shared cache (emptied before every run) against
#     VIPS_CONCURRENCY=1 vipsthumbnail -s 100 over the same files (one process): at most 1.0
#   warm shared cache against the cold run: at most 0.3
# and the peak resident size (/usr/bin/time) of thumbs over COUNT (1000) copies of one such
# picture: below 100 MB. The shared cache is a folder of the benchmark's own, never the user's.
# Needs hyperfine, imagemagick and libvips-tools.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
cli=${LUMORA_CLI:-$repo/build/src/lumora-cli}
runs=${RUNS:-5}
count=${COUNT:-1000}
convert=/usr/bin/convert

for tool in hyperfine "$convert" vipsthumbnail /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "thumbs_compare: $tool fehlt" >&2; exit 2; }
done
[ -x "$cli" ] || { echo "thumbs_compare: $cli fehlt (LUMORA_CLI setzen)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-thumbs-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pics" "$work/many" "$work/out" "$work/vips"

echo "Bilder werden erzeugt ..." >&2
"$convert" -size 4000x3000 gradient:'#204080-#e0c060' -attenuate 0.4 +noise Gaussian \
  -depth 8 -type TrueColor -quality 90 "$work/one.jpg"
for i in $(seq -w 1 24); do
  # Each file its own picture: a different crop offset changes every block.
  "$convert" "$work/one.jpg" -roll "+${i}7+${i}3" -quality 90 "$work/pics/bild$i.jpg"
done

cold=("$cli" thumbs "$work/pics" "$work/out" --size 100 --cache-dir "$work/cache-cold")
warm=("$cli" thumbs "$work/pics" "$work/out" --size 100 --cache-dir "$work/cache-warm")
vips="VIPS_CONCURRENCY=1 vipsthumbnail -s 100 -o $work/vips/%s.jpg $work/pics/*.jpg"

"${warm[@]}" >/dev/null
hyperfine --runs "$runs" --warmup 1 --style none --export-csv "$work/times.csv" \
  --prepare "rm -rf $work/cache-cold" \
  -n cold "${cold[*]}" -n warm "${warm[*]}" -n vips "$vips" >/dev/null 2>&1
median() { awk -F, -v n="$2" '$1 == n { print $4 }' "$1"; }
tc=$(median "$work/times.csv" cold)
tw=$(median "$work/times.csv" warm)
tv=$(median "$work/times.csv" vips)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
coldRatio=$(ratio "$tc" "$tv")
warmRatio=$(ratio "$tw" "$tc")

echo "$count Kopien werden angelegt ..." >&2
# Hard links where the file system allows them: the same pictures without gigabytes of copies.
for i in $(seq 1 "$count"); do
  ln "$work/one.jpg" "$work/many/kopie$i.jpg" 2>/dev/null || cp "$work/one.jpg" "$work/many/kopie$i.jpg"
done
/usr/bin/time -f %M -o "$work/rss" "$cli" thumbs "$work/many" "$work/out-many" --size 100 \
  --cache-dir "$work/cache-many" >/dev/null 2>&1
peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$work/rss")

status=0
printf 'thumbs kalt   %8.3f s\nthumbs warm   %8.3f s\nvipsthumbnail %8.3f s\n' "$tc" "$tw" "$tv"
printf 'kalt / vipsthumbnail %s (Ziel <= 1.0)\n' "$coldRatio"
awk -v r="$coldRatio" 'BEGIN { exit !(r > 1.0) }' && status=1
printf 'warm / kalt %s (Ziel <= 0.3)\n' "$warmRatio"
awk -v r="$warmRatio" 'BEGIN { exit !(r > 0.3) }' && status=1
printf 'Spitze bei %s Bildern: %s MB (Ziel < 100)\n' "$count" "$peak"
[ "$peak" -ge 100 ] && status=1
exit "$status"
