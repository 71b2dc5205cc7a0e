#include "engine/ads/ad_screen.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void AdScreen::start(const std::string& network, double seconds, OnEnd onEnd) {
  m_showing = true;
  ++m_started;
  m_left = std::max(0.0, seconds);
  m_network = network;
  m_onEnd = std::move(onEnd);
}

void AdScreen::advance(double realSeconds) {
  if (!m_showing || m_paused) return;
  m_left -= std::max(0.0, realSeconds);
  // A hair of tolerance, so that n frames of 1/60 s end a video of n/60 s on its last frame.
  if (m_left <= 1e-9) finish(true);
}

void AdScreen::close() {
  if (m_showing) finish(false);
}

void AdScreen::finish(bool watchedToEnd) {
  m_showing = false;
  m_left = 0;
  m_network.clear();
  OnEnd onEnd = std::move(m_onEnd);
  m_onEnd = nullptr;
  if (onEnd) onEnd(watchedToEnd);
}

}  // namespace engine
