#!/usr/bin/env bash
# Checks a Debian package of the game (`cpack -G DEB`, see scripts/package.sh) with lintian,
# down to its pedantic and informational tags: any tag fails, but for the few below, each
# with why it stays (a tag and, where given, the only files it may name).
#   scripts/lintian.sh <package.deb>
set -euo pipefail
deb=${1:?usage: scripts/lintian.sh <package.deb>}
allowed=(
    # One package holds the program and its data set; a distribution may split them.
    "arch-dep-package-has-big-usr-share"
    # The data set's levels, lists and texts are the game's data, not documentation.
    "package-contains-documentation-outside-usr-share-doc usr/share/games/ferrownib/Data/"
    "package-contains-documentation-outside-usr-share-doc usr/share/ferrownib/Data/"
    # Letters that happen to stand in the program's code and tables, not words.
    "spelling-error-in-binary"
)
out=$(lintian --tag-display-limit 0 --display-level '>=pedantic' "$deb" 2>&1 | grep -v '^running with root privileges') || true
status=0
while IFS= read -r line; do
    [[ -z $line ]] && continue
    tag=$(awk '{print $3}' <<<"$line")
    for ok in "${allowed[@]}"; do
        read -r ok_tag ok_path <<<"$ok"
        [[ $tag == "$ok_tag" ]] || continue
        [[ -z ${ok_path:-} || $line == *"[$ok_path"* ]] && continue 2
    done
    echo "$line"
    status=1
done <<<"$out"
if ((status)); then
    echo "lintian: the package above has faults" >&2
else
    echo "lintian: nothing to report on $(basename "$deb")"
fi
exit "$status"
