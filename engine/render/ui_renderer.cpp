/*
 * Turns the scene's widgets into flat quads and paints them with small shader programs picked by
 * the features a quad needs. draw() works in two passes: the draw* methods compute rectangles in
 * canvas pixels and append them through drawQuad(), then the widget layer calls paint() back for
 * the quads it must redraw. Sprite textures are uploaded during the first pass, so the second has
 * just to bind them. init() comes first, and endFrame() closes each frame, because the age of
 * cached textures is counted there. An OpenGL context must be current throughout, also on
 * destruction.
 */
#include "engine/render/ui_renderer.hpp"

#include "engine/render/gl_texture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_library.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {

// Canvas y grows downwards and clip y upwards, hence the 1.0 - ...: on a canvas 720 high, y = 0
// gives 1 (top) and y = 720 gives -1. vLocal is both the texture coordinate and the place within
// the rectangle that fills and round corners are measured by, so a quad with a partial uUv must
// use neither of those.
const char* const kUiVertex = R"(
in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uUv;
uniform vec2 uCanvas;
out vec2 vLocal;
void main() {
  vLocal = uUv.xy + aCorner * uUv.zw;
  vec2 p = uRect.xy + aCorner * uRect.zw;
  gl_Position = vec4(p.x / uCanvas.x * 2.0 - 1.0, 1.0 - p.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

// One fragment shader, compiled per feature set so that a plain rectangle pays for none of the
// others (a software rasteriser runs every line of a shader for every fragment, taken or not):
// TEXTURED samples the sprite, ROUNDED cuts anti-aliased round corners, FILL cuts a horizontal
// (uFill 1, from the left) or vertical (2, from the bottom) part, RADIAL a clockwise part from the top.
const char* const kUiFragment = R"(
in vec2 vLocal;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uSize;
uniform float uRadius;
uniform float uPixel;
uniform int uFill;
uniform float uAmount;
out vec4 fragColor;
void main() {
#ifdef FILL
  if (uFill == 1 && vLocal.x > uAmount) discard;
  if (uFill == 2 && 1.0 - vLocal.y > uAmount) discard;
#endif
#ifdef RADIAL
  vec2 d = vLocal - 0.5;
  float a = atan(d.x, -d.y);
  if (a < 0.0) a += 6.2831853;
  if (a / 6.2831853 > uAmount) discard;
#endif
  vec4 c = uColor;
#ifdef TEXTURED
  c *= texture(uTexture, vLocal);
#endif
#ifdef ROUNDED
  vec2 p = (vLocal - 0.5) * uSize;
  vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  c.a *= clamp(0.5 - dist / uPixel, 0.0, 1.0);
#endif
  fragColor = c;
}
)";

constexpr long long kKeepSpriteFrames = 300;  // an unused sprite texture is freed after this many frames
constexpr float kFieldPadding = 12;           // canvas pixels between an input field's box and its text

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Frees the sprite textures made here. The textures in m_live belong to whoever passed them in and
// are left alone.
UiRenderer::~UiRenderer() {
  for (auto& [key, s] : m_sprites) glDeleteTextures(1, &s.texture);
}

// The log is stored first because variant() dereferences it. Just the plain variant must build
// here; if another one is refused later, paint() skips the quads that need it and the rest still
// show.
bool UiRenderer::init(Log& log) {
  m_log = &log;
  if (!variant(0) || !m_layer.init(log)) return false;
  m_quad.create();
  m_texts.init(log);  // without fonts the widgets still draw, texts do not
  return true;
}

// The index is the sum of the feature bits: a sprite with a radial fill is 1 + 8 = 9. A slot is
// untried, ready or failed, and the failed mark keeps a refused variant from being compiled again
// for every quad.
GlShader* UiRenderer::variant(int features) {
  GlShader& s = m_variants[static_cast<std::size_t>(features)];
  if (s.ready() || m_failed[static_cast<std::size_t>(features)]) return s.ready() ? &s : nullptr;
  std::string defines;
  if (features & kTextured) defines += "#define TEXTURED\n";
  if (features & kRounded) defines += "#define ROUNDED\n";
  if (features & kFill) defines += "#define FILL\n";
  if (features & kRadial) defines += "#define RADIAL\n";
  // The defines go in front of the fragment source, since its #ifdef blocks are decided by what
  // was defined above them.
  if (!s.build("widgets", kUiVertex, defines + kUiFragment, {"aCorner"}, *m_log)) {
    m_failed[static_cast<std::size_t>(features)] = true;
    return nullptr;
  }
  return &s;
}

// glUniform* calls act on the program in use, so the switch comes before the constants here and
// before the per-quad uniforms in paint().
GlShader* UiRenderer::use(int features) {
  GlShader* s = variant(features);
  if (!s) return nullptr;
  if (s != m_current) {
    s->use();
    m_current = s;
  }
  if (!m_prepared[static_cast<std::size_t>(features)]) {
    // The frame's constants, once per variant and frame.
    glUniform2f(s->uniform("uCanvas"), m_canvasWidth, Canvas::kHeight);
    // The size of one window pixel in canvas pixels, over which round corners fade: in a window
    // 1080 high the scale is 1.5 and this is 0.667.
    glUniform1f(s->uniform("uPixel"), 1.0f / m_scale);
    glUniform1i(s->uniform("uTexture"), 0);
    m_prepared[static_cast<std::size_t>(features)] = true;
  }
  return s;
}

// At a scale of 1.5, pixels(15) is 22.5 rounded to 23. snap() stays in canvas units: 10.3 becomes
// 15.45, rounds to window pixel 15 and returns 10.
int UiRenderer::pixels(float c) const { return static_cast<int>(std::lround(c * m_scale)); }
float UiRenderer::snap(float c) const { return std::round(c * m_scale) / m_scale; }

void UiRenderer::draw(const Scene& scene, const SpriteLibrary& sprites, int width, int height, double seconds,
                      GLuint under) {
  if (!m_variants[0].ready()) return;
  // A size of zero is raised to 1 so that the divisions by the scale stay defined. The height
  // alone sets the scale: 1920 x 1080 gives 1.5 and a canvas 1280 wide, while a wider window gets
  // a wider canvas, not stretched widgets.
  m_windowHeight = std::max(height, 1);
  m_scale = static_cast<float>(m_windowHeight) / Canvas::kHeight;
  m_canvasWidth = static_cast<float>(std::max(width, 1)) / m_scale;
  m_list.clear();
  for (GameObject* obj : UiSystem::drawOrder(scene)) drawObject(*obj, sprites, seconds);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The layer switches to its own programs when it composites, so the program remembered from the
  // last frame is no longer current. The constants are sent again because the window size may have
  // changed.
  m_current = nullptr;
  m_prepared.fill(false);
  glActiveTexture(GL_TEXTURE0);
  // The layer may call this several times for one quad, once per changed area it touches, or not
  // at all, so painting must not change the list. The vertex array is bound here because the layer
  // unbinds it after compositing.
  m_layer.draw(m_list, std::max(width, 1), m_windowHeight, m_scale, [this](const Quad& q) {
    m_quad.bind();
    paint(q);
  }, under);
  glDisable(GL_BLEND);
  // Set after the early return above, so a frame that could not draw makes endFrame() invalidate
  // the layer.
  m_drawn = true;
}

// Callers may pass empty, transparent or unfilled quads freely, as they are dropped here. The
// stored copy takes the current m_clip, replacing any clip set in q.
void UiRenderer::drawQuad(const Quad& q) {
  if (q.rect.w <= 0 || q.rect.h <= 0 || q.color.a <= 0) return;
  if (q.fill != FillMethod::None && q.amount <= 0) return;
  m_list.push_back(q);
  m_list.back().clip = m_clip;
}

void UiRenderer::paint(const Quad& q) {
  // Limited to half the shorter side, beyond which the corners would overlap: a 100 x 20 quad
  // asking for 16 gets 10 and becomes a pill.
  const float radius = std::min(q.radius, std::min(q.rect.w, q.rect.h) / 2);
  int features = 0;
  if (q.texture) features |= kTextured;
  if (radius > 0) features |= kRounded;
  if (q.fill == FillMethod::Radial) features |= kRadial;
  else if (q.fill != FillMethod::None) features |= kFill;
  GlShader* s = use(features);
  if (!s) return;
  glUniform4f(s->uniform("uRect"), q.rect.x, q.rect.y, q.rect.w, q.rect.h);
  glUniform4f(s->uniform("uUv"), q.uv.x, q.uv.y, q.uv.w, q.uv.h);
  glUniform4f(s->uniform("uColor"), q.color.r, q.color.g, q.color.b, q.color.a);
  if (q.texture) glBindTexture(GL_TEXTURE_2D, q.texture);
  if (radius > 0) {
    glUniform2f(s->uniform("uSize"), q.rect.w, q.rect.h);
    glUniform1f(s->uniform("uRadius"), radius);
  }
  if (features & (kFill | kRadial)) {
    // The shader compares this number with 1 and 2, so FillMethod's horizontal and vertical values
    // must stay in step with it.
    glUniform1i(s->uniform("uFill"), static_cast<int>(q.fill));
    glUniform1f(s->uniform("uAmount"), q.amount);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The parts are added from back to front, so an object's own text lies over its image, slider or
// field.
void UiRenderer::drawObject(GameObject& obj, const SpriteLibrary& sprites, double seconds) {
  const auto* rect = obj.getComponent<UiRect>();
  if (!rect) return;
  const float alpha = rect->effectiveAlpha();
  // 0.002 of 255 is about half a colour step, too faint to see, so the work of building the quads
  // and text is saved.
  if (alpha <= 0.002f) return;
  const Rect r = rect->screenRect();
  // A button shows its state through its image: dimmed when unusable, darker while held.
  Color tint = Color::white();
  if (const auto* b = obj.getComponent<Button>(); b && b->enabled()) {
    // Being unusable wins over being held. The tint reaches the image alone; a text on the same
    // object keeps its colour.
    if (!b->interactable) tint = {0.78f, 0.78f, 0.78f, 0.5f};
    else if (b->pressing) tint = {0.8f, 0.8f, 0.8f, 1};
  }
  const auto* image = obj.getComponent<Image>();
  const bool imageShown = image && image->enabled();
  if (imageShown) drawImage(*image, r, alpha, tint, sprites);
  if (const auto* s = obj.getComponent<Slider>(); s && s->enabled()) drawSlider(*s, r, alpha);
  // A shown image serves as the field's box, so the field draws its own just when there is none.
  if (const auto* f = obj.getComponent<InputField>(); f && f->enabled()) drawInputField(*f, r, alpha, !imageShown, seconds);
  if (const auto* t = obj.getComponent<Text>(); t && t->enabled()) drawText(*t, r, alpha);
}

// An entry stays until it is replaced or erased with a null texture, so the caller must keep the
// texture alive until then.
void UiRenderer::setLivePicture(const std::string& name, GLuint texture, bool mirrored) {
  if (texture)
    m_live[name] = {texture, mirrored};
  else
    m_live.erase(name);
}

// A live picture takes precedence over a library sprite of the same name. When neither yields a
// texture, the widget falls back to a plain rectangle, the one case in which cornerRadius applies.
void UiRenderer::drawImage(const Image& image, const Rect& r, float alpha, Color tint, const SpriteLibrary& sprites) {
  Quad q;
  q.rect = r;
  q.color = times(image.color, tint);
  q.color.a *= alpha;
  q.fill = image.fillMethod;
  q.amount = image.fillAmount();
  const SpriteTexture* sprite = nullptr;
  if (auto live = m_live.find(image.sprite); !image.sprite.empty() && live != m_live.end()) {
    // A camera's picture: OpenGL rows run bottom to top, and a mirror reads it the other way round.
    q.texture = live->second.texture;
    // Starts at v = 1 and runs by -1, so the rectangle's top reads the last OpenGL row. Mirrored,
    // u runs from 1 down to 0 in the same way.
    q.uv = {live->second.mirrored ? 1.0f : 0.0f, 1, live->second.mirrored ? -1.0f : 1.0f, -1};
    // The texture's contents change while its name stays the same, so this flag makes the layer
    // mark the quad's tiles in every frame.
    q.live = true;
  } else if (!image.sprite.empty()) {
    if (auto pic = sprites.find(image.sprite)) {
      q.texture = spriteTexture(pic);
      // spriteTexture() has just filled this entry, so the lookup finds it, and a std::map keeps
      // its address valid when others are added.
      if (q.texture) sprite = &m_sprites[pic.get()];
      // A repainted picture keeps its texture name; the upload number is what tells the new
      // contents from the old.
      if (sprite) q.content = sprite->upload;
    }
  }
  if (!q.texture) q.radius = image.cornerRadius;
  // Splitting gives each part its own piece of uv, which would upset a fill measured over the
  // whole picture, so filled sprites are drawn whole.
  if (sprite && q.fill == FillMethod::None && sprite->anyClear) drawSkippingClear(q, *sprite);
  else drawQuad(q);
}

void UiRenderer::drawSkippingClear(const Quad& q, const SpriteTexture& sprite) {
  // Bands of cell rows with the same pattern are drawn together, as one rectangle per run of
  // cells that show something; cells off the canvas are left out.
  const int gw = sprite.gridWidth, gh = sprite.gridHeight;
  const float cw = q.rect.w / static_cast<float>(gw), ch = q.rect.h / static_cast<float>(gh);
  // With x = -160, width 1600, 16 columns and a canvas of 1280, a cell is 100 wide: the first
  // column is floor(1.6) = 1 and the end is ceil(14.4) = 15, so columns 1 to 14 remain. A sprite
  // wholly to one side gets an empty range.
  const int firstCol = std::clamp(static_cast<int>(std::floor(-q.rect.x / cw)), 0, gw);
  const int lastCol = std::clamp(static_cast<int>(std::ceil((m_canvasWidth - q.rect.x) / cw)), 0, gw);
  auto rowPattern = [&](int row) {
    return std::vector<std::uint8_t>(sprite.clear.begin() + row * gw + firstCol, sprite.clear.begin() + row * gw + lastCol);
  };
  // For a border overlay with a clear middle this gives one rectangle for the top band, two for
  // the sides and one for the bottom.
  for (int row = 0; row < gh;) {
    const std::vector<std::uint8_t> pattern = rowPattern(row);
    int end = row + 1;
    while (end < gh && rowPattern(end) == pattern) ++end;
    for (int col = 0; col < static_cast<int>(pattern.size());) {
      if (pattern[static_cast<std::size_t>(col)]) {
        ++col;
        continue;
      }
      int stop = col + 1;
      while (stop < static_cast<int>(pattern.size()) && !pattern[static_cast<std::size_t>(stop)]) ++stop;
      Quad part = q;
      const int c0 = firstCol + col, c1 = firstCol + stop;
      part.rect = {q.rect.x + cw * static_cast<float>(c0), q.rect.y + ch * static_cast<float>(row),
                   cw * static_cast<float>(c1 - c0), ch * static_cast<float>(end - row)};
      // Taken from the same cell indices as the rectangle, so the parts show the picture at its
      // unsplit scale: columns 4 to 7 of 16 give u = 0.25 and width 0.25.
      part.uv = {static_cast<float>(c0) / static_cast<float>(gw), static_cast<float>(row) / static_cast<float>(gh),
                 static_cast<float>(c1 - c0) / static_cast<float>(gw), static_cast<float>(end - row) / static_cast<float>(gh)};
      drawQuad(part);
      col = stop;
    }
    row = end;
  }
}

void UiRenderer::drawText(const Text& text, const Rect& r, float alpha) {
  if (text.text.empty()) return;
  const int px = std::max(1, pixels(text.fontSize));
  // The spare pixel keeps a text that just fits from wrapping when the width was rounded down. A
  // rectangle without width passes 0, as the single-line input field does.
  const int wrap = r.w > 0 ? pixels(r.w) + 1 : 0;
  const TextTexture* t = m_texts.get(text.text, px, text.bold, text.color, text.align, wrap);
  if (!t) return;
  // Back to canvas units, so that the quad covers as many window pixels as the texture has texels;
  // snapping its corner then keeps the glyphs sharp. A text larger than its rectangle sticks out,
  // as nothing clips it here.
  const float w = static_cast<float>(t->width) / m_scale, h = static_cast<float>(t->height) / m_scale;
  float x = r.x;
  if (text.align == TextAlign::Center) x = r.x + (r.w - w) / 2;
  else if (text.align == TextAlign::Right) x = r.x + r.w - w;
  const float y = r.y + (r.h - h) / 2;
  Quad q;
  q.rect = {snap(x), snap(y), w, h};
  // The text's colour was passed to the cache, so the quad is white and carries just the fade,
  // which thus needs no new texture.
  q.color = {1, 1, 1, alpha};
  q.texture = t->texture;
  drawQuad(q);
}

void UiRenderer::drawSlider(const Slider& slider, const Rect& r, float alpha) {
  const float a = alpha * (slider.interactable ? 1.0f : 0.5f);
  const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
  // A height of 30 with a handle gives a track of 9.6 and a handle 27 across; the minimum of 4
  // keeps the track of a low slider visible.
  const float trackH = slider.showHandle ? std::max(4.0f, r.h * 0.32f) : r.h;
  const Rect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
  drawQuad({track, {0.12f, 0.14f, 0.18f, 0.85f * a}, 0, trackH / 2});
  const Color fill{slider.fillColor.r, slider.fillColor.g, slider.fillColor.b, slider.fillColor.a * a};
  if (!slider.showHandle) {
    // A gauge: the fill inset in its track, with a light top edge.
    const float in = std::min(3.0f, trackH / 4);
    // At t = 0 the width is zero and drawQuad() drops the fill; the highlight's width is held at
    // zero or more and is dropped likewise.
    const Rect inner{track.x + in, track.y + in, (track.w - 2 * in) * t, track.h - 2 * in};
    drawQuad({inner, fill, 0, inner.h / 2});
    drawQuad({{inner.x + 4, inner.y + 2, std::max(0.0f, inner.w - 8), inner.h * 0.3f}, {1, 1, 1, 0.25f * a}, 0,
              inner.h * 0.15f});
    return;
  }
  drawQuad({{track.x, track.y, track.w * t, track.h}, fill, 0, trackH / 2});
  const float d = std::max(trackH * 1.6f, r.h * 0.9f);
  // Centred on the value, so at either end half the handle lies outside the rectangle.
  const Rect handle{r.x + r.w * t - d / 2, r.y + (r.h - d) / 2, d, d};
  // A dark disc one canvas pixel larger goes in first and remains visible as the handle's rim.
  drawQuad({{handle.x - 1, handle.y - 1, d + 2, d + 2}, {0.1f, 0.12f, 0.16f, 0.6f * a}, 0, d / 2 + 1});
  drawQuad({handle, {0.97f, 0.97f, 0.97f, a}, 0, d / 2});
}

void UiRenderer::drawInputField(const InputField& field, const Rect& r, float alpha, bool boxed, double seconds) {
  const float a = alpha * (field.interactable ? 1.0f : 0.6f);
  if (boxed) {
    const Color border = field.focused ? Color{0.22f, 0.62f, 1.0f, a} : Color{0.55f, 0.58f, 0.62f, a};
    drawQuad({r, border, 0, 10});
    // Inset by 2 with radius 8 against 10, so the border is equally thick around the corners.
    drawQuad({{r.x + 2, r.y + 2, r.w - 4, r.h - 4}, {0.98f, 0.98f, 0.98f, a}, 0, 8});
  }
  const bool empty = field.text().empty();
  const std::string& shown = empty ? field.placeholder : field.text();
  const int px = std::max(1, pixels(std::clamp(r.h * 0.5f, 12.0f, 48.0f)));
  const float left = r.x + kFieldPadding, room = r.w - 2 * kFieldPadding;
  // Measured from the typed text, not the placeholder, since scrolling and the caret follow what
  // was typed. With 276 of room and a text 350 wide, the shift is 74 and the caret stands at left
  // + 277.
  const float textW = static_cast<float>(m_texts.measure(field.text(), px, false)) / m_scale;
  // Long texts scroll left so that their end, where typing happens, stays in the box.
  const float shift = std::max(0.0f, textW - room);
  // Applies to every quad added until it is reset at the end, so a return in between would leave
  // later widgets cut to this field.
  m_clip = r;
  if (!shown.empty()) {
    const Color c = empty ? Color{0.5f, 0.52f, 0.56f, a} : Color{0.1f, 0.1f, 0.12f, a};
    if (const TextTexture* t = m_texts.get(shown, px, false, {c.r, c.g, c.b, 1}, TextAlign::Left, 0)) {
      const float w = static_cast<float>(t->width) / m_scale, h = static_cast<float>(t->height) / m_scale;
      drawQuad({{snap(left - (empty ? 0 : shift)), snap(r.y + (r.h - h) / 2), w, h}, {1, 1, 1, a}, t->texture});
    }
  }
  // The caret blinks about twice a second after the text while the field has the focus.
  if (field.focused && std::fmod(seconds, 1.06) < 0.53) {
    const float h = static_cast<float>(m_texts.lineHeight(px, false)) / m_scale * 0.8f;
    const float x = left + (empty ? 0 : textW - shift) + 1;
    // At least two window pixels wide: at a scale of 0.5 that takes 4 canvas pixels, while at 1.5
    // the minimum of 2 applies.
    drawQuad({{snap(x), r.y + (r.h - h) / 2, std::max(2.0f, 1.0f / m_scale * 2), h}, {0.1f, 0.1f, 0.12f, a}});
  }
  m_clip = {0, 0, -1, -1};
}

GLuint UiRenderer::spriteTexture(const std::shared_ptr<Picture>& pic) {
  const std::size_t need = static_cast<std::size_t>(std::max(pic->width, 0)) * static_cast<std::size_t>(std::max(pic->height, 0)) * 4;
  // glTexImage2D reads width * height * 4 bytes, 16384 for 64 x 64, so a shorter buffer must not
  // reach it. Returning 0 makes drawImage() paint a plain rectangle.
  if (pic->width <= 0 || pic->height <= 0 || pic->rgba.size() < need) return 0;
  SpriteTexture& s = m_sprites[pic.get()];
  // Entries are keyed by address, which a new picture may get after an old one is freed; the weak
  // pointer tells the two apart.
  const bool stale = s.owner.expired() || s.owner.lock() != pic;
  if (!s.texture || stale || s.revision != pic->revision) {
    // The first upload counts 0, so the third change, the fourth upload, makes the picture live.
    // It stays so until the entry is dropped or taken over by another picture.
    s.changes = s.texture && !stale ? s.changes + 1 : 0;
    const bool live = s.changes >= kLiveChanges;
    if (!s.texture) glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic->width, pic->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pic->rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!live) glGenerateMipmap(GL_TEXTURE_2D);
    // A live picture must not read mipmaps: those left from its earlier uploads would still show
    // old contents.
    setClampedLinearSampling(live ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    s.owner = pic;
    s.revision = pic->revision;
    s.upload = ++m_uploads;
    if (live) {
      // Without a grid, drawImage() draws the picture whole; the old grid could hide cells that
      // show something now.
      s.clear.clear();
      s.anyClear = false;
    } else {
      findClearCells(*pic, s);
    }
  }
  // Refreshed when the widget is gathered, even if the layer repaints nothing, so a texture in a
  // still scene is not freed.
  s.lastUsed = m_frame;
  return s.texture;
}

void UiRenderer::findClearCells(const Picture& pic, SpriteTexture& s) {
  // A cell is clear when no texel in it, or next to it (filtering reaches one texel across), shows.
  s.gridWidth = std::min(kClearGrid, pic.width);
  // Limited to the picture's size so that each cell holds at least one texel; an 8 x 8 picture
  // gets 8 x 8 cells.
  s.gridHeight = std::min(kClearGrid, pic.height);
  s.clear.assign(static_cast<std::size_t>(s.gridWidth * s.gridHeight), 1);
  s.anyClear = false;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      // All cells start clear, and each texel with any alpha unmarks the cells of its 3 x 3
      // neighbourhood. In a picture 64 wide with 16 columns, texel 4 reaches 3 to 5 and so keeps
      // columns 0 and 1.
      if (pic.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width) + static_cast<std::size_t>(x)) * 4 + 3] == 0) continue;
      for (int yy = std::max(0, y - 1); yy <= std::min(pic.height - 1, y + 1); ++yy)
        for (int xx = std::max(0, x - 1); xx <= std::min(pic.width - 1, x + 1); ++xx)
          s.clear[static_cast<std::size_t>(yy * s.gridHeight / pic.height * s.gridWidth + xx * s.gridWidth / pic.width)] = 0;
    }
  for (std::uint8_t c : s.clear) s.anyClear = s.anyClear || c;
}

void UiRenderer::endFrame() {
  // Texture names of a frame not drawn may be freed and reused before the next one.
  if (!m_drawn) m_layer.invalidate();
  m_drawn = false;
  ++m_frame;
  m_texts.endFrame();
  for (auto it = m_sprites.begin(); it != m_sprites.end();) {
    // A texture goes at once when its picture is gone, otherwise after more than 300 frames
    // without use. erase() returns the next entry, so the loop advances by itself just in the
    // other branch.
    if (m_frame - it->second.lastUsed > kKeepSpriteFrames || it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = m_sprites.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
