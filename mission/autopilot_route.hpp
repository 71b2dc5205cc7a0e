#pragma once
// A route polyline measured along its length, on the ground plane (heights are ignored): nearest
// points, points by distance along the route, and how sharply it turns around a place.

#include <vector>

#include "engine/core/vec3.hpp"

class AutopilotRoute {
 public:
  AutopilotRoute() = default;
  // Repeated points (closer than 1 cm) are dropped. With a `cornerRadius` (metres), every corner
  // is rounded to an arc of that radius (smaller where the legs are short), so that a vehicle
  // that cannot turn on the spot can follow it.
  explicit AutopilotRoute(const std::vector<engine::Vec3>& points, float cornerRadius = 0);

  bool empty() const { return m_points.size() < 2; }
  float length() const { return m_arc.empty() ? 0 : m_arc.back(); }  // metres
  const std::vector<engine::Vec3>& points() const { return m_points; }

  // Distance along the route (metres) of the route's point nearest `p`, searched between the
  // distances `from` and `to`.
  float project(engine::Vec3 p, float from, float to) const;
  // Ground distance from `p` to the route's point at distance `s`, metres.
  float offset(engine::Vec3 p, float s) const;
  // The point at distance `s` along the route (clamped to its ends).
  engine::Vec3 pointAt(float s) const;
  // Unit ground direction of travel at distance `s`.
  engine::Vec3 directionAt(float s) const;
  // How far the direction of travel turns between s - half and s + half, degrees [0, 180].
  float turnAround(float s, float half) const;

  // Where a run of turnAround() calls at growing distances has got to: the segments of its last
  // three points, so that each call finds the next ones by stepping on from there.
  struct Walk {
    std::size_t back = 0, mid = 0, ahead = 0;
  };
  // A walk that starts near distance `s`.
  Walk walkFrom(float s) const;
  // The same as turnAround(s, half), for calls made in order of growing s with one `walk`; but a
  // turn whose chords' cosine is clearly above `straightCosine` (a turn clearly smaller than the
  // one it stands for, told apart without a square root or an arc cosine) reads as 0, and so does
  // one whose chords lie on one segment.
  float turnAround(float s, float half, Walk& walk, float straightCosine = 1) const;

 private:
  std::size_t segmentAt(float s) const;  // index of the segment holding distance s
  // The same segment as segmentAt(s), found by stepping from `from`.
  std::size_t segmentFrom(std::size_t from, float s) const;
  engine::Vec3 pointIn(std::size_t segment, float s) const;  // s already clamped to the route
  engine::Vec3 pointFrom(std::size_t& segment, float s) const;
  static float turnBetween(engine::Vec3 back, engine::Vec3 mid, engine::Vec3 ahead, float straightCosine = 1);
  void add(engine::Vec3 p);

  std::vector<engine::Vec3> m_points;
  std::vector<float> m_arc;  // distance along the route of each point, metres
};
