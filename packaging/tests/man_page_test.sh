#!/usr/bin/env bash
# The manual page and `wordsearch --help` name the same options, and every value an option
# takes from a fixed set is in the page.
#   man_page_test.sh GAME MAN_PAGE
set -euo pipefail
game=$1 page=$2
help=$("$game" --help)
# The options as --help lists them ("  -h,--help", "  --seed TEXT") and as the page's
# paragraph tags (".BI \-\-seed " N""); roff's \- is a plain hyphen.
from_help=$(grep -oE '^ +(-[a-z],)?--[a-z-]+' <<<"$help" | grep -oE -- '--[a-z-]+' | sort -u)
from_page=$(grep -A1 -x '\.TP' "$page" | grep -E '^\.B' | sed 's/\\-/-/g' | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$from_help" ] || { echo "FAIL: no options read from --help:"; echo "$help"; exit 1; }
if [ "$from_help" != "$from_page" ]; then
  echo "FAIL: --help and the manual page name different options (< --help, > page):"
  diff <(echo "$from_help") <(echo "$from_page") || true
  exit 1
fi
fail=0
for value in $(grep -oE '\{[a-z,-]+\}' <<<"$help" | tr -d '{}' | tr ',' ' '); do
  grep -qE "^\.BR? $value( |,|\.|$)" "$page" || { echo "FAIL: the page does not name the value '$value'"; fail=1; }
done
echo "the same $(wc -l <<<"$from_help") options in --help and the page"
exit $fail
