#!/usr/bin/env bash
# Runs the explorer in a real terminal, inside tmux: the prompt appears
# after one line on how to get help and how to leave (which a session whose
# output goes to a file does without), a typed command draws its picture (in
# colour, unless NO_COLOR is set), the up arrow recalls the line, a demo
# waits for Enter between its steps, the library's Korean and the demo's
# calls read as Korean on a UTF-8 terminal, and quit ends the session with
# exit status 0. A replay of TRACE waits between its steps too: Enter shows
# the next, b the one before, a number that step, and q the rest, after
# which it exits 0. With --predict, a command's question and a replay's are
# answered by keys, and each session ends with the score. A comparison of
# two runs stands side by side or stacked by the terminal's width, and
# steps both runs with Enter and b.
# With an emulator, wine for the Windows program, whose console is then the
# terminal, only the Korean and the demo's q are checked, under LANG=C.UTF-8:
# the console has no line editing, and wine writes it to the terminal in the
# encoding of the locale.
# usage: explorer_terminal_test.sh EXPLORER TRACE [EMULATOR]
set -euo pipefail
explorer=$1
trace=$2
emulator=${3:-}
work=$(mktemp -d)
socket=''
sessions=0
# Each session gets a server of its own: a new one on the socket of a server
# that is still shutting down would fail to start.
trap 'for ((n = 1; n <= sessions; n++)); do
          tmux -L "explorer_test_$$_$n" kill-server 2>/dev/null || true
      done
      rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $1" >&2
    echo "--- the terminal:" >&2
    tmux -L "$socket" capture-pane -p -t explorer >&2 || true
    exit 1
}

screen() { tmux -L "$socket" capture-pane -p -e -t explorer; }

# All the terminal has shown, the lines scrolled off the top included.
history() { tmux -L "$socket" capture-pane -p -S - -t explorer; }

# The line the terminal's cursor is on.
cursor_line() {
    local row
    row=$(tmux -L "$socket" display-message -p -t explorer '#{cursor_y}')
    tmux -L "$socket" capture-pane -p -t explorer | sed -n "$((row + 1))p"
}

# Waits for the screen, or the given command's output, to show a line
# matching the pattern, polling every tenth of a second. The limit only
# bounds a failing run: wine's first console on two loaded cores has taken
# over 20 seconds to show its prompt.
limit=180
wait_for() {
    local deadline=$((SECONDS + limit))
    until "${2:-screen}" | grep -q -E "$1"; do
        ((SECONDS < deadline)) || fail "the terminal never showed, in $limit seconds: $1"
        sleep 0.1
    done
}

keys() { tmux -L "$socket" send-keys -t explorer "$@"; }

# Runs the explorer with the environment settings and arguments given, on a
# terminal of `columns` columns. The pane stays, dead, once the session has
# ended, for its lines to be read.
columns=100
echo 'set-option -g remain-on-exit on' >"$work/tmux.conf"
launch() {
    sessions=$((sessions + 1))
    socket=explorer_test_$$_$sessions
    rm -f "$work/status"
    tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s explorer -x "$columns" -y 60 \
        "env $1 TERM=xterm $emulator '$explorer' ${2:-}; echo \"exit status \$?\" >'$work/status'"
}

start() {
    launch "$1"
    wait_for '^list> ?$' cursor_line
}

# Waits for the session to end, and fails unless it ended with the status
# given.
exited_with_status() {
    local deadline=$((SECONDS + limit))
    until [[ -s $work/status ]] || ((SECONDS >= deadline)); do
        sleep 0.1
    done
    [[ $(cat "$work/status" 2>/dev/null) == "exit status $1" ]] ||
        fail "$2 ended with: $(cat "$work/status" 2>/dev/null || echo nothing)"
}

exited_with_status_zero() { exited_with_status 0 "$1"; }

quit_with_status_zero() {
    # A console has no line editing to clear the line with.
    [[ -n $emulator ]] || keys C-u
    keys quit Enter
    exited_with_status_zero quit
}

