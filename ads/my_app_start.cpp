/*
 * Configures the mediation network once at start, and passes consent and calls init again when the
 * consent prompt is answered. Both paths hand the consent over before init and use the shared
 * static appKey, so the key has to be set before this component starts. The answer kept in the
 * preferences carries the choice to the next launch.
 */
#include "ads/my_app_start.hpp"

#include "engine/ads/mediation_network.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"
#include "shell/pref_keys.hpp"

std::string MyAppStart::appKey;

namespace {
// An answer of 0 or 1 is consent given, 2 or more refused.
bool consentGiven(int answer) { return answer < static_cast<int>(GDPRConsent::Deny); }
}  // namespace

void MyAppStart::start() {
  engine::MediationNetwork& mediation = engine().ads().mediation();
  engine::Log& log = engine().log();
  mediation.setClientSideCallbacks(true);
  const std::string id = mediation.advertiserId();
  log.line("ads: advertiser id fetched");
  mediation.validateIntegration();
  mediation.setUserId(id);
  value = engine().prefs().getInt(prefkey::kMyConcent);
  if (value == static_cast<int>(GDPRConsent::Unset) && concentPromptObj) {
    log.line("ads: asking for consent");
    concentPromptObj->setActive(true);
  }
  mediation.setConsent(consentGiven(value));
  mediation.init(appKey);
}

void MyAppStart::SetGameConsent(int answer) {
  const bool given = consentGiven(answer);
  // Collapses the answer to 1 or 2: an answer of 0 is stored as 1, so the next start no longer
  // reads it as unset and does not prompt. The value field keeps what start read.
  const GDPRConsent stored = given ? GDPRConsent::Accept : GDPRConsent::Deny;
  engine().prefs().setInt(prefkey::kMyConcent, static_cast<int>(stored));
  engine::MediationNetwork& mediation = engine().ads().mediation();
  mediation.setConsent(given);
  mediation.init(appKey);
}

void MyAppStart::onApplicationPause(bool paused) {
  engine().log().line(paused ? "ads: application paused" : "ads: application resumed");
  engine().ads().mediation().onApplicationPause(paused);
}

ENGINE_NAMES(MyAppStart) {
  ENGINE_FIELD(value);
  ENGINE_FIELD(concentPromptObj);
  ENGINE_OP(SetGameConsent);
}
