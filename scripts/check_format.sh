#!/usr/bin/env bash
# Fails when a tracked C++ source under src/, tests/ or tools/ is not as .clang-format
# lays it out; names every such file. Mend them with `clang-format -i <file>`.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }
files=()
while IFS= read -r f; do
  [[ -e $f ]] && files+=("$f") # a file deleted but not yet staged is skipped
done < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h')
((${#files[@]})) || { echo "no C++ sources found"; exit 1; }
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  # Each complaint starts with "<file>:<line>:<column>: error:"; anything else is shown whole.
  names=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [[ -n $names ]]; then
    echo "$names"
    echo "$(wc -l <<<"$names") file(s) not formatted: run clang-format -i on them"
  else
    echo "$report"
    echo "clang-format failed"
  fi
  exit 1
fi
echo "format: ${#files[@]} files clean"
