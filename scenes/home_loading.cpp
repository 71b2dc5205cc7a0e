// The loading screen shown while the next scene loads, in the Home and the play scene.
#include "scenes/home_build.hpp"
#include "scenes/menu_ui.hpp"
#include "shell/game_manager.hpp"

namespace scenes {

// Creates the widgets and leaves their addresses in the GameManager's fields, through which they
// can be filled later. The texts for mode and level start empty.
void buildLoadingScreen(engine::Scene& scene, engine::GameObject& canvas, GameManager& gm) {
  using engine::Color;
  using engine::GameObject;
  using ui::Palette;
  GameObject& p = ui::layer(scene, canvas, "LoadingPanel");
  // The layer takes the pointer, so that a click during loading does not reach the menu below it.
  p.getComponent<engine::UiRect>()->blocksPointer = true;
  p.addComponent<engine::Image>().color = Color{0.05f, 0.07f, 0.13f, 1};
  ui::image(scene, p, "LoadingVignette", {{0.5f, 0.5f}, {}, {4000, 720}}, Palette::kText, 0, "ui_vignette");
  p.setActive(false);
  gm.LoadingPanel = &p;

  gm.ModeText = &ui::label(scene, p, "ModeText", {{0.5f, 0}, {0, 90}, {800, 70}}, "", 58, true,
                           engine::TextAlign::Center, Palette::kYellow);
  // The level number sits under a node of its own, so the whole line can be switched without
  // touching the mode name.
  GameObject& career = ui::node(scene, p, "CareerTxtGameObject", {{0.5f, 0}, {0, 150}, {400, 50}});
  gm.CareerTxtGameObject = &career;
  gm.LevelNumText = &ui::label(scene, career, "LevelNumText", {{0.5f, 0.5f}, {}, {400, 50}}, "", 36, true);

  GameObject& mid = ui::card(scene, p, "LoadingCard", {{0.5f, 0.5f}, {0, 30}, {520, 250}});
  ui::image(scene, mid, "LoadingBus", {{0.5f, 0}, {0, 70}, {110, 110}}, Palette::kText, 0, "ui_bus");
  gm.ModeMidText = &ui::label(scene, mid, "ModeMidText", {{0.5f, 0}, {0, 156}, {480, 46}}, "", 32, true);
  GameObject& careerMid = ui::node(scene, mid, "CareerTxtMidGameObject", {{0.5f, 0}, {0, 200}, {480, 40}});
  gm.CareerTxtMidGameObject = &careerMid;
  gm.LevelNumMidText = &ui::label(scene, careerMid, "LevelNumMidText", {{0.5f, 0.5f}, {}, {480, 40}}, "", 28, false,
                                  engine::TextAlign::Center, Palette::kTextSoft);

  gm.LoadingFill = &ui::bar(scene, p, "LoadingFill", {{0.5f, 1}, {0, -110}, {760, 30}}, Palette::kYellow);
  // Bar and percentage are separate widgets that both start at zero; whoever changes one must
  // change the other.
  gm.LoadingFill->setFillAmount(0);
  gm.m_Text = &ui::label(scene, p, "LoadingPercent", {{0.5f, 1}, {0, -60}, {300, 44}}, "0%", 32, true);
  ui::label(scene, p, "LoadingTip", {{0.5f, 1}, {0, -22}, {1000, 30}},
            "Tip: stop with every wheel inside the stop zone to pick up passengers.", 22, false,
            engine::TextAlign::Center, Palette::kTextSoft);
}

}  // namespace scenes
