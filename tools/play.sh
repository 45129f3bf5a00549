#!/usr/bin/env bash
# Runs the game; with no display to open a window on, runs it headless and says so.
set -euo pipefail
program=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless, from launch to the main menu."
  exec "$program" --headless --until-scene MainMenu --seconds 60 "$@"
fi
exec "$program" "$@"
