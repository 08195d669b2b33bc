/*
 * Builds a corner overlay of nine text rows and gives each row to a DifficultyProfilePanel. The
 * panel gets pointers to the scene's own profile data and game settings, not copies, so the scene
 * must outlive it.
 */
#include "game/DifficultyPanelScreen.h"

#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "ui/DifficultyProfilePanel.h"

namespace game {

DifficultyPanelScreen DifficultyPanelScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    DifficultyPanelScreen s;
    constexpr float kRow = 26.f;
    // Must match the rows made below, 0 to 8. The box is 26 * 9 + 16 = 250 units high, which
    // leaves 8 above the first row and 8 below the last.
    constexpr int kRows = 9;
    host::GameObject& box =
        ui.Picture("DifficultyPanel", kit.root,
                   UILayout::At({0.f, 0.f}, {12.f, 12.f}, {420.f, kRow * kRows + 16.f}), kit.backdrop,
                   {0.f, 0.f, 0.f, 0.55f})
            .gameObject();
    s.object = &box;
    // Row i starts 8 + 26 * i below the top: row 8 at 216, ending at 242.
    auto row = [&](int i, const char* label) -> host::Text* {
        return &ui.Label(label, box,
                         {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {10.f, -8.f - kRow * static_cast<float>(i)}, {400.f, kRow}},
                         label, {20, kWhite, host::TextAnchor::MiddleLeft, false});
    };
    DifficultyProfilePanel& p = box.AddComponent<DifficultyProfilePanel>();
    p.profileData = &kit.scene.profileData;
    p.gameSetting = &kit.scene.content.gameSetting;
    p.CurrentLevel = row(0, "Level: ");
    p.ScoreForLevelUp = row(1, "Score to level up: ");
    p.ScoreForLevelDown = row(2, "Score to stay up: ");
    p.ProcessLevelUp = row(3, "Runs below the up score: ");
    p.ProcessLevelDown = row(4, "Runs below the down score: ");
    p.StagePatern = row(5, "Pattern: ");
    p.StageName = row(6, "Stage: ");
    p.SubStageName = row(7, "Sub-stage: ");
    p.FPS = row(8, "FPS");
    s.panel = &p;
    return s;
}

}  // namespace game
