#!/usr/bin/env bash
# Debian's package checker on the built package: any error or warning fails, and so does anything
# else it prints (as root it notes that running as root is not recommended; that alone is let by).
#
# package_lintian_test.sh PACKAGE_FOLDER
set -uo pipefail
package=("$1"/*.deb)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
report=$(lintian --fail-on error,warning --tag-display-limit 0 "${package[0]}" 2>"$errors")
status=$?
noise=$(grep -vx 'running with root privileges is not recommended!' "$errors")
if [[ $status -ne 0 || -n $report || -n $noise ]]; then
    printf 'lintian %s (exit status %d):\n%s\n%s\n' "${package[0]##*/}" "$status" "$report" "$noise"
    exit 1
fi
echo "lintian has nothing to say about ${package[0]##*/}"
