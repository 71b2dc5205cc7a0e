#!/usr/bin/env bash
# Fails when a file in engine/ includes a game folder: the engine knows nothing of the game.
root=${1:-.}
bad=$(grep -rnE '#include "(shell|mission|vehicle|traffic|ambient|ads|scenes|app)/' "$root/engine" || true)
if [ -n "$bad" ]; then
  echo "engine/ must not include game folders:"
  echo "$bad"
  exit 1
fi
echo "layering ok"
