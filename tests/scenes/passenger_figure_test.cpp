// A passenger figure's limbs follow the pose code on its animator: held at one angle while seated
// or standing, put back there when something else turned them, swinging while walking.
#include "scenes/passenger_figure.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "ambient/single_player.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scene.hpp"

namespace test {
namespace {

using engine::Quat;
using engine::Vec3;

class PassengerFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Figure", [this](engine::Scene& s) {
      engine::GameObject& root = s.createObject("Passenger");
      animator = &root.addComponent<engine::Animator>();
      PassengerFigure::buildParts(s, root, {});
      root.addComponent<PassengerFigure>();
      figure = root.transform().find("Figure");
    });
    engine.scenes().loadScene(0);
    ASSERT_NE(figure, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  }
  // Angle of a limb about its pivot's x axis, degrees, as angleAxis would give it.
  float angleOf(const char* limb) const {
    const Quat q = figure->find(limb)->localRotation();
    return 2 * std::atan2(q.x, q.w) * engine::kRadToDeg;
  }

  engine::Engine engine;
  engine::Animator* animator = nullptr;
  engine::Transform* figure = nullptr;
};

TEST_F(PassengerFigureTest, LimbsHoldThePoseOfTheCodeAndComeBackWhenTurnedAway) {
  struct Case {
    int code;
    float leg, arm;  // degrees: the left leg and the right arm
    float lowered;   // metres the figure sits below standing
  };
  const Case cases[] = {
      {SinglePlayer::kSeated, -85, -30, 0.42f},
      {SinglePlayer::kStanding, 0, -170, 0},
      {1, 0, 0, 0},  // waiting: upright
  };
  const float standY = figure->localPosition().y;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    animator->setInteger("AnimeNum", c.code);
    frames(2);
    EXPECT_NEAR(angleOf("LegL"), c.leg, 1e-3f);
    EXPECT_NEAR(angleOf("ArmR"), c.arm, 1e-3f);
    EXPECT_NEAR(figure->localPosition().y, standY - c.lowered, 1e-5f);
    // Turned by something else between frames: the next frame puts it back.
    figure->find("LegL")->setLocalRotation(Quat::angleAxis(40, Vec3::right()));
    frames(1);
    EXPECT_NEAR(angleOf("LegL"), c.leg, 1e-3f);
  }
}

TEST_F(PassengerFigureTest, WalkingSwingsTheLegsOppositeWays) {
  animator->setInteger("AnimeNum", SinglePlayer::kWalking);
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_NEAR(angleOf("LegL"), -angleOf("LegR"), 1e-3f);
    widest = std::max(widest, std::fabs(angleOf("LegL")));
  }
  EXPECT_GT(widest, 10.0f);
}

}  // namespace
}  // namespace test
