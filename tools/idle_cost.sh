#!/usr/bin/env bash
# What the program costs while a dealt game lies untouched on the table.
#
# usage: tools/idle_cost.sh PROGRAM [--big] [--runs N] [--shown S] [--hidden S]
#                           [--trace S] [--settle S]
#
# Each run starts PROGRAM under an X server of its own with a fresh home,
# presses Play on the selection dialog, lets the deal settle (--settle, 5 s),
# then measures with the main window shown:
#   - CPU seconds, utime + stime from /proc/PID/stat, over --shown (60 s), and
#     the same in ms a second from the threads' schedstat (finer than ticks,
#     but blind to what a thread that ends during the measure did; Qt's pooled
#     threads end after 30 s without work);
#   - wake-ups a second: voluntary context switches of the main thread and of
#     all threads (a thread that sleeps in poll or a wait switches once and
#     wakes once); threads started and ended during the measure are listed;
#   - the X server's CPU (schedstat) over the same time (what the program's
#     painting and requests cost there);
#   - file-system calls over --trace (10 s) under strace -f: calls that name a
#     path and calls on file descriptors of files (not sockets or pipes), with
#     the poll returns of all threads; strace slows the calls it sees, so this
#     comes after the CPU figures;
# then unmaps the main window (xdotool windowunmap) and measures CPU and
# wake-ups over --hidden (30 s) and the file-system calls again.
#
# --big first writes a settings file with 100,000 extra keys in [Data]
# (Filler00001=... about 1.4 MB) beside the default player and options.
# --runs N repeats the whole measure N times and adds min and median columns.
# KEEP_WORK=1 keeps the work folder (logs, strace output) under /tmp.
# This VM's speed varies with the other work on it: compare the medians of a
# few runs; the load average at the end is printed with the figures.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_session.sh"

big=0; runs=1; shown=60; hidden=30; trace=10; settle=5
while [ $# -gt 0 ]; do
  case "$1" in
    --big) big=1; shift ;;
    --runs) runs=$2; shift 2 ;;
    --shown) shown=$2; shift 2 ;;
    --hidden) hidden=$2; shift 2 ;;
    --trace) trace=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    *) xs_word "$1"; shift ;;
  esac
done
xs_program

hz=$(getconf CLK_TCK)

# The default player and options with 100,000 keys more in [Data].
write_big_settings() {
  local conf=$1
  mkdir -p "$(dirname "$conf")"
  {
    printf '[Data]\nCurPlayerInx=1\nLastGameID=1\n'
    awk 'BEGIN { for (i = 1; i <= 100000; i++) printf "Filler%05d=%d\n", i, i % 10 }'
    printf '\n[Players]\nPlayerGames1=0\nPlayerMoves1=0\nPlayerName1=Player 1\n'
    printf 'PlayerScore1=0\nPlayerUID1=100\nPlayerWin1=0\n'
  } >"$conf"
}

# CPU and wake-ups of the program (and the X server's CPU) over SECONDS;
# prints key=value lines with the given PREFIX.
measure_cpu() {
  local prefix=$1 seconds=$2 pid=$3 xpid=$4
  local t0 c0 s0 x0 t1 c1 s1 x1 ns m a started ended xns _
  t0=$(xs_now_ms); c0=$(xs_cpu_ticks "$pid"); s0=$(xs_threads "$pid"); x0=$(xs_threads "$xpid")
  xs_sleep "$seconds"
  t1=$(xs_now_ms); c1=$(xs_cpu_ticks "$pid"); s1=$(xs_threads "$pid"); x1=$(xs_threads "$xpid")
  [ -n "$c1" ] || { echo "the program ended during the measure" >&2; return 1; }
  read -r ns m a started ended <<<"$(xs_threads_delta "$pid" "$s0" "$s1")"
  read -r xns _ <<<"$(xs_threads_delta "$xpid" "$x0" "$x1")"
  awk -v p="$prefix" -v hz="$hz" -v ms="$(( t1 - t0 ))" -v c="$(( c1 - c0 ))" -v x="$xns" \
      -v ns="$ns" -v m="$m" -v a="$a" -v st="$started" -v en="$ended" 'BEGIN {
    s = ms / 1000
    printf "%s_seconds=%.1f\n", p, s
    printf "%s_cpu_s=%.2f\n", p, c / hz
    printf "%s_cpu_ms_per_s=%.2f\n", p, ns / 1e6 / s
    printf "%s_wake_main_per_s=%.1f\n", p, m / s
    printf "%s_wake_all_per_s=%.1f\n", p, a / s
    printf "%s_x_cpu_ms_per_s=%.2f\n", p, x / 1e6 / s
    printf "%s_threads_started_ended=%d %d\n", p, st, en
  }'
}

