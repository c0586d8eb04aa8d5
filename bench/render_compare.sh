#!/usr/bin/env bash
# The display pipeline against the plain decode: a 6000 x 4000 JPEG (quality 90) shown in a
# 1600 x 1000 window at "Fenstergröße" with bilinear smoothing (lumora-cli render) against the same
# file decoded to BMP (lumora-cli convert), whole processes on the same machine in one run.
#
#   bench/render_compare.sh            lumora-cli from build/src, 7 runs per command
#   LUMORA_CLI=path RUNS=9 bench/render_compare.sh
#
# Prints the median times (hyperfine) and their ratio (goal: render at most 1.15 x convert), the
# median time to the first painted band (goal: at most 120 ms after the reading started), and the
# peak resident size of render (/usr/bin/time) against its bound: the display copy + 2 x the
# window surface + 40 MB. Needs hyperfine and imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
cli=${LUMORA_CLI:-$repo/build/src/lumora-cli}
runs=${RUNS:-7}
convert=/usr/bin/convert

for tool in hyperfine "$convert" /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "render_compare: $tool fehlt" >&2; exit 2; }
done
[ -x "$cli" ] || { echo "render_compare: $cli fehlt (LUMORA_CLI setzen)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-render-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Bild wird erzeugt ..." >&2
"$convert" -size 6000x4000 gradient:'#204080-#e0c060' -attenuate 0.4 +noise Gaussian \
  -depth 8 -type TrueColor -quality 90 "$work/big.jpg"

render=("$cli" render "$work/big.jpg" "$work/shown.bmp" --window 1600x1000 /zm:A /zi:2 /zj:1)
decode=("$cli" convert "$work/big.jpg" "$work/decoded.bmp")

hyperfine -N --runs "$runs" --warmup 1 --style none --export-csv "$work/times.csv" \
  -n render "${render[*]}" -n convert "${decode[*]}" >/dev/null 2>&1
median() { awk -F, -v n="$2" '$1 == n { print $4 }' "$1"; }
tr=$(median "$work/times.csv" render)
tc=$(median "$work/times.csv" convert)
ratio=$(awk -v a="$tr" -v b="$tc" 'BEGIN { printf "%.3f", a / b }')

# Milliseconds to the first band, one reading per run.
bands=()
for _ in $(seq "$runs"); do
  bands+=("$("${render[@]}" --time | awk -F': ' '/^erstes Band/ { print $2 + 0 }')")
done
band=$(printf '%s\n' "${bands[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')

/usr/bin/time -f %M -o "$work/rss" "${render[@]}" >/dev/null 2>&1
peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$work/rss")
# The display copy (6000 x 4000 x 3) + two window surfaces (1600 x 1000 x 3) + 40 MB.
bound=$(( (6000 * 4000 * 3 + 2 * 1600 * 1000 * 3) / 1048576 + 40 ))

status=0
printf 'render  %8.3f s\nconvert %8.3f s\nVerhältnis %s (Ziel <= 1.15)\n' "$tr" "$tc" "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r > 1.15) }' && status=1
printf 'erstes Band %s ms (Ziel <= 120)\n' "$band"
[ "$band" -gt 120 ] && status=1
printf 'Spitze %s MB (Grenze %s MB)\n' "$peak" "$bound"
[ "$peak" -gt "$bound" ] && status=1
exit $status
