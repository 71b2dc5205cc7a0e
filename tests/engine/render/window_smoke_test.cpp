// A real window drawing a small scene: world, light, shadows, widgets and text, read back as a
// PNG. Runs under Xvfb with software GL through tests/window_smoke_test.sh; skipped elsewhere.
#include "engine/window_host.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/sprite_library.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gpu_mesh_cache.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sky.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr Color kSky{0.55f, 0.75f, 0.95f, 1};
constexpr Color kImageColor{0.9f, 0.3f, 0.1f, 1};

// A decoded PNG, RGBA rows top to bottom.
struct Picture32 {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  bool near(int x, int y, Color c, int tolerance) const {
    const std::uint8_t* p = at(x, y);
    return std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
           std::abs(p[2] - c.b * 255) <= tolerance;
  }
  float luminance(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255;
  }
  std::size_t distinctColors() const {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
      seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    return seen.size();
  }
};

bool loadPng(const std::string& path, Picture32& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return true;
}

// Screenshots go to BUSRUN_SCREENSHOT_DIR when set (to look at them), else a temporary folder.
fs::path screenshotDir() {
  if (const char* d = std::getenv("BUSRUN_SCREENSHOT_DIR")) return d;
  fs::path p = fs::temp_directory_path() / ("busrun_window_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

GameObject& widget(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size) {
  GameObject& o = s.createObject(name, parent);
  auto& r = o.addComponent<UiRect>();
  r.anchor = anchor;
  r.size = size;
  return o;
}

// Ground, three boxes, a far red tower ahead, a sun, a camera and a canvas of widgets.
void buildScene(Scene& s) {
  GameObject& cam = s.createObject("Main Camera");
  cam.transform().setPosition({0, 3, -10});
  auto& c = cam.addComponent<Camera>();
  c.background = kSky;
  GameObject& sun = s.createObject("Sun");
  sun.transform().setRotation(Quat::euler(35, 30, 0));
  sun.addComponent<Light>();
  GameObject& ground = s.createObject("Ground");
  ground.addComponent<MeshRenderer>().mesh = Mesh::plane(400, 400, {0.35f, 0.6f, 0.3f, 1});
  const Color boxColors[] = {{0.9f, 0.8f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.95f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i) {
    GameObject& box = s.createObject("Box" + std::to_string(i));
    box.transform().setPosition({-5.0f + 5.0f * i, 1, 4.0f + 2.0f * i});
    box.transform().setRotation(Quat::euler(0, 25.0f * i, 0));
    auto& r = box.addComponent<MeshRenderer>();
    r.mesh = Mesh::box({2, 2, 2});
    r.color = boxColors[i];
  }
  // Far ahead, 300 m: drawn only when the draw limit reaches it.
  GameObject& tower = s.createObject("Tower");
  tower.transform().setPosition({0, 30, 300});
  tower.addComponent<MeshRenderer>().mesh = Mesh::box({40, 60, 10}, {0.9f, 0.1f, 0.1f, 1});

  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& title = widget(s, "Title", &canvas, {0.5f, 0.1f}, {600, 80});
  auto& t = title.addComponent<Text>();
  t.text = "Bus <color=#ffd000>Run</color>";
  t.fontSize = 56;
  t.bold = true;
  GameObject& panel = widget(s, "Panel", &canvas, {0.1f, 0.8f}, {160, 100});
  auto& img = panel.addComponent<Image>();
  img.color = kImageColor;
  img.cornerRadius = 16;
  GameObject& bar = widget(s, "Bar", &canvas, {0.9f, 0.8f}, {120, 120});
  auto& barImage = bar.addComponent<Image>();
  barImage.color = {0.1f, 0.8f, 0.3f, 1};
  barImage.fillMethod = FillMethod::Radial;
  barImage.setFillAmount(0.25f);
  GameObject& slider = widget(s, "Volume", &canvas, {0.5f, 0.9f}, {400, 30});
  slider.addComponent<Slider>().setValueWithoutNotify(0.6f);
  GameObject& field = widget(s, "Name", &canvas, {0.5f, 0.3f}, {360, 56});
  field.addComponent<InputField>().placeholder = "Company name";
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only under the smoke script, which sets up Xvfb, software GL and Mesa-friendly sanitizer options.
    if (!std::getenv("DISPLAY") || !std::getenv("BUSRUN_WINDOW_TESTS"))
      GTEST_SKIP() << "run through tests/window_smoke_test.sh (needs DISPLAY and BUSRUN_WINDOW_TESTS=1)";
    m_engine.scenes().registerScene(0, "Smoke", buildScene);
    m_engine.scenes().loadScene(0);
    ASSERT_TRUE(m_host.open(1280, 720, "Bus Run smoke test"));
  }

  // Runs `n` frames through the window, the way the game loop does.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      std::vector<float> samples;
      m_host.pumpEvents();
      m_engine.frame(1.0 / 60, &samples);
      m_host.present(samples);
    }
  }

  Picture32 shot(const std::string& name) {
    const std::string path = (screenshotDir() / name).string();
    Picture32 p;
    EXPECT_TRUE(m_host.screenshot(path)) << path;
    EXPECT_TRUE(loadPng(path, p)) << IMG_GetError();
    return p;
  }

  Scene& scene() { return *m_engine.activeScene(); }

  Engine m_engine;
  WindowHost m_host{m_engine};
};

