#!/usr/bin/env bash
# The viewer stepping through ten 6000 x 4000 JPEGs (quality 90) in a 1600 x 1000 window at
# "Fenstergröße" with bilinear smoothing, under Xvfb, timed by its own trace (lumora.timing):
#   - Enter → complete with the next picture read ahead (goal: median at most 30 ms);
#   - with read-ahead off (/hb:0): Enter → first band (goal at most 150 ms) and Enter → complete
#     (goal: at most lumora-cli convert of the same file + 60 ms);
#   - the peak memory while stepping (goal: below 3 display copies + 100 MB).
#
#   bench/viewer_steps.sh            lumora and lumora-cli from build/src
# Needs xvfb-run, xdotool and imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
lumora=${LUMORA:-$repo/build/src/lumora}
cli=${LUMORA_CLI:-$repo/build/src/lumora-cli}
for tool in xvfb-run xdotool /usr/bin/convert; do
  command -v "$tool" >/dev/null || { echo "viewer_steps: $tool fehlt" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-viewer-steps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pics" "$work/home" "$work/run" "$work/cfg"
chmod 700 "$work/run"
echo "Bilder werden erzeugt ..." >&2
for i in 0 1 2 3 4 5 6 7 8 9; do
  /usr/bin/convert -size 6000x4000 "gradient:#${i}04080-#e0c0${i}0" -attenuate 0.4 \
    +noise Gaussian -quality 90 "$work/pics/p$i.jpg"
done

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
work=$1 lumora=$2 trace=$3; shift 3
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export QT_LOGGING_RULES="lumora.timing=true"
"$lumora" --config-dir "$work/cfg" "$work/pics/p0.jpg" /aw:0,0,1600,1000 /zm:A /zi:2 /zj:1 /aa:0 \
  "$@" 2>"$trace" &
pid=$!
sleep 4
window=$(xdotool search --name 'LUMORA - ' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null
for _ in 1 2 3 4 5 6 7 8 9; do xdotool key Return; sleep 1.5; done
grep VmHWM "/proc/$pid/status" | awk '{ print int($2 / 1024) }' >"$trace.mem"
kill $pid
DRIVE
chmod +x "$work/drive.sh"

# Milliseconds from each Enter to the event named, one line each.
since_key() {
  awk -v e="$2" '$2 == "key" { k = $1 } $2 == e && k != "" { print $1 - k; k = "" }' "$1"
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

xvfb-run -a -s "-screen 0 1920x1200x24" "$work/drive.sh" "$work" "$lumora" "$work/ahead.txt"
xvfb-run -a -s "-screen 0 1920x1200x24" "$work/drive.sh" "$work" "$lumora" "$work/cold.txt" /hb:0

ahead=$(since_key "$work/ahead.txt" complete | median)
band=$(since_key "$work/cold.txt" first-band | median)
cold=$(since_key "$work/cold.txt" complete | median)
start=$(date +%s%N)
"$cli" convert "$work/pics/p5.jpg" "$work/p5.bmp" >/dev/null
convert_ms=$(( ($(date +%s%N) - start) / 1000000 ))
memory=$(cat "$work/ahead.txt.mem")
bound=$(( 3 * 6000 * 4000 * 3 / 1048576 + 100 ))

printf 'Enter -> fertig (vorab gelesen)  %s ms (Ziel <= 30)\n' "$ahead"
printf 'Enter -> erstes Band (kalt)      %s ms (Ziel <= 150)\n' "$band"
printf 'Enter -> fertig (kalt)           %s ms (Ziel <= convert %s + 60)\n' "$cold" "$convert_ms"
printf 'Spitze Speicher                  %s MB (Grenze %s MB)\n' "$memory" "$bound"
