/*
 * Holds the tuning values of the game with built-in defaults, and describes them to whatever loads
 * content. Fields hands each settable member to a visitor under its name, and kFieldRanges lists
 * the limits of the numeric ones under the same names. Code that may have no sheet reads through
 * OrDefault, which falls back to a constant default object. A new numeric setting therefore needs
 * three matching entries: the member, a line in Fields and a row in kFieldRanges.
 */
#pragma once

#include <array>
#include <vector>

#include "core/FieldRange.h"
#include "core/GameCameraTypes.h"
#include "host/object/AnimationCurve.h"
#include "host/object/Vector.h"

// The sheet holds only pointers to these types, so it does not need their definitions.
class StagePatern;
class TutorialSettings;

/// The main tuning sheet. One shared instance; read-only at run time except the
/// drawing ceiling, which the run state swaps while gravity is reversed.
class GameSetting {
public:
    using CAMERA_STATUS = GameCameraTypes::CAMERA_STATUS;

    // Drawing.
    float MinYToDrawRoad = -3.f;
    // The ceiling in force now, not always the content value: InGameData writes
    // MaxYToDrawRoad_Reverse here while gravity is reversed and later puts the saved value back.
    float MaxYToDrawRoad = 1.f;
    float OffsetWithFinger = 1.f;
    // Copied into MaxYToDrawRoad when gravity turns up. With the defaults the ceiling goes from 1
    // to 7.
    float MaxYToDrawRoad_Reverse = 7.f;
    float ValueLostByDraw = 10.f;

    // Rider speed and motion.
    float MC_Speed_At_Intro = 50.f;
    float MC_StartSpeed = 3.f;
    // Should stay above MC_MinSpeed: SpeedVFX divides by their difference, 10 - 1 = 9 by default,
    // and shows no change when it is not positive. Each range row covers a single field, so the
    // rows do not enforce this.
    float MC_MaxSpeed = 10.f;
    // Also the zero point of the streak levels: a rider at exactly this speed is at level 0.
    float MC_MinSpeed = 1.f;
    float MC_MaxJumpHeight = 6.f;
    // Signed, with a negative default; its range row accepts both signs.
    float AccelerateOnAir = -0.3f;
    float airSpeedTimer = -0.3f;
    float MaxAccelerateClimbUpSlope = -0.2f;
    // Content can set this curve through Fields, but it has no row in kFieldRanges, since a row
    // describes plain numbers.
    host::AnimationCurve ClimbUpSlopeAccelerateCurve;
    float MaxAccelerateSlideDownSlope = 0.2f;
    host::AnimationCurve SlideDownSlopeAccelerateCurve;
    float AccelerateWhenGoStraight = 0.1f;

    // Gravity.
    float GravityStartSpeed = 2.f;
    // InGameData adds the character's modifier and keeps the sum as the current gravity. The start
    // speed above is treated the same way.
    float GravityAccelerate = 4.f;
    // Both reverse values are written as positive amounts; InGameData negates them when it applies
    // them.
    float GravityStartSpeed_Reverse = 1.f;
    // With no character modifier the default 5 becomes a gravity of -5.
    float GravityAccelerate_Reverse = 5.f;

    // Landing, boost and fuel.
    float PerfectAngleBetweenVelocityAndGroundVector = 10.f;
    // In degrees; its range row allows 0 to 180.
    float PerfectAngleBetweenVelocityAndRightVector = 15.f;
    int BonusScoreOnPerfectLanding = 10;
    float SpeedBoostEnd = 1.5f;
    float SpeedBonusColliderValue = 2.5f;
    float SpeedBonusColliderTimer = 1.5f;
    float EnergyBonusSpeedBoost = 10.f;
    // The base tank size. The character's modifier is added to it, so a modifier of 2 makes a tank
    // of 7. Its own range excludes 0, but a negative modifier can still bring the sum to 0 or
    // below, which InGameData handles.
    float MaxFuel = 5.f;
    float ValueWinByAir = 10.f;
    float AirEnergyTimerTrigger = 10.f;
    // Score per unit of distance: 40 units at 0.5 add 20 points. Changing it affects distance
    // added from then on, not the score already gained.
    float Distance2ScoreFactor = 0.5f;

