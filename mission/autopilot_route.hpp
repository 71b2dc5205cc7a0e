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

 private:
  std::size_t segmentAt(float s) const;
  void add(engine::Vec3 p);  // index of the segment holding distance s

  std::vector<engine::Vec3> m_points;
  std::vector<float> m_arc;  // distance along the route of each point, metres
};
