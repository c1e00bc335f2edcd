#!/usr/bin/env bash
# Runs a test program on a display of its own under a window manager, as on a user's desktop:
# there the window manager decides which window is active when a box or a dialog closes, where
# offscreen nobody does. Usage: mit-fenstermanager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

for p in Xvfb openbox; do
  command -v "$p" >/dev/null || { echo "mit-fenstermanager: $p is missing (scripts/setup installs it)" >&2; exit 1; }
done

tmp=$(mktemp -d)
xvfb=""
wm=""
aufraeumen() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap aufraeumen EXIT

# Xvfb takes a free display itself and names it on descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "mit-fenstermanager: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

# The window manager runs its start command once it manages the screen.
openbox --sm-disable --startup "touch $tmp/wm-bereit" >"$tmp/wm.log" 2>&1 &
wm=$!
for _ in $(seq 1 200); do
  [ -e "$tmp/wm-bereit" ] && break
  kill -0 "$wm" 2>/dev/null || { cat "$tmp/wm.log" >&2; exit 1; }
  sleep 0.05
done
[ -e "$tmp/wm-bereit" ] || { echo "mit-fenstermanager: openbox did not start" >&2; cat "$tmp/wm.log" >&2; exit 1; }

echo "mit-fenstermanager: display $DISPLAY, openbox running"
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
