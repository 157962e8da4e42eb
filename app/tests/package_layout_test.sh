#!/usr/bin/env bash
# Unpacks the built package into a scratch folder and checks its files are where the desktop, man
# and bash-completion look for them: every program in /usr/bin has a manual page that man finds
# and renders without complaint, the desktop entry starts a program of the package and finds its
# icon, the metainfo names the entry, ostrevo-cli has its completion, and the doc folder has the
# machine-readable copyright file and a changelog of this version.
#
# package_layout_test.sh PACKAGE_FOLDER
set -uo pipefail
package=("$1"/*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "${package[0]}" "$root" || exit 1
name=$(dpkg-deb -f "${package[0]}" Package)
version=$(dpkg-deb -f "${package[0]}" Version)
failures=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

# Programs: links that resolve inside the package to executables, each with a manual page.
programs=()
for link in "$root"/usr/bin/*; do
    program=${link##*/}
    programs+=("$program")
    target=$(readlink -f "$link")
    [[ $target == "$root"/* && -x $target && -f $target ]] ||
        fail "/usr/bin/$program does not lead to an executable of the package"
    page=$(man -M "$root/usr/share/man" -w "$program" 2>/dev/null)
    if [[ $page != "$root/usr/share/man/man1/$program.1.gz" ]]; then
        fail "man does not find the page of $program in section 1 (${page:-nothing found})"
        continue
    fi
    gzip -t "$page" || fail "$page is not a sound gzip file"
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man -l $program.1.gz warns: $warnings"
    whatis=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed -n '/^NAME/{n;p;q}')
    [[ $whatis =~ ^\ +$program\ -\ [^\ ] ]] || fail "the NAME of $program.1 is '$whatis'"
done
[[ " ${programs[*]} " == *" ostrevo "* && " ${programs[*]} " == *" ostrevo-cli "* ]] ||
    fail "/usr/bin holds ${programs[*]}, not ostrevo and ostrevo-cli"

# Desktop entry: Exec names a program in /usr/bin, Icon a hicolor icon of the package, and the
# metainfo launches this entry.
entries=("$root"/usr/share/applications/*.desktop)
[[ -f ${entries[0]} ]] || fail "no desktop entry in /usr/share/applications"
for entry in "${entries[@]}"; do
    [[ -f $entry ]] || continue
    id=${entry##*/}
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [[ -x $root/usr/bin/$exec ]] || fail "$id starts '$exec', which is not in /usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    icons=("$root"/usr/share/icons/hicolor/*/apps/"$icon".png)
    [[ -f ${icons[0]} && -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] ||
        fail "$id names the icon '$icon', which is not in hicolor (48x48 at least)"
    grep -q "<launchable type=\"desktop-id\">$id</launchable>" \
        "$root/usr/share/metainfo/${id%.desktop}.metainfo.xml" 2>/dev/null ||
        fail "no metainfo in /usr/share/metainfo launches $id"
done

# Completion: bash-completion loads the file named after the command from its completions folder.
completions=$(pkg-config --variable=completionsdir bash-completion 2>/dev/null)
completions=${completions:-/usr/share/bash-completion/completions}
script=$root$completions/ostrevo-cli
if [[ -f $script ]]; then
    registered=$(bash --norc -c 'source "$1" && complete -p ostrevo-cli' _ "$script" 2>&1)
    [[ $registered == "complete -F "*" ostrevo-cli" ]] ||
        fail "sourcing $completions/ostrevo-cli registers no completion: $registered"
else
    fail "no completion for ostrevo-cli in $completions"
fi

# Doc folder of the native package: copyright (machine-readable, uncompressed) and changelog.gz,
# whose newest entry is this package's version.
doc=$root/usr/share/doc/$name
[[ $(head -n 1 "$doc/copyright" 2>/dev/null) == \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "/usr/share/doc/$name/copyright is missing or not in the machine-readable format"
top=$(gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1)
[[ $top == "$name ($version) "* ]] ||
    fail "the changelog begins '$top', not with $name ($version)"

if [[ $failures -gt 0 ]]; then
    echo "$failures layout checks of ${package[0]##*/} failed" >&2
    exit 1
fi
echo "layout of ${package[0]##*/} checked"
