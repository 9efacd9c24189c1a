#!/bin/bash
# The player's program holds none of the developer seams' names; FERROWNIB_SEED (bug
# reports) is in every build.
# Usage: player_build_names.sh <the player's program>
set -u
found=$(strings -a "$1" | grep -E 'FERROWNIB_(TEST_[A-Z_]*|LEVEL)' | sort -u)
[ -z "$found" ] || { echo "FAIL: seam names in the player's program:"; echo "$found"; exit 1; }
strings -a "$1" | grep -qx 'FERROWNIB_SEED' || { echo "FAIL: FERROWNIB_SEED is missing"; exit 1; }
echo "PASS: no seam names in $1"
