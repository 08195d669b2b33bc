#include "ui/DifficultyProfilePanel.h"

#include <cstdio>

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "host/object/World.h"
#include "host/ui/Text.h"
#include "progress/ProfileData.h"
#include "spawn/GameSpawner.h"

const char* DifficultyProfilePanel::Name(Level l) {
    switch (l) {
        case Level::Easy: return "Easy";
        case Level::Normal: return "Normal";
        case Level::Hard: return "Hard";
    }
    return "?";
}

void DifficultyProfilePanel::Start() {
    for (host::Event<>* e : {&GameEvents::GAME_OVER, &GameEvents::GAME_START, &GameEvents::STAGE_BEGIN,
                             &GameEvents::SUB_STAGE_BEGIN})
        e->Subscribe(this, &DifficultyProfilePanel::UpdatePanel);
    for (host::Text* t : {CurrentLevel, ScoreForLevelUp, ScoreForLevelDown, ProcessLevelUp, ProcessLevelDown, StagePatern,
                          StageName, SubStageName})
        if (t) textInit[t] = t->text();
    UpdatePanel();
}

void DifficultyProfilePanel::Update() {
    const float dt = World().time().unscaledDeltaTime();
    if (!FPS || !(dt > 0.f)) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1.0 / static_cast<double>(dt));
    FPS->SetText(buf);
}

void DifficultyProfilePanel::Show(host::Text* field, const std::string& value) {
    if (!field) return;
    auto it = textInit.find(field);
    field->SetText((it != textInit.end() ? it->second : std::string()) + value);
}

void DifficultyProfilePanel::UpdatePanel() {
    const GameSetting& s = GameSetting::OrDefault(gameSetting);
    const int level = profileData ? profileData->PaternLevel() : 1;
    const int up = profileData ? profileData->NoReachScoreLevelUp() : 0;
    const int down = profileData ? profileData->NoReachScoreLevelDown() : 0;
    Show(CurrentLevel, level >= 1 && level <= 3 ? Name(static_cast<Level>(level)) : std::to_string(level));
    Show(ScoreForLevelUp, std::to_string(level == 1 ? s.ScoreForUpNormalLevel : s.ScoreForUpHardCoreLevel));
    Show(ScoreForLevelDown, std::to_string(level == 3 ? s.ScoreForDownNormalLevel : s.ScoreForDownEasyLevel));
    Show(ProcessLevelUp,
         std::to_string(up) + "/" + std::to_string(level == 1 ? s.AccountUpNormalLevel : s.AccountUpHardCoreLevel));
    Show(ProcessLevelDown,
         std::to_string(down) + "/" + std::to_string(level == 3 ? s.AccountDownNormalLevel : s.AccountDownEasyLevel));
    const GameSpawner* spawner = GameSpawner::Instance;
    Show(StagePatern, spawner ? spawner->PaternName : std::string());
    Show(StageName, spawner ? spawner->CurrentStageName() : std::string());
    Show(SubStageName, spawner ? spawner->CurrentSubStageName() : std::string());
}
