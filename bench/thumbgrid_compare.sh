#!/usr/bin/env bash
# The thumbnail grid over 500 pictures of 12 MP (hard links of one 4000 x 3000 JPEG, quality 90)
# in a 1000 x 700 window, against the thumbnail builder's own time per picture:
#   - every cell of the first screen filled within (time per picture x visible cells + 100 ms),
#     the median of three runs;
#   - after scrolling to the end, the last screen is filled before the cells in between: at
#     most one of them (the picture being read when the view moved) comes first.
# The time per picture is lumora-cli thumbs over 24 of the links with a cold shared cache.
# The shared cache is a folder of the benchmark's own, never the user's.
#
#   bench/thumbgrid_compare.sh        programs from build/
#   LUMORA_CLI=path THUMBGRID=path COUNT=500 bench/thumbgrid_compare.sh
# Needs imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
cli=${LUMORA_CLI:-$repo/build/src/lumora-cli}
grid=${THUMBGRID:-$repo/build/bench/thumbgrid_timing}
count=${COUNT:-500}
convert=/usr/bin/convert
for tool in "$convert" "$cli" "$grid"; do
  [ -x "$tool" ] || { echo "thumbgrid_compare: $tool fehlt" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-thumbgrid.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/many" "$work/some" "$work/run"
chmod 700 "$work/run"

echo "Bilder werden erzeugt ..." >&2
"$convert" -size 4000x3000 gradient:'#204080-#e0c060' -attenuate 0.4 +noise Gaussian \
  -depth 8 -type TrueColor -quality 90 "$work/one.jpg"
for i in $(seq -w 1 "$count"); do
  ln "$work/one.jpg" "$work/many/bild$i.jpg" 2>/dev/null || cp "$work/one.jpg" "$work/many/bild$i.jpg"
done
for i in $(seq -w 1 24); do ln "$work/one.jpg" "$work/some/bild$i.jpg" 2>/dev/null ||
  cp "$work/one.jpg" "$work/some/bild$i.jpg"; done

# Time per picture: the median of three cold runs over 24 pictures.
runs=()
for r in 1 2 3; do
  rm -rf "$work/cache-cli" "$work/out"
  start=$(date +%s%N)
  "$cli" thumbs "$work/some" "$work/out" --size 100 --cache-dir "$work/cache-cli" >/dev/null
  runs+=($(( ($(date +%s%N) - start) / 1000 )))
done
perPicture=$(printf '%s\n' "${runs[@]}" | sort -n | awk 'NR == 2 { printf "%.1f", $1 / 24 / 1000 }')

# The grid three times, each with a cold cache; the median run by its first screen counts, as the
# time per picture is a median too (a single run varies by some hundred milliseconds).
for r in 1 2 3; do
  rm -rf "$work/cache-grid"
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" \
    "$grid" "$work/many" --cache-dir "$work/cache-grid" --window 1000x700 >"$work/grid$r.txt"
  cat "$work/grid$r.txt"
done
median_run=$(for r in 1 2 3; do
  awk -v r="$r" '$1 == "erste" { print $5, r }' "$work/grid$r.txt"
done | sort -n | awk 'NR == 2 { print $2 }')
cp "$work/grid$median_run.txt" "$work/grid.txt"
cells=$(awk '$1 == "erste" { print $3 }' "$work/grid.txt")
first=$(awk '$1 == "erste" { print $5 }' "$work/grid.txt")
last=$(awk '$1 == "letzte" { print $5 }' "$work/grid.txt")
between=$(awk '$1 == "dazwischen" { print $3 }' "$work/grid.txt")
goal=$(awk -v p="$perPicture" -v n="$cells" 'BEGIN { printf "%.0f", p * n + 100 }')

status=0
printf 'Zeit je Bild (lumora-cli thumbs, kalt) %s ms\n' "$perPicture"
printf 'erste Seite: %s Zellen in %s ms (Ziel <= %s ms)\n' "$cells" "$first" "$goal"
[ "$first" -le "$goal" ] || status=1
printf 'letzte Seite nach dem Rollen: %s ms; Zellen dazwischen davor fertig: %s (Ziel <= 1)\n' \
  "$last" "$between"
[ "$between" -le 1 ] || status=1
exit "$status"
