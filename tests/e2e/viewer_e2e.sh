#!/usr/bin/env bash
# The viewer as a user runs it: lumora on a folder of generated pictures under Xvfb, driven with
# xdotool; screenshots are checked by colour. Enter and Backspace step through the folder, the
# picture is the right way up, F4 covers the screen, + enlarges, and quitting writes the settings
# file. Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
#
#   tests/e2e/viewer_e2e.sh LUMORA
set -uo pipefail

lumora=${1:?usage: viewer_e2e.sh LUMORA}
. "$(dirname "$0")/screenshots.sh"
need_tools viewer_e2e

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pics" "$work/cfg" "$work/home" "$work/run"
chmod 700 "$work/run"
# Red, green, and blue with a yellow band at the top (to see which way up it is shown).
/usr/bin/convert -size 400x300 xc:'#e01010' -type TrueColor BMP3:"$work/pics/p1.bmp"
/usr/bin/convert -size 300x400 xc:'#10c020' -type TrueColor BMP3:"$work/pics/p2.bmp"
/usr/bin/convert -size 400x300 xc:'#1020e0' -fill '#f0e010' -draw 'rectangle 0,0 399,59' \
  -type TrueColor BMP3:"$work/pics/p3.bmp"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
work=$1 lumora=$2
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="lumora.timing=true"
"$lumora" --config-dir "$work/cfg" "$work/pics/p1.bmp" /aw:0,0,800,600 /pc:FF00FF &
pid=$!
for _ in $(seq 50); do
  window=$(xdotool search --name LUMORA 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "${window:-}" ] || { echo "kein Fenster"; kill $pid; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1.5
shot() { import -window root "$work/$1.png"; }
key() { xdotool key "$1"; sleep "${2:-1}"; }
# Without a window manager the focus stays where it is put: on the main window, whose title
# names the file (the full-screen window has none).
focus_main() {
  local main
  main=$(xdotool search --name 'LUMORA - ' 2>/dev/null | head -1)
  [ -n "$main" ] && xdotool windowfocus --sync "$main" 2>/dev/null
  sleep 0.3
}
shot start
key Return; shot next
key Return; shot third
key BackSpace; shot back
key F4 1.5; shot full
key F4 1.5; shot framed
focus_main
key plus 1.5; shot plus
# "&Datei" > "&Beenden".
key alt+d 0.8; key b 0.5
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  echo "lumora endet nicht über Datei > Beenden"
  kill $pid
fi
wait $pid
echo "exit $?"
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 800x600x24" "$work/drive.sh" "$work" "$lumora" >"$work/drive.log" 2>&1

# The first row (from the top) of column x whose colour is near "R,G,B"; empty when none.
first_row() {  # name x "R,G,B"
  /usr/bin/convert "$work/$1.png" -crop "1x600+$2+0" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^0,\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2,\3,\4/p' |
    while read -r y rgb; do
      if near "$rgb" "$3"; then echo "$y"; break; fi
    done
}
expect start 400 320 "224,16,16" "erstes Bild rot"
expect next 400 320 "16,192,32" "Eingabetaste: zweites Bild grün"
expect third 400 320 "16,32,224" "drittes Bild blau in der Mitte"
yellow=$(first_row third 400 "240,224,16")
blue=$(first_row third 400 "16,32,224")
if [ -z "$yellow" ] || [ -z "$blue" ] || [ "$yellow" -ge "$blue" ]; then
  echo "FEHLER drittes Bild: das gelbe Band gehört über das Blau (gelb ab ${yellow:-?}, blau ab ${blue:-?})"
  failures=$((failures + 1))
fi
expect back 400 320 "16,192,32" "Rücktaste: wieder grün"
expect full 2 2 "255,0,255" "Vollbild deckt den Bildschirm (Ecke oben links)"
expect full 797 597 "255,0,255" "Vollbild deckt den Bildschirm (Ecke unten rechts)"
expect full 400 300 "16,192,32" "Vollbild zeigt das Bild"
expect framed 400 320 "16,192,32" "zurück im Rahmenfenster"
# 300 x 400 at 100 % leaves the background 160 pixels right of the centre; enlarged it is green.
expect framed 570 320 "128,128,128" "Hintergrund neben dem Bild"
expect plus 570 320 "16,192,32" "+ vergrößert"
if [ ! -s "$work/cfg/LUMORA.CFG" ]; then
  echo "FEHLER: beim Beenden keine Einstellungsdatei geschrieben"
  ls -la "$work/cfg"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  cat "$work/drive.log"
  exit 1
fi
echo "viewer_e2e: alles wie erwartet"
