#!/usr/bin/env bash
# Runs a console script headless on a fresh save and compares its answers with <script>.expected.
# Usage: run_console_script.sh BUSRUN SCRIPT
set -u
exe=$1
script=$2
expected=${script%.script}.expected
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
BUSRUN_NAVMESH_DIR="$dir" "$exe" --headless --seed 1 --prefs "$dir/prefs.db" --script "$script" >"$dir/out.txt" 2>"$dir/err.txt"
status=$?
if ! diff -u "$expected" "$dir/out.txt"; then
  echo "answers differ from $expected (stderr follows)"
  tail -20 "$dir/err.txt"
  exit 1
fi
# A script that expects errors names the exit status on its first line: "# exit 1".
want=0
if head -1 "$script" | grep -q '^# exit 1'; then want=1; fi
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, expected $want"
  exit 1
fi
