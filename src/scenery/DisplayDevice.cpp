/*
 * Measures the density of one World's screen and estimates it when the screen gives no usable
 * figure. Bind stores the World and platform, registers a service in that World, then calculates
 * the density. When the World goes, the service's destructor calls Unbind, and the last density
 * stays readable. SetScreenScale later multiplies that density, so it needs a bound World. The
 * laptop answer is static, cached on first use, and feeds only the desktop estimate.
 */
#include "scenery/DisplayDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <string>

#include "host/platform/Device.h"
#include "host/object/Log.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

// Lives in the bound World so that the instance never keeps a pointer to a World that is gone.
class DisplayDeviceBinding : public host::Service {
public:
    explicit DisplayDeviceBinding(host::World& w) : Service(w) {}
    ~DisplayDeviceBinding() override {
        // ResetStatics may have destroyed the instance before the World goes, hence the check.
        if (DisplayDevice::HasInstance()) DisplayDevice::Instance().Unbind(World());
    }
};

// Used where a desktop resolution has no typical density: an ordinary monitor.
constexpr float kDesktopFallbackDPI = 96.f;

// Here d is the longer side and e the shorter; the first threshold reached wins. 1280x720 gives
// 312, 1280x800 gives 285.
float EstimateAndroid(int d, int e) {
    if (d >= 1280) return e >= 800 ? 285.f : 312.f;
    if (d >= 1024) return 171.f;
    if (d >= 960) return 256.f;
    if (d >= 800) return 240.f;
    return 160.f;
}

// The tests must run from large to small: 1024 gives 160, but would give 326 if the 960 test came
// first.
float EstimateIPhone(int d) {
    if (d >= 2048) return 290.f;
    if (d >= 1136) return 326.f;
    if (d >= 1024) return 160.f;
    if (d >= 960) return 326.f;
    return 160.f;
}

// A few resolutions are shared by screens of very different sizes and have no answer here;
// they get the ordinary monitor's density rather than none, which would break every size
// computed from it.
float EstimateDesktop(int d, int e, bool laptop) {
    if (d >= 3840) return e > 2160 ? 200.f : 150.f;
    if (d >= 2880 && e == 1800) return 220.f;
    if (d >= 2560) {
        // Asked before the height, so a laptop gets 226 whatever its shorter side.
        if (laptop) return 226.f;
        if (e >= 1600) return 101.f;
        if (e >= 1440) return 109.f;
        return kDesktopFallbackDPI;
    }
    if (d >= 2048) return e <= 1152 ? 100.f : 171.f;
    if (d >= 1920) {
        if (e >= 1440) return 110.f;
        if (e >= 1200) return 90.f;
        // Reached only below 1200 lines: a 1920x1080 laptop gives 130 and a desktop 92, while
        // 1920x1200 gives 90 for both.
        if (laptop) return 130.f;
        if (e >= 1080) return 92.f;
        return kDesktopFallbackDPI;
    }
    if (d >= 1680) return 129.f;
    if (d >= 1600) return 140.f;
    if (d >= 1440) return e >= 1050 ? 125.f : 110.f;
    if (d >= 1366) return 125.f;
    if (d >= 1280) return 110.f;
    return 96.f;
}

}  // namespace

DisplayDevice::PlatformKind DisplayDevice::CurrentPlatform() {
#if defined(__ANDROID__)
    return PlatformKind::ANDROID_PLAYER;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return PlatformKind::IPHONE_PLAYER;
#elif defined(__linux__) || defined(_WIN32) || defined(__APPLE__)
    return PlatformKind::DESKTOP;
#else
    return PlatformKind::OTHER;
#endif
}

void DisplayDevice::Bind(host::World& world, PlatformKind platform) {
    m_world = &world;
    m_platform = platform;
    // Another World is another machine as far as the game can tell.
    s_isLaptop.reset();
    world.Get<DisplayDeviceBinding>();
    // Must come last, since it reads the World and platform set above and may ask IsLaptop afresh.
    CalculateDPI();
}

void DisplayDevice::ResetStatics() {
    Destroy();
    s_isLaptop.reset();
}

void DisplayDevice::Unbind(const host::World& world) {
    // A World that ends after another was bound must not cut the newer binding.
    if (m_world == &world) m_world = nullptr;
}

bool DisplayDevice::SetScreenScale(float scale) {
    if (!m_world) {
        host::Log::Warning("[DisplayDevice] SetScreenScale before Bind; nothing changed");
        return false;
    }
    if (!std::isfinite(scale) || scale <= 0.f) {
        host::Log::Warning("[DisplayDevice] Refused screen scale " + std::to_string(scale));
        return false;
    }
    host::Screen& screen = m_world->Get<host::Screen>();
    host::Resolution current = screen.currentResolution();
    // The cast drops the fraction: 1366 wide at 0.75 is 1024.5 and becomes 1024.
    int width = static_cast<int>(static_cast<float>(current.width) * scale);
    int height = static_cast<int>(static_cast<float>(current.height) * scale);
    if (!screen.SetResolution(width, height, screen.fullScreen(), current.refreshRate)) return false;
    // Reached only once the screen has accepted the size. Calls compound: 0.5 twice leaves a
    // quarter of the density.
    m_dpi *= scale;
    m_dotsPerCentimeter = m_dpi * CM_TO_INCH;
    return true;
}

bool DisplayDevice::IsLaptop() {
    if (!s_isLaptop) {
        // With no World bound the answer is false, and it stays cached until Bind or ResetStatics
        // clears it.
        s_isLaptop = m_world && IsLaptopGraphicsDevice(m_world->Get<host::Device>().graphicsDeviceName());
    }
    return *s_isLaptop;
}

bool DisplayDevice::IsLaptopGraphicsDevice(std::string_view graphicsDeviceName) {
    // The whole name must match: it contains "mobile", starts with "intel hd graphics", or ends in
    // an m such as "650M", optionally followed by "series" and "opengl engine".
    static const std::regex kLaptopGraphics(
        "^(.*mobile.*|intel hd graphics.*|.*m\\s*(series)?\\s*(opengl engine)?)$",
        std::regex::ECMAScript | std::regex::icase);
    std::string name(graphicsDeviceName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::regex_match(name, kLaptopGraphics);
}

float DisplayDevice::EstimateDPI(PlatformKind platform, int width, int height, bool laptop) {
    int d = std::max(width, height);
    int e = std::min(width, height);
    switch (platform) {
        case PlatformKind::ANDROID_PLAYER:
            return EstimateAndroid(d, e);
        case PlatformKind::IPHONE_PLAYER:
            return EstimateIPhone(d);
        case PlatformKind::DESKTOP:
            return EstimateDesktop(d, e, laptop);
        case PlatformKind::OTHER:
            break;
    }
    return 160.f;
}

void DisplayDevice::CalculateDPI() {
    host::Screen& screen = m_world->Get<host::Screen>();
    m_dpi = screen.dpi();
    if (!std::isfinite(m_dpi) || m_dpi <= 0.f) {
        host::Resolution current = screen.currentResolution();
        // The platform test comes first, so other platforms never query the graphics adapter.
        bool laptop = m_platform == PlatformKind::DESKTOP && IsLaptop();
        m_dpi = EstimateDPI(m_platform, current.width, current.height, laptop);
    }
    m_dotsPerCentimeter = m_dpi * CM_TO_INCH;
}
