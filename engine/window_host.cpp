/*
 * Connects SDL's window, events and sound queue to the engine. Nothing in SDL starts until open(),
 * and the per-frame calls do nothing before it has succeeded. In a frame, pumpEvents() drains the
 * SDL queue and its handlers translate events into Input state and UI calls; present() then
 * renders the active scene, tops up the sound queue and swaps. Keyboard, pointer and gamepad code
 * all write to the same Input, with positions converted to canvas units first. The close flag
 * stays set once raised, so later pumps keep returning false.
 */
#include "engine/window_host.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {

constexpr double kMaxQueuedSeconds = 0.2;  // sound queued beyond this is dropped, to stay in step
constexpr float kStickDeadZone = 0.15f;    // stick travel ignored around the centre, [0, 1)

// SDL names keys in mixed case ("Escape", "Keypad Enter"), while handleKey() compares lower-case
// text. A key without a name gives an empty string, which handleKey() drops.
std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The cast matters because names may hold UTF-8 bytes: a negative char passed to tolower is
  // undefined behaviour.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A stick or trigger reading in [-1, 1] with the dead zone cut out and the rest stretched.
float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL axes run from -32768 to 32767, so the lowest reading divides to just under -1 and needs
  // the clamp. Triggers report 0 to 32767 and come out in [0, 1].
  const float v = std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
  const float mag = std::fabs(v);
  if (mag < kStickDeadZone) return 0;
  // Stretching avoids a jump at the edge of the dead zone: 0.15 gives 0, 0.575 gives (0.575 -
  // 0.15) / 0.85 = 0.5, and full travel still gives 1. copysign restores the direction.
  return std::copysign((mag - kStickDeadZone) / (1 - kStickDeadZone), v);
}

}  // namespace

// The null handles and the flag record how far open() got, so the destructor releases what exists
// even after a failed start.
struct WindowHost::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  SDL_GameController* pad = nullptr;
  // SDL's instance id, which later events carry. It differs from the device index that the
  // device-added event gives.
  SDL_JoystickID padId = -1;
  bool videoStarted = false;
};

WindowHost::WindowHost(Engine& engine) : m_engine(&engine), m_sdl(std::make_unique<Sdl>()) {}

WindowHost::~WindowHost() {
  // The hook calls SDL, so the application must let go of it before SDL shuts down.
  if (m_open) m_engine->app().onKeepScreenOn = nullptr;
  // Deleting GL objects acts on the current context, so this window's context has to be current
  // before the renderer goes.
  if (m_sdl->gl) SDL_GL_MakeCurrent(m_sdl->window, m_sdl->gl);
  m_renderer.reset();  // GL objects go while their context still exists
  if (m_audio) SDL_CloseAudioDevice(m_audio);
  if (m_sdl->pad) SDL_GameControllerClose(m_sdl->pad);
  if (m_sdl->gl) SDL_GL_DeleteContext(m_sdl->gl);
  if (m_sdl->window) SDL_DestroyWindow(m_sdl->window);
  if (m_sdl->videoStarted) {
    IMG_Quit();
    SDL_Quit();
  }
}

