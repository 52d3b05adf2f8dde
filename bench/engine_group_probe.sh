#!/usr/bin/env bash
# Starts the program under a private X server with an engine whose wrapper
# script forks children of its own, turns analysis on (Ctrl+A), lets the
# program quit, and lists whatever of the engine's process group is left.
# Exits 0 when nothing is left, 1 otherwise.
#   usage: bench/engine_group_probe.sh BUILD_DIR [DISPLAY_NUMBER] [ENGINE]
# ENGINE defaults to /usr/games/stockfish (spoken to over UCI). Needs Xvfb
# and xdotool.
set -euo pipefail
build="$(cd "${1:?usage: engine_group_probe.sh BUILD_DIR [DISPLAY_NUMBER] [ENGINE]}" && pwd)"
display=":${2:-61}"
engine="${3:-/usr/games/stockfish}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/wrapper.sh" <<WRAPPER
#!/bin/sh
sleep 300 &
echo \$! >>"$work/pids"
sleep 301 &
echo \$! >>"$work/pids"
echo \$\$ >>"$work/pids"
exec "$engine"
WRAPPER
chmod +x "$work/wrapper.sh"
cat >"$work/TARVOLEN.INI" <<INI
[Engines]
Count=1
Engine0=Wrapper
Path0=$work/wrapper.sh
InitString0=
FormatOutput0=1
ChangeDir0=0
Protocol0=uci
Engine0CmdCount=0
ActiveEngine=Wrapper
INI
printf '[Event "probe"]\n[White "a"]\n[Black "b"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 *\n' >"$work/game.pgn"

Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$display" TARVOLEN_INI="$work/TARVOLEN.INI" TARVOLEN_QUIT_AFTER_MS=5000 \
  "$build/bin/tarvolen" "$work/game.pgn" &
program=$!
sleep 2.5
# A click gives the game window the keyboard.
DISPLAY="$display" xdotool mousemove 300 300 click 1
sleep 0.3
DISPLAY="$display" xdotool key ctrl+a
sleep 1
if [ ! -s "$work/pids" ]; then
  echo "the engine was not started" >&2
  exit 2
fi
echo "while analysing:"
ps -o pid,pgid,stat,args -p "$(paste -sd, "$work/pids")" || true
wait "$program" || true
sleep 0.2
left=""
for pid in $(cat "$work/pids"); do
  state="$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)"
  if [ -n "$state" ] && [ "$state" != "Z" ]; then left="$left $pid"; fi
done
if [ -n "$left" ]; then
  echo "left running after exit:"
  ps -o pid,ppid,pgid,stat,args -p "${left# }" | sed 's/^/  /'
  exit 1
fi
echo "after exit: none of the engine's $(wc -l <"$work/pids") processes is left"
