#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, keyboard, mouse, touch and
// gamepad input fed into the engine's Input, the engine's sound queued to an audio device, and the
// active scene drawn every frame. Headless runs never make one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_rate.hpp"
#include "engine/core/vec3.hpp"

namespace engine {

class Engine;
class Renderer;

class WindowHost {
 public:
  explicit WindowHost(Engine& engine);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens a resizable window of `width` × `height` pixels; false with a log line on failure
  // (no display, no OpenGL 3.3). Without an audio device the game runs silent (logged once).
  bool open(int width, int height, const std::string& title);
  // Feeds this frame's events to the engine's input; false once the player closed the window or
  // pressed escape.
  bool pumpEvents();
  // Draws the active scene, queues `audioSamples` (mono, AudioMixer::kSampleRate) and shows the frame.
  void present(const std::vector<float>& audioSamples);
  // Writes the last drawn frame as a PNG file; false with a log line on failure.
  bool screenshot(const std::string& pngPath);
  // The drawable size in pixels (0, 0 before open()).
  Vec2 windowSize() const;
  // Whether an audio device is taking the sound.
  bool hasAudio() const { return m_audio != 0; }
  // Seconds of sound waiting in the device's queue.
  double queuedAudioSeconds() const;
  // Frames shown per second over the last second of real time (0 before two frames).
  double framesPerSecond() const { return m_frameRate.perSecond(); }
  // The display's refresh rate in hertz (60 when the display does not say).
  double refreshRate() const;
  // Whether swapping waits for the display's refresh (vsync); without it the caller paces frames.
  bool hasVsync() const { return m_vsync; }

 private:
  void openAudio();
  void openGamepad(int deviceIndex);
  void updateAspect();
  void handleKey(const void* sdlEvent);
  void handlePointer(const void* sdlEvent);
  void handleGamepadAxis();
  Vec2 toCanvas(float windowX, float windowY) const;

  Engine* m_engine;
  struct Sdl;  // SDL handles, kept out of this header
  std::unique_ptr<Sdl> m_sdl;
  std::unique_ptr<Renderer> m_renderer;
  std::uint32_t m_audio = 0;  // SDL audio device id, 0 for none
  std::int64_t m_finger = -1;  // the touch finger acting as the pointer, -1 for none
  FrameRate m_frameRate;
  bool m_vsync = false;
  bool m_open = false;
  bool m_closed = false;
};

}  // namespace engine
