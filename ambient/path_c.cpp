/*
 * Edits a chain of cubic segments kept in one flat point list, where each edit must leave every
 * third point an anchor. Insertions and deletions therefore go in groups of three, while closing
 * adds two points and opening drops two. With automatic placement on, AutoSetAnchorControlPoints
 * sets the controls from the neighbouring anchors; on an open path AutoSetStartAndEndControls must
 * follow it, since it overwrites what that method gave the two ends.
 */
#include "ambient/path_c.hpp"

#include <cmath>

#include "ambient/bezier.hpp"
#include "ambient/plane_math.hpp"

using engine::Vec2;

PathC::PathC(Vec2 centre)
    : points{centre + Vec2{-1, 0}, centre + Vec2{-0.5f, 0.5f}, centre + Vec2{0.5f, -0.5f}, centre + Vec2{1, 0}} {}

void PathC::IsClosed(bool closed) {
  if (closed == isClosed) return;
  isClosed = closed;
  if (closed) {
    // n is taken before the appends, so both new points mirror the old ends: the first continues
    // past the last anchor, the second leads into anchor 0. Four points become six, and the last
    // anchor, index 3, is then NumPoints() - 3.
    const int n = NumPoints();
    points.push_back(at(n - 1) * 2 - at(n - 2));
    points.push_back(at(0) * 2 - at(1));
    if (autoSetControlPoints) {
      AutoSetAnchorControlPoints(0);
      AutoSetAnchorControlPoints(NumPoints() - 3);
    }
  } else {
    points.resize(points.size() - 2);
    if (autoSetControlPoints) AutoSetStartAndEndControls();
  }
}

void PathC::AutoSetControlPoints(bool on) {
  if (on == autoSetControlPoints) return;
  autoSetControlPoints = on;
  if (on) AutoSetAllControlPoints();
}

void PathC::AddSegment(Vec2 anchorPos) {
  const int n = NumPoints();
  const Vec2 c1 = at(n - 1) * 2 - at(n - 2);
  points.push_back(c1);
  points.push_back((c1 + anchorPos) * 0.5f);
  points.push_back(anchorPos);
  if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void PathC::SplitSegment(Vec2 anchorPos, int segmentIndex) {
  // Going in between the segment's two controls keeps anchors at multiples of three: for segment 0
  // the new points land at 2, 3 and 4, and the old second control moves to 5. The zero points are
  // placeholders that either branch below overwrites.
  insertAt(segmentIndex * 3 + 2, {Vec2{}, anchorPos, Vec2{}});
  const int anchor = segmentIndex * 3 + 3;
  if (autoSetControlPoints)
    AutoSetAllAffectedControlPoints(anchor);
  else
    AutoSetAnchorControlPoints(anchor);
}

void PathC::DeleteSegment(int anchorIndex) {
  if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
  const int n = NumPoints();
  if (anchorIndex == 0) {
    // Anchor 3 is about to become point 0, so its incoming control, point 2, must move to the end
    // of the list before the erase drops it.
    if (isClosed) at(n - 1) = at(2);
    eraseRange(0, 3);
  } else if (anchorIndex == n - 1 && !isClosed) {
    eraseRange(anchorIndex - 2, 3);
  } else {
    eraseRange(anchorIndex - 1, 3);
  }
}

std::array<Vec2, 4> PathC::GetPointsInSegment(int i) const {
  return {(*this)[i * 3], (*this)[i * 3 + 1], (*this)[i * 3 + 2], (*this)[LoopIndex(i * 3 + 3)]};
}

void PathC::MovePoint(int i, Vec2 pos) {
  const Vec2 delta = pos - at(i);
  const bool anchor = i % 3 == 0;
  if (!anchor && autoSetControlPoints) return;
  at(i) = pos;
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(i);
    return;
  }
  const int n = NumPoints();
  if (anchor) {
    if (i + 1 < n || isClosed) at(LoopIndex(i + 1)) = at(LoopIndex(i + 1)) + delta;
    if (i - 1 >= 0 || isClosed) at(LoopIndex(i - 1)) = at(LoopIndex(i - 1)) + delta;
    return;
  }
  const bool nextIsAnchor = (i + 1) % 3 == 0;
  // Control 2 belongs to anchor 3 and pairs with 4; control 4 pairs back with 2. On an open path
  // controls 1 and n - 2 have no partner.
  const int partner = nextIsAnchor ? i + 2 : i - 2;
  const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
  if ((partner >= 0 && partner < n) || isClosed) {
    const Vec2 anchorPos = at(LoopIndex(anchorIndex));
    const float d = ambient::distance(anchorPos, at(LoopIndex(partner)));
    const Vec2 dir = ambient::normalize(anchorPos - pos);
    at(LoopIndex(partner)) = anchorPos + dir * d;
  }
}