    // Sky and cloud.
    float SolidCloudHeight = 8.f;
    float SolidCloudReduceSpeed = 8.f;
    float HeavenLightWidth = 30.f;
    float StartDistanceToShowTheHeavenLight = 100.f;
    // Unlike StartDistanceToShowTheHeavenLight, which may be 0, this has a lower limit of 0.01.
    float DistanceToShowTheHeavenLightAgain = 300.f;
    // Its range starts at 0.01, so a content value of 0 falls outside it.
    float TimeWaitToAddCoinSky = 1.f;
    float OffsetWithMaxYDraw = 0.f;

    // Camera.
    CAMERA_STATUS ForceZoomSize_Reverse = CAMERA_STATUS::ZOOM_OUT_V2;
    // The three height triggers rise from V1 to V3 by default. Their range rows are separate and
    // do not check that order, so keep it when tuning.
    float ZoomOutYtriggerV1 = 4.f;
    float ZoomOutYtriggerV2 = 5.2f;
    float ZoomOutYtriggerV3 = 6.4f;
    // The speed triggers follow the same rising order, 18, 20 and 24, and are likewise limited one
    // by one.
    float ZoomOutSpeedTriggerV1 = 18.f;
    float ZoomOutSpeedTriggerV2 = 20.f;
    float ZoomOutSpeedTriggerV3 = 24.f;
    // Equal to ZoomOutSizeV0 by default but stored apart, so changing one does not move the other.
    float DefaultZoomSize = 5.5f;
    // The sizes have a lower limit of 0.1, which keeps a zero or negative zoom out of the accepted
    // range.
    float ZoomOutSizeV0 = 5.5f;
    float ZoomOutSizeV1 = 6.f;
    float ZoomOutSizeV2 = 6.8f;
    float ZoomOutSizeV3 = 7.4f;
    float ZoomOutSmooth = 10.f;
    float ZoomOuthigh = 7.f;

    // Hazards, stages and difficulty.
    host::Vector3 RocketSpeedRange{0.f, 0.f, 0.f};
    host::Vector4 RocketSpeedInit{};
    host::Vector4 RocketSpeedMax{};
    host::Vector4 RocketSpeedTimeAccelerate{};
    float RocketMaximumHeight = 9.f;
    // Must be above zero; the lowest accepted value is 0.01 s.
    float TimeRocketReachMC = 2.f;
    // The score thresholds are whole numbers, with ranges up to 1e9, which still fits in a 32-bit
    // int.
    int ScoreForUpNormalLevel = 600;
    int ScoreForUpHardCoreLevel = 1800;
    int ScoreForDownEasyLevel = 1000;
    int ScoreForDownNormalLevel = 1500;
    // The four Account values accept 1 as their lowest value, so 0 is out of range.
    int AccountUpNormalLevel = 4;
    int AccountUpHardCoreLevel = 4;
    int AccountDownEasyLevel = 3;
    int AccountDownNormalLevel = 4;
    // These lists hold plain pointers and are not visited by Fields, so the sheet neither frees
    // the patterns nor offers them to content.
    std::vector<StagePatern*> StagesPatern;
    std::vector<StagePatern*> StagesPatern1;
    std::vector<StagePatern*> StagesPatern2;
    float DistanceToShowIndicator = 40.f;

    // Carried by the asset; no component reads them.
    float MC_MaxFakeJumpHeight = 50.f;
    // Goes through Fields like the numbers but has no row in kFieldRanges; EnumValueCount in
    // GameCameraTypes.h gives the number of valid levels.
    CAMERA_STATUS ForceZoomSize = CAMERA_STATUS::ZOOM_OUT_V1;
    float SpeedToForceZoom = 25.f;
    float SpeedBonusTimer = 10.f;
    float SpeedBoostValue = 2.5f;
    float TimeGetBonusScoreOnPerfectLanding = 0.05f;
    float DurationCoinFlying = 1.5f;
    // Its range row carries a fourth member, 4, equal to the number of entries in this default
    // list. Change them together.
    std::vector<float> AirTimeDurationLevel{1.f, 2.f, 3.f, 4.f};
    float TimeWaitToDestroyRocket = 0.5f;
    // Wired in code like the stage lists; null until then.
    TutorialSettings* Tutorial = nullptr;

