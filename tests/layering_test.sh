#!/usr/bin/env bash
# Fails when the engine's includes run the wrong way:
#   - a file in engine/ includes a game folder (the engine knows nothing of the game);
#   - a file in an engine folder includes a folder of a higher layer, or a folder of its own layer
#     (folders of one layer stand side by side and know nothing of each other).
# Layers, lowest first; a folder may include its own files and any folder of a lower layer.
# "." is the engine's own top: engine/engine.hpp (the frame loop) and engine/window_host.hpp.
root=${1:-.}
layers=(
  "core"
  "assets"
  "platform prefs ads"
  "services"
  "scene"
  "ui anim audio physics navigation"
  "render vehicles"
  "minimap"
  "console"
  "."
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

status=0
bad=$(grep -rnE '#include "(shell|mission|vehicle|traffic|ambient|ads|scenes|app)/' "$root/engine" || true)
if [ -n "$bad" ]; then
  echo "engine/ must not include game folders:"
  echo "$bad"
  status=1
fi

# The engine folder a path under engine/ belongs to: its first directory, or "." for a top file.
folder_of() {
  local rest=${1#engine/}
  case $rest in
    */*) echo "${rest%%/*}" ;;
    *) echo "." ;;
  esac
}

while IFS= read -r file; do
  rel=${file#"$root"/}
  from=$(folder_of "$rel")
  if [ -z "${rank[$from]+x}" ]; then
    echo "$rel: engine folder \"$from\" has no layer; add it to tests/layering_test.sh"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    to=$(folder_of "$target")
    if [ -z "${rank[$to]+x}" ]; then
      echo "$rel:$line: includes $target from engine folder \"$to\", which has no layer"
      status=1
    elif [ "$to" != "$from" ] && [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$rel:$line: $from/ (layer ${rank[$from]}) must not include $target (layer ${rank[$to]})"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find "$root/engine" -name '*.hpp' -o -name '*.cpp' | sort)

[ "$status" -eq 0 ] && echo "layering ok"
exit "$status"