// Steps are ordered by dependency: SDL, window, context, then the renderer that needs a context.
// Window, context and renderer failures are fatal; missing gamepads or sound are just logged. A
// repeated call on an open window returns true and ignores the new size and title.
bool WindowHost::open(int width, int height, const std::string& title) {
  Log& log = m_engine->log();
  if (m_open) return true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.line(std::string("no window: SDL video does not start (is there a display?): ") + SDL_GetError());
    return false;
  }
  m_sdl->videoStarted = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log.line(std::string("gamepads are off: ") + SDL_GetError());
  // Context attributes are read when the window and context are created, so setting them later
  // would have no effect on these.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // a full-scale world is drawn straight into the window
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  m_sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_sdl->window) {
    log.line(std::string("no window: ") + SDL_GetError());
    return false;
  }
  m_sdl->gl = SDL_GL_CreateContext(m_sdl->window);
  if (!m_sdl->gl) {
    log.line(std::string("no window: OpenGL 3.3 core is not available: ") + SDL_GetError());
    return false;
  }
  // epoxy encodes the version as major × 10 + minor, so 3.2 gives 32 and is refused. The query
  // needs a current context, which SDL_GL_CreateContext leaves in place.
  if (epoxy_gl_version() < 33) {
    log.line("no window: the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) +
             ", 3.3 is needed");
    return false;
  }
  // Adaptive vsync where offered, else plain vsync; without either the run loop paces the frames.
  m_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  // A driver may accept the interval yet keep it at 0. Claiming vsync then would leave the run
  // loop unpaced.
  if (m_vsync && SDL_GL_GetSwapInterval() == 0) m_vsync = false;
  m_renderer = std::make_unique<Renderer>();
  if (!m_renderer->init(log)) {
    log.line("no window: the renderer does not start (see the shader messages above)");
    m_renderer.reset();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  openAudio();
  // SDL keeps the screen awake while a window is open; follow the game's wish instead.
  Application& app = m_engine->app();
  app.onKeepScreenOn = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
  // Applied once by hand, so a wish set before the window existed takes effect now.
  app.onKeepScreenOn(app.keepScreenOn());
  app.setHeadless(false);
  // Asks SDL for text events, which pumpEvents() passes to the UI; key events alone carry no
  // composed characters.
  SDL_StartTextInput();
  m_open = true;
  updateAspect();
  log.line("window open: " + std::to_string(width) + "x" + std::to_string(height) + ", OpenGL " +
           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Failure leaves m_audio at 0, which the rest of the class reads as silence: present() skips
// queueing and the queue length reports 0.
void WindowHost::openAudio() {
  Log& log = m_engine->log();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.line(std::string("sound is off: no audio system: ") + SDL_GetError());
    return;
  }
  // Zeroing the spec leaves its callback null, which SDL_QueueAudio requires.
  SDL_AudioSpec want{}, have{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // No changes allowed: SDL converts to whatever the device really takes.
  m_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!m_audio) {
    log.line(std::string("sound is off: no audio device opens: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens audio devices paused; without this the queue would fill and nothing would play.
  SDL_PauseAudioDevice(m_audio, 0);
}

// SDL also sends a device-added event for controllers connected at start, so open() needs no
// search of its own.
void WindowHost::openGamepad(int deviceIndex) {
  if (m_sdl->pad || !SDL_IsGameController(deviceIndex)) return;  // the first gamepad plays
  m_sdl->pad = SDL_GameControllerOpen(deviceIndex);
  if (!m_sdl->pad) return;
  m_sdl->padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_sdl->pad));
  m_engine->log().line(std::string("gamepad: ") + SDL_GameControllerName(m_sdl->pad));
}

Vec2 WindowHost::windowSize() const {
  if (!m_sdl->window) return {};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m_sdl->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// A window without area keeps the previous aspect, which avoids a division by zero.
void WindowHost::updateAspect() {
  const Vec2 s = windowSize();
  if (s.x > 0 && s.y > 0) m_engine->screen().aspect = s.x / s.y;
}

// Both axes use the height's scale, so the canvas has a fixed height and a width that follows the
// window. In a 1000 × 500 window the bottom right corner maps to (2 × kHeight, kHeight). The
// caller must have a window; pumpEvents() checks that.
Vec2 WindowHost::toCanvas(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_sdl->window, &w, &h);  // events come in window units, not drawable pixels
  const float k = h > 0 ? Canvas::kHeight / static_cast<float>(h) : 1.0f;
  return {x * k, y * k};
}

// The parameter is untyped because the header keeps SDL out. Key state is recorded on press and
// release, but the UI reacts to presses alone. Escape is tested before the scene, so it closes the
// window even when no scene is active.
void WindowHost::handleKey(const void* ev) {
  const auto& e = *static_cast<const SDL_Event*>(ev);
  const bool down = e.type == SDL_KEYDOWN;
  const std::string name = keyName(e.key.keysym.sym);
  if (name.empty()) return;
  m_engine->input().setKey(name, down);
  if (!down) return;
  if (name == "escape") m_closed = true;
  Scene* scene = m_engine->activeScene();
  if (!scene) return;
  if (name == "backspace") m_engine->ui().backspace(*scene);  // repeats too, like any text box
  else if ((name == "return" || name == "keypad enter") && !e.key.repeat) m_engine->ui().submit(*scene);
}

void WindowHost::handlePointer(const void* ev) {
  const auto& e = *static_cast<const SDL_Event*>(ev);
  Input& in = m_engine->input();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger is handled itself
      // Motion events carry the held buttons as a mask, so a drag keeps the pointer pressed.
      in.setPointer(toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                    (e.motion.state & SDL_BUTTON_LMASK) != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      in.setPointer(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down claims the pointer until it lifts. If a second touches meanwhile,
      // its events fail the id test below and leave the pointer alone.
      if (e.type == SDL_FINGERDOWN && m_finger < 0) m_finger = e.tfinger.fingerId;
      if (e.tfinger.fingerId != m_finger) return;  // only the first finger points
      // Finger positions are fractions of the window.
      const Vec2 p{e.tfinger.x * m_engine->screen().canvasWidth(), e.tfinger.y * Canvas::kHeight};
      const bool up = e.type == SDL_FINGERUP;
      in.setPointer(p, !up);
      // Freed after the release was sent, so the next finger to touch down can take over.
      if (up) m_finger = -1;
      break;
    }
    default:
      break;
  }
}

// Axes are read afresh instead of from the event, because Vertical combines three of them and an
// event reports one.
void WindowHost::handleGamepadAxis() {
  SDL_GameController* pad = m_sdl->pad;
  if (!pad) return;
  Input& in = m_engine->input();
  in.setAnalog("Horizontal", stick(pad, SDL_CONTROLLER_AXIS_LEFTX));
  // Right trigger drives, left trigger brakes/reverses; pushing the stick forward (negative y) too.
  const float vertical = stick(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - stick(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) -
                         stick(pad, SDL_CONTROLLER_AXIS_LEFTY);
  // The sum can reach 2 with the trigger and stick both fully forward, hence the clamp. Both
  // triggers fully pressed cancel to 0.
  in.setAnalog("Vertical", std::clamp(vertical, -1.0f, 1.0f));
  in.setAnalog("Tilt", stick(pad, SDL_CONTROLLER_AXIS_RIGHTX));
}

bool WindowHost::pumpEvents() {
  if (!m_open) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        m_closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_closed = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(&e);
        break;
      case SDL_TEXTINPUT:
        if (Scene* scene = m_engine->activeScene()) m_engine->ui().typeText(*scene, e.text.text);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        handlePointer(&e);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        openGamepad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (m_sdl->pad && e.cdevice.which == m_sdl->padId) {
          SDL_GameControllerClose(m_sdl->pad);
          m_sdl->pad = nullptr;
          m_sdl->padId = -1;
          // An unplugged pad sends no centring event, so a held stick would otherwise stay in
          // Input and keep steering.
          for (const char* axis : {"Horizontal", "Vertical", "Tilt"}) m_engine->input().setAnalog(axis, 0);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // The prefix separates pad buttons from keyboard keys: the A button becomes "pad_a", not
        // "a". Buttons SDL cannot name are skipped.
        if (e.cbutton.which == m_sdl->padId)
          if (const char* b = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
            m_engine->input().setKey(std::string("pad_") + b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which == m_sdl->padId) handleGamepadAxis();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        m_engine->setApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        m_engine->setApplicationPaused(false);
        break;
      default:
        break;
    }
  }
  // Done after the queue is empty, so a resize in this batch is already in the size.
  updateAspect();
  return !m_closed && !m_engine->app().quitRequested();
}

double WindowHost::queuedAudioSeconds() const {
  if (!m_audio) return 0;
  // The queue is counted in bytes of mono float samples, so bytes / (4 × sample rate) gives
  // seconds.
  return static_cast<double>(SDL_GetQueuedAudioSize(m_audio)) / (sizeof(float) * AudioMixer::kSampleRate);
}

// Sound is queued before the swap because the swap may block until the display refreshes.
void WindowHost::present(const std::vector<float>& samples) {
  if (!m_open) return;
  updateAspect();
  const Vec2 size = windowSize();
  m_renderer->render(m_engine->activeScene(), m_engine->quality().current(), m_engine->sprites(),
                     static_cast<int>(size.x), static_cast<int>(size.y), SDL_GetTicks64() / 1000.0);
  if (m_audio && !samples.empty()) {
    // Only as much as keeps the queue short: late sound is worse than a skipped bit.
    const double room = kMaxQueuedSeconds - queuedAudioSeconds();
    // With 0.15 s waiting, 0.05 s worth of samples fits and the tail of the block is dropped. The
    // max keeps an overfull queue from turning a negative number into a huge unsigned count.
    const auto fit = static_cast<std::size_t>(std::max(0.0, room) * AudioMixer::kSampleRate);
    const std::size_t n = std::min(fit, samples.size());
    if (n > 0) SDL_QueueAudio(m_audio, samples.data(), static_cast<Uint32>(n * sizeof(float)));
  }
  SDL_GL_SwapWindow(m_sdl->window);
  // Stamped after the swap, so the rate measures frames shown and includes any vsync wait.
  m_frameRate.frameAt(static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()));
}

double WindowHost::refreshRate() const {
  SDL_DisplayMode mode{};
  // SDL returns a negative index on error; the max below then falls back to the first display.
  const int display = m_sdl->window ? SDL_GetWindowDisplayIndex(m_sdl->window) : 0;
  if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

bool WindowHost::screenshot(const std::string& pngPath) {
  Log& log = m_engine->log();
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!m_open || !m_renderer || !m_renderer->readFrame(rgba, w, h)) {
    log.line("screenshot " + pngPath + " failed: nothing has been drawn yet");
    return false;
  }
  // The surface borrows the pixels in rgba, so the vector must live until the surface is freed.
  // RGBA32 means that byte order on any processor, with w × 4 bytes per row.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log.line("screenshot " + pngPath + " failed: " + SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(s, pngPath.c_str());
  // Freed before the result is tested, so success and failure both release it.
  SDL_FreeSurface(s);
  if (rc != 0) {
    log.line("screenshot " + pngPath + " failed: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
