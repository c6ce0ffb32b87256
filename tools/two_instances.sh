#!/usr/bin/env bash
# Two instances of the program on one settings file: are games lost?
#
# usage: tools/two_instances.sh PROGRAM [--presses N] [--pause MS] [--runs N]
#                               [--no-single]
#
# Each run first plays the single case: one instance with a fresh home deals a
# game (Enter on the selection dialog) and presses F2 (New Game) --presses
# times (15), --pause ms apart (400); each press ends the game in progress and
# records it, so PlayerGames1 should come to the number of presses.
# Then the pair: two instances on one home (one settings file), each on an X
# server of its own so that each has the focus, each deals a game, and both
# press F2 --presses times at the same moments (the two loops wait for one
# start time). PlayerGames1 should come to twice the presses.
# A press counts as taken when its instance's window title names a new game
# number (xprop -spy on the main window); "lost" is taken presses less the
# games recorded. "press skew" is the largest gap between the two instances'
# presses of the same round, "late" how long after its last press an instance
# showed its last new game.
# --no-single skips the single case. KEEP_WORK=1 keeps the work folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_session.sh"

presses=15; pause_ms=400; runs=1; single=1
while [ $# -gt 0 ]; do
  case "$1" in
    --presses) presses=$2; shift 2 ;;
    --pause) pause_ms=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --no-single) single=0; shift ;;
    *) xs_word "$1"; shift ;;
  esac
done
xs_program
command -v stdbuf >/dev/null || { echo "missing stdbuf (coreutils)" >&2; exit 2; }
pause_s=$(awk -v m="$pause_ms" 'BEGIN { printf "%.3f", m / 1000 }')

# spy NAME DISPLAY WINDOW: every title the window takes, one line each with
# the time in ms, into $XS_WORK/titles.NAME.
spy() {
  stdbuf -oL xprop -display "$2" -spy -id "$3" _NET_WM_NAME 2>/dev/null |
    while IFS= read -r line; do echo "$(xs_now_ms) $line"; done >"$XS_WORK/titles.$1" &
  xs_track $!
}

# new_games NAME: how many times the title named a new game number after the
# first one seen.
new_games() {
  grep -o '\[[0-9]*\]"$' "$XS_WORK/titles.$1" 2>/dev/null | uniq | awk 'END { print (NR > 0 ? NR - 1 : 0) }'
}

# last_change NAME: ms time of the title's last change.
last_change() { tail -n 1 "$XS_WORK/titles.$1" 2>/dev/null | cut -d' ' -f1; }

# press_loop NAME DISPLAY WINDOW START_MS: waits for START_MS, then presses F2
# $presses times; each press's time goes to $XS_WORK/presses.NAME.
press_loop() {
  local name=$1 display=$2 w=$3 start=$4 i
  DISPLAY=$display xdotool windowfocus --sync "$w" 2>/dev/null
  while [ "$(xs_now_ms)" -lt "$start" ]; do sleep 0.005; done
  for i in $(seq "$presses"); do
    echo "$(xs_now_ms)" >>"$XS_WORK/presses.$name"
    DISPLAY=$display xdotool key --clearmodifiers F2 2>/dev/null
    sleep "$pause_s"
  done
}

# settle NAMES...: waits until every named instance has shown $presses new
# games, or until none has shown a new one for 5 s.
settle() {
  local quiet_since now name n all counts last
  quiet_since=$(xs_now_ms); last=""
  while :; do
    all=1; counts=""
    for name in "$@"; do
      n=$(new_games "$name"); counts+="$n "
      [ "$n" -ge "$presses" ] || all=0
    done
    [ "$all" = 1 ] && break
    now=$(xs_now_ms)
    [ "$counts" != "$last" ] && { last=$counts; quiet_since=$now; }
    [ $(( now - quiet_since )) -ge 5000 ] && break
    sleep 0.1
  done
}

player_games() { sed -n 's/^PlayerGames1=//p' "$1" 2>/dev/null | head -n 1; }