TEST_F(WindowSmoke, DrawsWorldWidgetsAndText) {
  frames(1);  // the very first frame already shows everything
  const Picture32 p = shot("smoke_world.png");
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.distinctColors(), 300u) << "shading, fog and anti-aliased text give many colours";
  EXPECT_TRUE(p.near(5, 5, kSky, 6)) << "sky from the camera's background";
  EXPECT_TRUE(p.near(128, 576, kImageColor, 6)) << "the plain image";
  // The title: white and yellow glyph pixels over the sky within its rectangle.
  int white = 0, yellow = 0;
  for (int y = 32; y < 112; ++y)
    for (int x = 340; x < 940; ++x) {
      if (p.near(x, y, {1, 1, 1, 1}, 20)) ++white;
      if (p.near(x, y, {1, 0.816f, 0, 1}, 30)) ++yellow;
    }
  EXPECT_GT(white, 400) << "\"Bus\" in white";
  EXPECT_GT(yellow, 300) << "\"Run\" in its mark-up colour";
  // Ground below the horizon is green and lit; its faces differ from the sky.
  const std::uint8_t* g = p.at(640, 700);
  EXPECT_GT(g[1], g[0]);
  EXPECT_GT(g[1], g[2]);
  // The radial fill shows a quarter: top-right of the bar is filled, bottom-left is not.
  EXPECT_TRUE(p.near(1152 + 30, 576 - 30, {0.1f, 0.8f, 0.3f, 1}, 6));
  EXPECT_FALSE(p.near(1152 - 30, 576 + 30, {0.1f, 0.8f, 0.3f, 1}, 30));
}

TEST_F(WindowSmoke, TheKeptWidgetLayerFollowsEveryChange) {
  // The widgets are drawn again only where they changed: each change must still show at once.
  auto whiteInTitle = [](const Picture32& p) {
    int white = 0;
    for (int y = 32; y < 112; ++y)
      for (int x = 340; x < 940; ++x)
        if (p.near(x, y, {1, 1, 1, 1}, 20)) ++white;
    return white;
  };
  frames(3);
  const Picture32 before = shot("smoke_layer_before.png");
  scene().find("Panel")->getComponent<Image>()->color = {0.9f, 0.2f, 0.7f, 1};
  scene().find("Title")->getComponent<Text>()->text = "B";
  frames(1);
  const Picture32 changed = shot("smoke_layer_changed.png");
  EXPECT_TRUE(changed.near(128, 576, {0.9f, 0.2f, 0.7f, 1}, 6)) << "the new colour";
  EXPECT_LT(whiteInTitle(changed), whiteInTitle(before)) << "the shorter title";
  EXPECT_GT(whiteInTitle(changed), 50);
  scene().find("Title")->setActive(false);
  frames(1);
  EXPECT_EQ(whiteInTitle(shot("smoke_layer_hidden.png")), 0) << "a hidden text leaves nothing behind";
  EXPECT_TRUE(before.near(5, 5, kSky, 6));
}

