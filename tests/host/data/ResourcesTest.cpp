/*
 * Exercises asset loading by path: the search for an extension, the refusal of paths that leave
 * the content folder, the size cap, loads that finish a frame later, the cache, and registered
 * templates. The fixture makes a content folder inside a temporary one, so tests can put real
 * files just outside the root and show that they stay out of reach. Asset paths given to Resources
 * carry no extension, while files on disk do. Missing assets are silent, but refused and oversized
 * ones are logged, so many tests check the log along with the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "host/StoreTestSupport.h"
#include "host/render/AnimatorLibrary.h"
#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "host/render/SpriteLibrary.h"
#include "host/object/World.h"

namespace {

using host::Resources;
using storetest::WriteFile;

// Members are destroyed in reverse order, so the World goes before the temporary folder it reads
// from. The reference res must be declared after world, which it is initialised from.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = dir.path() / "content";
        std::filesystem::create_directories(content);
        // Replaces the root found through the environment or the source tree, so no test here
        // touches the real content.
        res.SetRoot(content.string());
    }
    std::filesystem::path Asset(const std::string& rel) const { return content / rel; }

    storetest::TempDir dir;
    std::filesystem::path content;
    host::World world;
    Resources& res = world.Get<Resources>();
};

TEST_F(ResourcesTest, FindsTheFirstExtensionInOrder) {
    // Files are added from the lowest rank to the highest: bytes, csv, json, txt. Each new file
    // must win over the ones already there.
    WriteFile(Asset("Texts/a.bytes"), "bytes");
    WriteFile(Asset("Texts/a.csv"), "csv");
    EXPECT_EQ(res.LoadText("Texts/a"), "csv");
    WriteFile(Asset("Texts/a.json"), "json");
    // Without this the cached "csv" would be returned and the new file would not be looked for.
    res.Unload("Texts/a");
    EXPECT_EQ(res.LoadText("Texts/a"), "json");
    WriteFile(Asset("Texts/a.txt"), "txt");
    res.Unload("Texts/a");
    EXPECT_EQ(res.LoadText("Texts/a"), "txt");
    WriteFile(Asset("Texts/only.bytes"), std::string("\0\x01\x02", 3));
    EXPECT_EQ(res.LoadText("Texts/only"), std::string("\0\x01\x02", 3));
}

TEST_F(ResourcesTest, MissingAssetsAreNotFoundQuietly) {
    std::filesystem::create_directories(Asset("Folder.txt"));  // a folder is not an asset
    host::LogCapture log;
    // No file is an ordinary answer, so callers can probe for optional assets without filling the
    // log.
    EXPECT_EQ(res.LoadText("Localizations/Klingon"), std::nullopt);
    EXPECT_EQ(res.LoadText("Folder"), std::nullopt);
    EXPECT_EQ(res.Load("Localizations/Klingon"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsThatTryToLeaveTheContentFolderAreRefused) {
    WriteFile(dir.path() / "secret.txt", "secret");
    WriteFile(Asset("Texts/ok.txt"), "ok");
    // "Outside" points at the parent of the content folder. The path "Outside/secret" looks
    // harmless as text and is caught just because the link is followed before the check.
    std::filesystem::create_directory_symlink(dir.path(), Asset("Outside"));
    std::filesystem::create_directory_symlink(content / "Texts", Asset("Inside"));

    // The extension is left off because the loader adds it. With ".txt" the path would miss the
    // file and prove nothing.
    const std::string absolute = (dir.path() / "secret").string();
    // Several entries name Texts/ok, an existing file inside the folder, in another spelling: a
    // backslash, a double slash, a leading "./", a trailing newline. They are refused for their
    // form, not for where they lead.
    const char* refused[] = {absolute.c_str(), "../secret",     "Texts/../../secret", "Texts/..", "..",
                             "Texts\\ok",      "Texts//ok",     "./Texts/ok",         "Texts/",   "",
                             "Texts/ok\n",     "Outside/secret"};
    for (const char* path : refused) {
        SCOPED_TRACE(std::string("path '") + path + "'");
        // A new capture for each path, so the counts below belong to that path alone.
        host::LogCapture log;
        EXPECT_EQ(res.LoadText(path), std::nullopt);
        EXPECT_EQ(log.Count("refused"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // A link that stays inside the content folder is fine.
    EXPECT_EQ(res.LoadText("Inside/ok"), "ok");
    EXPECT_EQ(res.LoadText("Texts/ok"), "ok");
}

TEST_F(ResourcesTest, OversizedFilesAreRefused) {
    WriteFile(Asset("Huge.bytes"), "");
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(Asset("Huge.bytes"), Resources::kMaxFileBytes + 1);  // sparse: no real data
    host::LogCapture log;
    EXPECT_EQ(res.LoadText("Huge"), std::nullopt);
    EXPECT_EQ(log.Count("too large"), 1);
}

// The sprite and animator folders are read through the same checks as every other asset.
TEST_F(ResourcesTest, SpriteAndAnimatorFoldersGoThroughThePathChecksAndSizeCap) {
    const char* sprites = R"({"sprites": [{"name": "%s", "shape": "box", "size": [1, 1]}]})";
    auto spriteList = [&](const char* name) {
        char text[128];
        // The constant text serves as the format string; its single %s takes the name, and the
        // short names used here fit the 128 bytes.
        std::snprintf(text, sizeof text, sprites, name);
        return std::string(text);
    };
    const std::string animator = R"({"entry": "A", "states": [{"name": "A", "length": 1}]})";
    WriteFile(Asset("Sprites/Good.json"), spriteList("Good"));
    WriteFile(dir.path() / "outside.json", spriteList("Outside"));
    std::filesystem::create_symlink(dir.path() / "outside.json", Asset("Sprites/Leak.json"));
    WriteFile(Asset("Sprites/Huge.json"), "");
    std::filesystem::resize_file(Asset("Sprites/Huge.json"), Resources::kMaxFileBytes + 1);
    WriteFile(Asset("Animators/Kept.json"), animator);
    WriteFile(dir.path() / "Animators/Escaped.json", animator);
    std::filesystem::create_symlink(dir.path() / "Animators/Escaped.json", Asset("Animators/Escaped.json"));
    std::filesystem::create_directory_symlink(dir.path() / "Animators", Asset("LinkedAnimators"));

    host::LogCapture log;
    auto& spriteLib = world.Get<host::SpriteLibrary>();
    // The result matches the number of files that did not load: Leak and Huge fail, Good loads.
    // The animator folder gives 1 in the same way, for Escaped.
    EXPECT_EQ(spriteLib.LoadContentFolder("Sprites"), 2);
    EXPECT_NE(spriteLib.Find("Good"), nullptr);
    EXPECT_EQ(spriteLib.Find("Outside"), nullptr);
    EXPECT_TRUE(log.Contains("refused 'Sprites/Leak': it leads outside the content folder"));
    EXPECT_TRUE(log.Contains("'Sprites/Huge' is too large"));

    auto& animators = world.Get<host::AnimatorLibrary>();
    EXPECT_EQ(animators.LoadContentFolder("Animators"), 1);
    EXPECT_NE(animators.Find("Kept"), nullptr);
    EXPECT_EQ(animators.Find("Escaped"), nullptr);
    EXPECT_EQ(animators.LoadContentFolder("LinkedAnimators"), 1)
        << "a linked folder outside is refused whole";
    EXPECT_TRUE(log.Contains("refused 'LinkedAnimators': it leads outside the content folder"));
    // Still one after the linked folder was tried, so nothing from it was added.
    EXPECT_EQ(animators.count(), 1u);
}

// Records what its request looked like in each phase of each frame.
class AsyncProbe : public host::Component {
public:
    // Runs before the note is taken, so a request started in Update already shows in that frame's
    // "update" entry.
    std::function<void(AsyncProbe&)> onUpdate;
    host::ResourceRequest request;
    std::vector<std::string> seen;
    void Update() override {
        if (onUpdate) onUpdate(*this);
        Note("update");
    }
    void LateUpdate() override { Note("late"); }
    void Note(const char* phase) {
        // Makes entries such as "2:late:loading": frame number, phase, state of the request.
        seen.push_back(std::to_string(World().time().frameCount()) + ":" + phase + ":" +
                       (request.isDone() ? "done" : "loading"));
    }
};

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrame) {
    WriteFile(Asset("GraphicProfiler/customDevice.txt"), "pixel 7;1\n");
    auto& probe = world.CreateGameObject("probe").AddComponent<AsyncProbe>();
    probe.onUpdate = [](AsyncProbe& p) {
        // The request starts during the second frame, with the first frame left as a record of an
        // unused request.
        if (p.World().time().frameCount() == 2)
            p.request = p.World().Get<Resources>().LoadTextAsync("GraphicProfiler/customDevice");
    };
    world.RunFrame(1.f / 60.f);
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(probe.request.isDone());
    world.RunFrame(1.f / 60.f);
    // A default request counts as done, which explains frame 1. The load stays pending through
    // both phases of frame 2 and is complete before Update of frame 3.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"1:update:done", "1:late:done", "2:update:loading",
                                                    "2:late:loading", "3:update:done", "3:late:done"}));
    EXPECT_EQ(probe.request.text(), "pixel 7;1\n");
    EXPECT_EQ(probe.request.path(), "GraphicProfiler/customDevice");
    EXPECT_EQ(probe.request.progress(), 1.f);
}

TEST_F(ResourcesTest, AsyncLoadsMadeBeforeTheFirstFrameAndFailedOnesAlsoWaitAFrame) {
    WriteFile(Asset("Audios/pack.json"), "{}");
    host::LogCapture log;
    auto found = res.LoadTextAsync("Audios/pack");
    auto missing = res.LoadTextAsync("Audios/none");
    auto refused = res.LoadTextAsync("../etc/passwd");
    // The refusal is logged at the call, yet the request itself still completes a frame later.
    // Callers can wait on failed loads in the same way as on good ones.
    EXPECT_EQ(log.Count("refused"), 1);
    EXPECT_FALSE(found.isDone());
    EXPECT_FALSE(missing.isDone());
    EXPECT_FALSE(refused.isDone());
    EXPECT_EQ(res.pendingCount(), 3u);
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(found.isDone());
    EXPECT_TRUE(missing.isDone());
    EXPECT_TRUE(refused.isDone());
    EXPECT_EQ(found.text(), "{}");
    // Done does not mean found: a missing or refused asset ends with a null pointer.
    EXPECT_EQ(missing.asset(), nullptr);
    EXPECT_EQ(refused.asset(), nullptr);
    EXPECT_EQ(res.pendingCount(), 0u);
}

TEST_F(ResourcesTest, LoadedAssetsStayCachedUntilUnloaded) {
    WriteFile(Asset("Localizations/English.txt"), "A=1\n");
    auto held = res.Load("Localizations/English");
    ASSERT_NE(held, nullptr);
    WriteFile(Asset("Localizations/English.txt"), "A=2\n");
    EXPECT_EQ(res.LoadText("Localizations/English"), "A=1\n");  // still the loaded copy

    // Drops just those cached assets that nobody else holds. Here held still owns one, so the
    // entry stays until the reset below.
    res.UnloadUnused();
    EXPECT_TRUE(res.IsLoaded("Localizations/English"));  // someone still holds it
    held.reset();
    res.UnloadUnused();
    EXPECT_FALSE(res.IsLoaded("Localizations/English"));
    EXPECT_EQ(res.LoadText("Localizations/English"), "A=2\n");

    auto kept = res.Load("Localizations/English");
    // Unlike UnloadUnused, this removes the cache entry even while kept holds the asset.
    res.Unload("Localizations/English");
    EXPECT_EQ(res.loadedCount(), 0u);
    EXPECT_EQ(kept->text, "A=2\n");  // an unloaded asset stays valid for its holders
}

TEST_F(ResourcesTest, TemplatesAreFoundByTheirPath) {
    // The second part is a function that sets up each copy. The tag checked below shows that
    // Instantiate has run it.
    host::ObjectTemplate fx{"Collect_FX", [](host::GameObject& o) { o.SetTag("Effect"); }};
    EXPECT_TRUE(res.RegisterTemplate("VFX/Collect_FX", fx));
    const host::ObjectTemplate* tpl = res.LoadTemplate("VFX/Collect_FX");
    ASSERT_NE(tpl, nullptr);
    host::GameObject& copy = world.Instantiate(*tpl);
    EXPECT_EQ(copy.name(), "Collect_FX(Clone)");
    EXPECT_EQ(copy.tag(), "Effect");
    EXPECT_EQ(res.LoadTemplate("VFX/Other"), nullptr);

    host::LogCapture log;
    EXPECT_FALSE(res.RegisterTemplate("/VFX/Collect_FX", fx));
    // The path would resolve to the registered template, but ".." is refused by its form, as for
    // files.
    EXPECT_EQ(res.LoadTemplate("VFX/../VFX/Collect_FX"), nullptr);
    EXPECT_EQ(log.Count("refused"), 2);
}

// Each World is made after the variable is set or cleared, because the root is read here without a
// SetRoot call. The first override ends with its block.
TEST(ResourcesRoot, ComesFromTheEnvironmentOrTheSourceTree) {
    {
        storetest::ScopedEnv env("SLOPELINE_CONTENT_DIR", "/opt/slopeline/content");
        host::World world;
        EXPECT_EQ(world.Get<Resources>().root(), "/opt/slopeline/content");
    }
    storetest::ScopedEnv env("SLOPELINE_CONTENT_DIR", nullptr);
    host::World world;
    EXPECT_EQ(world.Get<Resources>().root(), std::string(SLOPELINE_SOURCE_DIR) + "/content");
}

}  // namespace