# start NAME HOME: an X server, the program and a dealt game; NAME_WIN gets
# the main window, NAME_DISP the display.
start() {
  local name=$1 home=$2 disp pid win
  xs_xserver disp
  xs_launch pid "$disp" "$home" "$PROGRAM"
  win=$(xs_deal "$disp" "$pid") || exit 1
  printf -v "${name}_WIN" '%s' "$win"
  printf -v "${name}_DISP" '%s' "$disp"
}

play_single() {
  local out=$1 home
  xs_begin "$results"
  home="$XS_WORK/home"; xs_home "$home"
  start S "$home"
  xs_sleep 1
  spy S "$S_DISP" "$S_WIN"
  sleep 0.3
  press_loop S "$S_DISP" "$S_WIN" "$(xs_now_ms)"
  settle S
  {
    echo "single_taken=$(new_games S)"
    echo "single_games=$(player_games "$(xs_conf "$home")")"
    echo "single_late_ms=$(( $(last_change S) - $(tail -n 1 "$XS_WORK/presses.S") ))"
  } >"$out"
}

play_pair() {
  local out=$1 home go ta tb games pa pb
  xs_begin "$results"
  home="$XS_WORK/home"; xs_home "$home"
  start A "$home"
  start B "$home"
  xs_sleep 1
  spy A "$A_DISP" "$A_WIN"
  spy B "$B_DISP" "$B_WIN"
  sleep 0.3
  go=$(( $(xs_now_ms) + 1000 ))
  press_loop A "$A_DISP" "$A_WIN" "$go" &
  pa=$!
  xs_track "$pa"
  press_loop B "$B_DISP" "$B_WIN" "$go" &
  pb=$!
  xs_track "$pb"
  wait "$pa" "$pb"
  settle A B
  ta=$(new_games A); tb=$(new_games B); games=$(player_games "$(xs_conf "$home")")
  {
    echo "pair_taken_a=$ta"
    echo "pair_taken_b=$tb"
    echo "pair_games=$games"
    echo "pair_expected=$(( 2 * presses ))"
    echo "pair_lost=$(( ta + tb - ${games:-0} ))"
    echo "pair_skew_ms=$(paste -d' ' "$XS_WORK/presses.A" "$XS_WORK/presses.B" |
                          awk '{ d = $1 - $2; if (d < 0) d = -d; if (d > m) m = d } END { print m + 0 }')"
    echo "pair_late_a_ms=$(( $(last_change A) - $(tail -n 1 "$XS_WORK/presses.A") ))"
    echo "pair_late_b_ms=$(( $(last_change B) - $(tail -n 1 "$XS_WORK/presses.B") ))"
  } >"$out"
}

xs_begin
results=$XS_WORK
for i in $(seq "$runs"); do
  echo "run $i of $runs ..." >&2
  : >"$results/run$i.txt"
  if [ "$single" = 1 ]; then
    xs_sub play_single "$results/single$i.txt" || { echo "run $i (single) failed" >&2; exit 1; }
    cat "$results/single$i.txt" >>"$results/run$i.txt"
  fi
  xs_sub play_pair "$results/pair$i.txt" || { echo "run $i (pair) failed" >&2; exit 1; }
  cat "$results/pair$i.txt" >>"$results/run$i.txt"
done

echo "two instances of $PROGRAM on one settings file, $(xs_machine)"
echo "$presses presses of F2 each, ${pause_ms} ms apart"
python3 "$here/run_table.py" \
  single_taken="single: presses taken" \
  single_games="single: PlayerGames1" \
  single_late_ms="single: late ms" \
  pair_taken_a="pair: presses taken, A" \
  pair_taken_b="pair: presses taken, B" \
  pair_expected="pair: games expected" \
  pair_games="pair: PlayerGames1" \
  pair_lost="pair: games lost" \
  pair_skew_ms="pair: press skew ms" \
  pair_late_a_ms="pair: late ms, A" \
  pair_late_b_ms="pair: late ms, B" \
  -- "$results"/run*.txt
