#!/usr/bin/env bash
# Runs the game with the flags given. With no display to open a window on it runs headless and says
# so; with no flags at all it plays from launch to the main menu.
set -euo pipefail
program=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -eq 0 ]; then
    echo "No display found: running headless, from launch to the main menu."
    exec "$program" --headless --until-scene MainMenu --seconds 60
  fi
  # A screenshot needs the picture drawn (offscreen then); every other run goes headless.
  for flag in "$@"; do
    case $flag in --headless|--screenshot|--help|-h|--version) exec "$program" "$@" ;; esac
  done
  echo "No display found: running headless."
  exec "$program" --headless "$@"
fi
exec "$program" "$@"
