/*
 * Settles at start-up how heavy the graphics may be and keeps the answer in class-wide state. Init
 * takes the hardware tier, lets LookupOverride replace it by device model, then derives screen
 * scale, options and vertical sync from the final level, so those steps must keep that order.
 * LookupOverride answers from the preferences when it can and otherwise scans the shipped list.
 * CheckOverrideList checks that list for its authors and shares the trimming and splitting with
 * the lookup, so both agree on what a line is.
 */
#include "scenery/GraphicProfiler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform/Device.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/Resources.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "scenery/DisplayDevice.h"

namespace {

constexpr int kNotLookedUp = -1;
constexpr int kNoOverride = -2;
// Screens larger than this (in inches, corner to corner) are tablets and are viewed from further away.
constexpr float kTabletDiagonal = 6.5f;

// The result is a view into `s` and is valid only as long as that text; blank input gives an empty
// view. Stripping "\r" lets lists with Windows line ends work.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ToLower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so each byte goes through
    // unsigned char first.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A list line split at its one ';' into a non-empty model and a flag; false when it has another shape.
bool SplitOverrideLine(std::string_view line, std::string_view& model, std::string_view& flag) {
    size_t split = line.find(';');
    // "abc;1" splits into "abc" and "1", while ";1" and "abc;1;x" are refused. "abc;" passes with
    // an empty flag, which the lookup takes as LOW and the check reports.
    if (split == std::string_view::npos || split == 0 || line.find(';', split + 1) != std::string_view::npos)
        return false;
    model = line.substr(0, split);
    flag = line.substr(split + 1);
    return true;
}

bool IsValidOption(GameOption option) { return static_cast<int>(option) >= 0 && option < GameOption::COUNT; }

}  // namespace

void GraphicProfiler::ResetStatics() {
    s_gameOptions = {};
    s_qualityLevel = QualityLevel::LOW;
}

void GraphicProfiler::Init(host::World& world) {
    host::Device& device = world.Get<host::Device>();
    s_qualityLevel =
        device.graphicsTier() != host::GraphicsTier::Tier1 ? QualityLevel::HIGH : QualityLevel::LOW;
    // `level` is written only when the lookup returns true, so it may start out uninitialised.
    if (QualityLevel level; LookupOverride(world, level)) s_qualityLevel = level;

    DisplayDevice& display = DisplayDevice::Instance();
    if (!display.IsBoundTo(world)) display.Bind(world);

    host::Screen& screen = world.Get<host::Screen>();
    // Without a reported density the screen's size comes from the estimated one.
    float sizeDpi = screen.dpi();
    if (!std::isfinite(sizeDpi) || sizeDpi <= 0.f) sizeDpi = display.GetDPI();
    // For example, 1080 x 1920 pixels at 480 dpi is 2.25 x 4 inches, about 4.6 corner to corner,
    // so it counts as a phone.
    float widthInches = static_cast<float>(screen.width()) / sizeDpi;
    float heightInches = static_cast<float>(screen.height()) / sizeDpi;
    bool tablet = std::sqrt(widthInches * widthInches + heightInches * heightInches) > kTabletDiagonal;

    float targetDpi =
        s_qualityLevel == QualityLevel::LOW ? (tablet ? 132.f : 196.f) : (tablet ? 290.f : 326.f);
    // With GetDPI at 480, a phone gets 196 / 480 = 0.41 on LOW and 326 / 480 = 0.68 otherwise. At
    // 160 both results exceed 1 and the screen scale is left alone.
    float scale = targetDpi / display.GetDPI();
    // Only ever render below the native resolution; upscaling would cost without looking better.
    if (scale < 1.f) display.SetScreenScale(scale);

    // Overwrites whatever SetGameOption stored earlier, and must come before FPS_LEVEL is read for
    // the vertical sync.
    s_gameOptions.fill(s_qualityLevel != QualityLevel::LOW ? 1 : 0);
    // A slow device presents every second refresh so its frame pacing stays even.
    world.time().SetVSyncCount(GetGameOption(GameOption::FPS_LEVEL) == 1 ? 1 : 2);
}

int GraphicProfiler::GetGameOption(GameOption option) {
    return IsValidOption(option) ? s_gameOptions[static_cast<size_t>(option)] : 0;
}

