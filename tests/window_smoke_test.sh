#!/usr/bin/env bash
# Window smoke test: a real window under Xvfb with software OpenGL.
#   1. The engine's window tests (engine_tests --gtest_filter='WindowSmoke*'): a small scene with
#      world, light, shadows, widgets and text is drawn, screenshotted and read back.
#   2. The game itself: `busrun --script tests/window/home_smoke.script` draws the Home scene and
#      takes a screenshot, which must show several colours and visible text or shapes.
# Usage: window_smoke_test.sh BUSRUN   (engine_tests is found in the same build tree)
set -u
exe=${1:?usage: window_smoke_test.sh BUSRUN}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$(dirname "$exe")/.." && pwd)
engine_tests="$build/tests/engine_tests"

fail() {
  echo "window smoke test FAILED: $*"
  exit 1
}

command -v xvfb-run >/dev/null || fail "xvfb-run is missing (Debian package xvfb)"
[ -x "$engine_tests" ] || fail "engine_tests not found at $engine_tests (build the target engine_tests)"

# Software GL (Mesa llvmpipe), no sound card; Mesa's own allocations are not ours to leak-check.
export LIBGL_ALWAYS_SOFTWARE=1
export BUSRUN_WINDOW_TESTS=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Mesa and dbus keep allocations until exit; the last detect_leaks in the list wins.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")

echo "== engine window tests"
timeout 300 "${xvfb[@]}" "$engine_tests" --gtest_filter='WindowSmoke*:WindowHostNoDisplay*' ||
  fail "engine window tests (see above)"

echo "== Home scene through busrun"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
(cd "$dir" && timeout 120 "${xvfb[@]}" "$exe" --seed 1 --prefs "$dir/prefs.db" --script "$here/window/home_smoke.script" \
  >"$dir/out.txt" 2>"$dir/err.txt")
status=$?
picture="$dir/home_smoke.png"
if [ ! -s "$picture" ]; then
  echo "--- answers"; cat "$dir/out.txt"
  echo "--- log"; tail -30 "$dir/err.txt"
  fail "busrun wrote no screenshot (exit status $status)"
fi
[ "$status" -eq 0 ] || { tail -30 "$dir/err.txt"; fail "busrun exit status $status"; }
[ "$(head -1 "$dir/out.txt")" = "Home" ] || { cat "$dir/out.txt"; fail "the game did not start in the Home scene"; }
# The frame rate of the last second: a positive number with one decimal.
fps=$(sed -n 3p "$dir/out.txt")
echo "$fps" | grep -Eq '^[0-9]+\.[0-9]$' && [ "$fps" != "0.0" ] || { cat "$dir/out.txt"; fail "fps answered \"$fps\""; }
BUSRUN_CHECK_PICTURE="$picture" "$engine_tests" --gtest_filter='WindowPicture.FileLooksDrawn' ||
  fail "the Home scene's picture looks empty"
echo "window smoke test passed"