# The header of the latest step on the screen.
latest_step() { tmux -L "$socket" capture-pane -p -t explorer | grep '^step ' | tail -n 1; }

# The report's Korean, the demo's calls and the full-list line read as
# Korean, with LANG naming a UTF-8 locale and with no locale variable at all,
# whose C locale counts as UTF-8.
locales=("LANG=C.UTF-8")
[[ -z $emulator ]] && locales+=("-u LANG -u LC_ALL -u LC_CTYPE")
for locale in "${locales[@]}"; do
    start "$locale"
    keys "demo 3 4" Enter
    wait_for 'Enter: next step'
    keys q Enter
    wait_for '^list> ?$' cursor_line
    for text in '^데이터 수:5$' '^삭제완료 : 3 4$' '^  printf\("데이터 수:%d\\n\\n", 5\)$' \
                '^  printf\("삭제완료 : %d %d\\n", 3, 4\)$'; do
        wait_for "$text" history
    done
    keys "fill 100" Enter
    wait_for '^저장 공간 초과$' history
    quit_with_status_zero
done
if [[ -n $emulator ]]; then
    echo "explorer in a Windows console: Korean, demo steps and quit all behave"
    exit 0
fi

# On a terminal the session opens with one line on how to get help and how
# to leave, just above the first prompt, and says it only once.
greeting='Type help for the commands, quit to leave.'
opened_with_the_greeting() {
    local shown
    shown=$(history | sed -e 's/ *$//' -e '/^$/d')
    [[ $shown == "$greeting"$'\nlist>' ]] || fail "the session opened with: $shown"
}
greeted_once() {
    (($(history | grep -c -F -x "$greeting") == 1)) || fail "the greeting was not said once"
}

# A typed command draws its picture, in colour on a terminal.
start ""
opened_with_the_greeting
keys "insert 3 4" Enter
wait_for '0 \(3,4\)\+'
screen | grep -q $'\x1b\\[[0-9;]*m' || fail "no colour on a terminal"
# The up arrow recalls the line from the history.
keys Up
wait_for '^list> insert 3 4$' cursor_line
keys C-u
# A demo stops after each step until Enter; q runs the rest.
keys "demo 3 4" Enter
wait_for 'Enter: next step'
screen | grep -q -F 'ListInit(&list)' && fail "the demo did not wait after its first step"
keys Enter
wait_for 'ListInit\(&list\)'
keys q Enter
wait_for 'LNext\(&list, &point\) -> 0'
wait_for '^list> ?$' cursor_line
greeted_once
quit_with_status_zero

# Typed at a terminal with the output going to a file, the lines write
# exactly what they write piped in: no greeting. The terminal keeps what is
# typed before the explorer reads it.
launch "" ">'$work/typed'"
keys "insert 1 2" Enter quit Enter
exited_with_status_zero "the session writing to a file"
printf 'insert 1 2\nquit\n' | TERM=xterm "$explorer" >"$work/piped"
cmp -s "$work/typed" "$work/piped" ||
    fail "the typed session wrote to its file: $(cat "$work/typed")"

# NO_COLOR turns the colour off.
start "NO_COLOR=1"
keys "insert 3 4" Enter
wait_for '0 \(3,4\)\+'
screen | grep -q $'\x1b\\[[0-9;]*m' && fail "colour despite NO_COLOR"
quit_with_status_zero

# A replay waits after each step for Enter, b, a step number or q.
launch "" "--replay '$trace'"
wait_for 'Enter: next step, b: back'
[[ $(latest_step) == "step 1: one_list.c:14, in main" ]] || fail "the replay did not wait at step 1"
keys Enter
wait_for '^step 2: one_list.c:16, in main$' latest_step
keys b Enter
wait_for '^step 1: one_list.c:14, in main$' latest_step
keys 19 Enter
wait_for '^step 19: one_list.c:30, in main$' latest_step
screen | grep -q -F 'ShowP(point)' || fail "step 19 shows no ShowP"
keys q Enter
wait_for '^step 22: one_list.c:31, in main$' latest_step
exited_with_status_zero "the replay"

