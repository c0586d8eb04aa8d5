#!/usr/bin/env bash
# Renders the tool bar's SVG icons into the PNG files the program carries (Qt here has no SVG
# support): <name>.png at 20 x 20 and <name>@2x.png at 40 x 40 for screens at twice the density.
# For maintainers after changing an SVG; the build never runs it. Uses vips (libvips-tools,
# installed by scripts/bootstrap.sh), which draws SVG through librsvg; Debian's ImageMagick
# has no SVG reader without its extra modules.
set -euo pipefail
cd "$(dirname "$0")"
for svg in *.svg; do
  name=${svg%.svg}
  vips copy "$svg[scale=1]" "$name.png[compression=9,strip]"
  vips copy "$svg[scale=2]" "$name@2x.png[compression=9,strip]"
done
