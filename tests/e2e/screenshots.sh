# What the end-to-end tests share: the check for their tools (exit 77, skipped, when one is
# missing) and the checks of their screenshots by colour, with $work set to the folder that holds
# the screenshots (NAME.png). Failures are counted in $failures.
need_tools() {  # test name
  for tool in xvfb-run xdotool /usr/bin/convert import; do
    command -v "$tool" >/dev/null || { echo "$1: $tool fehlt, Test übersprungen"; exit 77; }
  done
}
failures=0
fail() {
  echo "FEHLER $1"
  failures=$((failures + 1))
}
# "R,G,B" of a pixel of a screenshot.
pixel() { /usr/bin/convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }
# Colours match within 6 per channel (the picture maker rounds its colours its own way).
near() {
  local IFS=,
  local a=($1) b=($2)
  for i in 0 1 2; do
    local d=$((a[i] - b[i]))
    [ ${d#-} -le 6 ] || return 1
  done
}
expect() {  # name x y "R,G,B" what
  local got
  got=$(pixel "$1" "$2" "$3")
  near "$got" "$4" || fail "$5: $1.png ($2,$3) ist $got, erwartet $4"
}
