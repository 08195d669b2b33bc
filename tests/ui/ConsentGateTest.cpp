/*
 * Checks that the consent screen opens at launch unless consent is stored for exactly the running
 * version, and what follows an answer. SceneWorld builds the game scene from a Seed, which sets
 * what earlier launches left behind; the tests then look at which screens are shown or tap the
 * buttons. Accepting stores the version and hides the screen, and a run follows only if the first
 * tutorial is still to be done. The pages behind the links are opened through addresses that
 * PageURL builds, and it refuses a host that is not https.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "host/object/Log.h"
#include "host/StoreTestSupport.h"
#include "ui/MenuConsent.h"

namespace {

using uitest::SceneWorld;

// In the cases below the gate shows whenever consent for the running version is absent, and a run
// starts only where consent is present and the first tutorial is still open.
struct GateCase {
    const char* name;
    bool consented;      // given for the running version
    const char* stored;  // otherwise this version string, or "" for nothing
    bool firstTutorialDone;
    bool gateShown;
    bool runStarted;
};

class ConsentGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(ConsentGate, DecidesOnTheFirstFrameByTheStoredVersion) {
    const GateCase& c = GetParam();
    SceneWorld::Seed seed;
    seed.consented = c.consented;
    seed.consentVersion = c.stored;
    seed.firstTutorialDone = c.firstTutorialDone;
    // The constructor already takes the scene as far as the decision, so no frame is run here.
    SceneWorld s(seed);
    EXPECT_EQ(SceneWorld::Shown(s.scene->consent.menuConsent), c.gateShown);
    EXPECT_EQ(s.scene->gameManager->IsState(GameManager::State::PLAYING), c.runStarted);
}

// The names become test name suffixes, which GoogleTest needs to be unique and free of spaces and
// punctuation. The last row adds .1 to the version by joining two literals: a comparison by prefix
// would accept it, an exact one does not.
INSTANTIATE_TEST_SUITE_P(
    Versions, ConsentGate,
    ::testing::Values(
        GateCase{"NeverAsked", false, "", true, true, false},
        GateCase{"NeverAskedNewPlayerWaitsForTheAnswer", false, "", false, true, false},
        GateCase{"GivenForThisVersion", true, "", true, false, false},
        GateCase{"GivenForThisVersionNewPlayerGoesStraightIntoTheGuidedRun", true, "", false, false, true},
        GateCase{"GivenBeforeAnUpdate", false, "0.0.9", true, true, false},
        GateCase{"GivenForAVersionThatOnlyStartsTheSame", false, SLOPELINE_VERSION ".1", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentScreen, AcceptStoresTheVersionHidesTheScreenAndStartsTheGuidedRun) {
    SceneWorld::Seed seed;
    seed.firstTutorialDone = false;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    ASSERT_TRUE(SceneWorld::Shown(g.consent.menuConsent));
    s.Tap(*g.consent.acceptButton);
    EXPECT_FALSE(SceneWorld::Shown(g.consent.menuConsent));
    EXPECT_EQ(s.world.Get<host::PlayerPrefs>().GetString("ConsentVersion"),
              s.world.Get<host::Device>().version());
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING))
        << "the launch starter runs the first run";
}

TEST(ConsentScreen, AfterAnUpdateItIsAskedAgainOnceOnly) {
    // Declared first and so destroyed last: the folder outlives both worlds that use the file in
    // it.
    storetest::TempDir dir;
    SceneWorld::Seed seed;
    seed.prefsFile = (dir.path() / "prefs.sqlite3").string();
    seed.consentVersion = "0.0.9";
    {
        // The inner scope ends the first launch before the second one opens the same preferences
        // file.
        SceneWorld launch(seed);
        ASSERT_TRUE(SceneWorld::Shown(launch.scene->consent.menuConsent));
        launch.Tap(*launch.scene->consent.acceptButton);
    }
    // Left in place, the seed would put 0.0.9 back over the version that was just accepted.
    seed.consentVersion.clear();
    SceneWorld next(seed);
    EXPECT_FALSE(SceneWorld::Shown(next.scene->consent.menuConsent));
    EXPECT_TRUE(SceneWorld::Shown(next.scene->menu.menuMain));
}

TEST(ConsentScreen, AcceptWithTheFirstRunDoneLeavesTheMenuUp) {
    // The default seed has the first tutorial done and no consent, so the screen is up and no
    // guided run is waiting behind it.
    SceneWorld s;
    s.Tap(*s.scene->consent.acceptButton);
    EXPECT_FALSE(SceneWorld::Shown(s.scene->consent.menuConsent));
    EXPECT_TRUE(SceneWorld::Shown(s.scene->menu.menuMain));
    EXPECT_FALSE(s.scene->gameManager->IsState(GameManager::State::PLAYING));
}

TEST(ConsentScreen, TheLinksOpenTheMakersPagesOverHttps) {
    SceneWorld s;
    game::GameScene& g = *s.scene;
    s.Tap(*g.consent.privacyButton);
    s.Tap(*g.consent.termsButton);
    s.Tap(*g.consent.eulaButton);
    EXPECT_EQ(
        s.world.Get<host::Device>().openedURLs(),
        (std::vector<std::string>{"https://slopeline.example/en/pp/", "https://slopeline.example/en/tos/",
                                  "https://slopeline.example/en/eula/"}));
    EXPECT_TRUE(SceneWorld::Shown(g.consent.menuConsent)) << "reading the pages is no consent";
}

TEST(ConsentScreen, AHostThatIsNotHttpsOpensNothing) {
    SceneWorld s;
    s.scene->consent.menuConsent->webHost = "http://slopeline.example";
    host::LogCapture log;
    // Called directly and not by a tap, so that the refusal can also be seen in the return value.
    EXPECT_FALSE(s.scene->consent.menuConsent->PP());
    EXPECT_TRUE(s.world.Get<host::Device>().openedURLs().empty());
    EXPECT_TRUE(log.Contains("not an https address"));
}

struct UrlCase {
    const char* host;
    const char* url;  // "" when refused
};

class ConsentPageURL : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ConsentPageURL, JoinsOnlySecureHosts) {
    EXPECT_EQ(MenuConsent::PageURL(GetParam().host, "/en/tos/"), GetParam().url) << GetParam().host;
}

// Slashes at the end of the host are dropped before the path is joined, so none, one or two of
// them give the same address. A scheme followed by nothing but slashes names no host and is
// refused with an empty string, just like another scheme, a missing scheme or empty input.
INSTANTIATE_TEST_SUITE_P(
    Hosts, ConsentPageURL,
    ::testing::Values(UrlCase{"https://maker.example", "https://maker.example/en/tos/"},
                      UrlCase{"https://maker.example/", "https://maker.example/en/tos/"},
                      UrlCase{"https://maker.example//", "https://maker.example/en/tos/"},
                      UrlCase{"http://maker.example", ""}, UrlCase{"https://", ""}, UrlCase{"https:///", ""},
                      UrlCase{"ftp://maker.example", ""}, UrlCase{"maker.example", ""}, UrlCase{"", ""}));

}  // namespace
