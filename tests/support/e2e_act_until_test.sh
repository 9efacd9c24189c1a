#!/bin/bash
# The e2e scripts' one way to act on a screen that may still move (act_until in
# e2e_lib.sh): it sends again only while the effect has not shown, no more often than its
# moment allows, and gives up once its deadline has passed. No X server: the actions here
# only count their sends. Usage: e2e_act_until_test.sh
set -u
FERROWNIB_E2E_PATIENCE=1
. "$(dirname "$0")/e2e_lib.sh"
failed=0
check() { "${@:2}" || { echo "FAIL: $1" && failed=1; }; }

# The sends so far and the tenths of a second from the first to the last.
send() {
    tenths_now last
    ((sends++ == 0)) && first=$last
    return 0
}
begin() { sends=0 first=0 last=0; tenths_now start; }
taken_at_second() { [ "$sends" -ge 2 ]; }

# A screen that takes the second send: it is sent twice, the second a moment after the first.
begin
act_until 50 send taken_at_second
check "an effect after the second send: act_until gave up" [ $? = 0 ]
check "an effect after the second send: $sends sends, not 2" [ "$sends" = 2 ]
check "the second send came $((last - first)) tenths after the first, before its moment" [ $((last - first)) -ge 3 ]

# An effect at once: one send.
begin
act_until 50 send true
check "an effect at once: $sends sends, not 1" [ "$sends" = 1 ]

# An effect that never comes: false at the deadline (2 s), not before and not long after,
# sent again at the moments (0, 0.3, 0.9, 1.5 s; the next would be at 2.1 s).
begin
act_until 20 send false
result=$?
tenths_now end
check "an effect that never comes: act_until said it came" [ "$result" = 1 ]
check "an effect that never comes: false after $((end - start)) tenths, before the 20 given" [ $((end - start)) -ge 20 ]
check "an effect that never comes: false only after $((end - start)) tenths" [ $((end - start)) -lt 100 ]
check "an effect that never comes: $sends sends in 2 s, not 2 to 4" test "$sends" -ge 2 -a "$sends" -le 4
[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