TEST_F(WindowSmoke, QualityLevelsChangeThePicture) {
  m_engine.quality().setLevel(0);  // half resolution, no shadows, 150 m
  frames(2);
  const Picture32 low = shot("smoke_quality0.png");
  m_engine.quality().setLevel(5);  // full resolution, soft shadows, 1200 m
  frames(2);
  const Picture32 high = shot("smoke_quality5.png");
  // The far tower (300 m) is past the low draw distance: sky there, red at the high level.
  EXPECT_FALSE(low.near(640, 300, {0.9f, 0.1f, 0.1f, 1}, 60));
  EXPECT_GT(high.at(640, 300)[0], 120);
  EXPECT_LT(high.at(640, 300)[1], 80);
  // Shadows darken the ground behind the boxes: many pixels are much darker at the high level.
  int darker = 0;
  for (int y = 380; y < 620; ++y)
    for (int x = 200; x < 1100; ++x)
      if (high.luminance(x, y) < low.luminance(x, y) - 0.08f) ++darker;
  EXPECT_GT(darker, 1500);
}

// A light that keeps its shadows to a small square near the camera draws them from a map as much
// smaller, and the shadows near the camera stay where they were.
TEST_F(WindowSmoke, ASmallShadowSquareKeepsTheShadowsNearTheCamera) {
  Light& sun = *scene().find("Sun")->getComponent<Light>();
  Renderer renderer;  // a second renderer on the window's context, to look inside
  ASSERT_TRUE(renderer.init(m_engine.log()));
  m_engine.quality().setLevel(5);  // 1200 m: the full square is 70 m each way, 2048 texels
  frames(2);
  const Picture32 full = shot("smoke_shadow_full.png");
  renderer.render(&scene(), m_engine.quality().current(), m_engine.sprites(), 1280, 720, 0);
  EXPECT_EQ(renderer.world().lastShadowMapSize(), 2048);
  sun.shadowDistance = 20;  // the boxes stand 14 to 18 m from the camera
  frames(2);
  const Picture32 small = shot("smoke_shadow_small.png");
  renderer.render(&scene(), m_engine.quality().current(), m_engine.sprites(), 1280, 720, 0);
  EXPECT_EQ(renderer.world().lastShadowMapSize(), 640) << "2048 × 20 / 70, in whole 64s";
  int moved = 0;
  for (int y = 380; y < 620; ++y)
    for (int x = 200; x < 1100; ++x)
      if (std::fabs(small.luminance(x, y) - full.luminance(x, y)) > 0.08f) ++moved;
  EXPECT_LT(moved, 300) << "the boxes' shadows on the ground";
  sun.shadowDistance = 500;  // more than the draw distance gives: the full square
  renderer.render(&scene(), m_engine.quality().current(), m_engine.sprites(), 1280, 720, 0);
  EXPECT_EQ(renderer.world().lastShadowMapSize(), 2048);
}

