// The cabin buttons a drive needs: engine, hand brake, seat belt, gear, the not-ready prompts
// raised by the pedals, and releasing the driving inputs.
#include "engine/vehicles/driving_buttons.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

// Works the cabin through the mission manager's own handlers and reads the result back from its
// state, its icons and the bus body. Pedal presses go through the scene's gas button instead, so a
// not-ready prompt is raised the way a player raises it. Most handlers are toggles, so a test must
// know the current state before calling one, and a second call undoes the first.
class CabinTest : public MissionTest {
 protected:
  void pressGas() {
    engine::Button* gas = scene->find("GasButton")->getComponent<engine::Button>();
    gas->press();
    gas->release(true);
  }
  // Which not-ready prompt shows: "engine", "brake", "seat" or "".
  std::string prompt() const {
    if (mm->RacePrompt->activeSelf()) return "engine";
    if (mm->HandBrackPrompt->activeSelf()) return "brake";
    if (mm->SeatPrompt->activeSelf()) return "seat";
    return "";
  }
  void hidePrompts() {
    for (engine::GameObject* p : {mm->RacePrompt, mm->HandBrackPrompt, mm->SeatPrompt}) p->setActive(false);
  }
};

TEST_F(CabinTest, ThePedalTellsTheFirstThingMissingBeforeDriving) {
  struct Case {
    bool engineOn, handBrake, seatBelt;
    const char* prompt;
  };
  // The order of precedence is engine, hand brake, belt. The first row has all three wrong and
  // still expects only the engine prompt; the last row is ready to drive and expects none.
  const Case cases[] = {
      {false, true, false, "engine"},
      {false, false, true, "engine"},
      {true, true, false, "brake"},
      {true, false, false, "seat"},
      {true, false, true, ""},
  };
  load();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prompt);
    // Set directly, which avoids waiting for the starter in each row.
    controller()->engineRunning = k.engineOn;
    // These calls flip the state, so they are made only when it differs from the row's.
    if (mm->handBrakeOn() != k.handBrake) mm->VehicleActive();
    if (mm->seatOn() != k.seatBelt) mm->SeatActive();
    // A prompt left over from the previous row would otherwise be read as this row's answer.
    hidePrompts();
    pressGas();
    EXPECT_EQ(prompt(), k.prompt);
  }
}

TEST_F(CabinTest, TheEngineButtonStartsAndStopsTheEngine) {
  load();
  mm->EngineActive();
  // Starting takes a moment of game time, while the stop below is checked with no wait.
  seconds(1.2);
  EXPECT_TRUE(mm->engineOn());
  EXPECT_TRUE(mm->EngineOnImage->enabled());  // the icon follows the engine
  mm->EngineActive();
  EXPECT_FALSE(mm->engineOn());
  EXPECT_FALSE(mm->EngineOnImage->enabled());
}

TEST_F(CabinTest, TheHandBrakeFreezesTheBusAndItsIconShowsIt) {
  load();
  EXPECT_FALSE(mm->handBrakeOn());
  mm->VehicleActive();
  EXPECT_TRUE(mm->PlayerRB->isKinematic());
  EXPECT_TRUE(mm->HandBreakImage->enabled());
  mm->VehicleActive();
  EXPECT_FALSE(mm->PlayerRB->isKinematic());
  EXPECT_FALSE(mm->HandBreakImage->enabled());
}

TEST_F(CabinTest, TheSeatBeltAndTheGearToggleTheirIcons) {
  load();
  mm->SeatActive();
  EXPECT_TRUE(mm->SeatOnImage->enabled());
  mm->SeatActive();
  EXPECT_FALSE(mm->SeatOnImage->enabled());
  // The gear is already engaged after loading, so the single call below takes it out.
  EXPECT_TRUE(mm->RaceButtonOn);
  EXPECT_TRUE(mm->RaceUI->enabled());
  EXPECT_FALSE(mm->GearBackUI->enabled());
  mm->GearDriveActive();
  EXPECT_FALSE(mm->RaceButtonOn);
  EXPECT_FALSE(mm->RaceUI->enabled());
  EXPECT_FALSE(mm->GearDriveUI->enabled());
  EXPECT_TRUE(mm->BrakeUI->enabled());
  EXPECT_TRUE(mm->GearBackUI->enabled());
}

TEST_F(CabinTest, ResetInputReleasesEveryHeldPedalAndThePanelSwitchDoesToo) {
  load();
  ASSERT_NE(mm->UIButtons, nullptr);
  engine::Button* held[] = {mm->UIButtons->gasButton, mm->UIButtons->leftButton, mm->UIButtons->handbrakeButton};
  for (engine::Button* b : held) b->pressing = true;
  mm->resetInput();
  for (engine::Button* b : held) EXPECT_FALSE(b->pressing);
  // Held again, because the reset above has just cleared them.
  for (engine::Button* b : held) b->pressing = true;
  gm->SetPanel(1);  // the shell's panel switch releases the inputs through the mission
  for (engine::Button* b : held) EXPECT_FALSE(b->pressing);
}

}  // namespace
}  // namespace test
