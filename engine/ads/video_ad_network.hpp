#pragma once
// The simulated video ad network: placements by name (only the rewarded one, "rewardedVideo",
// serves videos), a ready query, and showing with a result callback that reports failed, skipped
// or finished once per show, through the callback queue after the video ended. It starts itself.

#include <functional>
#include <string>

#include "engine/ads/ad_callback_queue.hpp"
#include "engine/ads/ad_screen.hpp"
#include "engine/ads/ad_settings.hpp"

namespace engine {

class VideoAdNetwork {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  using ResultCallback = std::function<void(AdResult result)>;

  VideoAdNetwork(const AdSettings& settings, AdScreen& screen, AdCallbackQueue& queue);

  // A video of `placement` can be shown now.
  bool isReady(const std::string& placement) const;
  // Shows `placement`; `onResult` hears once how it ended: finished or skipped after it played (a
  // closed video is skipped), failed at once when the placement is not ready. Throws AdError (see
  // mediation_network.hpp) while another video is showing.
  void show(const std::string& placement, ResultCallback onResult);

 private:
  const AdSettings* m_settings;
  AdScreen* m_screen;
  AdCallbackQueue* m_queue;
};

}  // namespace engine