// A large mesh is drawn by parts, those in the shadowed square with the shadow lookups and the
// others without: a ground of many cells looks as the same ground in one piece does, its shadows
// near the camera and its far end included.
TEST_F(WindowSmoke, AGroundDrawnInPartsShadesAsOnePiece) {
  m_engine.quality().setLevel(5);  // shadows in a square 70 m each way; the ground reaches 200 m
  frames(2);
  const Picture32 whole = shot("smoke_ground_whole.png");
  MeshBuilder cells;
  const Color grass{0.35f, 0.6f, 0.3f, 1};
  for (float x = -200; x < 200; x += 5)
    for (float z = -200; z < 200; z += 5) cells.quad({x, 0, z}, {x, 0, z + 5}, {x + 5, 0, z + 5}, {x + 5, 0, z}, grass);
  scene().find("Ground")->getComponent<MeshRenderer>()->mesh = cells.finish("ground cells");
  frames(2);
  const Picture32 parts = shot("smoke_ground_parts.png");
  int differ = 0;
  for (int y = 300; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      if (std::fabs(parts.luminance(x, y) - whole.luminance(x, y)) > 0.03f) ++differ;
  EXPECT_LT(differ, 200) << "the boxes' shadows and the far ground, as in one piece";
}

TEST_F(WindowSmoke, FarClipPlaneLimitsDrawing) {
  m_engine.quality().setLevel(5);
  scene().find("Main Camera")->getComponent<Camera>()->farClipPlane = 100;
  frames(2);
  const Picture32 p = shot("smoke_farclip.png");
  EXPECT_FALSE(p.near(640, 300, {0.9f, 0.1f, 0.1f, 1}, 60));
}

TEST_F(WindowSmoke, FollowsWindowResize) {
  struct Case {
    int width, height;  // window pixels
  } cases[] = {{780, 360}, {960, 720}, {1280, 720}};
  for (const Case& c : cases) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), c.width, c.height);
    frames(2);
    const Vec2 size = m_host.windowSize();
    ASSERT_EQ(static_cast<int>(size.x), c.width);
    EXPECT_NEAR(m_engine.screen().aspect, static_cast<float>(c.width) / c.height, 1e-4f);
    const Picture32 p = shot("smoke_resize.png");
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
  }
}

TEST_F(WindowSmoke, FeedsInputFromEvents) {
  frames(1);
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  push(key);
  key.key.keysym.sym = SDLK_UP;
  push(key);
  m_host.pumpEvents();
  EXPECT_TRUE(m_engine.input().key("w"));
  EXPECT_TRUE(m_engine.input().key("up"));
  EXPECT_NEAR(m_engine.input().axis("Vertical"), 1.0f, 1e-6f);

  // A click on the input field (window pixels = canvas pixels at 1280×720) focuses it; typed text
  // and backspace go there.
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 640;
  b.button.y = 216;
  push(b);
  m_host.pumpEvents();
  EXPECT_NEAR(m_engine.input().pointerPosition().x, 640.0f, 1e-3f);
  EXPECT_NEAR(m_engine.input().pointerPosition().y, 216.0f, 1e-3f);
  EXPECT_TRUE(m_engine.input().pointerHeld());
  m_engine.frame(1.0 / 60);
  b.type = SDL_MOUSEBUTTONUP;
  push(b);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ab");
  push(text);
  key.key.keysym.sym = SDLK_BACKSPACE;
  push(key);
  m_host.pumpEvents();
  auto* field = scene().find("Name")->getComponent<InputField>();
  EXPECT_TRUE(field->focused);
  EXPECT_EQ(field->text(), "A");
  frames(1);
  shot("smoke_typing.png");

  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  push(esc);
  EXPECT_FALSE(m_host.pumpEvents()) << "escape ends the loop";
}

TEST_F(WindowSmoke, FirstFingerIsThePointer) {
  frames(1);
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger does not move the pointer
  m_host.pumpEvents();
  Input& in = m_engine.input();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_NEAR(in.pointerPosition().x, 640.0f, 1e-3f);
  EXPECT_NEAR(in.pointerPosition().y, 180.0f, 1e-3f);
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  m_host.pumpEvents();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_NEAR(in.pointerPosition().x, 320.0f, 1e-3f);
}

