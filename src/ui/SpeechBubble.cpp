#include "ui/SpeechBubble.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analytics/TrackingData.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/Camera.h"
#include "host/render/TextMesh.h"
#include "host/ui/Text.h"
#include "ui/Localization.h"

void SpeechBubble::Awake() {
    GameEvents::SAY_SOMETHING.Subscribe(this, &SpeechBubble::OnSaySomething);
    GameEvents::END_SAY_SOMETHING.Subscribe(this, &SpeechBubble::EndCurrentBubbleSpeech);
    GameEvents::GAME_START.Subscribe(this, &SpeechBubble::EndCurrentBubbleSpeech);
    GameEvents::DEADWALL_DISTANCE_WITH_MC_PERCENTAGE.Subscribe(
        this, &SpeechBubble::UpdateDeadWallTextWithDistancePercentage);
    if (Bubble) Bubble->SetActive(false);
}

void SpeechBubble::OnSaySomething(Speech speech) {
    if (speech == Speech::NONE) return;
    auto it = std::find_if(speechContents.begin(), speechContents.end(),
                           [speech](const SpeechContent& c) { return c.id == speech; });
    // The content check reports a remark without lines; the game says nothing.
    if (it == speechContents.end()) return;
    if (m_currentSpeech && m_currentSpeech->priority < it->priority) return;
    m_currentSpeech = &*it;
    if (Bubble) Bubble->SetActive(true);
    UpdateTextSpeech();
    m_timer = 0.f;
}

void SpeechBubble::UpdateTextSpeech() {
    m_wallLine = 0;
    if (!m_currentSpeech) return;
    const auto& ids = m_currentSpeech->stringIDs;
    if (SpeechText && !ids.empty()) {
        const std::string& key = ids[static_cast<size_t>(m_random.Range(0, static_cast<int>(ids.size())))];
        SpeechText->SetColor(m_currentSpeech->colorText);
        SpeechText->SetText(Localization::Instance().GetText(key));
    }
    m_nextTimeUpdateText += m_currentSpeech->changeTime;
}

void SpeechBubble::Update() {
    if (!m_currentSpeech || !Bubble || !Bubble->activeSelf()) return;
    m_timer += World().time().deltaTime();
    if (m_currentSpeech->id != Speech::CAKE_WALL && m_currentSpeech->changeTime > 0.f &&
        m_timer > m_nextTimeUpdateText)
        UpdateTextSpeech();
    if (m_currentSpeech->duration > 0.f && m_timer > m_currentSpeech->duration) EndCurrentBubbleSpeech();
}

void SpeechBubble::LateUpdate() {
    if (!follow || !Bubble || !Bubble->activeSelf()) return;
    host::Vector3 p = follow->position() + followOffset;
    // High flights would push the bubble over the score and fuel at the top of the screen.
    if (host::Camera* cam = host::Camera::main(World())) {
        const float size = cam->orthographicSize();
        const float top = cam->transform().position().y + size - 2.f * size * topBandShare;
        p.y = std::min(p.y, top);
    }
    Bubble->transform().SetPosition(p);
}

void SpeechBubble::EndCurrentBubbleSpeech() {
    m_timer = 0.f;
    m_nextTimeUpdateText = 0.f;
    if (Bubble) Bubble->SetActive(false);
    m_currentSpeech = nullptr;
    m_wallLine = 0;
}

void SpeechBubble::UpdateDeadWallTextWithDistancePercentage(float percent) {
    if (!m_currentSpeech || m_currentSpeech->id != Speech::CAKE_WALL || !SpeechText) return;
    // Raised every frame of a chase: the text changes only when the wall crosses the line.
    const int line = percent < 0.75f ? 1 : 2;
    if (line == m_wallLine) return;
    m_wallLine = line;
    const Localization& texts = Localization::Instance();
    SpeechText->SetText(line == 1 ? texts.GetText("SPEECH_CAKE_WALL_75")
                                  : texts.GetText("SPEECH_CAKE_WALL_25"));
}

void ToolTipBubble::Awake() {
    UIEvents::DEAD_TOOL_TIP.Subscribe(this, &ToolTipBubble::OnDeadToolTip);
    if (!tipText) return;
    // The text gets room for the longest tip at once, so a longer tip than the runs before
    // takes no new memory; what it shows is left as it was.
    const Localization& texts = Localization::Instance();
    std::string_view longest;
    auto measure = [&](const DeadToolTipContent& c) {
        for (const auto& id : c.stringIDs)
            if (std::string_view t = texts.GetText(id); t.size() > longest.size()) longest = t;
    };
    for (const DeadToolTipContent& c : deadTips) measure(c);
    measure(randomDeadTips);
    if (longest.size() <= tipText->text().capacity()) return;
    if (tipText->text().empty()) {  // as it is before the first run's end: no copy to keep
        tipText->SetText(longest);
        tipText->SetText("");
        return;
    }
    const std::string shown = tipText->text();
    tipText->SetText(longest);
    tipText->SetText(shown);
}

void ToolTipBubble::OnEnable() {
    if (trackingData) OnDeadToolTip(trackingData->DeadType());
}

void ToolTipBubble::OnDeadToolTip(MainCharacterTypes::DeadType deadType) {
    auto it = std::find_if(deadTips.begin(), deadTips.end(),
                           [deadType](const DeadToolTipContent& c) { return c.type == deadType; });
    const DeadToolTipContent& tips = it != deadTips.end() ? *it : randomDeadTips;
    if (!tipText || tips.stringIDs.empty()) return;
    const auto& ids = tips.stringIDs;
    const std::string_view tip = Localization::Instance().GetText(
        ids[static_cast<size_t>(m_random.Range(0, static_cast<int>(ids.size())))]);
    // The same tip as the last run's stays as it is, with no new copy of its text.
    if (tipText->text() != tip) tipText->SetText(tip);
}
