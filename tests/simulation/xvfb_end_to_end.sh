#!/usr/bin/env bash
# The program in a real X window under Xvfb: answer the dialogue with xdotool (small
# picture), step with keys, take a screenshot with "s", and check the written bitmap.
# Usage: xvfb_end_to_end.sh PROGRAM INTRO_TEXT
set -euo pipefail
program=$(realpath "$1")
intro=$(realpath "$2")
work=$(mktemp -d)
trap 'kill "${app_pid:-0}" "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
cp "$intro" Umbrograf.txt

# Xvfb picks a free display number itself and writes it to fd 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display.txt &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s display.txt ]] && break; sleep 0.05; done
export DISPLAY=":$(head -1 display.txt)"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
unset QT_QPA_PLATFORM
export QT_FONT_DPI=96 QT_ENABLE_HIGHDPI_SCALING=0 XDG_RUNTIME_DIR="$work"

# Starts the program; a fresh Xvfb now and then refuses a first connection, so a program
# that ends before its first question is started again (at most three times).
start_program() {
  for _ in 1 2 3; do
    "$program" &
    app_pid=$!
    for _ in $(seq 100); do
      xdotool search --onlyvisible --name '^Eingabe$' >/dev/null 2>&1 && return 0
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.05
    done
  done
  echo "the program did not show its first question"
  return 1
}

# Waits until a window whose name matches $1 is shown; prints its id.
wait_window() {
  for _ in $(seq 200); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  echo "no window named $1" >&2
  return 1
}

# Types an answer into the input dialog ("Eingabe") and presses Enter.
answer() {
  local dialog
  dialog=$(wait_window '^Eingabe$')
  xdotool windowfocus "$dialog" 2>/dev/null || true
  [[ -n "$1" ]] && xdotool type --delay 20 "$1"
  xdotool key Return
  # The same dialog comes back at once for the next question: give it a moment to close.
  sleep 0.25
}

start_program
answer y            # small picture
for _ in 1 2 3 4 5 6 7 8; do answer ""; done   # Wien, 2, 23, 1, 30, y, n, 0

main=$(wait_window '^umbrograf')
xdotool windowfocus "$main" 2>/dev/null || true
for key in space space space s; do
  xdotool key --window "$main" "$key"
  sleep 0.2
done
for _ in $(seq 100); do [[ -s umbrograf01.bmp ]] && break; sleep 0.05; done
kill "$app_pid" 2>/dev/null || true

[[ -s umbrograf01.bmp ]] || { echo "no screenshot umbrograf01.bmp"; exit 1; }
size=$(identify -format '%w %h' umbrograf01.bmp)
read -r width height <<<"$size"
[[ "$width" == 640 ]] || { echo "screenshot width $width, expected 640"; exit 1; }
# From the top of the upper status line (about two lines above the band's bottom at row 58)
# to the bottom edge at row 479.
(( height > 421 && height < 480 )) || { echo "screenshot height $height"; exit 1; }
# Sky, ground and the white band where the chart puts them (rows counted from the shot's top).
top=$((480 - height))
pixel() { convert umbrograf01.bmp -format "%[pixel:p{$1,$(($2 - top))}]" info:; }
sky=$(pixel 600 100)
ground=$(pixel 400 440)
band=$(pixel 320 $((top + 2)))
echo "sky $sky ground $ground band $band"
[[ "$sky" == "srgb(0,134,255)" ]] || { echo "sky is $sky"; exit 1; }
[[ "$ground" == "srgb(196,196,196)" ]] || { echo "ground is $ground"; exit 1; }
[[ "$band" == "srgb(255,255,255)" || "$band" == "white" ]] || { echo "band is $band"; exit 1; }
echo "1 passed, 0 failed"