TEST_F(WindowSmoke, GamepadFeedsAxesAndButtons) {
  // SDL drops gamepad input while no window has keyboard focus, and under Xvfb without a window
  // manager the focus arrives whenever the server gets to it: take the input regardless.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
  m_host.pumpEvents();  // the new gamepad is opened
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(joy, nullptr);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  SDL_GameControllerUpdate();
  m_host.pumpEvents();
  Input& in = m_engine.input();
  EXPECT_NEAR(in.axis("Horizontal"), 1.0f, 1e-3f);
  EXPECT_NEAR(in.axis("Vertical"), 1.0f, 1e-3f);
  EXPECT_NEAR(in.acceleration().x, -1.0f, 1e-3f);
  EXPECT_TRUE(in.key("pad_a"));
  SDL_JoystickDetachVirtual(index);
  m_host.pumpEvents();
  EXPECT_NEAR(in.axis("Horizontal"), 0.0f, 1e-6f) << "a removed gamepad lets go";
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

TEST_F(WindowSmoke, KeepScreenOnControlsTheScreenSaver) {
  m_engine.app().setKeepScreenOn(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  m_engine.app().setKeepScreenOn(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowSmoke, HiddenAndUnusableWidgets) {
  scene().find("Panel")->getComponent<Image>()->setEnabled(false);
  auto& b = scene().find("Bar")->addComponent<Button>();
  b.interactable = false;
  frames(1);
  const Picture32 p = shot("smoke_hidden.png");
  EXPECT_FALSE(p.near(128, 576, kImageColor, 30)) << "a disabled image is not drawn";
  // The unusable button's image is dimmed to half its strength over the ground.
  const std::uint8_t* bar = p.at(1152 + 30, 576 - 30);
  EXPECT_LT(bar[1], 0.8f * 255 - 40);
}

// Text layout: lines break at "\n" and between words past the wrap width; mark-up adds no width.
TEST_F(WindowSmoke, TextLayout) {
  TextCache texts;
  ASSERT_TRUE(texts.init(m_engine.log()));
  const int line = texts.lineHeight(20, false);
  const int word = texts.measure("word", 20, false);
  struct Case {
    const char* text;
    int wrap;   // pixels, 0 for none
    int lines;  // expected
  } cases[] = {
      {"word word word", 0, 1},
      {"word\nword", 0, 2},
      {"word word word", word * 2, 3},  // "word word" is wider than two words' width
      {"word word word", word * 3 + 40, 1},
      {"<color=red>word</color> word", word * 2 + 30, 1},
  };
  for (const Case& c : cases) {
    const TextTexture* t = texts.get(c.text, 20, false, Color::white(), TextAlign::Left, c.wrap);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->height, line * c.lines) << c.text << " wrapped at " << c.wrap;
    if (c.wrap > 0) {
      EXPECT_LE(t->width, c.wrap) << c.text;
    }
  }
  EXPECT_EQ(texts.get("", 20, false, Color::white(), TextAlign::Left, 0), nullptr);
  // Unused textures are freed after a while.
  for (int i = 0; i < 200; ++i) texts.endFrame();
  EXPECT_EQ(texts.size(), 0u);
}

// Meshes are uploaded once per revision and freed when no one holds them.
TEST_F(WindowSmoke, MeshUploadsFollowRevisions) {
  GpuMeshCache cache;
  auto mesh = Mesh::box({2, 2, 2});
  const GpuMesh* first = cache.get(mesh);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->indexCount, 36);
  EXPECT_NEAR(first->radius, std::sqrt(3.0f), 1e-4f);
  mesh->append(*Mesh::box({2, 2, 2}), {10, 0, 0});  // bumps the revision
  const GpuMesh* second = cache.get(mesh);
  EXPECT_EQ(second->indexCount, 72);
  EXPECT_NEAR(second->center.x, 5.0f, 1e-4f);
  auto broken = std::make_shared<Mesh>(*Mesh::box({1, 1, 1}));
  broken->indices.push_back(999);  // a triangle pointing past the vertices is dropped
  broken->indices.push_back(0);
  broken->indices.push_back(1);
  EXPECT_EQ(cache.get(broken)->indexCount, 36);
  EXPECT_EQ(cache.get(std::make_shared<Mesh>()), nullptr);
  mesh.reset();
  broken.reset();
  cache.collect();
  EXPECT_EQ(cache.size(), 0u);
}

// Each quality level draws the world at its resolution scale, with its shadows and samples.
TEST_F(WindowSmoke, RendererFollowsQualityLevel) {
  frames(1);
  Renderer renderer;  // a second renderer on the window's context, to look inside
  ASSERT_TRUE(renderer.init(m_engine.log()));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  for (int level = 0; level < m_engine.quality().count(); ++level) {
    const QualityLevel& q = m_engine.quality().at(level);
    renderer.render(&scene(), q, m_engine.sprites(), 1000, 500, 0);
    EXPECT_EQ(renderer.worldWidth(), static_cast<int>(std::lround(1000 * q.resolutionScale))) << q.name;
    EXPECT_EQ(renderer.worldHeight(), static_cast<int>(std::lround(500 * q.resolutionScale))) << q.name;
    EXPECT_EQ(renderer.world().lastDrewShadows(), q.shadows) << q.name;
    EXPECT_EQ(renderer.worldSamples() > 0, q.msaa > 1 && maxSamples > 1) << q.name;
    // Ground, three boxes, and the tower only where the draw distance reaches 300 m.
    EXPECT_EQ(renderer.world().lastDrawnCount(), q.drawDistance >= 300 ? 5 : 4) << q.name;
  }
}

// Small things are left out where they would be a speck, sooner at a lower resolution; large ones
// at the same distance stay. At 1000 x 500 the lowest level drawing 300 m (2: 0.75 of the height)
// drops a 0.2 m box 33 m away, the highest (all of it) keeps it.
TEST_F(WindowSmoke, SmallThingsAreLeftOutSoonerThanLargeOnes) {
  for (auto [name, size, x] : {std::tuple{"Speck", 0.2f, 0.0f}, std::tuple{"Crate", 2.0f, 3.0f}}) {
    GameObject& o = scene().createObject(name);
    o.transform().setPosition({x, 1, 23});
    o.addComponent<MeshRenderer>().mesh = Mesh::box({size, size, size});
  }
  frames(1);
  Renderer renderer;
  ASSERT_TRUE(renderer.init(m_engine.log()));
  struct Case {
    int level;
    int drawn;  // ground, three boxes, the tower, the crate, and the speck only at the top level
  } cases[] = {{2, 6}, {5, 7}};
  for (const Case& c : cases) {
    renderer.render(&scene(), m_engine.quality().at(c.level), m_engine.sprites(), 1000, 500, 0);
    EXPECT_EQ(renderer.world().lastDrawnCount(), c.drawn) << "level " << c.level;
  }
}

// Closed meshes drawn without their back faces look as they did with them, a mirrored one too
// (its scale turns its winding round); only the triangles' cost changes.
TEST_F(WindowSmoke, ClosedMeshesLookTheSameWithoutTheirBackFaces) {
  m_engine.quality().setLevel(5);
  frames(2);
  const Picture32 open = shot("smoke_open.png");
  for (int i = 0; i < 3; ++i) scene().find("Box" + std::to_string(i))->getComponent<MeshRenderer>()->closed = true;
  frames(2);
  const Picture32 closed = shot("smoke_closed.png");
  scene().find("Box1")->transform().setLocalScale({-1, 1, 1});  // the same box, mirrored
  frames(2);
  const Picture32 mirrored = shot("smoke_mirrored.png");
  for (const Picture32* p : {&closed, &mirrored}) {
    int differ = 0;
    for (std::size_t k = 0; k < p->rgba.size(); k += 4)
      if (std::abs(p->rgba[k] - open.rgba[k]) + std::abs(p->rgba[k + 1] - open.rgba[k + 1]) +
              std::abs(p->rgba[k + 2] - open.rgba[k + 2]) > 12)
        ++differ;
    EXPECT_LT(differ, 60) << (p == &closed ? "closed" : "mirrored");
  }
}

// A picture filled with one colour on its left half and another on its right.
std::shared_ptr<Picture> halves(std::array<std::uint8_t, 3> left, std::array<std::uint8_t, 3> right) {
  auto pic = std::make_shared<Picture>();
  pic->width = 64;
  pic->height = 32;
  for (int y = 0; y < pic->height; ++y)
    for (int x = 0; x < pic->width; ++x) {
      const auto& c = x < 32 ? left : right;
      pic->rgba.insert(pic->rgba.end(), {c[0], c[1], c[2], 255});
    }
  return pic;
}

TEST_F(WindowSmoke, SpritesAndFills) {
  auto pic = halves({255, 0, 0}, {0, 0, 255});
  m_engine.sprites().add("halves", pic);
  GameObject& canvas = *scene().find("Canvas");
  GameObject& icon = widget(scene(), "Icon", &canvas, {0.25f, 0.5f}, {128, 64});  // centre (320, 360)
  icon.addComponent<Image>().sprite = "halves";
  GameObject& level = widget(scene(), "Level", &canvas, {0.75f, 0.5f}, {40, 100});  // centre (960, 360)
  auto& bar = level.addComponent<Image>();
  bar.color = {1, 1, 1, 1};
  bar.fillMethod = FillMethod::Vertical;
  bar.setFillAmount(0.5f);
  frames(1);
  Picture32 p = shot("smoke_sprites.png");
  EXPECT_TRUE(p.near(290, 360, {1, 0, 0, 1}, 8)) << "left half of the sprite";
  EXPECT_TRUE(p.near(350, 360, {0, 0, 1, 1}, 8)) << "right half of the sprite";
  EXPECT_TRUE(p.near(960, 390, {1, 1, 1, 1}, 4)) << "a vertical fill grows from the bottom";
  EXPECT_FALSE(p.near(960, 330, {1, 1, 1, 1}, 30));
  // A changed picture (new revision) is uploaded again.
  *pic = *halves({0, 255, 0}, {0, 255, 0});
  pic->revision = 1;
  frames(1);
  p = shot("smoke_sprites2.png");
  EXPECT_TRUE(p.near(290, 360, {0, 1, 0, 1}, 8));
  EXPECT_TRUE(p.near(350, 360, {0, 1, 0, 1}, 8));
}

// A picture clear in its middle and opaque red around it, like a full-screen vignette.
std::shared_ptr<Picture> frame() {
  auto pic = std::make_shared<Picture>();
  pic->width = pic->height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool edge = x < 8 || x >= 56 || y < 8 || y >= 56;
      pic->rgba.insert(pic->rgba.end(), {255, 0, 0, static_cast<std::uint8_t>(edge ? 255 : 0)});
    }
  return pic;
}

