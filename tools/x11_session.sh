# Sourced by the measuring scripts in this folder: runs the program under X
# servers of their own (Xvfb, no window manager) with a throwaway home, drives
# it with xdotool and reads its costs from /proc. Everything it starts is
# stopped, and its work folder removed, when the sourcing script exits
# (KEEP_WORK=1 keeps the folder for a look afterwards).
#
# Needs xvfb, xdotool, x11-utils (xprop) and strace; xs_need installs the
# missing ones with apt-get.

# xs_usage: the usage lines at the head of the calling script; exits.
xs_usage() { sed -n '/^# usage:/,/^#$/{/^#$/d; s/^# //p}' "$0" >&2; exit 2; }

# xs_word WORD: a word of the command line that no option of the script took:
# help, an unknown option, or the program to measure (PROGRAM).
PROGRAM=""
xs_word() {
  case "$1" in
    -h|--help) xs_usage ;;
    -*) echo "unknown option $1" >&2; xs_usage ;;
    *) [ -z "$PROGRAM" ] || xs_usage; PROGRAM=$1 ;;
  esac
}

# xs_program: checks that PROGRAM was named and runs, and makes it absolute.
xs_program() {
  [ -n "$PROGRAM" ] || xs_usage
  [ -f "$PROGRAM" ] && [ -x "$PROGRAM" ] || { echo "not an executable: $PROGRAM" >&2; exit 2; }
  PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")
}

# xs_machine: when and on what the figures were taken (this VM's speed varies
# with the load that other work puts on it).
xs_machine() { echo "$(date '+%F %T'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"; }

xs_now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

xs_need() {
  local missing=() pair
  for pair in Xvfb:xvfb xdotool:xdotool xprop:x11-utils strace:strace python3:python3; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}" >&2
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } >/dev/null 2>&1 ||
    { echo "cannot install ${missing[*]}" >&2; exit 2; }
}

# xs_begin [PARENT]: the work folder XS_WORK (under /tmp, or inside PARENT)
# and the clean-up at exit. A subshell that calls it with its parent's folder
# cleans up its own processes and folder when it ends.
XS_PIDS=()
xs_begin() {
  xs_need
  XS_PIDS=()
  XS_WORK=$(mktemp -d "${1:-/tmp}/tavrenne-measure.XXXXXX")
  trap xs_end EXIT
  trap 'exit 130' INT TERM
}

