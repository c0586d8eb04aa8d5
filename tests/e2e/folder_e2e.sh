#!/usr/bin/env bash
# The folder window as a user runs it: lumora on a folder of generated pictures under Xvfb, driven
# with xdotool. The list shows the folder; "Vorschau" shows the pictures' colours in the grid;
# Enter opens the selected picture, Enter and Backspace step, Esc comes back to the folder window
# with the picture shown last selected. Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is
# missing.
#
#   tests/e2e/folder_e2e.sh LUMORA
set -uo pipefail

lumora=${1:?usage: folder_e2e.sh LUMORA}
. "$(dirname "$0")/screenshots.sh"
need_tools folder_e2e

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-folder-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pics" "$work/cfg" "$work/home" "$work/run" "$work/home/.cache"
chmod 700 "$work/run"
/usr/bin/convert -size 300x200 xc:'#e01010' -type TrueColor BMP3:"$work/pics/p1.bmp"
/usr/bin/convert -size 300x200 xc:'#10c020' -type TrueColor BMP3:"$work/pics/p2.bmp"
/usr/bin/convert -size 300x200 xc:'#1020e0' -type TrueColor BMP3:"$work/pics/p3.bmp"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
work=$1 lumora=$2
# The shared thumbnail cache goes into the test's own folder.
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="lumora.timing=true"
"$lumora" --config-dir "$work/cfg" "$work/pics" /aw:0,0,800,600 2>"$work/trace.txt" &
pid=$!
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name LUMORA 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "${window:-}" ] || { echo "kein Fenster"; kill $pid; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1.5
shot() { import -window root "$work/$1.png"; }
key() { xdotool key "$1"; sleep "${2:-1}"; }
shot list
# "&Ansicht" > "Vo&rschau".
key alt+a 0.8; key r 2.5; shot grid
key Return 1.5; shot first
key Return 1.5; shot second
key BackSpace 1.5; shot back
key Escape 1.5; shot folder
kill $pid
wait $pid 2>/dev/null
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 800x600x24" "$work/drive.sh" "$work" "$lumora" >"$work/drive.log" 2>&1

# How many pixels of a screenshot are near a colour.
count() {  # name "#rrggbb"
  /usr/bin/convert "$work/$1.png" -fuzz 4% -fill white -opaque "$2" -fill black +opaque white \
    -format "%[fx:int(mean*w*h)]" info: 2>/dev/null
}

grep -q "^[0-9]* list $work/pics 4$" "$work/trace.txt" || fail "die Liste zeigt den Ordner nicht (list-Zeile fehlt)"
for colour in '#e01010' '#10c020' '#1020e0'; do
  n=$(count grid "$colour")
  [ "${n:-0}" -ge 400 ] || fail "Vorschau: die Farbe $colour fehlt in den Zellen (${n:-0} Punkte)"
done
expect first 400 320 "224,16,16" "Eingabetaste öffnet das erste Bild (rot)"
expect second 400 320 "16,192,32" "Eingabetaste: zweites Bild grün"
expect back 400 320 "224,16,16" "Rücktaste: wieder rot"
grep -q " mode 33$" <(tail -5 "$work/trace.txt") || fail "Esc führt nicht ins Ordnerfenster zurück"
last_select=$(grep " select " "$work/trace.txt" | tail -1)
[ "${last_select##* }" = "p1.bmp" ] || fail "zurück im Ordnerfenster ist p1.bmp nicht ausgewählt (${last_select:-keine Auswahl})"
if [ "$failures" -gt 0 ]; then
  cat "$work/drive.log"
  tail -20 "$work/trace.txt"
  exit 1
fi
echo "folder_e2e: alles wie erwartet"
