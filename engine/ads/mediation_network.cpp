/*
 * Plays the part of an ad network whose events arrive later, through the callback queue. init
 * decides whether the network counts as started, showRewardedVideo hands the playing to the
 * screen, and the screen's end callback leads to ended, which posts the closing events. Listeners
 * sit in a map by handle and are read at delivery. Settings, screen, queue and log are kept as
 * pointers, so they must live as long as the network uses them.
 */
#include "engine/ads/mediation_network.hpp"

#include <cctype>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr const char* kNetwork = "mediation";
constexpr const char* kInstance = "0";  // the one network instance behind the simulated mediation
}  // namespace

MediationNetwork::MediationNetwork(const AdSettings& settings, AdScreen& screen, AdCallbackQueue& queue, Log& log)
    : m_settings(&settings), m_screen(&screen), m_queue(&queue), m_log(&log) {}

void MediationNetwork::setClientSideCallbacks(bool on) {
  m_clientSide = on;
  m_log->line(std::string("mediation: client-side callbacks ") + (on ? "on" : "off"));
}

std::string MediationNetwork::advertiserId() const { return "5e1a0c3d-0000-4000-8000-00000000b05e"; }

void MediationNetwork::validateIntegration() {
  m_log->line(std::string("mediation: integration check ") +
              (m_clientSide ? "passed" : "passed (server-side callbacks)"));
}

void MediationNetwork::setUserId(const std::string& id) {
  m_userId = id;
  m_log->line("mediation: user id set");
}

void MediationNetwork::setConsent(bool given) {
  m_consent = given;
  ++m_consentCalls;
  m_log->line(std::string("mediation: consent ") + (given ? "given" : "refused"));
}

bool MediationNetwork::validKey(const std::string& appKey) {
  if (appKey.size() != kAppKeyDigits) return false;
  // isxdigit needs an unsigned char value; passing a negative plain char would be undefined
  // behaviour.
  for (char c : appKey)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string MediationNetwork::maskedKey(const std::string& appKey) {
  // A key of one or two characters is masked whole, since its last two would give it all away;
  // "1a2b3c4d" becomes "******4d".
  if (appKey.size() <= 2) return std::string(appKey.size(), '*');
  return std::string(appKey.size() - 2, '*') + appKey.substr(appKey.size() - 2);
}

void MediationNetwork::init(const std::string& appKey) {
  ++m_initCalls;
  // Taken before the key is judged, so that only a real change is posted: a second init with
  // another good key posts nothing, while a bad key after a good one stops the network and posts
  // false if a video was available.
  const bool was = isRewardedVideoAvailable();
  m_initialised = validKey(appKey);
  if (m_initialised)
    m_log->line("mediation: started with application key " + maskedKey(appKey));
  else
    m_log->line("error: mediation: application key " + maskedKey(appKey) + " is not " + std::to_string(kAppKeyDigits) +
                " hexadecimal digits; no videos from this network");
  if (isRewardedVideoAvailable() != was) {
    const bool now = !was;
    postToListeners([now](const MediationListener& l) {
      if (l.onAvailabilityChanged) l.onAvailabilityChanged(now);
    });
  }
}

bool MediationNetwork::isRewardedVideoAvailable() const {
  return m_initialised && m_settings->mediationAvailable && !m_screen->showing();
}

void MediationNetwork::showRewardedVideo() {
  if (!m_initialised) throw AdError{"mediation: showRewardedVideo before the network was started"};
  if (m_screen->showing()) throw AdError{"mediation: a video is already showing"};
  if (!m_settings->mediationAvailable) {
    postToListeners([](const MediationListener& l) {
      if (l.onAdShowFailed) l.onAdShowFailed("no rewarded video available");
      if (l.onInstanceShowFailed) l.onInstanceShowFailed(kInstance, "no rewarded video available");
    });
    return;
  }
  // The callback keeps `this`, so the network must still exist when the video ends.
  m_screen->start(kNetwork, m_settings->videoSeconds, [this](bool watched) { ended(watched); });
  postToListeners([](const MediationListener& l) {
    if (l.onAvailabilityChanged) l.onAvailabilityChanged(false);
    if (l.onAdOpened) l.onAdOpened();
    if (l.onInstanceOpened) l.onInstanceOpened(kInstance);
    if (l.onAdStarted) l.onAdStarted();
  });
}

void MediationNetwork::ended(bool watchedToEnd) {
  postToListeners([](const MediationListener& l) {
    if (l.onAdEnded) l.onAdEnded();
  });
  if (watchedToEnd) {
    // Two reports are two separate posts for the same video, so a listener that pays out has to
    // cope with a second call.
    const int reports = m_settings->duplicateReward ? 2 : 1;
    for (int i = 0; i < reports; ++i)
      postToListeners([](const MediationListener& l) {
        const AdPlacement placement;
        if (l.onAdRewarded) l.onAdRewarded(placement);
        if (l.onInstanceRewarded) l.onInstanceRewarded(kInstance, placement);
      });
  }
  // Leaves out the screen test of isRewardedVideoAvailable, so the answer does not hang on whether
  // the screen still counts the ending video as showing.
  const bool available = m_initialised && m_settings->mediationAvailable;
  postToListeners([available](const MediationListener& l) {
    if (l.onAdClosed) l.onAdClosed();
    if (l.onInstanceClosed) l.onInstanceClosed(kInstance);
    if (l.onAvailabilityChanged) l.onAvailabilityChanged(available);
  });
}

void MediationNetwork::onApplicationPause(bool paused) {
  m_paused = paused;
  if (m_screen->network() == kNetwork) m_screen->setPaused(paused);
}

int MediationNetwork::addListener(MediationListener listener) {
  // Handles count up from 1 and are not reused, so an old handle cannot remove a newer listener.
  m_listeners[m_nextHandle] = std::move(listener);
  return m_nextHandle++;
}

void MediationNetwork::removeListener(int handle) { m_listeners.erase(handle); }

template <class Event>
void MediationNetwork::postToListeners(Event event) {
  // Listeners are looked up at delivery: one removed meanwhile (its scene was replaced) is skipped.
  m_queue->post([this, event] {
    // The handles are copied first because a listener may add or remove others while it runs; one
    // added during a delivery misses that event.
    std::vector<int> handles;
    for (const auto& [handle, listener] : m_listeners) handles.push_back(handle);
    for (int h : handles) {
      auto it = m_listeners.find(h);
      if (it == m_listeners.end()) continue;
      const MediationListener copy = it->second;  // a listener may remove itself while it runs
      event(copy);
    }
  });
}

}  // namespace engine
