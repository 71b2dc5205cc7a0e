#!/usr/bin/env bash
# A value set through the console survives the end of the process and is read by the next run.
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
first=$(printf 'setpref money int 7\npref money\n' | "$exe" --headless --prefs "$dir/p.db" 2>/dev/null)
second=$(printf 'pref money\n' | "$exe" --headless --prefs "$dir/p.db" 2>/dev/null)
env_run=$(printf 'pref money\n' | BUSRUN_PREFS="$dir/p.db" "$exe" --headless 2>/dev/null)
if [ "$first" != $'ok\nint 7' ] || [ "$second" != "int 7" ] || [ "$env_run" != "int 7" ]; then
  echo "first run: [$first] second run: [$second] with BUSRUN_PREFS: [$env_run]"
  exit 1
fi
echo "prefs persist ok"