# With --predict a command's question waits for the number of a choice; a
# line that is not one is told so and asked again; a demo's q asks no more
# of it; quit ends with the score.
launch "" "--predict"
wait_for '^list> ?$' cursor_line
keys "fill 2" Enter
wait_for '0 \(1,2\)\+'
keys next Enter
wait_for '^\(1 to 3\) ?$' cursor_line
history | grep -q -F '  3) (1,2)' || fail "LNext's question has no third choice"
keys x Enter
wait_for '^\(answer with a number from 1 to 3\)$'
wait_for '^\(1 to 3\) ?$' cursor_line
keys 3 Enter
wait_for '^Right\.$'
wait_for '^list> ?$' cursor_line
# A demo's q shows the rest of its steps without asking.
keys "demo 3 4" Enter
wait_for 'Enter: next step'
keys q Enter
wait_for '^list> ?$' cursor_line
history | grep -q -F 'Predict: which slot' && fail "the demo asked after q"
keys quit Enter
wait_for '^Predictions: 1 of 1 right\.$'
exited_with_status_zero "the session with questions"

# A replay with --predict asks before a step first shown, and not again when
# the step is shown again; q shows the rest unasked, then the score.
launch "" "--predict --replay '$trace'"
wait_for 'Enter: next step, b: back'
keys Enter
wait_for '^step 2: one_list.c:16, in main$' latest_step
keys Enter
wait_for '^\(1 to 2\) ?$' cursor_line
keys 2 Enter
wait_for '^Not quite: the answer is 1\) slot 0\.$'
wait_for '^step 3: one_list.c:17, in main$' latest_step
keys b Enter
wait_for '^step 2: one_list.c:16, in main$' latest_step
keys Enter
wait_for '^step 3: one_list.c:17, in main$' latest_step
wait_for 'Enter: next step, b: back' cursor_line
(($(history | grep -c -F 'Predict: which slot will LInSert put (1,2) in?') == 1)) ||
    fail "step 3 was asked again"
keys q Enter
wait_for '^Missed: which slot LInSert fills, at step 3\.$'
exited_with_status_zero "the replay with questions"
history | grep -q -F 'Predictions: 0 of 1 right.' || fail "the replay's score is not 0 of 1"

# A comparison of two runs, which depart at their change 2, shows their
# steps side by side on a terminal of 100 columns, then waits: Enter shows
# each run's next change, b the changes before, and q ends it with exit
# status 1, as the runs depart. On a narrower terminal the exercise's step
# stands above the learner's.
exercises=$(cd "$(dirname "$0")/../examples/exercises" && pwd)
compared="--compare '$exercises/remove_matches/1.trace' '$exercises/remove_matches/3.trace'"
latest_pair() { tmux -L "$socket" capture-pane -p -t explorer | grep "^The exercise's change" | tail -n 1; }
launch "" "$compared"
wait_for "^The exercise's change 2 +\| Your change 2$" latest_pair
wait_for "Enter: each run's next change, b: the changes before" cursor_line
keys Enter
wait_for "^The exercise's change 3 +\| Your change 3$" latest_pair
keys b Enter
wait_for "^The exercise's change 2 +\| Your change 2$" latest_pair
keys q Enter
exited_with_status 1 "the comparison"
columns=70
launch "" "$compared"
wait_for "^Your change 2$"
wait_for "Enter: each run's next change" cursor_line
screen | grep -q -F ' | ' && fail "a comparison on 70 columns stands side by side"
keys q Enter
exited_with_status 1 "the comparison on 70 columns"
columns=100

echo "explorer in a terminal: greeting, prompt, picture, colour, history, demo steps, Korean," \
     "quit, a replay's keys, the questions of --predict and a comparison's keys and widths" \
     "all behave"