// Only the parts of a sprite that show something are drawn, and they land where the whole picture
// would have put them.
TEST_F(WindowSmoke, ClearPartsOfASpriteAreSkippedWithoutChangingThePicture) {
  m_engine.sprites().add("frame", frame());
  GameObject& canvas = *scene().find("Canvas");
  // Wider than the canvas, as overlays are: 2560 × 720 centred, so its middle half is on screen.
  GameObject& overlay = widget(scene(), "Overlay", &canvas, {0.5f, 0.5f}, {2560, 720});
  overlay.addComponent<Image>().sprite = "frame";
  frames(1);
  const Picture32 p = shot("smoke_overlay.png");
  const Color red{1, 0, 0, 1};
  EXPECT_TRUE(p.near(640, 40, red, 8)) << "the top edge (the picture's top eighth is 90 pixels)";
  EXPECT_TRUE(p.near(640, 680, red, 8)) << "the bottom edge";
  EXPECT_FALSE(p.near(640, 360, red, 60)) << "the clear middle shows the world";
  EXPECT_FALSE(p.near(20, 360, red, 60)) << "the side edges lie off the canvas";
  EXPECT_TRUE(p.near(5, 5, red, 8));
  // The red band ends where the picture's opaque texels end (90 canvas pixels, give or take filtering).
  EXPECT_TRUE(p.near(640, 84, red, 30));
  EXPECT_FALSE(p.near(640, 97, red, 60));
}

