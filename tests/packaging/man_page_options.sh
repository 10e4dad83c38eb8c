#!/usr/bin/env bash
# Checks that a manual page documents everything the program's --help lists: every
# option (a word starting with - or --) and every environment variable ($NAME). The
# options are read from --help each run, so an option added later without its line in
# the manual page fails here.
# Usage: man_page_options.sh <program> <manual page source>
set -euo pipefail
program=$1
page=$2
[ -s "$page" ] || { echo "FAIL: no manual page at $page" >&2; exit 1; }

help=$("$program" --help) || { echo "FAIL: $program --help failed" >&2; exit 1; }
# The page's text with the roff font changes dropped and \- read as -.
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\f(..//g' -e 's/\\-/-/g' -e 's/\\(dq/"/g' "$page")

options=$(grep -oE '(^|[][[:space:]|,(])--?[A-Za-z][A-Za-z0-9-]*' <<<"$help" | sed -E 's/^[^-]*//' | sort -u || true)
variables=$(grep -oE '\$[A-Z_][A-Z0-9_]*' <<<"$help" | tr -d '$' | sort -u || true)
[ -n "$options" ] || { echo "FAIL: found no option in the --help output of $program" >&2; exit 1; }

missing=0
for word in $options $variables; do
    if ! grep -qE -- "(^|[^A-Za-z0-9_-])${word}([^A-Za-z0-9_-]|\$)" <<<"$text"; then
        echo "FAIL: $program --help lists $word, $(basename "$page") does not mention it" >&2
        missing=1
    fi
done
[ "$missing" -eq 0 ] || exit 1
echo "$(basename "$page"): all of" $options $variables "documented"
