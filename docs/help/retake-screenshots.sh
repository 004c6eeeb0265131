#!/usr/bin/env bash
# Retakes the pictures of the user's guide (images/) from the real window on a
# virtual display: the workstation with a database of its own, FFmpeg's test
# picture as video, one stored examination. Run from anywhere; needs a build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cmake --build "$root/build" --target uswkstn-screenshots
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$root/build/tools/uswkstn-screenshots" "$shots" --help-pages
for name in login diagnosis diseases records search settings; do
  cp "$shots/$name.png" "$here/images/$name.png"
done
echo "pictures written to $here/images"
