#!/usr/bin/env bash
# The program in a real X window under Xvfb: answer the dialogue with xdotool (small
# picture), step with keys, take a screenshot with "s", end with Ctrl+C, and compare the
# written bitmap with the picture --render draws for the same answers and keys.
# The program is started once: a start that fails fails the test. Every wait is for a sign
# of readiness (the display, each question's dialog, the caption naming the screenshot,
# the program's end), bounded only to end a hang.
# Usage: xvfb_end_to_end.sh PROGRAM INTRO_TEXT
set -euo pipefail
program=$(realpath "$1")
intro=$(realpath "$2")
work=$(mktemp -d)
end_all() {
  for pid in "${app_pid:-}" "${xvfb_pid:-}"; do [[ -z $pid ]] || kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap end_all EXIT
cd "$work"
cp "$intro" Umbrograf.txt

fail() {
  echo "$1"
  if [[ -s program.err ]]; then echo "the program said:"; cat program.err; fi
  # A display that went away is the machine's trouble, not the program's: say so.
  if [[ -n "${xvfb_pid:-}" ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb had ended meanwhile:"; cat xvfb.err
  fi
  exit 1
}

# Polls COMMAND... until it succeeds, for at most SECONDS; a program that has ended
# meanwhile fails the test at once, with its exit status.
wait_until() {
  local what=$1 deadline=$((SECONDS + $2))
  shift 2
  until "$@" >/dev/null 2>&1; do
    if [[ -n "${app_pid:-}" ]] && ! kill -0 "$app_pid" 2>/dev/null; then
      local status=0
      wait "$app_pid" || status=$?
      app_pid=
      fail "the program ended with status $status while waiting for $what"
    fi
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

# Xvfb picks a free display number itself and writes it to fd 3 once it accepts connections.
# -noreset: an X server resets itself when its last client leaves, and refuses connections
# for a moment meanwhile; here the last client before the program is the xdpyinfo below.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>display.txt 2>xvfb.err &
xvfb_pid=$!
wait_until "Xvfb's display number" 20 test -s display.txt
export DISPLAY=":$(head -1 display.txt)"
xdpyinfo >/dev/null || fail "Xvfb on $DISPLAY does not answer"
unset QT_QPA_PLATFORM
export QT_FONT_DPI=96 QT_ENABLE_HIGHDPI_SCALING=0 XDG_RUNTIME_DIR="$work"

"$program" >program.out 2>program.err &
app_pid=$!

# The input dialog's window is made anew for every question and destroyed once answered:
# a question is answered in the window that shows it, and the next one is waited for only
# once that window has gone.
dialog_shown() { dialog=$(xdotool search --onlyvisible --name '^Eingabe$' | head -1) && [[ -n $dialog ]]; }
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# Gives WINDOW the keyboard and waits until X says it has it (bounded).
focus() { timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"; }
asked=0
answer() {
  asked=$((asked + 1))
  wait_until "question $asked" 30 dialog_shown
  dialog_shown
  focus "$dialog"
  [[ -z "$1" ]] || xdotool type --delay 20 "$1"
  xdotool key Return
  wait_until "question $asked to close" 30 window_gone "$dialog"
}

answer y            # small picture
for _ in 1 2 3 4 5 6 7 8; do answer ""; done   # Wien, 2, 23, 1, 30, y, n, 0

# After the dialogue the caption carries the status line; keys wait in the program's queue,
# one read per tick. The caption names the screenshot once "s" has written it.
wait_until "the running picture" 20 xdotool search --onlyvisible --name '^umbrograf: '
main=$(xdotool search --onlyvisible --name '^umbrograf: ' | head -1)
focus "$main"
xdotool key space space space s
wait_until "the screenshot" 20 xdotool search --name 'umbrograf01\.bmp gespeichert'
! dialog_shown || fail "a question after the ninth"
xdotool key ctrl+c
deadline=$((SECONDS + 20))
while kill -0 "$app_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "Ctrl+C did not end the program within 20 s"
  sleep 0.02
done
status=0
wait "$app_pid" || status=$?
app_pid=
((status == 0)) || fail "the program ended with status $status after Ctrl+C"

# The screenshot: the picture from the top of the upper status line (about two lines above
# the band's bottom at row 58) to the bottom edge at row 479. Down to row 399 (the status
# lines, the sky, the Sun and the horizon) it is pixel for pixel what --render draws for the
# same answers and keys on a canvas of the screen's size; below, on the ground, a few steps
# of the spokes' staircases fall one pixel apart under X.
[[ -s umbrograf01.bmp ]] || fail "no screenshot umbrograf01.bmp"
read -r width height <<<"$(identify -format '%w %h' umbrograf01.bmp)"
[[ "$width" == 640 ]] || fail "screenshot width $width, expected 640"
(( height > 421 && height < 480 )) || fail "screenshot height $height"
QT_QPA_PLATFORM=offscreen "$program" --render rendered.bmp --size 1280x1024 --small y --keys '   ' 2>render.err ||
  { cat render.err; fail "--render failed"; }
top=$((480 - height))
convert umbrograf01.bmp -crop "640x$((400 - top))+0+0" +repage shot-part.bmp
convert rendered.bmp -crop "640x$((400 - top))+0+$top" +repage rendered-part.bmp
differing=$(compare -metric AE shot-part.bmp rendered-part.bmp null: 2>&1) || true
if [[ "$differing" != 0 ]]; then
  [[ -z "${E2E_KEEP:-}" ]] || cp umbrograf01.bmp rendered.bmp "$E2E_KEEP"
  fail "screenshot and --render differ in $differing pixels above row 400"
fi
# And where the chart puts them: sky, ground and the white band (rows of the picture).
pixel() { convert umbrograf01.bmp -format "%[pixel:p{$1,$(($2 - top))}]" info:; }
[[ "$(pixel 600 100)" == "srgb(0,134,255)" ]] || fail "sky is $(pixel 600 100)"
[[ "$(pixel 400 440)" == "srgb(196,196,196)" ]] || fail "ground is $(pixel 400 440)"
band=$(pixel 320 $((top + 2)))
[[ "$band" == "srgb(255,255,255)" || "$band" == "white" ]] || fail "band is $band"
echo "1 passed, 0 failed"