std::vector<Vec2> PathC::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
  std::vector<Vec2> out{points[0]};
  Vec2 previous = points[0];
  float dstSinceLast = 0;
  for (int s = 0; s < NumSegments(); ++s) {
    const auto p = GetPointsInSegment(s);
    const float controlNetLength =
        ambient::distance(p[0], p[1]) + ambient::distance(p[1], p[2]) + ambient::distance(p[2], p[3]);
    const float estimatedLength = ambient::distance(p[0], p[3]) + controlNetLength * 0.5f;
    const int divisions = static_cast<int>(std::ceil(estimatedLength * resolution * 10));
    // With divisions 0 the step is infinite: one evaluation past the end, which returns p3.
    const float step = 1.0f / static_cast<float>(divisions);
    float t = 0;
    while (t <= 1) {
      t += step;
      const Vec2 q = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
      dstSinceLast += ambient::distance(previous, q);
      // One step may pass several spacings: with spacing 1 and 2.5 gathered, points go 1.5 and 0.5
      // back from q, and the remaining 0.5 carries on, even into the next segment.
      while (dstSinceLast >= spacing) {
        const float overshoot = dstSinceLast - spacing;
        const Vec2 newPoint = q + ambient::normalize(previous - q) * overshoot;
        out.push_back(newPoint);
        dstSinceLast = overshoot;
        previous = newPoint;
      }
      previous = q;
    }
  }
  return out;
}

void PathC::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
  const int n = NumPoints();
  for (int k = updatedAnchorIndex - 3; k <= updatedAnchorIndex + 3; k += 3)
    if ((k >= 0 && k < n) || isClosed) AutoSetAnchorControlPoints(LoopIndex(k));
  AutoSetStartAndEndControls();
}

void PathC::AutoSetAllControlPoints() {
  for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
  AutoSetStartAndEndControls();
}

void PathC::AutoSetAnchorControlPoints(int anchorIndex) {
  const int n = NumPoints();
  const Vec2 anchorPos = at(anchorIndex);
  Vec2 dir;
  float dist[2] = {0, 0};
  if (anchorIndex - 3 >= 0 || isClosed) {
    const Vec2 offset = at(LoopIndex(anchorIndex - 3)) - anchorPos;
    dir = dir + ambient::normalize(offset);
    dist[0] = ambient::length(offset);
  }
  if (anchorIndex + 3 < n || isClosed) {
    const Vec2 offset = at(LoopIndex(anchorIndex + 3)) - anchorPos;
    dir = dir - ambient::normalize(offset);
    // Negative because dir points towards the previous anchor's side, so the next control lands
    // opposite. With neighbours at (-2, 0) and (0, 4) around (0, 0), dir is (-0.71, -0.71) and the
    // controls become (-0.71, -0.71) and (1.41, 1.41).
    dist[1] = -ambient::length(offset);
  }
  dir = ambient::normalize(dir);
  for (int j = 0; j < 2; ++j) {
    const int controlIndex = anchorIndex - 1 + 2 * j;
    if ((controlIndex >= 0 && controlIndex < n) || isClosed)
      at(LoopIndex(controlIndex)) = anchorPos + dir * dist[j] * 0.5f;
  }
}

void PathC::AutoSetStartAndEndControls() {
  if (isClosed) return;
  const int n = NumPoints();
  at(1) = (at(0) + at(2)) * 0.5f;
  // On a single segment this reads the point 1 just written, so swapping the two lines would
  // change the curve.
  at(n - 2) = (at(n - 1) + at(n - 3)) * 0.5f;
}

int PathC::LoopIndex(int i) const { return (i + NumPoints()) % NumPoints(); }

void PathC::insertAt(int index, std::initializer_list<Vec2> pts) {
  points.insert(points.begin() + index, pts);
}

void PathC::eraseRange(int first, int count) {
  points.erase(points.begin() + first, points.begin() + first + count);
}
