#!/usr/bin/env bash
# The layering check itself: it passes a tree that keeps the order and names every include that
# breaks it (upward, sideways, into the game, from a folder with no layer).
check=$(dirname "$0")/layering_test.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "${@:2}" > "$tree/$1"; }
put engine/core/a.hpp '#pragma once'
put engine/scene/b.cpp '#include "engine/scene/b.hpp"' '#include "engine/core/a.hpp"' '#include "engine/services/services.hpp"'
put engine/ui/c.cpp '#include "engine/scene/scene.hpp"'
put engine/engine.cpp '#include "engine/ui/c.hpp"' '#include "engine/console/console.hpp"'
out=$(bash "$check" "$tree") || fail "a tree in order was refused: $out"

put engine/physics/d.hpp '#include "engine/render/mesh_renderer.hpp"'    # upward
put engine/ui/e.cpp '  #  include "engine/anim/animator.hpp"'           # sideways, odd spacing
put engine/scene/f.cpp '#include "engine/engine.hpp"'                   # up to the loop
put engine/render/g.cpp '#include "shell/game_manager.hpp"'             # into the game
put engine/newfolder/h.cpp '#include "engine/core/a.hpp"'                # no layer yet
out=$(bash "$check" "$tree") && fail "a broken tree passed"
for want in 'engine/physics/d.hpp:1: physics/' 'engine/ui/e.cpp:1: ui/' 'engine/scene/f.cpp:1: scene/' \
    'render/g.cpp:1:#include "shell/game_manager.hpp"' 'engine/newfolder/h.cpp: engine folder "newfolder" has no layer'; do
  grep -qF "$want" <<<"$out" || fail "no report of \"$want\" in: $out"
done
[ "$(grep -c '(layer' <<<"$out")" -eq 3 ] || fail "expected three layer reports in: $out"
echo "layering check ok"