void GraphicProfiler::SetGameOption(GameOption option, int value) {
    if (!IsValidOption(option)) {
        host::Log::Warning("[GraphicProfiler] No game option " + std::to_string(static_cast<int>(option)));
        return;
    }
    // Only the stored value changes: Init derived the vertical sync from FPS_LEVEL, and it is not
    // worked out again here.
    s_gameOptions[static_cast<size_t>(option)] = value;
}

bool GraphicProfiler::LookupOverride(host::World& world, QualityLevel& level) {
    host::PlayerPrefs& prefs = world.Get<host::PlayerPrefs>();
    int cached = prefs.GetInt(OVERRIDE_PROFILE_CACHE, kNotLookedUp);
    if (cached == kNoOverride) return false;
    // A stored level such as 1 returns without touching the list. A number outside LOW to
    // VERY_HIGH, such as 7, falls through to a fresh lookup.
    if (cached != kNotLookedUp) {
        if (cached >= static_cast<int>(QualityLevel::LOW) &&
            cached <= static_cast<int>(QualityLevel::VERY_HIGH)) {
            level = static_cast<QualityLevel>(cached);
            return true;
        }
        host::Log::Warning("[GraphicProfiler] Stored " + std::string(OVERRIDE_PROFILE_CACHE) + " " +
                           std::to_string(cached) + " is no quality level; looking the device up again");
    }

    std::string model = ToLower(world.Get<host::Device>().deviceModel());
    host::Resources& resources = world.Get<host::Resources>();
    auto list = resources.Load(CUSTOM_DEVICE_PATH);
    if (!list) {
        host::Log::Warning(std::string("[GraphicProfiler] Missing device override list ") +
                           CUSTOM_DEVICE_PATH);
        // Nothing is cached on this path, so the next call tries to load the list again.
        return false;
    }

    bool found = false;
    int malformed = 0;
    // The line views point into the loaded text, so Unload waits until the scan is over.
    std::string_view rest = list->text;
    while (!rest.empty() && !found) {
        size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) continue;

        std::string_view lineModel, flag;
        if (!SplitOverrideLine(line, lineModel, flag)) {
            ++malformed;
            continue;
        }
        if (lineModel != model) continue;
        // The first matching line wins and ends the scan; malformed lines after it are not
        // counted.
        level = flag == "1" ? QualityLevel::HIGH : QualityLevel::LOW;
        found = true;
    }
    if (malformed > 0)
        host::Log::Warning("[GraphicProfiler] Skipped " + std::to_string(malformed) +
                           " malformed line(s) in " + CUSTOM_DEVICE_PATH);

    // A miss is stored too, so a device without an entry also skips the list next time. Its -2
    // stays distinct from LOW, which is 0.
    prefs.SetInt(OVERRIDE_PROFILE_CACHE, found ? static_cast<int>(level) : kNoOverride);
    resources.Unload(CUSTOM_DEVICE_PATH);
    return found;
}

// One line can raise several errors: in "a;1\nA;2" the second line has a bad flag and a capital,
// so the result is 2. It is no duplicate, because models are compared as written.
int GraphicProfiler::CheckOverrideList(std::string_view text, const std::string& file) {
    int errors = 0;
    auto error = [&](size_t lineNo, const std::string& problem) {
        ++errors;
        host::Log::Error(file + ": line " + std::to_string(lineNo) + " " + problem);
    };
    std::vector<std::pair<std::string, size_t>> seen;
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        // Without a final line break find returns npos; the minimum turns that into the end of the
        // text, and the next `start` ends the loop.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        std::string_view model, flag;
        if (!SplitOverrideLine(line, model, flag)) {
            error(lineNo, "'" + std::string(line.substr(0, 80)) + "' must be 'model;flag'");
            continue;
        }
        if (flag != "0" && flag != "1") error(lineNo, "flag '" + std::string(flag) + "' must be 0 or 1");
        if (ToLower(std::string(model)) != model)
            error(lineNo,
                  "model '" + std::string(model) + "' must be in lower case (models are compared so)");
        auto twice = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == model; });
        if (twice != seen.end())
            error(lineNo, "model '" + std::string(model) + "' is listed already on line " +
                              std::to_string(twice->second));
        else
            seen.emplace_back(std::string(model), lineNo);
    }
    return errors;
}
