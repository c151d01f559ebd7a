#!/usr/bin/env bash
# Smoke test of the console in a real X window: starts the small console program under
# Xvfb, answers its input dialog and presses a key with xdotool, takes a screenshot of
# the screen and checks its pixels, then ends the program with Ctrl+C.
#   xvfb_smoke.sh PROGRAM
set -euo pipefail
program=$1
if [[ -z "${INSIDE_XVFB:-}" ]]; then
  # -noreset: no reset of the server, which refuses connections meanwhile, whenever its last
  # client (an xdotool call between the program's starts) leaves.
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

# Waits up to 20 s for a file the program writes when it reaches a stage.
wait_for() {
  for _ in $(seq 200); do
    [[ -s "$1" ]] && return 0
    sleep 0.1
  done
  echo "timed out waiting for $1" >&2
  return 1
}

# Waits up to 20 s for a visible window of the exact name NAME; prints its id.
visible_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "timed out waiting for the window \"$1\"" >&2
  return 1
}

# Colour of a screenshot pixel as rrggbb.
pixel() {
  convert "$work/shot.png" -format "%[hex:u.p{$1,$2}]" info: | tr 'A-F' 'a-f' | cut -c1-6
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  if [[ "$got" != "$3" ]]; then
    $quiet || echo "pixel ($1, $2): expected $3, got $got ($4)" >&2
    failures=$((failures + 1))
  fi
}

# The checks of the screenshot in $work/shot.png; sets failures to the count that failed,
# saying which unless quiet=true.
check_shot() {
  failures=0
  expect_pixel 100 100 0086ff "sky-blue bar of the spectral palette"
  expect_pixel 350 100 a01c1c "red bar drawn on the key x"
  expect_pixel 125 210 00a000 "name bar: 4 letters of 20 pixels end at x = 130"
  expect_pixel 135 210 ffffff "right of the name bar"
  expect_pixel 150 300 fcfc48 "inside the yellow ellipse"
  expect_pixel 1023 767 ffffff "window covers the whole screen"
  expect_pixel 512 384 ffffff "the dialog has closed"
  # The window shows the canvas pixel for pixel: the same scene drawn without a window.
  convert "$work/shot.png" -crop 800x600+0+0 +repage "$work/shot-part.png"
  differing=$(compare -metric AE "$work/shot-part.png" "$work/render.png" null: 2>&1 || true)
  [[ "$differing" == 0 ]] || { $quiet || echo "window and canvas differ in $differing pixels" >&2; failures=$((failures + 1)); }
  size=$(identify -format '%wx%h' "$work/shot.png")
  [[ "$size" == "1024x768" ]] || { $quiet || echo "screenshot size $size" >&2; failures=$((failures + 1)); }
}

"$program" "$work" &
pid=$!

dialog=$(visible_window Eingabe)
timeout 10 xdotool windowfocus --sync "$dialog"
xdotool type --delay 30 'Xvfb'
xdotool key Return
wait_for "$work/answered"
[[ "$(cat "$work/answered")" == "Xvfb" ]] || { echo "answer: $(cat "$work/answered")" >&2; exit 1; }

console_window=$(visible_window console_smoke)
timeout 10 xdotool windowfocus --sync "$console_window"
xdotool key x
wait_for "$work/keyed"
# The same scene drawn without a window: what the window must show pixel for pixel.
QT_QPA_PLATFORM=offscreen "$program" --render "$work/render.png"
# The next timer event repaints what was drawn, and the closed dialog's place is repainted
# when X exposes it: take screenshots until the screen shows it all, for up to 20 s, and
# judge the last one.
quiet=true
deadline=$((SECONDS + 20))
while :; do
  import -window root "$work/shot.png"
  check_shot
  ((failures == 0 || SECONDS >= deadline)) && break
  sleep 0.1
done
[[ -n "${SMOKE_SHOT:-}" ]] && cp "$work/shot.png" "$SMOKE_SHOT"  # keep it to look at
quiet=false
check_shot

xdotool key ctrl+c
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Ctrl+C did not end the program" >&2
  kill "$pid"
  exit 1
fi
wait "$pid" || { echo "program ended with status $?" >&2; exit 1; }
if ((failures)); then exit 1; fi
echo "xvfb smoke: 1 passed, 0 failed"