// Each level draws a picture of its own, and full-scale levels draw straight into the window.
TEST_F(WindowSmoke, EveryQualityLevelDrawsItsOwnPicture) {
  std::vector<Picture32> shots;
  for (int level = 0; level < m_engine.quality().count(); ++level) {
    m_engine.quality().setLevel(level);
    frames(2);
    shots.push_back(shot("smoke_level" + std::to_string(level) + ".png"));
  }
  for (std::size_t i = 1; i < shots.size(); ++i) {
    int differ = 0;
    for (std::size_t k = 0; k < shots[i].rgba.size(); k += 4)
      if (std::abs(shots[i].rgba[k] - shots[i - 1].rgba[k]) + std::abs(shots[i].rgba[k + 1] - shots[i - 1].rgba[k + 1]) > 12)
        ++differ;
    EXPECT_GT(differ, 200) << "level " << i << " against level " << i - 1;
  }
}

TEST_F(WindowSmoke, KeepsTheSoundQueueShort) {
  if (!m_host.hasAudio()) GTEST_SKIP() << "no audio device";
  const std::vector<float> second(AudioMixer::kSampleRate, 0.0f);
  m_host.present(second);
  m_host.present(second);
  EXPECT_LE(m_host.queuedAudioSeconds(), 0.2 + 1e-3);
}

