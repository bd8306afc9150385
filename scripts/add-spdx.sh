#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of the project its licence line, "SPDX-License-Identifier:
# GPL-3.0-or-later", in the comment style of its language: as the first line, or after a "#!"
# line. A file that has one already is left as it is, so the script can be run again at any
# time. Run from anywhere inside the repository; only files git knows are touched.
set -euo pipefail

cd "$(git rev-parse --show-toplevel)"
identifier="SPDX-License-Identifier: GPL-3.0-or-later"

comment_for() {
    case "$1" in
        *.cpp | *.h | *.js | *.rc) echo "// $identifier" ;;
        *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py) echo "# $identifier" ;;
        *) return 1 ;;
    esac
}

changed=0
while IFS= read -r -d '' file; do
    line=$(comment_for "$file") || continue
    [ -f "$file" ] || continue
    if head -n 3 "$file" | grep -q "SPDX-License-Identifier:"; then
        continue
    fi
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$line"; tail -n +2 "$file"; } > "$file.spdx-new"
    else
        { echo "$line"; cat "$file"; } > "$file.spdx-new"
    fi
    chmod --reference="$file" "$file.spdx-new"
    mv "$file.spdx-new" "$file"
    changed=$((changed + 1))
done < <(git ls-files -z)
echo "add-spdx: $changed files given their licence line"
