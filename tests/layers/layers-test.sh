#!/usr/bin/env bash
# The layering check finds every forbidden include of a small tree, and only those.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
if actual=$(python3 "$here/../../tools/check-layers/check-layers.py" "$here/fixture/src" 2>&1); then
    echo "the check passed a tree with forbidden includes" >&2
    exit 1
fi
diff -u "$here/expected.txt" <(printf '%s\n' "$actual")
