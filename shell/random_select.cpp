/*
 * Each enable draws an index into ExitAdImage, keeps it in num and gives that sprite name to
 * ExitAd, if set.
 */
#include "shell/random_select.hpp"

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"

void RandomSelect::onEnable() {
  if (ExitAdImage.empty()) return;  // nothing to choose from
  num = engine().random().range(0, static_cast<int>(ExitAdImage.size()));
  if (ExitAd) ExitAd->sprite = ExitAdImage[static_cast<std::size_t>(num)];
}

ENGINE_NAMES(RandomSelect) {
  ENGINE_FIELD(ExitAdImage);
  ENGINE_FIELD(ExitAd);
  ENGINE_FIELD(num);
}
