#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class World;
}

/// How hard the game may push the device.
enum class QualityLevel : int32_t {
    LOW = 0,
    HIGH = 1,
    VERY_HIGH = 2,
};

/// Switches that follow the quality level (1 on, 0 off).
enum class GameOption : int32_t {
    FPS_LEVEL = 0,
    GAME_EFFECT_LEVEL = 1,
    BACKGROUND_LEVEL = 2,
    MODEL_LEVEL = 3,
    DECORATION_LEVEL = 4,
    FONT_LEVEL = 5,
    MUSIC_LEVEL = 6,
    COUNT = 7,
};

/// The start-up graphics decision: a quality level from the graphics tier (or the shipped
/// per-model override list), a lower rendering resolution on dense screens, the vertical
/// sync and the game options. Class-wide state only; Init runs once when the game starts.
///
/// The override list ("GraphicProfiler/customDevice") holds one `model;flag` line per device:
/// the model in lower case, flag "1" for HIGH and anything else for LOW. The answer for this
/// device is kept in the preferences so the list is read only once per install.
class GraphicProfiler {
public:
    /// Preferences key of the cached override: absent = not looked up, -2 = none, else the level.
    static constexpr const char* OVERRIDE_PROFILE_CACHE = "OverrideGraphicProfile";
    static constexpr const char* CUSTOM_DEVICE_PATH = "GraphicProfiler/customDevice";

    GraphicProfiler() = delete;

    /// Picks the quality level and applies it to `world`: screen scale, vertical sync, options.
    static void Init(host::World& world);
    /// The level Init chose.
    static QualityLevel GetQualityLevel() { return s_qualityLevel; }
    /// The option's value; 0 for a value outside the options.
    static int GetGameOption(GameOption option);
    /// Sets one option. A value outside the options is refused with a log line.
    static void SetGameOption(GameOption option, int value);
    /// True with `level` when this device model has an override (cached or in the list).
    static bool LookupOverride(host::World& world, QualityLevel& level);
    /// Authoring errors of an override list's text, each logged with the file and line: a
    /// line that is not `model;flag`, a flag other than "0" or "1", a model with capitals
    /// (never matched) or listed twice. Returns their number.
    static int CheckOverrideList(std::string_view text, const std::string& file);
    /// Back to the level and options the program starts with (no level chosen yet).
    static void ResetStatics();

private:
    static inline std::array<int, static_cast<std::size_t>(GameOption::COUNT)> s_gameOptions{};
    static inline QualityLevel s_qualityLevel = QualityLevel::LOW;
};
