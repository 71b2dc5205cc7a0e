#include "app/run_loop.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/console/console.hpp"
#include "engine/core/frame_pacer.hpp"
#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/window_host.hpp"
#include "scenes/autopilot_play_through.hpp"
#include "scenes/ads_settings.hpp"
#include "scenes/autopilot_switch.hpp"
#include "scenes/home_data.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace app {

namespace {

// Reads commands from `in` and prints one answer line for each.
void runScript(engine::Console& console, std::istream& in) {
  std::string line;
  while (!console.quitRequested() && std::getline(in, line)) {
    if (auto answer = console.execute(line)) {
      std::fputs(answer->c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    }
  }
}

void setUp(engine::Engine& engine, const Options& o) {
  engine.log().setEcho(true);
  engine.random().seed(o.seedGiven ? o.seed
                                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string path = o.prefsPath.empty() ? engine::PrefStore::defaultPath() : o.prefsPath;
  engine.prefs().open(path);
  engine.app().setHeadless(o.headless);
  std::string adsError;
  if (!scenes::configureAds(engine.ads(), std::getenv("BUSRUN_ADS"), adsError)) engine.log().line("error: " + adsError);
  scenes::registerGameScenes(engine);
  engine.scenes().loadScene(0);
}

int runHeadless(const Options& o) {
  engine::Engine engine;
  setUp(engine, o);
  scenes::AutopilotSwitch autopilot(engine);
  autopilot.set(o.autopilot);
  engine::Console console(engine, engine.scenes(), [&](long long frames) {
    for (long long i = 0; i < frames && !engine.app().quitRequested(); ++i) {
      engine.frame(1.0 / 60.0);
      autopilot.apply();
    }
  });
  autopilot.addCommand(console);
  console.addCommand("fps", [](const std::vector<std::string>&) -> std::string {
    throw engine::ConsoleError{"fps needs a window (run without --headless)"};
  });
  scenes::addAdsCommand(console, engine.ads());
  if (o.scriptPath.empty() && o.autopilot) {
    // The autopilot plays a level by itself: commands on standard input (when it is not a
    // terminal) run first, then the play-through, whose lines are the run's answer.
    if (!isatty(STDIN_FILENO)) runScript(console, std::cin);
    if (console.quitRequested()) return console.anyFailed() ? 1 : 0;
    for (const std::string& line : scenes::autopilotPlayThrough(console)) std::printf("%s\n", line.c_str());
  } else if (o.scriptPath.empty()) {
    runScript(console, std::cin);
  } else {
    std::ifstream in(o.scriptPath);
    if (!in) {
      std::fprintf(stderr, "busrun: cannot read script %s\n", o.scriptPath.c_str());
      return 2;
    }
    runScript(console, in);
  }
  return console.anyFailed() ? 1 : 0;
}

int runWindow(const Options& o) {
  engine::Engine engine;
  setUp(engine, o);
  engine::WindowHost host(engine);
  if (!host.open(o.width, o.height, "Bus Run")) {
    std::fprintf(stderr, "busrun: no window could be opened (try --headless)\n");
    return 2;
  }
  std::vector<float> samples;
  bool open = true;
  scenes::AutopilotSwitch autopilot(engine);
  autopilot.set(o.autopilot);
  auto drawFrame = [&](double dt) {
    if (!host.pumpEvents()) open = false;
    samples.clear();
    engine.frame(dt, &samples);
    autopilot.apply();
    host.present(samples);
  };
  engine::Console console(engine, engine.scenes(), [&](long long frames) {
    for (long long i = 0; i < frames && open && !engine.app().quitRequested(); ++i) drawFrame(1.0 / 60.0);
  });
  autopilot.addCommand(console);
  scenes::addAdsCommand(console, engine.ads());
  console.addCommand("fps", [&host](const std::vector<std::string>& a) -> std::string {
    if (a.size() != 1) throw engine::ConsoleError{"usage: fps"};
    return engine::formatFixed(host.framesPerSecond(), 1);
  });
  console.screenshot = [&](const std::string& path) { return host.screenshot(path); };
  if (!o.scriptPath.empty()) {
    std::ifstream in(o.scriptPath);
    if (!in) {
      std::fprintf(stderr, "busrun: cannot read script %s\n", o.scriptPath.c_str());
      return 2;
    }
    drawFrame(1.0 / 60.0);  // the first picture is up before the first command
    runScript(console, in);
    if (console.quitRequested()) return console.anyFailed() ? 1 : 0;
  }
  // Real time drives the frames; the fixed-step clock inside the engine keeps the game steady.
  // Frames come at the display's refresh: vsync waits in the swap, or else the pacer sleeps.
  // (Scripted frames above run as fast as they can.)
  engine::FramePacer pacer(host.hasVsync() ? 0 : host.refreshRate());
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  while (open && !engine.app().quitRequested()) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    drawFrame(dt);
    const double wait = pacer.sleepBefore(std::chrono::duration<double>(Clock::now() - start).count());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return console.anyFailed() ? 1 : 0;
}

}  // namespace

int run(const Options& o) {
  // The data files are read and checked before anything is built: a file the game cannot run
  // with ends the run with its message (the Home settings fall back to built-in ones and say so).
  try {
    scenes::VehicleCatalog::standard();
    scenes::HomeData::standard();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "busrun: %s\n", e.what());
    return 2;
  }
  return o.headless ? runHeadless(o) : runWindow(o);
}

}  // namespace app
