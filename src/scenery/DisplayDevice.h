#pragma once

#include <optional>
#include <string_view>

#include "core/Singleton.h"

namespace host {
class World;
}

/// The screen's density. One instance for the game (DisplayDevice::Instance()).
///
/// The instance describes the screen of one World: Bind(world) measures it, taking the
/// density the screen reports or, when it reports none, estimating it from the platform
/// and the resolution. Until then, and after that World is gone, GetDPI() keeps the last
/// measured value (0 before any). The graphics profile binds it at start-up.
class DisplayDevice : public Singleton<DisplayDevice> {
public:
    static constexpr float CM_TO_INCH = 0.39370078f;
    static constexpr float INCH_TO_CM = 2.54f;

    /// Families of devices whose typical screens the density estimate knows.
    enum class PlatformKind { ANDROID_PLAYER, IPHONE_PLAYER, DESKTOP, OTHER };

    DisplayDevice() = default;

    /// The platform this build runs on.
    static PlatformKind CurrentPlatform();

    /// Describes `world`'s screen, as a device of `platform`, from now on, and measures it.
    void Bind(host::World& world, PlatformKind platform = CurrentPlatform());
    /// Forgets `world` if bound to it; the World does this itself when it is destroyed.
    void Unbind(const host::World& world);
    /// Whether this instance describes `world`'s screen.
    bool IsBoundTo(const host::World& world) const { return m_world == &world; }

    /// Dots per inch of the screen as rendered (after any SetScreenScale).
    float GetDPI() const { return m_dpi; }
    /// The same density per centimetre, for sizes authored in centimetres.
    float GetDotsPerCentimeter() const { return m_dotsPerCentimeter; }
    /// Asks the screen to render at `scale` times its current resolution (same full-screen
    /// mode and refresh rate) and scales the density with it. A scale that is not positive,
    /// or a size the screen refuses, changes nothing and is logged; false then.
    bool SetScreenScale(float scale);

    /// Whether the bound World's graphics adapter is a laptop's. Worked out once per binding.
    bool IsLaptop();
    /// Whether a graphics adapter of that name belongs to a laptop (mobile or integrated parts).
    static bool IsLaptopGraphicsDevice(std::string_view graphicsDeviceName);
    /// Density guessed from the resolution on `platform`, for screens that report none;
    /// `width` and `height` in either orientation.
    static float EstimateDPI(PlatformKind platform, int width, int height, bool laptop);
    /// Forgets the instance and the laptop answer, as at program start.
    static void ResetStatics();

private:
    void CalculateDPI();

    static inline std::optional<bool> s_isLaptop;

    host::World* m_world = nullptr;
    PlatformKind m_platform = PlatformKind::OTHER;
    float m_dpi = 0.f;
    float m_dotsPerCentimeter = 0.f;
};
