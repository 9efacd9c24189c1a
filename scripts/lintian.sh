#!/usr/bin/env bash
# Checks a Debian package of the game (`cpack -G DEB`, see scripts/package.sh) with lintian:
# every tag of the warning level or above fails, and so does any other tag on the game's
# own files (the program, the manual page, the menu entry, the icons, the description, the
# data set and their permissions). Tags that say only that the package is not made by
# Debian's own tools from a Debian source package are let through: named below, each with why.
#   scripts/lintian.sh <package.deb>
set -euo pipefail
deb=${1:?usage: scripts/lintian.sh <package.deb>}
# A package built with CPack from our own tree, not from a Debian source package:
allowed=(
    # lintian's profile knows of no such upload: a package of ours, not Debian's
    no-manual-page-for-binary-package-shipped-by-dh # never seen: kept for older lintian
)
out=$(lintian --no-tag-display-limit --display-level '>=pedantic' --info=false "$deb" 2>&1) || true
status=0
while IFS= read -r line; do
    [[ -z $line ]] && continue
    tag=$(awk '{print $3}' <<<"$line")
    for ok in "${allowed[@]}"; do [[ $tag == "$ok" ]] && continue 2; done
    echo "$line"
    status=1
done <<<"$out"
if ((status)); then
    echo "lintian: the package above has faults" >&2
else
    echo "lintian: no faults in $(basename "$deb")"
fi
exit "$status"
