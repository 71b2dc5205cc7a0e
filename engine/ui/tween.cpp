/*
 * Animates one object by keeping a single clock, m_elapsed, and deriving everything else from it.
 * The play calls choose a direction, update() moves the clock by the frame's time, and apply()
 * turns progress() through the ease into an offset, scale, alpha or path position. Since apply()
 * writes the whole state from the clock, restart(), complete() and rewind() just set the clock and
 * call it. Reaching the end runs finish(); getting back to the start in update() runs onRewound.
 */
#include "engine/ui/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSamplesPerSegment = 16;  // arc-length table resolution of a curved segment

// Uniform Catmull-Rom between p1 and p2 at u in [0, 1].
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Point of segment `i` (from points[i] to points[i+1]) at u in [0, 1].
Vec3 segmentPoint(const std::vector<Vec3>& p, bool curved, std::size_t i, float u) {
  // Needs points[i + 1] to exist, so at least two points; pathPoint() answers shorter lists
  // itself.
  if (!curved) return p[i] + (p[i + 1] - p[i]) * u;
  const std::size_t n = p.size();
  // The ends are extended by reflection, so the curve leaves the first point heading to the second.
  const Vec3 before = i > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
  const Vec3 after = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0f - p[n - 2];
  return catmullRom(before, p[i], p[i + 1], after, u);
}

}  // namespace

Tween::Tween() { setHooks(kUpdate); }

float Tween::evaluate(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float s = t - 1;
      // Rises above 1 before settling: t = 0.5 gives s = -0.5 and a result of about 1.088. Callers
      // that can't take more than 1 must clamp.
      return 1 + c3 * s * s * s + c1 * s * s;
    }
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
  }
  return t;
}

Vec3 Tween::pathPoint(const std::vector<Vec3>& points, bool curved, float t) {
  if (points.empty()) return {};
  if (points.size() == 1) return points[0];
  t = clamp01(t);
  if (t >= 1) return points.back();
  // Constant speed: walk a table of sampled pieces up to the wanted fraction of the length.
  const std::size_t segments = points.size() - 1;
  const int pieces = curved ? kSamplesPerSegment : 1;
  std::vector<float> lengths;  // length of each piece, in order
  lengths.reserve(segments * static_cast<std::size_t>(pieces));
  float total = 0;
  // Example with straight points at x = 0, 1 and 4: the pieces are 1 and 3 long, so t = 0.5 wants
  // length 2. That is 1 into the second piece, u = 1/3, which gives x = 2 and not the middle
  // point.
  for (std::size_t s = 0; s < segments; ++s) {
    Vec3 prev = points[s];
    for (int k = 1; k <= pieces; ++k) {
      const Vec3 next = segmentPoint(points, curved, s, static_cast<float>(k) / static_cast<float>(pieces));
      lengths.push_back(distance(prev, next));
      total += lengths.back();
      prev = next;
    }
  }
  // All points coincide, so there is no length to share out.
  if (total <= 0) return points[0];
  float left = t * total;
  for (std::size_t j = 0; j < lengths.size(); ++j) {
    // The last piece is never skipped: it takes what rounding leaves over, and the clamp below
    // holds it to the piece's end.
    if (left > lengths[j] && j + 1 < lengths.size()) {
      left -= lengths[j];
      continue;
    }
    const std::size_t s = j / static_cast<std::size_t>(pieces);
    const float within = lengths[j] > 0 ? clamp01(left / lengths[j]) : 0.0f;
    // From piece back to segment: on a curve, j = 20 and within = 0.5 mean segment 1 at u = 4.5 /
    // 16.
    const float u = (static_cast<float>(j % static_cast<std::size_t>(pieces)) + within) / static_cast<float>(pieces);
    return segmentPoint(points, curved, s, u);
  }
  return points.back();
}

float Tween::progress() const {
  // With no duration to divide by, m_elapsed serves as a flag: above 0 means at the end.
  if (duration <= 0) return m_elapsed > 0 ? 1.0f : 0.0f;
  return clamp01(m_elapsed / duration);
}

std::int64_t Tween::frameNow() const { return engine().time().frameCount(); }

GameObject& Tween::animated() const { return target ? *target : gameObject(); }

void Tween::play(int direction) {
  m_direction = direction;
  const float p = progress();
  // A tween already at the end it is sent to does not start, so no completion action runs for it.
  m_playing = direction > 0 ? p < 1 : p > 0;
  // update() skips this frame, so the frame time that passed before the call is not counted as
  // movement.
  m_heldFrame = frameNow();
}

void Tween::restart() {
  m_elapsed = 0;
  m_delayLeft = std::max(0.0f, delay);
  // Shows the start state at once, also while the delay is still running.
  apply();
  play(1);
}

void Tween::playBackwards() {
  // The delay belongs to the forward way only. m_elapsed is left alone, so the tween returns from
  // wherever it stands.
  m_delayLeft = 0;
  play(-1);
}

void Tween::playForward() {
  // The delay applies again only from the very start; a tween stopped halfway goes on without
  // waiting.
  if (progress() <= 0) m_delayLeft = std::max(0.0f, delay);
  play(1);
}

