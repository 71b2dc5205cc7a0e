/*
 * Offers one rewarded placement and gives each accepted show a single result. show either posts a
 * failure without playing anything or starts the screen, whose end callback posts the result, so
 * both ways reach the caller through the queue.
 */
#include "engine/ads/video_ad_network.hpp"

#include <utility>

#include "engine/ads/mediation_network.hpp"

namespace engine {

VideoAdNetwork::VideoAdNetwork(const AdSettings& settings, AdScreen& screen, AdCallbackQueue& queue)
    : m_settings(&settings), m_screen(&screen), m_queue(&queue) {}

bool VideoAdNetwork::isReady(const std::string& placement) const {
  return placement == kRewardedPlacement && m_settings->videoReady && !m_screen->showing();
}

void VideoAdNetwork::show(const std::string& placement, ResultCallback onResult) {
  if (m_screen->showing()) throw AdError{"video network: a video is already showing"};
  if (!isReady(placement) || m_settings->videoResult == AdResult::Failed) {
    m_queue->post([onResult] {
      if (onResult) onResult(AdResult::Failed);
    });
    return;
  }
  // Read at the start, so a settings change while the video plays does not alter its result.
  const AdResult atEnd = m_settings->videoResult;
  m_screen->start("video", m_settings->videoSeconds, [this, atEnd, onResult](bool watched) {
    const AdResult result = watched ? atEnd : AdResult::Skipped;
    m_queue->post([onResult, result] {
      if (onResult) onResult(result);
    });
  });
}

}  // namespace engine
