#!/usr/bin/env bash
# A consent answer outlives the process: after a refusal the next launch asks nothing and passes
# the refusal to the mediation network.
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
first=$(printf 'frames 2\nshown ConsentPrompt\ntap ConsentRefuse\npref myconcent\n' |
  "$exe" --headless --prefs "$dir/p.db" 2>/dev/null)
second=$(printf 'frames 2\nshown ConsentPrompt\nfield MyAppStart.value\nlog\n' |
  "$exe" --headless --prefs "$dir/p.db" 2>/dev/null)
if [ "$first" != $'ok\n1\nok\nint 2' ]; then
  echo "first launch: [$first]"
  exit 1
fi
if [ "$(printf '%s' "$second" | head -2)" != $'ok\n0' ] || [ "$(printf '%s' "$second" | sed -n 3p)" != "2" ] ||
  ! printf '%s' "$second" | grep -q 'mediation: consent refused' ||
  printf '%s' "$second" | grep -q -e 'asking for consent' -e 'consent given'; then
  echo "second launch: [$second]"
  exit 1
fi
echo "consent remembered ok"
