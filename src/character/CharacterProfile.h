#pragma once

#include <string>
#include <vector>

#include "core/CharacterExpression.h"
#include "core/FieldRange.h"
#include "host/object/Vector.h"

class GameSetting;
namespace host {
class AnimatorController;
class Sprite;
}  // namespace host

/// One rider character: identity, price, looks, abilities and tuning modifiers.
class CharacterProfile {
public:
    GameSetting* mainGameSetting = nullptr;
    std::string CharacterID;
    const host::AnimatorController* AnimatorExpression = nullptr;
    std::vector<const host::Sprite*> CharacterExpressionSpriteList;
    host::Color AirBonusTrailColor{0.f, 1.f, 1.f, 1.f};
    int Price = 0;
    std::string LocalizeDescriptionID;
    bool _HaveMagnet = false;
    float MagnetRadius = 3.f;
    bool _HaveShield = false;
    float ShieldRadius = 2.f;
    bool _BeginWithMultiX2 = false;

    float GravityStartSpd_Modifier = 0.f;
    float GravityAccelerate_Modifier = 0.f;
    float GravityReveseStartSpd_Modifier = 0.f;
    float GravityReveseAccelerate_Modifier = 0.f;
    float MaxAccelerateClimbUpSlope_Modifier = 0.f;
    float MaxAccelerateSlideDownSlope_Modifier = 0.f;
    float AccelerateWhenGoStraight_Modifier = 0.f;
    float MC_MaxSpeed_Modifier = 0.f;
    float SpeedBoostValue_Modifier = 0.f;
    float MaxFuel_Modifier = 0.f;

    // Totals (modifier + the setting of mainGameSetting), recomputed by the loader for
    // designers' reference. The game always adds the modifier to the live setting instead.
    float GravityStartSpd = 0.f;
    float GravityAccelerate = 0.f;
    float GravityReveseStartSpd = 0.f;
    float GravityReveseAccelerate = 0.f;
    float MaxAccelerateClimbUpSlope = 0.f;
    float MaxAccelerateSlideDownSlope = 0.f;
    float AccelerateWhenGoStraight = 0.f;
    float MC_MaxSpeed = 0.f;
    float SpeedBoostValue = 0.f;
    float MaxFuel = 0.f;

    // Content-only: names of the looks the scene resolves into sprites and an animator.
    std::string DisplayName;
    host::Color BodyColor{1.f, 1.f, 1.f, 1.f};
    host::Color ScarfColor{0.9f, 0.2f, 0.2f, 1.f};
    /// Sprite names (content/Sprites) of the body and the board, on the shop's cards and the
    /// rider; empty keeps the plain rider tinted in BodyColor.
    std::string BodySprite;
    std::string BoardSprite;
    /// The two sprites resolved by the scene (null when unnamed or missing).
    const host::Sprite* bodySprite = nullptr;
    const host::Sprite* boardSprite = nullptr;

    bool HaveMagnet() const { return _HaveMagnet; }
    bool HaveShield() const { return _HaveShield; }
    /// Picture of an expression; the first picture when the list has none for it.
    const host::Sprite* SelectExpression(CharacterExpression expression) const;
    /// Recomputes the totals from mainGameSetting (nothing when it is unset).
    void RecomputeTotals();

    template <class V>
    void Fields(V& v) {
        v("CharacterID", CharacterID);
        v("DisplayName", DisplayName);
        v("Price", Price);
        v("LocalizeDescriptionID", LocalizeDescriptionID);
        v("AirBonusTrailColor", AirBonusTrailColor);
        v("BodyColor", BodyColor);
        v("ScarfColor", ScarfColor);
        v("BodySprite", BodySprite);
        v("BoardSprite", BoardSprite);
        v("_HaveMagnet", _HaveMagnet);
        v("MagnetRadius", MagnetRadius);
        v("_HaveShield", _HaveShield);
        v("ShieldRadius", ShieldRadius);
        v("_BeginWithMultiX2", _BeginWithMultiX2);
        v("GravityStartSpd_Modifier", GravityStartSpd_Modifier);
        v("GravityAccelerate_Modifier", GravityAccelerate_Modifier);
        v("GravityReveseStartSpd_Modifier", GravityReveseStartSpd_Modifier);
        v("GravityReveseAccelerate_Modifier", GravityReveseAccelerate_Modifier);
        v("MaxAccelerateClimbUpSlope_Modifier", MaxAccelerateClimbUpSlope_Modifier);
        v("MaxAccelerateSlideDownSlope_Modifier", MaxAccelerateSlideDownSlope_Modifier);
        v("AccelerateWhenGoStraight_Modifier", AccelerateWhenGoStraight_Modifier);
        v("MC_MaxSpeed_Modifier", MC_MaxSpeed_Modifier);
        v("SpeedBoostValue_Modifier", SpeedBoostValue_Modifier);
        v("MaxFuel_Modifier", MaxFuel_Modifier);
    }

    /// Sane values of the numeric fields (radii in world units; modifiers in their setting's unit).
    static constexpr FieldRange kFieldRanges[] = {
        {"Price", 0, 1e9},
        {"MagnetRadius", 0.01, 100},
        {"ShieldRadius", 0.01, 100},
        {"GravityStartSpd_Modifier", -1000, 1000},
        {"GravityAccelerate_Modifier", -1000, 1000},
        {"GravityReveseStartSpd_Modifier", -1000, 1000},
        {"GravityReveseAccelerate_Modifier", -1000, 1000},
        {"MaxAccelerateClimbUpSlope_Modifier", -1000, 1000},
        {"MaxAccelerateSlideDownSlope_Modifier", -1000, 1000},
        {"AccelerateWhenGoStraight_Modifier", -1000, 1000},
        {"MC_MaxSpeed_Modifier", -1000, 1000},
        {"SpeedBoostValue_Modifier", -1000, 1000},
        {"MaxFuel_Modifier", -10000, 10000},
    };
};
