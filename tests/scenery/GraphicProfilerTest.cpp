/*
 * Checks how start-up picks a graphics quality and a render resolution for a device, and how the
 * display density behind that choice is measured, estimated and scaled. A fixture stages a World
 * with a screen, a graphics tier, a model name, a content folder and stored preferences;
 * GraphicProfiler::Init reads them and leaves its result in the quality level, the option values,
 * the resolution request and the preferences. The profiler and DisplayDevice are reached through
 * statics that outlive a World, so the fixture resets the process state on both sides. Staging has
 * to come before Init or Bind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "host/platform/Device.h"
#include "game/ProcessState.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/Resources.h"
#include "host/platform/Screen.h"
#include "host/StoreTestSupport.h"
#include "host/object/World.h"
#include "scenery/DisplayDevice.h"
#include "scenery/GraphicProfiler.h"

namespace {

using Platform = DisplayDevice::PlatformKind;

struct ScreenSize {
    int width;
    int height;
};

// One simulated device: its screen, graphics, model and the game's content folder.
class DeviceFixture {
public:
    DeviceFixture() {
        game::ProcessState::Reset();
        // Members are built before this body runs, so both the folder and the World exist here.
        world->Get<host::Resources>().SetRoot(dir.path().string());
    }
    ~DeviceFixture() { game::ProcessState::Reset(); }

    void SetScreen(int width, int height, float dpi) {
        world->Get<host::Screen>().SetSize(width, height, dpi);
    }
    void SetDevice(const std::string& model, host::GraphicsTier tier,
                   const std::string& gpu = "GeForce GTX 1080") {
        host::Device& device = world->Get<host::Device>();
        device.SetDeviceModel(model);
        device.SetGraphicsTier(tier);
        device.SetGraphicsDeviceName(gpu);
    }
    // Writes the list to the place under the content root where the profiler looks for it. Call it
    // before Init or LookupOverride; a test that skips it runs with no list at all.
    void WriteOverrideList(const std::string& text) {
        storetest::WriteFile(dir.path() / "GraphicProfiler" / "customDevice.txt", text);
    }
    host::PlayerPrefs& prefs() { return world->Get<host::PlayerPrefs>(); }
    // Empty as long as nothing asked the screen for another resolution, which lets a test tell a
    // resolution left alone from one set to the same size.
    std::optional<host::ResolutionRequest> request() {
        return world->Get<host::Screen>().resolutionRequest();
    }

    // Members are destroyed in reverse order, so the World goes first, while the folder it reads
    // from is still there. The World sits behind a pointer, which lets a test end it and put a new
    // one in its place.
    storetest::TempDir dir;
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
};

// ---- Start-up decision ------------------------------------------------------------------

struct ProfileCase {
    const char* name;
    int width, height;
    float dpi;
    host::GraphicsTier tier;
    const char* model;
    std::optional<std::string> overrideList;  // nullopt: the list is not shipped
    std::optional<int> stored;                // "OverrideGraphicProfile" before start-up
    QualityLevel quality;
    std::optional<ScreenSize> rendered;  // nullopt: the resolution is left alone
    std::optional<int> storedAfter;      // nullopt: nothing is stored
    // With nullptr the log has to stay empty, so an unexpected warning fails the case.
    const char* warning;                 // expected log text, or nullptr
};

// One model and one flag per line, split by a semicolon: 1 selects HIGH, another flag LOW. The
// cases spell these models with capitals and still expect a match, so the comparison has to ignore
// case.
const std::string kList = "samsung sm-j200f;0\nsamsung sm-g930f;1\n";
constexpr auto kLowTier = host::GraphicsTier::Tier1;
constexpr auto kHighTier = host::GraphicsTier::Tier3;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProfileCase; without it a failure would print the struct as raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class GraphicProfile : public ::testing::TestWithParam<ProfileCase> {
protected:
    DeviceFixture device;
};

// The level comes from the stored value if that is a valid one, next from the list, and last from
// the graphics tier. The level, the physical screen size and the density then settle the
// resolution.
TEST_P(GraphicProfile, PicksQualityAndResolution) {
    const ProfileCase& c = GetParam();
    device.SetScreen(c.width, c.height, c.dpi);
    device.SetDevice(c.model, c.tier);
    if (c.overrideList) device.WriteOverrideList(*c.overrideList);
    if (c.stored) device.prefs().SetInt(GraphicProfiler::OVERRIDE_PROFILE_CACHE, *c.stored);

    // Capturing starts after the staging, so the lines counted below come from Init.
    host::LogCapture log;
    GraphicProfiler::Init(*device.world);

    EXPECT_EQ(GraphicProfiler::GetQualityLevel(), c.quality);
    if (c.rendered) {
        ASSERT_TRUE(device.request().has_value());
        EXPECT_EQ(device.request()->width, c.rendered->width);
        EXPECT_EQ(device.request()->height, c.rendered->height);
    } else {
        EXPECT_FALSE(device.request().has_value());
    }
    host::PlayerPrefs& prefs = device.prefs();
    // A missing key is a result of its own: when no list is shipped nothing may be stored, so a
    // later start can still look the device up.
    EXPECT_EQ(prefs.HasKey(GraphicProfiler::OVERRIDE_PROFILE_CACHE), c.storedAfter.has_value());
    if (c.storedAfter) {
        EXPECT_EQ(prefs.GetInt(GraphicProfiler::OVERRIDE_PROFILE_CACHE), *c.storedAfter);
    }
    if (c.warning) {
        EXPECT_EQ(log.Count(c.warning), 1) << "expected one line with: " << c.warning;
    } else {
        // The streamed message is evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    }

    // Init sets the options as a block: 0 throughout for LOW, 1 for HIGH. The level also decides
    // vSyncCount, 2 for LOW and 1 for HIGH.
    int on = c.quality == QualityLevel::LOW ? 0 : 1;
    for (int o = 0; o < static_cast<int>(GameOption::COUNT); ++o)
        EXPECT_EQ(GraphicProfiler::GetGameOption(static_cast<GameOption>(o)), on) << "option " << o;
    EXPECT_EQ(device.world->time().vSyncCount(), on ? 1 : 2);
    // The list serves the lookup alone, so it must not stay loaded once Init is done.
    EXPECT_FALSE(device.world->Get<host::Resources>().IsLoaded(GraphicProfiler::CUSTOM_DEVICE_PATH));
}

// The scale is target density over reported density, and pixels are cut, not rounded: 1080 x 1920
// at 480 dpi with target 326 gives 1080 * 326 / 480 = 733.5, so 733, and 1304. LOW aims at 196 on
// phones and 132 on tablets, so 720 pixels at 300 dpi become 470. A density already below its
// target, 264 against 290, leaves the resolution alone. A list line is malformed if it has too
// many or too few fields or an empty model; a blank line is passed over without being counted.
INSTANTIATE_TEST_SUITE_P(
    GraphicProfiler, GraphicProfile,
    ::testing::Values(
        // 4.6" phone: HIGH aims at 326 dpi.
        ProfileCase{"DensePhoneRendersAt326",
                    1080,
                    1920,
                    480.f,
                    kHighTier,
                    "Pixel 3",
                    kList,
                    {},
                    QualityLevel::HIGH,
                    ScreenSize{733, 1304},
                    -2,
                    nullptr},
        // 9.4" tablet: HIGH aims at 290 dpi.
        ProfileCase{"DenseTabletRendersAt290",
                    2560,
                    1600,
                    320.f,
                    kHighTier,
                    "Tab S6",
                    kList,
                    {},
                    QualityLevel::HIGH,
                    ScreenSize{2320, 1450},
                    -2,
                    nullptr},
        ProfileCase{"TabletBelowItsTargetKeepsItsResolution",
                    2048,
                    1536,
                    264.f,
                    kHighTier,
                    "iPad",
                    kList,
                    {},
                    QualityLevel::HIGH,
                    std::nullopt,
                    -2,
                    nullptr},
        ProfileCase{"LowTierPhoneRendersAt196",
                    720,
                    1280,
                    300.f,
                    kLowTier,
                    "Moto E",
                    kList,
                    {},
                    QualityLevel::LOW,
                    ScreenSize{470, 836},
                    -2,
                    nullptr},
        ProfileCase{"LowTierTabletRendersAt132",
                    1536,
                    2048,
                    264.f,
                    kLowTier,
                    "Fire HD",
                    kList,
                    {},
                    QualityLevel::LOW,
                    ScreenSize{768, 1024},
                    -2,
                    nullptr},
        ProfileCase{"ListedLowRunsLowOnAHighTier",
                    1080,
                    1920,
                    440.f,
                    kHighTier,
                    "SAMSUNG SM-J200F",
                    kList,
                    {},
                    QualityLevel::LOW,
                    ScreenSize{481, 855},
                    0,
                    nullptr},
        ProfileCase{"ListedHighRunsHighOnALowTier",
                    1080,
                    1920,
                    440.f,
                    kLowTier,
                    "samsung SM-G930F",
                    kList,
                    {},
                    QualityLevel::HIGH,
                    ScreenSize{800, 1422},
                    1,
                    nullptr},
        ProfileCase{"StoredLevelWinsOverTheList", 720, 1280, 300.f, kHighTier, "samsung SM-G930F", kList, 0,
                    QualityLevel::LOW, ScreenSize{470, 836}, 0, nullptr},
        ProfileCase{"StoredNoOverrideIgnoresTheList", 1080, 1920, 480.f, kHighTier, "samsung SM-J200F", kList,
                    -2, QualityLevel::HIGH, ScreenSize{733, 1304}, -2, nullptr},
        ProfileCase{"StoredGarbageIsLookedUpAgain", 1080, 1920, 440.f, kHighTier, "samsung SM-J200F", kList,
                    7, QualityLevel::LOW, ScreenSize{481, 855}, 0, "is no quality level"},
        ProfileCase{"MissingListFallsBackToTheTierAndStoresNothing",
                    1080,
                    1920,
                    480.f,
                    kHighTier,
                    "samsung SM-J200F",
                    std::nullopt,
                    {},
                    QualityLevel::HIGH,
                    ScreenSize{733, 1304},
                    std::nullopt,
                    "Missing device override list"},
        ProfileCase{"MalformedLinesNeverMatch",
                    1080,
                    1920,
                    480.f,
                    kHighTier,
                    "Pixel 3",
                    std::string("pixel 3;0;extra\npixel 3\n;0\n"),
                    {},
                    QualityLevel::HIGH,
                    ScreenSize{733, 1304},
                    -2,
                    "Skipped 3 malformed line(s)"},
        ProfileCase{"LinesAreTrimmedAndBadOnesSkipped",
                    1080,
                    1920,
                    440.f,
                    kHighTier,
                    "Pixel 3",
                    std::string("garbage\r\n\r\n   pixel 3;0  \r\nsamsung sm-g930f;1\r\n"),
                    {},
                    QualityLevel::LOW,
                    ScreenSize{481, 855},
                    0,
                    "Skipped 1 malformed line(s)"},
        ProfileCase{"AnyFlagOtherThanOneIsLow",
                    1080,
                    1920,
                    440.f,
                    kHighTier,
                    "Pixel 3",
                    std::string("pixel 3;yes\n"),
                    {},
                    QualityLevel::LOW,
                    ScreenSize{481, 855},
                    0,
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Once answered, the device's override no longer follows the shipped list.
TEST(GraphicProfilerCache, AnswerIsKeptWhenTheListChanges) {
    struct Step {
        const char* list;
        bool found;
        QualityLevel level;
    };
    const struct {
        const char* name;
        Step first, second;
    } cases[] = {
        {"ListedDevice", {"pixel 3;0\n", true, QualityLevel::LOW}, {"pixel 3;1\n", true, QualityLevel::LOW}},
        {"UnlistedDevice", {"other;1\n", false, {}}, {"pixel 3;1\n", false, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceFixture device;
        device.SetDevice("Pixel 3", kHighTier);
        // Both steps share one fixture, so the second lookup meets the answer stored by the first,
        // and rewriting the file changes nothing. The answer that a device is not listed is kept
        // in the same way.
        for (const Step& step : {c.first, c.second}) {
            device.WriteOverrideList(step.list);
            // Starts at a level that no step expects, so a lookup that reports success without
            // writing the level is noticed.
            QualityLevel level = QualityLevel::VERY_HIGH;
            EXPECT_EQ(GraphicProfiler::LookupOverride(*device.world, level), step.found);
            // Without an override the level carries no meaning and is not compared.
            if (step.found) {
                EXPECT_EQ(level, step.level);
            }
        }
    }
}

TEST(GraphicProfilerOptions, SetAndGetOneOptionAndRefuseOthers) {
    DeviceFixture device;
    device.SetDevice("Pixel 3", kLowTier);
    // No list was written, so the low tier decides and the options start at 0.
    GraphicProfiler::Init(*device.world);
    GraphicProfiler::SetGameOption(GameOption::MUSIC_LEVEL, 1);
    EXPECT_EQ(GraphicProfiler::GetGameOption(GameOption::MUSIC_LEVEL), 1);
    // This option still has the 0 from Init, which shows that the set above did not spill over to
    // it.
    EXPECT_EQ(GraphicProfiler::GetGameOption(GameOption::FPS_LEVEL), 0);

    host::LogCapture log;
    // COUNT is 7, one past the last option. Setting it is logged and dropped, and reading it gives
    // 0.
    GraphicProfiler::SetGameOption(GameOption::COUNT, 1);
    EXPECT_EQ(log.Count("No game option 7"), 1);
    EXPECT_EQ(GraphicProfiler::GetGameOption(GameOption::COUNT), 0);
}

// ---- Display density --------------------------------------------------------------------

struct DpiCase {
    Platform platform;
    int width, height;
    bool laptop;
    float dpi;
};

void PrintTo(const DpiCase& c, std::ostream* os) {
    *os << static_cast<int>(c.platform) << " " << c.width << "x" << c.height << (c.laptop ? " laptop" : "");
}

class DensityEstimate : public ::testing::TestWithParam<DpiCase> {};

// The estimate depends on platform, pixel size and the laptop flag, and has to be the same when
// width and height are swapped.
TEST_P(DensityEstimate, MatchesTypicalScreens) {
    const DpiCase& c = GetParam();
    EXPECT_EQ(DisplayDevice::EstimateDPI(c.platform, c.width, c.height, c.laptop), c.dpi)
        << c.width << "x" << c.height << (c.laptop ? " laptop" : "");
    // Orientation does not matter.
    EXPECT_EQ(DisplayDevice::EstimateDPI(c.platform, c.height, c.width, c.laptop), c.dpi);
}

// One resolution can belong to different panels, so platform and laptop flag take part in the
// choice: 2560 x 1600 is 226 on a laptop and 101 on a monitor, and 1024 x 768 is 160 on
// IPHONE_PLAYER but 96 on DESKTOP. Desktop sizes with no typical density get 96, and OTHER gets
// 160 for a size that is 92 on DESKTOP.
INSTANTIATE_TEST_SUITE_P(DisplayDevice, DensityEstimate,
                         ::testing::Values(DpiCase{Platform::ANDROID_PLAYER, 1280, 800, false, 285.f},
                                           DpiCase{Platform::ANDROID_PLAYER, 1280, 720, false, 312.f},
                                           DpiCase{Platform::ANDROID_PLAYER, 1024, 600, false, 171.f},
                                           DpiCase{Platform::ANDROID_PLAYER, 960, 540, false, 256.f},
                                           DpiCase{Platform::ANDROID_PLAYER, 800, 480, false, 240.f},
                                           DpiCase{Platform::ANDROID_PLAYER, 640, 480, false, 160.f},
                                           DpiCase{Platform::IPHONE_PLAYER, 2048, 1536, false, 290.f},
                                           DpiCase{Platform::IPHONE_PLAYER, 1136, 640, false, 326.f},
                                           DpiCase{Platform::IPHONE_PLAYER, 1024, 768, false, 160.f},
                                           DpiCase{Platform::IPHONE_PLAYER, 960, 640, false, 326.f},
                                           DpiCase{Platform::IPHONE_PLAYER, 480, 320, false, 160.f},
                                           DpiCase{Platform::DESKTOP, 3840, 2400, false, 200.f},
                                           DpiCase{Platform::DESKTOP, 3840, 2160, false, 150.f},
                                           DpiCase{Platform::DESKTOP, 2880, 1800, false, 220.f},
                                           DpiCase{Platform::DESKTOP, 3000, 2000, false, 101.f},
                                           DpiCase{Platform::DESKTOP, 2560, 1600, true, 226.f},
                                           DpiCase{Platform::DESKTOP, 2560, 1600, false, 101.f},
                                           DpiCase{Platform::DESKTOP, 2560, 1440, false, 109.f},
                                           DpiCase{Platform::DESKTOP, 2560, 1080, false,
                                                   96.f},  // no typical density: an ordinary monitor
                                           DpiCase{Platform::DESKTOP, 2048, 1152, false, 100.f},
                                           DpiCase{Platform::DESKTOP, 2048, 1536, false, 171.f},
                                           DpiCase{Platform::DESKTOP, 1920, 1440, true, 110.f},
                                           DpiCase{Platform::DESKTOP, 1920, 1200, true, 90.f},
                                           DpiCase{Platform::DESKTOP, 1920, 1080, true, 130.f},
                                           DpiCase{Platform::DESKTOP, 1920, 1080, false, 92.f},
                                           DpiCase{Platform::DESKTOP, 1920, 1000, false,
                                                   96.f},  // no typical density: an ordinary monitor
                                           DpiCase{Platform::DESKTOP, 1680, 1050, false, 129.f},
                                           DpiCase{Platform::DESKTOP, 1600, 900, false, 140.f},
                                           DpiCase{Platform::DESKTOP, 1440, 1050, false, 125.f},
                                           DpiCase{Platform::DESKTOP, 1440, 900, false, 110.f},
                                           DpiCase{Platform::DESKTOP, 1366, 768, false, 125.f},
                                           DpiCase{Platform::DESKTOP, 1280, 1024, false, 110.f},
                                           DpiCase{Platform::DESKTOP, 1024, 768, false, 96.f},
                                           DpiCase{Platform::OTHER, 1920, 1080, false, 160.f}));

// The device name is the sole input. A number followed by M, as in 6750M, has to count as a laptop
// part, while the M that ends LLVM must not.
TEST(DisplayDevice, LaptopGraphicsAreRecognisedByName) {
    const struct {
        const char* name;
        bool laptop;
    } cases[] = {
        {"Intel HD Graphics 620", true},
        {"NVIDIA GeForce GTX 1060 Mobile", true},
        {"AMD Radeon HD 6750M OpenGL Engine", true},
        {"NVIDIA GeForce 9400M", true},
        {"Radeon Pro 5500M Series", true},
        {"NVIDIA GeForce GTX 1080", false},
        {"Software Renderer", false},
        {"llvmpipe (LLVM 15.0.7, 256 bits)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayDevice::IsLaptopGraphicsDevice(c.name), c.laptop) << c.name;
}

TEST(DisplayDevice, BindUsesTheReportedDensityOrEstimatesOne) {
    // Zero, negative and NaN reports count as unknown. NaN needs care because it compares false
    // with every number, so a plain test for dpi <= 0 would let it through. The estimate for 1920
    // x 1080 is then 92, or 130 when the graphics name belongs to a laptop.
    const struct {
        float reported;
        const char* gpu;
        float dpi;
    } cases[] = {
        {401.f, "Software Renderer", 401.f},
        {0.f, "NVIDIA GeForce GTX 1080", 92.f},
        {0.f, "Intel HD Graphics 4000", 130.f},  // a laptop's 1920 x 1080 panel
        {-1.f, "Software Renderer", 92.f},
        {std::numeric_limits<float>::quiet_NaN(), "Software Renderer", 92.f},
    };
    for (const auto& c : cases) {
        DeviceFixture device;
        device.SetScreen(1920, 1080, c.reported);
        device.SetDevice("PC", kHighTier, c.gpu);
        DisplayDevice& display = DisplayDevice::Instance();
        // Bind measures the World it is given, so the screen and the graphics name have to be
        // staged first.
        display.Bind(*device.world, Platform::DESKTOP);
        EXPECT_EQ(display.GetDPI(), c.dpi) << c.gpu;
        // Dots per inch times inches per centimetre: 92 dpi is about 36 dots per centimetre.
        EXPECT_FLOAT_EQ(display.GetDotsPerCentimeter(), c.dpi * DisplayDevice::CM_TO_INCH);
    }
}

TEST(DisplayDevice, ScreenScaleKeepsModeAndScalesDensity) {
    DeviceFixture device;
    device.SetScreen(2000, 1000, 300.f);
    device.world->Get<host::Screen>().SetDisplayMode(true, 90);
    DisplayDevice& display = DisplayDevice::Instance();
    display.Bind(*device.world, Platform::ANDROID_PLAYER);

    // Density falls by the same factor as the pixels, 300 * 0.75 = 225, because fewer pixels now
    // cover the same panel. If it stayed at 300, lengths given in centimetres would come out too
    // large on screen.
    ASSERT_TRUE(display.SetScreenScale(0.75f));
    // 2000 x 1000 times 0.75 is 1500 x 750. Comparing the whole request also shows that the true
    // and the 90 given to SetDisplayMode are carried over.
    EXPECT_EQ(device.request(), (host::ResolutionRequest{1500, 750, true, 90}));
    EXPECT_FLOAT_EQ(display.GetDPI(), 225.f);
    EXPECT_FLOAT_EQ(display.GetDotsPerCentimeter(), 225.f * DisplayDevice::CM_TO_INCH);
}

TEST(DisplayDevice, RefusedScalesChangeNothing) {
    // The last scale is positive and finite, but 1000 * 0.0001 = 0.1 leaves no whole pixel, so it
    // has to be refused like the others.
    const float scales[] = {0.f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 0.0001f};
    for (float scale : scales) {
        DeviceFixture device;
        device.SetScreen(2000, 1000, 300.f);
        DisplayDevice& display = DisplayDevice::Instance();
        display.Bind(*device.world, Platform::ANDROID_PLAYER);
        host::LogCapture log;
        EXPECT_FALSE(display.SetScreenScale(scale)) << scale;
        EXPECT_FALSE(device.request().has_value()) << scale;
        EXPECT_EQ(display.GetDPI(), 300.f) << scale;
        // A refusal has to be reported, and with a single line.
        EXPECT_EQ(log.Lines().size(), 1u) << scale;
    }
}

TEST(DisplayDevice, UnboundInstanceRefusesToScale) {
    // No fixture is used here, so the test resets the process state itself: first to drop a
    // binding from an earlier test, and at the end to leave a clean state for the next.
    game::ProcessState::Reset();
    host::LogCapture log;
    EXPECT_FALSE(DisplayDevice::Instance().SetScreenScale(0.5f));
    EXPECT_EQ(log.Count("before Bind"), 1);
    game::ProcessState::Reset();
}

// The instance outlives Worlds (tests, restarts): a new World is measured, never a stale one used.
TEST(DisplayDevice, ForgetsAWorldThatIsGone) {
    DeviceFixture device;
    device.SetScreen(1080, 1920, 480.f);
    // Init binds the display and scales it, so the density read below is the reported 480 brought
    // down to the phone target of 326.
    GraphicProfiler::Init(*device.world);
    DisplayDevice& display = DisplayDevice::Instance();
    EXPECT_FLOAT_EQ(display.GetDPI(), 326.f);

    // Ends the World while the display is still bound to it; the fixture and its folder live on.
    device.world.reset();
    EXPECT_FALSE(display.SetScreenScale(0.5f));  // nothing to scale, and no dangling World touched

    device.world = std::make_unique<host::World>();
    // The content root was set on the old World's Resources, so the new one needs it again. The
    // process state is not reset in between, which means Init has to rebind the display by itself.
    device.world->Get<host::Resources>().SetRoot(device.dir.path().string());
    device.SetScreen(1080, 1920, 200.f);
    device.SetDevice("Pixel 3", kHighTier);
    GraphicProfiler::Init(*device.world);
    EXPECT_TRUE(display.IsBoundTo(*device.world));
    // 200 is the new screen's own density. It lies below the target of 326, so no resolution is
    // requested; a value left over from the first World would show up here as 326.
    EXPECT_EQ(display.GetDPI(), 200.f);
    EXPECT_FALSE(device.request().has_value());
}

}  // namespace
