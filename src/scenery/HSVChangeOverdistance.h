#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

class GameSetting;
class InGameData;
namespace host {
class Material;
}

/// One band of the colour table.
struct HSVDistance {
    /// The band holds while the effective distance is below this.
    float Distance = 0.f;
    /// As a designer writes it: x = hue shift in degrees, y = saturation and z = value
    /// in -100 .. 100; w is not used.
    host::Vector4 HSVPhotoshopValue{};
    /// What the material gets ("_HSVAAdjust"), worked out on wake.
    host::Vector4 HSVValue{};

    /// (hue / 360, saturation / 200, value / 200, 0).
    static host::Vector4 ToShader(host::Vector4 photoshop);
};

/// Tints the scenery by the distance run: picks the band of the colour table for the
/// distance (the table repeats once run through) and blends the material's "_HSVAAdjust"
/// from the colour it shows to the band's over `TimeToChangeHSV` seconds.
class HSVChangeOverdistance : public host::Component {
public:
    enum class State { IDLE = 0, CHANGING = 1, CHANGED = 2 };

    InGameData* m_inGameData = nullptr;
    GameSetting* m_gameSetting = nullptr;
    /// Ascending Distance, at least one entry.
    std::vector<HSVDistance> HSVConfig;
    float TimeToChangeHSV = 2.f;
    /// The material to tint (shared by every layer it colours); without one, the own
    /// material of a renderer on this object.
    host::Material* material = nullptr;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnGameStart();
    void ChangeHSV(host::Vector4 value);
    /// The band for the distance run now; repeats the table one length at a time.
    int GetHSVIndex();

    State state() const { return m_State; }
    int currentIndex() const { return m_currentIndex; }
    int targetIndex() const { return m_targetIndex; }
    host::Vector4 shown() const { return m_shown; }
    float distanceMinus() const { return m_distanceMinus; }

private:
    int m_currentIndex = -1;
    int m_targetIndex = -1;
    float m_changingTimer = 0.f;
    float m_distanceToReset = 0.f;
    float m_distanceMinus = 0.f;
    float m_distanceMinusOffset = 0.f;
    State m_State = State::IDLE;
    host::Vector4 m_from{};
    host::Vector4 m_shown{};
};
