#!/usr/bin/env bash
# Prints everything lumora-cli says and writes for the public test pictures: for each command and
# file the exit code, standard output, standard error and a checksum of every file written.
# Two builds that print the same text behave the same for these inputs:
#
#   scripts/cli_outputs.sh build/src/lumora-cli > before.txt
#   ... change the code, build ...
#   scripts/cli_outputs.sh build/src/lumora-cli > after.txt && cmp before.txt after.txt
#
# The second argument names the picture folder (default ../shared/testdata).
set -uo pipefail

cli=$(realpath "${1:?usage: cli_outputs.sh LUMORA_CLI [TESTDATA]}")
data=$(realpath "${2:-$(dirname "$0")/../../shared/testdata}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"

# Runs one command in the picture folder and prints its outcome; every file left in $out is
# listed with its checksum, then removed. $out is $work/out unless a job sets its own.
run() {
  local out=${out:-$work/out} rc
  mkdir -p "$out"
  (cd "$data" && "$cli" "$@" >"$out.stdout" 2>"$out.stderr" </dev/null)
  rc=$?
  echo "## $* -> $rc" | sed -e "s|$out|OUT|g" -e "s|$work|WORK|g"
  sed -e "s|$out|OUT|g" -e "s|$work|WORK|g" -e "s|$data|DATA|g" "$out.stdout"
  [ -s "$out.stderr" ] && sed -e "s|$out|OUT|g" -e "s|$work|WORK|g" -e "s|$data|DATA|g" \
    -e 's/^/! /' "$out.stderr"
  (cd "$out" && find . -type f | LC_ALL=C sort | while read -r f; do
     echo "= $f $(md5sum <"$f" | cut -c1-32)"
   done)
  rm -rf "$out" "$out.stdout" "$out.stderr"
}

# The commands for picture number $1 (path $2), into $work/jobs/$1.txt; run in parallel.
picture() {
  local out=$work/jobs/$1.out
  smoothings=(none bilinear hermite sharp-soft soft)
  {
    run info "$2"
    run convert "$2" "$out/a.bmp"
    run convert "$2" "$out/b.bmp" --max 61x47 --auto-rotate
    run zoom "$2" "$out/z.bmp" --size 97x53 --smoothing "${smoothings[$((10#$1 % 5))]}"
    run zoom "$2" "$out/y.bmp" --size 13x211 --smoothing "${smoothings[$(((10#$1 + 2) % 5))]}"
    run render "$2" "$out/r.bmp" --window 120x90 /zm:A --rotate "$((10#$1 % 4))"
  } >"$work/jobs/$1.txt"
}
export -f run picture
export cli data work

cd "$data"
mapfile -t pictures < <(find . -type f ! -name '*.md' ! -name '*.txt' ! -name '*.json' \
  ! -name '*.tsv' ! -name '*.html' ! -name 'LICENSE*' ! -name '*.conf' ! -name '*.rgba' \
  ! -name '*.py' | LC_ALL=C sort)
mapfile -t gifs < <(printf '%s\n' "${pictures[@]}" | grep -i '\.gif$')
mapfile -t jpegs < <(printf '%s\n' "${pictures[@]}" | grep -Ei '\.jpe?g$')
mapfile -t folders < <(find . -type d | LC_ALL=C sort)

mkdir -p "$work/jobs"
for i in "${!pictures[@]}"; do printf '%05d\0%s\0' "$i" "${pictures[$i]}"; done |
  xargs -0 -n 2 -P "$(nproc)" bash -c 'picture "$@"' _
cat "$work"/jobs/*.txt
for p in "${jpegs[@]}"; do
  run exif "$p"
  run exif "$p" --all
done
for g in "${gifs[@]}"; do
  run frames "$g" "$work/out/frames"
done
for d in "${folders[@]}"; do
  run list "$d"
  run list "$d" --sort size --desc --all
  run list "$d" --sort type --mask '*.png;*.gif'
  run script create "$d" "$work/out/s.lmscript" --subfolders --encoding U
done
for enc in A C U; do
  mkdir -p "$work/scripts"
  (cd "$data" && "$cli" script create . "$work/scripts/$enc.lmscript" --subfolders --max 40 \
     --encoding "$enc" >/dev/null 2>&1)
  run script check "$work/scripts/$enc.lmscript"
done
run options
run options --config-dir "$work/cfg" /ZO:2 /SL:3 /A
run options --config-dir "$work/cfg" bmpsuite/g/pal8.bmp

# File actions on copies: each one's messages, result and the folder it leaves.
fileop() {
  rm -rf "$work/files" && mkdir -p "$work/files/sub"
  cp "$data/bmpsuite/g/pal8.bmp" "$work/files/a.bmp"
  cp "$data/bmpsuite/g/rgb24.bmp" "$work/files/sub/a.bmp"
  (cd "$work/files" && "$cli" fileop "$@" >"$work/stdout" 2>"$work/stderr" </dev/null)
  echo "## fileop $* -> $?"
  sed -e "s|$work|WORK|g" "$work/stdout" "$work/stderr"
  (cd "$work/files" && find . | LC_ALL=C sort)
}
fileop copy a.bmp sub/c.bmp --yes
fileop copy a.bmp sub/a.bmp --yes
fileop copy a.bmp sub/a.bmp --no
fileop move a.bmp sub/c.bmp --yes
fileop copy a.bmp sub --no
fileop copy a.bmp sub --yes
fileop move a.bmp sub --yes
fileop rename a.bmp b.bmp --yes
fileop rename a.bmp sub --yes
fileop copy missing.bmp sub --yes
fileop delete a.bmp --yes
fileop delete a.bmp --no
run --help
run