TEST(WindowHostNoDisplay, OpenFailsWithALogLine) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  Engine engine;
  {
    WindowHost host(engine);
    EXPECT_FALSE(host.open(640, 360, "none"));
    EXPECT_FALSE(host.pumpEvents());
    EXPECT_FALSE(host.screenshot((fs::temp_directory_path() / "never.png").string()));
  }
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(engine.log().contains("no window"));
  EXPECT_TRUE(engine.log().contains("screenshot"));
}

// Checks a picture the game itself wrote (the Home scene's screenshot, from the smoke script).
TEST(WindowPicture, FileLooksDrawn) {
  const char* path = std::getenv("BUSRUN_CHECK_PICTURE");
  if (!path) GTEST_SKIP() << "set BUSRUN_CHECK_PICTURE to a PNG";
  Picture32 p;
  ASSERT_TRUE(loadPng(path, p)) << IMG_GetError();
  EXPECT_GE(p.width, 320);
  EXPECT_GE(p.height, 180);
  EXPECT_GT(p.distinctColors(), 100u) << "an empty or one-colour picture";
  // Text and edges: many neighbouring pixels differ strongly in some channel.
  int edges = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 1; x < p.width; ++x) {
      const std::uint8_t *a = p.at(x, y), *b = p.at(x - 1, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90) ++edges;
    }
  EXPECT_GT(edges, 300) << "no visible text or shapes";
}

// A Sky paints a gradient behind the world, from its horizon colour up to its zenith colour, and
// lends the fog its horizon colour.
TEST_F(WindowSmoke, ASkyPaintsAGradientBehindTheWorld) {
  auto& sky = scene().createObject("Sky").addComponent<Sky>();
  sky.horizon = {0.95f, 0.6f, 0.3f};
  sky.zenith = {0.1f, 0.2f, 0.9f};
  sky.glow = 0;
  frames(3);
  const Picture32 p = shot("sky.png");
  const std::uint8_t* top = p.at(100, 2);
  const std::uint8_t* low = p.at(100, p.height / 2 - 12);  // just above the horizon
  EXPECT_GT(top[2], low[2] + 40) << "bluer overhead";
  EXPECT_GT(low[0], top[0] + 40) << "warmer at the horizon";
  EXPECT_FALSE(p.near(100, 2, kSky, 10)) << "the sky replaces the camera's background";
}

}  // namespace
}  // namespace engine::test