# File-system calls of the program over SECONDS under strace (paths in HOME
# are shown short).
measure_files() {
  local prefix=$1 seconds=$2 pid=$3 log="$XS_WORK/strace.$1.txt"
  timeout -s INT "$seconds" strace -f -qq -y -o "$log" -p "$pid" 2>"$XS_WORK/strace.$1.err" &
  xs_track $!
  wait $!
  [ -s "$log" ] || { echo "strace saw nothing (see $XS_WORK/strace.$1.err)" >&2; return 1; }
  python3 "$here/file_calls.py" "$log" "$seconds" "$4" | sed "s/^/${prefix}_/"
}

run_once() {
  local out=$1 home conf pid main
  xs_begin "$results"
  home="$XS_WORK/home"; xs_home "$home"; conf=$(xs_conf "$home")
  [ "$big" = 1 ] && write_big_settings "$conf"
  xs_xserver DISP
  xs_launch pid "$DISP" "$home" "$PROGRAM"
  main=$(xs_deal "$DISP" "$pid") || exit 1
  xs_sleep "$settle"
  {
    echo "settings_bytes=$(stat -c %s "$conf" 2>/dev/null || echo 0)"
    measure_cpu shown "$shown" "$pid" "$DISP_PID" || exit 1
    measure_files shown "$trace" "$pid" "$home" || exit 1
    DISPLAY=$DISP xdotool windowunmap --sync "$main" 2>/dev/null
    xs_sleep 2
    measure_cpu hidden "$hidden" "$pid" "$DISP_PID" || exit 1
    measure_files hidden "$trace" "$pid" "$home" || exit 1
  } >"$out"
}

xs_begin
results=$XS_WORK
for i in $(seq "$runs"); do
  echo "run $i of $runs ..." >&2
  xs_sub run_once "$results/run$i.txt" || { echo "run $i failed" >&2; exit 1; }
done

echo "idle cost of $PROGRAM$([ "$big" = 1 ] && echo ' with a big settings file'), $(xs_machine)"
echo "window shown ${shown} s, hidden ${hidden} s; file-system calls over ${trace} s each"
python3 "$here/run_table.py" \
  settings_bytes="settings file, bytes" \
  shown_cpu_s="shown: CPU s (utime+stime)" \
  shown_cpu_ms_per_s="shown: CPU ms/s (schedstat)" \
  shown_wake_main_per_s="shown: wake-ups/s main thread" \
  shown_wake_all_per_s="shown: wake-ups/s all threads" \
  shown_x_cpu_ms_per_s="shown: X server CPU ms/s" \
  shown_fs_calls="shown: file-system calls" \
  shown_fs_calls_per_s="shown: file-system calls/s" \
  shown_poll_returns_per_s="shown: poll returns/s (strace)" \
  hidden_cpu_s="hidden: CPU s (utime+stime)" \
  hidden_cpu_ms_per_s="hidden: CPU ms/s (schedstat)" \
  hidden_wake_main_per_s="hidden: wake-ups/s main thread" \
  hidden_wake_all_per_s="hidden: wake-ups/s all threads" \
  hidden_x_cpu_ms_per_s="hidden: X server CPU ms/s" \
  hidden_fs_calls="hidden: file-system calls" \
  hidden_fs_calls_per_s="hidden: file-system calls/s" \
  hidden_poll_returns_per_s="hidden: poll returns/s (strace)" \
  -- "$results"/run*.txt
