# What the comparison scripts share; sourced, not run.

# Ends the script with exit code 2 when one of the tools is not there.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
  done
}

# The path of lumora-cli in the build folder; ends the script when it has not been built.
lumora_cli() {
  local cli
  cli=$(realpath "$1/src/lumora-cli" 2>/dev/null) && [ -x "$cli" ] ||
    { echo "missing: $1/src/lumora-cli (build the target lumora-cli)" >&2; exit 2; }
  echo "$cli"
}

# The median in seconds of command number $2 (from 0) in hyperfine's JSON file $1.
median() {
  jq -r ".results[$2].median" "$1"
}
