#!/usr/bin/env bash
# Window benchmark: frames per second of the game in a real window under Xvfb with Mesa's
# software renderer, the process pinned to two cores, for every quality level in the Home scene
# and in the play scene while the autopilot drives. Scripted frames run back to back (no frame
# cap), so the rate is what the machine can draw; it is the mean of several one-second samples
# taken with the console's `fps` command.
# Usage: window_bench.sh BUSRUN [LEVELS] [RUNS]   e.g. window_bench.sh build/release/app/busrun "0 2 5" 3
# Environment: BENCH_SIZE (default 1280x720), BENCH_CORES (default 0,1), BENCH_SAMPLES (default 5),
# BENCH_SHOTS (a folder: a screenshot of every level and scene is written there), BENCH_SCENES
# (default "home play").
set -euo pipefail
exe=$(realpath "${1:?usage: window_bench.sh BUSRUN [LEVELS] [RUNS]}")
levels=${2:-0 1 2 3 4 5}
runs=${3:-3}
size=${BENCH_SIZE:-1280x720}
cores=${BENCH_CORES:-0,1}
samples=${BENCH_SAMPLES:-5}
shots=${BENCH_SHOTS:-}
scenes=${BENCH_SCENES:-home play}
[ -n "$shots" ] && mkdir -p "$shots" && shots=$(realpath "$shots")
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)"; exit 2; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The console lines that reach a scene: Home as it starts, or the first career level driving.
reach() {
  case $1 in
    home) echo "frames 2" ;;
    play) printf '%s\n' "frames 2" "tap GarageButton" "frames 30" "tap BuyTutButton" "tap GarageBack" \
      "tap PlayButton" "tap Mode0" "tap Level0" "tap CoinOfferSkip" "advance 3" "autopilot on" ;;
  esac
}

# One run: prints the mean of the fps samples.
measure() {
  local scene=$1 level=$2 run=$3 script="$dir/$1_$2.script"
  {
    echo "setpref quality int $level"
    reach "$scene"
    echo "call QualityManual.SetQuality $level"
    echo "frames 120"
    for _ in $(seq "$samples"); do echo "frames 70"; echo "fps"; done
    [ -n "$shots" ] && [ "$run" = 1 ] && echo "screenshot $shots/${scene}_q$level.png"
    echo "quit"
  } >"$script"
  rm -f "$dir/prefs.db"
  (cd "$dir" && timeout 600 taskset -c "$cores" xvfb-run -a -s "-screen 0 ${size}x24" \
    "$exe" --seed 1 --prefs "$dir/prefs.db" --size "$size" --script "$script" \
    >"$dir/out.txt" 2>"$dir/err.txt") || { echo "run failed:" >&2; tail -5 "$dir/err.txt" "$dir/out.txt" >&2; return 1; }
  # fps answers are the lines that are plain numbers after the last "ok" of the warm-up.
  grep -E '^[0-9]+\.[0-9]$' "$dir/out.txt" | awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n; else print "none" }'
}

echo "window benchmark: $size, cores $cores, $runs runs, $samples one-second samples each; load: $(uptime | sed 's/.*load average: //')"
printf '%-6s %-8s %s\n' scene quality "fps per run"
for scene in $scenes; do
  for level in $levels; do
    results=()
    for run in $(seq "$runs"); do results+=("$(measure "$scene" "$level" "$run")"); done
    printf '%-6s %-8s %s\n' "$scene" "$level" "${results[*]}"
  done
done
echo "load after: $(uptime | sed 's/.*load average: //')"
