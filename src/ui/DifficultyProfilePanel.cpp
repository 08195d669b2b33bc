/*
 * Fills developer text fields with current values, each behind the label its field held at the
 * start. Start stores those labels, subscribes UpdatePanel to four game events and runs it once.
 * UpdatePanel picks the figures that suit the level and passes them to Show, which joins label and
 * value. The frame rate goes its own way: Update rewrites it without a label.
 */
#include "ui/DifficultyProfilePanel.h"

#include <charconv>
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
    // The labels must be read before the first UpdatePanel, or the values written there would
    // become part of them.
    for (host::Text* t : {CurrentLevel, ScoreForLevelUp, ScoreForLevelDown, ProcessLevelUp, ProcessLevelDown, StagePatern,
                          StageName, SubStageName})
        if (t) textInit[t] = t->text();
    UpdatePanel();
}

void DifficultyProfilePanel::Update() {
    const float dt = World().time().unscaledDeltaTime();
    // Written as a negation so that a NaN is turned away along with zero, which would divide by
    // zero below. A step of 0.016 s shows 62.5.
    if (!FPS || !(dt > 0.f)) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1.0 / static_cast<double>(dt));
    FPS->SetText(buf);
}

namespace {
// A number's digits, or two numbers as "a/b", in a buffer on the stack.
struct Digits {
    // Room enough for two 32-bit numbers of up to 11 characters with the slash between them, 23 in
    // all. No terminator is written; size marks the end.
    char text[32];
    size_t size = 0;
    explicit Digits(int a) { size = static_cast<size_t>(std::to_chars(text, text + sizeof text, a).ptr - text); }
    Digits(int a, int b) : Digits(a) {
        text[size++] = '/';
        size = static_cast<size_t>(std::to_chars(text + size, text + sizeof text, b).ptr - text);
    }
    // Points into this object, so it must be used before the object dies. The temporaries in
    // UpdatePanel live until their Show call has returned.
    std::string_view view() const { return {text, size}; }
};
}  // namespace

void DifficultyProfilePanel::Show(host::Text* field, std::string_view value) {
    if (!field) return;
    auto it = textInit.find(field);
    // A field that was not recorded in Start gets an empty label.
    const std::string_view init = it != textInit.end() ? std::string_view(it->second) : std::string_view();
    // The field takes a text of its own: made once, at its length.
    std::string text;
    text.reserve(init.size() + value.size());
    text.append(init).append(value);
    field->SetText(std::move(text));
}

void DifficultyProfilePanel::UpdatePanel() {
    const GameSetting& s = GameSetting::OrDefault(gameSetting);
    // Without a profile the panel reads as level 1 with no progress.
    const int level = profileData ? profileData->PaternLevel() : 1;
    const int up = profileData ? profileData->NoReachScoreLevelUp() : 0;
    const int down = profileData ? profileData->NoReachScoreLevelDown() : 0;
    Show(CurrentLevel,
         level >= 1 && level <= 3 ? std::string_view(Name(static_cast<Level>(level))) : Digits(level).view());
    // Level 1 shows what leads to Normal, other levels what leads to Hard. Downwards, level 3
    // shows the Normal figures and other levels the Easy ones, so level 2 pairs Hard above with
    // Easy below.
    Show(ScoreForLevelUp, Digits(level == 1 ? s.ScoreForUpNormalLevel : s.ScoreForUpHardCoreLevel).view());
    Show(ScoreForLevelDown, Digits(level == 3 ? s.ScoreForDownNormalLevel : s.ScoreForDownEasyLevel).view());
    Show(ProcessLevelUp, Digits(up, level == 1 ? s.AccountUpNormalLevel : s.AccountUpHardCoreLevel).view());
    Show(ProcessLevelDown, Digits(down, level == 3 ? s.AccountDownNormalLevel : s.AccountDownEasyLevel).view());
    const GameSpawner* spawner = GameSpawner::Instance;
    // With no spawner the three stage fields fall back to their labels alone.
    Show(StagePatern, spawner ? std::string_view(spawner->PaternName) : std::string_view());
    Show(StageName, spawner ? std::string_view(spawner->CurrentStageName()) : std::string_view());
    Show(SubStageName, spawner ? std::string_view(spawner->CurrentSubStageName()) : std::string_view());
}
