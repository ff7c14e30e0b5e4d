#!/bin/sh
# Runs a command on an X server of its own. Xvfb chooses a free display number itself
# (-displayfd) and tells it back, so test programs started side by side, by parallel
# ctest runs or by test discovery during a parallel build, never race for one number as
# `xvfb-run -a` does. -noreset keeps the server up when its last client leaves: the game
# probes the display and then connects again, and a resetting server refuses the second.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 1000 ]; then
    echo "with-display: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.01
done
DISPLAY=":$(cat "$dir/display")" "$@"