# Stops, in the reverse order of their start, whatever xs_track recorded.
xs_end() {
  local i pid
  [ -n "${XS_SLEEP:-}" ] && kill "$XS_SLEEP" 2>/dev/null
  for (( i = ${#XS_PIDS[@]} - 1; i >= 0; i-- )); do
    pid=${XS_PIDS[i]}
    kill "$pid" 2>/dev/null
  done
  sleep 0.3
  for pid in "${XS_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  wait 2>/dev/null
  XS_PIDS=()
  if [ -n "${XS_WORK:-}" ] && [ -d "$XS_WORK" ]; then
    if [ "${KEEP_WORK:-0}" = 1 ]; then echo "work folder kept: $XS_WORK" >&2; else rm -rf "$XS_WORK"; fi
  fi
}

xs_track() { XS_PIDS+=("$1"); }

# xs_sleep SECONDS: a sleep that a signal to the script ends at once (bash
# runs a trap only after the command in the foreground has ended).
xs_sleep() { sleep "$1" & XS_SLEEP=$!; wait "$XS_SLEEP"; }

# xs_sub FUNCTION [ARGS]: runs the function in a subshell of its own that the
# clean-up at exit stops too; returns its status.
xs_sub() {
  ( "$@" ) &
  local _xs_pid=$!
  xs_track "$_xs_pid"
  wait "$_xs_pid"
}

# xs_home DIR: a fresh home with its config and runtime folders.
xs_home() {
  mkdir -p "$1/.config" "$1/runtime"
  chmod 700 "$1/runtime"
}

# xs_conf HOME: the program's settings file in that home.
xs_conf() { echo "$1/.config/Tavrenne/Tavrenne.conf"; }

# (The setters below keep their locals apart from the caller's names.)
# xs_xserver VAR: starts an X server on a display number that it picks itself
# (-displayfd), so that two scripts never race for one; VAR gets ":N" and
# VAR_PID the server's pid.
xs_xserver() {
  local _xs_var=$1 _xs_file="$XS_WORK/display.$1" _xs_pid _xs_i
  : >"$_xs_file"
  Xvfb -displayfd 7 -screen 0 1600x1000x24 -nolisten tcp 7>"$_xs_file" >"$XS_WORK/xvfb.$_xs_var.log" 2>&1 &
  _xs_pid=$!
  xs_track "$_xs_pid"
  for _xs_i in $(seq 100); do [ -s "$_xs_file" ] && break; sleep 0.05; done
  [ -s "$_xs_file" ] || { echo "Xvfb did not start (see $XS_WORK/xvfb.$_xs_var.log)" >&2; exit 2; }
  printf -v "$_xs_var" ':%s' "$(tr -d '\n' <"$_xs_file")"
  printf -v "${_xs_var}_PID" '%s' "$_xs_pid"
}

# xs_launch VAR DISPLAY HOME PROGRAM [ARGS]: starts the program; VAR gets its pid.
xs_launch() {
  local _xs_var=$1 _xs_display=$2 _xs_home=$3 _xs_pid
  shift 3
  env DISPLAY="$_xs_display" HOME="$_xs_home" XDG_CONFIG_HOME="$_xs_home/.config" \
      XDG_RUNTIME_DIR="$_xs_home/runtime" "$@" >"$XS_WORK/program.$_xs_var.log" 2>&1 &
  _xs_pid=$!
  xs_track "$_xs_pid"
  printf -v "$_xs_var" '%s' "$_xs_pid"
}

# xs_find DISPLAY PID REGEX TIMEOUT_S: prints the id of the program's visible
# window whose name matches, once there is one.
xs_find() {
  local display=$1 pid=$2 regex=$3 end=$(( $(xs_now_ms) + $4 * 1000 )) w
  while [ "$(xs_now_ms)" -lt "$end" ]; do
    w=$(DISPLAY=$display xdotool search --all --onlyvisible --pid "$pid" --name "$regex" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

xs_title() { DISPLAY=$1 xdotool getwindowname "$2" 2>/dev/null; }

# xs_key DISPLAY WINDOW KEYS...: focuses the window (there is no window
# manager to do it) and types the keys through XTEST.
xs_key() {
  local display=$1 w=$2
  shift 2
  DISPLAY=$display xdotool windowfocus --sync "$w" 2>/dev/null
  DISPLAY=$display xdotool key --clearmodifiers "$@" 2>/dev/null
}

# xs_deal DISPLAY PID: presses Play (Enter) on the selection dialog and waits
# for the main window's title to name a game; prints the main window's id.
xs_deal() {
  local display=$1 pid=$2 dialog main
  dialog=$(xs_find "$display" "$pid" '^Select a Game$' 30) ||
    { echo "no selection dialog on $display (see $XS_WORK/program.*.log)" >&2; return 1; }
  main=$(xs_find "$display" "$pid" '^Tavrenne$' 5) ||
    { echo "no main window on $display" >&2; return 1; }
  xs_key "$display" "$dialog" Return
  local end=$(( $(xs_now_ms) + 30000 ))
  until [[ "$(xs_title "$display" "$main")" == "Tavrenne ["* ]]; do
    [ "$(xs_now_ms)" -lt "$end" ] || { echo "no game dealt on $display" >&2; return 1; }
    sleep 0.05
  done
  echo "$main"
}

# xs_cpu_ticks PID: utime + stime of the whole process, in clock ticks.
xs_cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'; }

# xs_threads PID: one line a thread of the process: "TID NS VOLUNTARY", its
# time on a CPU in ns (schedstat) and its voluntary context switches (each one
# is a sleep that ends in a wake-up).
xs_threads() {
  local t ns v
  for t in /proc/"$1"/task/*; do
    read -r ns _ <"$t/schedstat" 2>/dev/null || continue
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null)
    echo "${t##*/} $ns ${v:-0}"
  done
}

# xs_threads_delta PID BEFORE AFTER: "NS MAIN_WAKE ALL_WAKE STARTED ENDED"
# between two readings of xs_threads. Threads in both count what they added,
# threads started in between all they did; what a thread that ended in
# between did after BEFORE is not seen (a sum over the threads alive would
# lose all it ever did, so the sum could even shrink).
xs_threads_delta() {
  awk -v main="$1" '
    NR == FNR { ns[$1] = $2; vol[$1] = $3; next }
    { d = $2 - ns[$1]; w = $3 - vol[$1]; t += d; all += w; if ($1 == main) m = w
      if (!($1 in ns)) started++; seen[$1] = 1 }
    END { for (k in ns) if (!(k in seen)) ended++
          printf "%d %d %d %d %d\n", t, m, all, started, ended }' <(echo "$2") <(echo "$3")
}
