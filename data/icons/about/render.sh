#!/usr/bin/env bash
# Renders the about box's picture into the PNG files the program carries (Qt here has no SVG
# support): <name>.png at 64 x 64 and <name>@2x.png at 128 x 128. For maintainers after changing
# the SVG; the build never runs it. Uses vips (libvips-tools, installed by scripts/bootstrap.sh).
set -euo pipefail
cd "$(dirname "$0")"
for svg in *.svg; do
  name=${svg%.svg}
  vips copy "$svg[scale=1]" "$name.png[compression=9,strip]"
  vips copy "$svg[scale=2]" "$name@2x.png[compression=9,strip]"
done