    /// The sheet `s` points at, or the built-in defaults when none is wired (rigs, tools).
    static const GameSetting& OrDefault(const GameSetting* s) {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid. It is const and shared, which is why code that swaps the drawing ceiling writes
        // through its own sheet pointer and skips the write when that is null.
        static const GameSetting defaults;
        return s ? *s : defaults;
    }

    /// Every value a content file may set (references and stage lists are wired in code).
    template <class V>
    void Fields(V& v) {
        // The visitor receives the member by reference, so the same list can serve for reading and
        // for writing. The strings are the keys that kFieldRanges uses too; a key changed in one
        // place must be changed in the other.
        v("MinYToDrawRoad", MinYToDrawRoad);
        // Visiting while gravity is reversed would show the swapped ceiling rather than the normal
        // one.
        v("MaxYToDrawRoad", MaxYToDrawRoad);
        v("OffsetWithFinger", OffsetWithFinger);
        v("MaxYToDrawRoad_Reverse", MaxYToDrawRoad_Reverse);
        v("ValueLostByDraw", ValueLostByDraw);
        v("MC_Speed_At_Intro", MC_Speed_At_Intro);
        v("MC_StartSpeed", MC_StartSpeed);
        v("MC_MaxSpeed", MC_MaxSpeed);
        v("MC_MinSpeed", MC_MinSpeed);
        v("MC_MaxJumpHeight", MC_MaxJumpHeight);
        v("AccelerateOnAir", AccelerateOnAir);
        v("airSpeedTimer", airSpeedTimer);
        v("MaxAccelerateClimbUpSlope", MaxAccelerateClimbUpSlope);
        // The visitor must accept a curve here; elsewhere in this list it meets floats, ints,
        // vectors, an enum and a list of floats.
        v("ClimbUpSlopeAccelerateCurve", ClimbUpSlopeAccelerateCurve);
        v("MaxAccelerateSlideDownSlope", MaxAccelerateSlideDownSlope);
        v("SlideDownSlopeAccelerateCurve", SlideDownSlopeAccelerateCurve);
        v("AccelerateWhenGoStraight", AccelerateWhenGoStraight);
        v("GravityStartSpeed", GravityStartSpeed);
        v("GravityAccelerate", GravityAccelerate);
        v("GravityStartSpeed_Reverse", GravityStartSpeed_Reverse);
        v("GravityAccelerate_Reverse", GravityAccelerate_Reverse);
        v("PerfectAngleBetweenVelocityAndGroundVector", PerfectAngleBetweenVelocityAndGroundVector);
        v("PerfectAngleBetweenVelocityAndRightVector", PerfectAngleBetweenVelocityAndRightVector);
        v("BonusScoreOnPerfectLanding", BonusScoreOnPerfectLanding);
        v("SpeedBoostEnd", SpeedBoostEnd);
        v("SpeedBonusColliderValue", SpeedBonusColliderValue);
        v("SpeedBonusColliderTimer", SpeedBonusColliderTimer);
        v("EnergyBonusSpeedBoost", EnergyBonusSpeedBoost);
        v("MaxFuel", MaxFuel);
        v("ValueWinByAir", ValueWinByAir);
        v("AirEnergyTimerTrigger", AirEnergyTimerTrigger);
        v("Distance2ScoreFactor", Distance2ScoreFactor);
        v("SolidCloudHeight", SolidCloudHeight);
        v("SolidCloudReduceSpeed", SolidCloudReduceSpeed);
        v("HeavenLightWidth", HeavenLightWidth);
        v("StartDistanceToShowTheHeavenLight", StartDistanceToShowTheHeavenLight);
        v("DistanceToShowTheHeavenLightAgain", DistanceToShowTheHeavenLightAgain);
        v("TimeWaitToAddCoinSky", TimeWaitToAddCoinSky);
        v("OffsetWithMaxYDraw", OffsetWithMaxYDraw);
        // Passed as the enum type itself, so the visitor needs its own handling for zoom levels.
        v("ForceZoomSize_Reverse", ForceZoomSize_Reverse);
        v("ZoomOutYtriggerV1", ZoomOutYtriggerV1);
        v("ZoomOutYtriggerV2", ZoomOutYtriggerV2);
        v("ZoomOutYtriggerV3", ZoomOutYtriggerV3);
        v("ZoomOutSpeedTriggerV1", ZoomOutSpeedTriggerV1);
        v("ZoomOutSpeedTriggerV2", ZoomOutSpeedTriggerV2);
        v("ZoomOutSpeedTriggerV3", ZoomOutSpeedTriggerV3);
        v("DefaultZoomSize", DefaultZoomSize);
        v("ZoomOutSizeV0", ZoomOutSizeV0);
        v("ZoomOutSizeV1", ZoomOutSizeV1);
        v("ZoomOutSizeV2", ZoomOutSizeV2);
        v("ZoomOutSizeV3", ZoomOutSizeV3);
        v("ZoomOutSmooth", ZoomOutSmooth);
        // The spelling of the key is part of the content format; changing it would leave content
        // written with the old key without a match.
        v("ZoomOuthigh", ZoomOuthigh);
        // A three-component vector, while the three rocket entries after it have four components.
        v("RocketSpeedRange", RocketSpeedRange);
        v("RocketSpeedInit", RocketSpeedInit);
        v("RocketSpeedMax", RocketSpeedMax);
        v("RocketSpeedTimeAccelerate", RocketSpeedTimeAccelerate);
        v("RocketMaximumHeight", RocketMaximumHeight);
        v("TimeRocketReachMC", TimeRocketReachMC);
        v("ScoreForUpNormalLevel", ScoreForUpNormalLevel);
        v("ScoreForUpHardCoreLevel", ScoreForUpHardCoreLevel);
        v("ScoreForDownEasyLevel", ScoreForDownEasyLevel);
        v("ScoreForDownNormalLevel", ScoreForDownNormalLevel);
        v("AccountUpNormalLevel", AccountUpNormalLevel);
        v("AccountUpHardCoreLevel", AccountUpHardCoreLevel);
        v("AccountDownEasyLevel", AccountDownEasyLevel);
        v("AccountDownNormalLevel", AccountDownNormalLevel);
        v("DistanceToShowIndicator", DistanceToShowIndicator);
        v("MC_MaxFakeJumpHeight", MC_MaxFakeJumpHeight);
        v("ForceZoomSize", ForceZoomSize);
        v("SpeedToForceZoom", SpeedToForceZoom);
        v("SpeedBonusTimer", SpeedBonusTimer);
        v("SpeedBoostValue", SpeedBoostValue);
        v("TimeGetBonusScoreOnPerfectLanding", TimeGetBonusScoreOnPerfectLanding);
        v("DurationCoinFlying", DurationCoinFlying);
        // The one list of floats among the fields, so a visitor has to cope with a length as well
        // as with values.
        v("AirTimeDurationLevel", AirTimeDurationLevel);
        v("TimeWaitToDestroyRocket", TimeWaitToDestroyRocket);
    }

