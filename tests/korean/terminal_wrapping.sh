#!/usr/bin/env bash
# Runs the explorer in Korean on an 80-column terminal, inside tmux: a
# sentence wider than the terminal breaks between its words, exactly where
# the explorer's 78 columns end, and no line the session shows passes 80
# columns, Hangul counted two; the demo's Korean prompt leaves the cursor
# just after it, as the line editor measures it.
# usage: terminal_wrapping.sh EXPLORER
set -euo pipefail
explorer=$1
work=$(mktemp -d)
socket=korean_wrapping_$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export LC_ALL=ko_KR.UTF-8

fail() {
    echo "FAIL: $1" >&2
    echo "--- the terminal:" >&2
    tmux -L "$socket" capture-pane -p -t explorer >&2 || true
    exit 1
}

# The session's lines, those that the terminal wrapped joined again, so that
# a line the explorer wrote too wide shows as one.
joined() { tmux -L "$socket" capture-pane -p -J -S - -t explorer | sed -e 's/ *$//'; }

# Waits for the line, polling every tenth of a second; the limit only bounds
# a failing run.
wait_for() {
    local deadline=$((SECONDS + 180))
    until joined | grep -q -F -x -e "$1"; do
        ((SECONDS < deadline)) || fail "the terminal never showed the line: $1"
        sleep 0.1
    done
}

keys() { tmux -L "$socket" send-keys -t explorer "$@"; }

tmux -L "$socket" -f /dev/null new-session -d -s explorer -x 80 -y 50 \
    "env LANGUAGE= NO_COLOR=1 TERM=xterm '$explorer'"
wait_for 'list>'
keys "insert 3 4" Enter
wait_for 'LInSert가 (3,4)를 슬롯 0에 추가했습니다. 커서는 -1(첫 요소 앞)에 그대로'
wait_for '있으므로, 다음 LNext는 (3,4)를 건네줍니다.'
keys "fill 3" Enter
wait_for 'fill이 점 3개, (1,2)부터 (3,4)까지를 만들어 하나씩 LInSert로 추가했습니다.'
wait_for '3개가 슬롯 1부터 3까지에 들어갔습니다. 커서는 움직이지 않았습니다.'
keys "walk" Enter
wait_for 'walk는 LFirst로 시작해 LNext가 0을 돌려줄 때까지 요소 4개를 건네받았고,'
wait_for 'ShowP가 점마다 그 점을 썼습니다. 커서는 마지막 요소인 슬롯 3에 머뭅니다.'

widest=$(joined | wc -L)
((widest <= 80)) || fail "a line of $widest columns: $(joined | awk 'length > 80')"

prompt='(Enter: 다음 단계, q: 나머지 모두) '
keys "demo 3 4" Enter
wait_for "${prompt% }"
column=$(tmux -L "$socket" display-message -p -t explorer '#{cursor_x}')
[[ $column == "$(printf '%s' "$prompt" | wc -L)" ]] ||
    fail "the cursor stands at column $column after the prompt: $prompt"
echo "Korean on an 80-column terminal: sentences break between words, no line passes 80" \
     "columns, and the prompt's width is measured right"
