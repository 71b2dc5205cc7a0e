#pragma once
// Start-up of the ad services when its object starts: client-side reward callbacks, the advertiser
// id as the mediation network's user id, the integration check, the data-protection consent (the
// prompt on every launch until the player answers; until then consent counts as given) and the
// mediation network's start with the application key. Forwards the application's pause.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

// The player's data-protection consent answer, as stored under "myconcent".
enum class GDPRConsent { Unset = 0, Accept = 1, Deny = 2 };

class MyAppStart : public engine::Component {
  ENGINE_COMPONENT(MyAppStart)
 public:
  // The key under which the mediation network knows the game: 8 hexadecimal characters, set from
  // the ad settings at launch. Never written to the log in full.
  static std::string appKey;

  int value = 0;                                   // the consent answer read at start (GDPRConsent)
  engine::GameObject* concentPromptObj = nullptr;  // the consent prompt, may be absent

  // The prompt's answer: 0 or 1 gives consent, 2 or more refuses; stored, passed on, and the
  // mediation network started again.
  void SetGameConsent(int answer);

  void start() override;
  void onApplicationPause(bool paused) override;
  ENGINE_NAMED(MyAppStart);
};