    /// Sane values of the numeric fields (lengths and distances in world units, times in
    /// seconds, angles in degrees). Zero is kept out where a field divides or paces a loop.
    static constexpr FieldRange kFieldRanges[] = {
        {"MinYToDrawRoad", -100, 100},
        {"MaxYToDrawRoad", -100, 100},
        {"OffsetWithFinger", -10, 10},
        {"MaxYToDrawRoad_Reverse", -100, 100},
        {"ValueLostByDraw", 0, 1000},
        {"MC_Speed_At_Intro", 0, 1000},
        {"MC_StartSpeed", 0, 1000},
        {"MC_MaxSpeed", 0.01, 1000},
        {"MC_MinSpeed", 0, 1000},
        {"MC_MaxJumpHeight", 0, 1000},
        {"AccelerateOnAir", -1000, 1000},
        {"airSpeedTimer", -1000, 1000},
        {"MaxAccelerateClimbUpSlope", -1000, 1000},
        {"MaxAccelerateSlideDownSlope", -1000, 1000},
        {"AccelerateWhenGoStraight", -1000, 1000},
        {"GravityStartSpeed", 0, 1000},
        {"GravityAccelerate", 0, 1000},
        {"GravityStartSpeed_Reverse", 0, 1000},
        {"GravityAccelerate_Reverse", 0, 1000},
        {"PerfectAngleBetweenVelocityAndGroundVector", 0, 180},
        {"PerfectAngleBetweenVelocityAndRightVector", 0, 180},
        {"BonusScoreOnPerfectLanding", 0, 1e6},
        {"SpeedBoostEnd", 0.01, 1000},
        {"SpeedBonusColliderValue", 0, 1000},
        {"SpeedBonusColliderTimer", 0, 1000},
        {"EnergyBonusSpeedBoost", 0, 10000},
        {"MaxFuel", 0.01, 10000},
        {"ValueWinByAir", 0, 10000},
        {"AirEnergyTimerTrigger", 0, 1000},
        {"Distance2ScoreFactor", 0.0001, 1000},
        {"SolidCloudHeight", -1000, 1000},
        {"SolidCloudReduceSpeed", 0, 1000},
        {"HeavenLightWidth", 0, 10000},
        {"StartDistanceToShowTheHeavenLight", 0, 1e7},
        {"DistanceToShowTheHeavenLightAgain", 0.01, 1e7},
        {"TimeWaitToAddCoinSky", 0.01, 1000},
        {"OffsetWithMaxYDraw", -1000, 1000},
        {"ZoomOutYtriggerV1", -1000, 1000},
        {"ZoomOutYtriggerV2", -1000, 1000},
        {"ZoomOutYtriggerV3", -1000, 1000},
        {"ZoomOutSpeedTriggerV1", 0, 1000},
        {"ZoomOutSpeedTriggerV2", 0, 1000},
        {"ZoomOutSpeedTriggerV3", 0, 1000},
        {"DefaultZoomSize", 0.1, 1000},
        {"ZoomOutSizeV0", 0.1, 1000},
        {"ZoomOutSizeV1", 0.1, 1000},
        {"ZoomOutSizeV2", 0.1, 1000},
        {"ZoomOutSizeV3", 0.1, 1000},
        {"ZoomOutSmooth", 0, 1000},
        {"ZoomOuthigh", 0, 1000},
        {"RocketSpeedRange", 0, 1e6},
        {"RocketSpeedInit", 0, 1000},
        {"RocketSpeedMax", 0, 1000},
        {"RocketSpeedTimeAccelerate", 0, 1000},
        {"RocketMaximumHeight", -1000, 1000},
        {"TimeRocketReachMC", 0.01, 1000},
        {"ScoreForUpNormalLevel", 0, 1e9},
        {"ScoreForUpHardCoreLevel", 0, 1e9},
        {"ScoreForDownEasyLevel", 0, 1e9},
        {"ScoreForDownNormalLevel", 0, 1e9},
        {"AccountUpNormalLevel", 1, 1000},
        {"AccountUpHardCoreLevel", 1, 1000},
        {"AccountDownEasyLevel", 1, 1000},
        {"AccountDownNormalLevel", 1, 1000},
        {"DistanceToShowIndicator", 0, 10000},
        {"MC_MaxFakeJumpHeight", 0, 10000},
        {"SpeedToForceZoom", 0, 1000},
        {"SpeedBonusTimer", 0, 1000},
        {"SpeedBoostValue", 0, 1000},
        {"TimeGetBonusScoreOnPerfectLanding", 0, 1000},
        {"DurationCoinFlying", 0, 1000},
        {"AirTimeDurationLevel", 0, 1000, 4},
        {"TimeWaitToDestroyRocket", 0, 1000},
    };
};
