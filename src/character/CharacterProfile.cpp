/*
 * Picks a character's picture for an expression and works out its totals from the shared game
 * settings.
 */
#include "character/CharacterProfile.h"

#include "core/GameSetting.h"

// The enum value is the list index: with 3 pictures, value 1 gives the second and value 5 falls
// back to the first. An empty list gives null.
const host::Sprite* CharacterProfile::SelectExpression(CharacterExpression expression) const {
    auto index = static_cast<size_t>(expression);
    if (index < CharacterExpressionSpriteList.size()) return CharacterExpressionSpriteList[index];
    return CharacterExpressionSpriteList.empty() ? nullptr : CharacterExpressionSpriteList.front();
}

// Totals are assigned, not accumulated, so repeated calls are harmless: setting 10 with modifier
// -2 gives 8 each time.
void CharacterProfile::RecomputeTotals() {
    if (!mainGameSetting) return;
    const GameSetting& s = *mainGameSetting;
    GravityStartSpd = GravityStartSpd_Modifier + s.GravityStartSpeed;
    GravityAccelerate = GravityAccelerate_Modifier + s.GravityAccelerate;
    GravityReveseStartSpd = GravityReveseStartSpd_Modifier + s.GravityStartSpeed_Reverse;
    GravityReveseAccelerate = GravityReveseAccelerate_Modifier + s.GravityAccelerate_Reverse;
    MaxAccelerateClimbUpSlope = MaxAccelerateClimbUpSlope_Modifier + s.MaxAccelerateClimbUpSlope;
    MaxAccelerateSlideDownSlope = MaxAccelerateSlideDownSlope_Modifier + s.MaxAccelerateSlideDownSlope;
    AccelerateWhenGoStraight = AccelerateWhenGoStraight_Modifier + s.AccelerateWhenGoStraight;
    MC_MaxSpeed = MC_MaxSpeed_Modifier + s.MC_MaxSpeed;
    SpeedBoostValue = SpeedBoostValue_Modifier + s.SpeedBoostValue;
    MaxFuel = MaxFuel_Modifier + s.MaxFuel;
}