void Tween::complete() {
  // Taken before the state is overwritten. The completion actions run only if a forward run was
  // cut short, so calling this on a finished tween doesn't run them twice.
  const bool cutShort = m_playing && m_direction > 0;
  m_elapsed = std::max(0.0f, duration);
  if (duration <= 0) m_elapsed = 1;  // marks "at the end" for progress()
  m_direction = 1;
  m_playing = false;
  m_delayLeft = 0;
  apply();
  if (cutShort) finish();
}

void Tween::rewind() {
  m_elapsed = 0;
  m_delayLeft = 0;
  m_direction = 1;
  m_playing = false;
  apply();
}

void Tween::onEnable() {
  if (playOnEnable) restart();
}

void Tween::update() {
  if (!m_playing || frameNow() == m_heldFrame) return;
  float dt = ignoreTimeScale ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
  if (m_direction > 0 && m_delayLeft > 0) {
    // The delay uses up only its share of the frame: with 0.01 s left and a frame of 0.02 s, the
    // other 0.01 s already moves the tween.
    const float waited = std::min(m_delayLeft, dt);
    m_delayLeft -= waited;
    dt -= waited;
    if (m_delayLeft > 0) return;
  }
  if (duration <= 0) {
    m_elapsed = m_direction > 0 ? 1.0f : 0.0f;
  } else {
    m_elapsed = std::clamp(m_elapsed + static_cast<float>(m_direction) * dt, 0.0f, duration);
    // Frame times are floats: 60 frames of 1/60 s may add up to a hair under 1 s.
    constexpr float kSnap = 1e-5f;
    if (m_elapsed > duration - kSnap) m_elapsed = duration;
    if (m_elapsed < kSnap) m_elapsed = 0;
  }
  apply();
  const float p = progress();
  if (m_direction > 0 && p >= 1) {
    // Cleared before the actions run: one that restarts this tween sets it again, and that must
    // last.
    m_playing = false;
    finish();
  } else if (m_direction < 0 && p <= 0) {
    m_playing = false;
    if (onRewound) {
      auto action = onRewound;  // the action may replace itself
      action();
    }
  }
}

void Tween::finish() {
  if (onComplete) {
    auto action = onComplete;  // the action may replace itself or restart this tween
    action();
  }
  invokeAll(onCompleteBindings);
}

void Tween::apply() {
  GameObject& obj = animated();
  Transform& tr = obj.transform();
  const float e = evaluate(ease, progress());
  switch (kind) {
    case Kind::Slide: {
      const Vec3 v = fromOffset + (toOffset - fromOffset) * e;  // no clamp: OutBack overshoots
      // A UI object moves by its rect's offset, which takes x and y only; z counts just for
      // objects without a rect.
      if (auto* rect = obj.getComponent<UiRect>()) rect->offset = {v.x, v.y};
      else tr.setLocalPosition(v);
      break;
    }
    case Kind::Scale:
      tr.setLocalScale(fromScale + (toScale - fromScale) * e);
      break;
    case Kind::Fade:
      // Clamped because an overshooting ease would leave the alpha range. An object without a
      // UiRect is not faded.
      if (auto* rect = obj.getComponent<UiRect>()) rect->alpha = clamp01(fromAlpha + (toAlpha - fromAlpha) * e);
      break;
    case Kind::Path: {
      if (path.size() < 2) break;
      // Overshoot is cut here, so with OutBack the object waits at the last point while the ease
      // is above 1.
      const float t = clamp01(e);
      const Vec3 p = pathPoint(path, curved, t);
      tr.setPosition(p);
      if (lookAt) {
        const Vec3 d = lookAt->position() - p;
        // With no direction to look in, the object keeps the rotation it had.
        if (normalize(d) != Vec3::zero()) tr.setRotation(lookRotation(d));
      } else if (orientToPath) {
        constexpr float kStep = 0.01f;
        // The heading comes from a point on either side of t. At the ends one side is cut off: t =
        // 1 uses 0.99 and 1.
        const Vec3 a = pathPoint(path, curved, std::max(0.0f, t - kStep));
        const Vec3 b = pathPoint(path, curved, std::min(1.0f, t + kStep));
        if (normalize(b - a) != Vec3::zero()) tr.setRotation(lookRotation(b - a));
      }
      break;
    }
  }
}

ENGINE_NAMES(Tween) {
  ENGINE_FIELD(kind);
  ENGINE_FIELD(ease);
  ENGINE_FIELD(duration);
  ENGINE_FIELD(delay);
  ENGINE_FIELD(ignoreTimeScale);
  ENGINE_FIELD(playOnEnable);
  ENGINE_FIELD(fromAlpha);
  ENGINE_FIELD(toAlpha);
  ENGINE_FIELD(fromOffset);
  ENGINE_FIELD(toOffset);
  ENGINE_FIELD(fromScale);
  ENGINE_FIELD(toScale);
  ENGINE_FIELD(path);
  ENGINE_FIELD(target);
  ENGINE_FIELD(lookAt);
  bind.computed("progress", [](Tween& self) { return toText(self.progress()); });
  bind.computed("isPlaying", [](Tween& self) { return toText(self.m_playing); });
  bind.computed("hasCompletionAction", [](Tween& self) { return toText(self.hasCompletionAction()); });
  bind.op("Restart", &Tween::restart);
  bind.op("PlayBackwards", &Tween::playBackwards);
  bind.op("PlayForward", &Tween::playForward);
  bind.op("Complete", &Tween::complete);
  bind.op("Rewind", &Tween::rewind);
}

}  // namespace engine
