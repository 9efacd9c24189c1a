#!/usr/bin/env bash
# Sets everything up (first run) and starts the game from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
exec ./build/release/ferrownib "$@"
