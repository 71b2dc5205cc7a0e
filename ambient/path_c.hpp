#pragma once
// A flat path of cubic Bezier segments joined at anchors. Point i is an anchor when i mod 3 = 0;
// segment k runs through points 3k, 3k+1, 3k+2 and 3k+3 (wrapping to 0 on a closed path).
// An open path holds 3n + 1 points, a closed one 3n; deletion never goes below one open segment or
// two closed ones. Indices passed in must be in range (anchor indices where an anchor is meant).

#include <array>
#include <vector>

#include "engine/core/vec3.hpp"

class PathC {
 public:
  std::vector<engine::Vec2> points;   // anchors and controls, in path order
  bool isClosed = false;              // the last anchor joins back to the first
  bool autoSetControlPoints = false;  // controls are placed automatically after each edit

  // One open segment from centre - (1, 0) to centre + (1, 0).
  explicit PathC(engine::Vec2 centre = {});

  engine::Vec2 operator[](int i) const { return points[static_cast<std::size_t>(i)]; }
  bool IsClosed() const { return isClosed; }
  // Closing appends the two closing controls; opening removes them.
  void IsClosed(bool closed);
  bool AutoSetControlPoints() const { return autoSetControlPoints; }
  // Turning it on re-places every control at once.
  void AutoSetControlPoints(bool on);
  int NumPoints() const { return static_cast<int>(points.size()); }
  int NumSegments() const { return NumPoints() / 3; }

  // Extends an open path by one segment ending at anchorPos.
  void AddSegment(engine::Vec2 anchorPos);
  // Inserts a new anchor at anchorPos inside segment segmentIndex; its controls are placed automatically.
  void SplitSegment(engine::Vec2 anchorPos, int segmentIndex);
  // Removes the anchor at anchorIndex and its two controls (not below the smallest path).
  void DeleteSegment(int anchorIndex);
  // The four points of segment i.
  std::array<engine::Vec2, 4> GetPointsInSegment(int i) const;
  // Moves point i; an anchor carries its controls, a control keeps its partner opposite the anchor.
  void MovePoint(int i, engine::Vec2 pos);
  // Samples `spacing` apart along the curve, from anchor 0; spacing and resolution > 0.
  std::vector<engine::Vec2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

  // Re-places the controls of the anchors around updatedAnchorIndex, then the end controls.
  void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
  // Re-places every control.
  void AutoSetAllControlPoints();
  // Puts both controls of one anchor on its tangent, half-way to the neighbouring anchors.
  void AutoSetAnchorControlPoints(int anchorIndex);
  // On an open path, puts each end control half-way between its anchor and the segment's other control.
  void AutoSetStartAndEndControls();
  // (i + N) mod N, for i >= -N.
  int LoopIndex(int i) const;

 private:
  engine::Vec2& at(int i) { return points[static_cast<std::size_t>(i)]; }
  void insertAt(int index, std::initializer_list<engine::Vec2> pts);
  void eraseRange(int first, int count);
};
