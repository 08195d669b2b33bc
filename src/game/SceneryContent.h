#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/data/FieldRange.h"
#include "host/object/Vector.h"
#include "scenery/HSVChangeOverdistance.h"
#include "ui/SpeechBubble.h"

namespace host {
class Resources;
class SpriteLibrary;
}  // namespace host

namespace game {

/// One row of decor as content/Scenery describes it: its depth, where it sits under the
/// camera, how many pieces it recycles and the pictures by camera x.
struct DecorLayer {
    struct Entry {
        float Distance = 0.f;
        std::vector<std::string> DecorSprites;
        template <class V>
        void Fields(V& v) {
            v("Distance", Distance);
            v("DecorSprites", DecorSprites);
        }
    };
    std::string name;
    float DistanceWithMC = 1.f;
    /// Local y of the first piece under the camera, and the step between pieces' y.
    float y = 0.f;
    float yStep = 0.f;
    int order = 0;
    int count = 1;
    /// Gap between the pieces as first laid out.
    float spacing = 5.f;
    float OffsetRandomX = 5.f;
    std::vector<Entry> ListDecor;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("DistanceWithMC", DistanceWithMC);
        v("y", y);
        v("yStep", yStep);
        v("order", order);
        v("count", count);
        v("spacing", spacing);
        v("OffsetRandomX", OffsetRandomX);
        v("ListDecor", ListDecor);
    }
    static constexpr host::FieldRange kFieldRanges[] = {
        {"DistanceWithMC", 0.0, 1000.0}, {"count", 1, 32}, {"spacing", 0.0, 1000.0}, {"OffsetRandomX", 0.0, 1000.0}};
};

/// Larger pieces that stand in a row for a stretch of run distance, one group after another.
struct DecorGroup {
    std::string name;
    host::Vector2 RangeSpawn{0.f, 0.f};
    host::Vector2 OffsetBetweenDecor{0.f, 0.f};
    float DistanceWithMC = 0.f;
    float y = 0.f;
    int order = 0;
    std::vector<std::string> pieces;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("RangeSpawn", RangeSpawn);
        v("OffsetBetweenDecor", OffsetBetweenDecor);
        v("DistanceWithMC", DistanceWithMC);
        v("y", y);
        v("order", order);
        v("pieces", pieces);
    }
    static constexpr host::FieldRange kFieldRanges[] = {
        {"RangeSpawn", 0.0, 1e9}, {"OffsetBetweenDecor", 0.0, 1000.0}, {"DistanceWithMC", 0.0, 1000.0}};
};

/// The landscape: its decor rows, the ground they stand on, and the colour table.
struct SceneryContent {
    struct Band {
        float Distance = 0.f;
        host::Vector4 HSVPhotoshopValue{};
        template <class V>
        void Fields(V& v) {
            v("Distance", Distance);
            v("HSVPhotoshopValue", HSVPhotoshopValue);
        }
    };
    struct Ground {
        float y = -6.f;
        int order = 0;
        template <class V>
        void Fields(V& v) {
            v("y", y);
            v("order", order);
        }
    };
    float TimeToChangeHSV = 2.f;
    std::vector<Band> HSVConfig;
    std::vector<DecorLayer> layers;
    std::vector<DecorGroup> groups;
    Ground ground;

    template <class V>
    void Fields(V& v) {
        v("TimeToChangeHSV", TimeToChangeHSV);
        v("HSVConfig", HSVConfig);
        v("layers", layers);
        v("groups", groups);
        v("ground", ground);
    }
    static constexpr host::FieldRange kFieldRanges[] = {{"TimeToChangeHSV", 0.0, 60.0}};

    /// The colour table as the component takes it.
    std::vector<HSVDistance> ColourTable() const;
};

/// What the rider says and the tips after a death, as content/Speech describes them.
struct SpeechTable {
    std::vector<SpeechContent> speeches;
    std::vector<DeadToolTipContent> deadTips;
    DeadToolTipContent randomDeadTips;
};

/// Speech member names as content spells them ("CAKE_WALL"); nullptr for a value without one.
const char* SpeechName(Speech s);

/// Reads content/Scenery/Scenery; checks the colour table's order and that every picture
/// exists in `sprites`. Returns the authoring errors (each logged with file and field).
int LoadSceneryContent(host::Resources& resources, const host::SpriteLibrary& sprites, SceneryContent& out);
/// Reads content/Speech/Speech; reports a remark the game raises without an entry, and
/// every text key without an English text (`hasText`). Returns the authoring errors.
int LoadSpeechContent(host::Resources& resources, SpeechTable& out);
/// Keys of the speech table that `hasText` does not know, each reported; returns the count.
int CheckSpeechTexts(const SpeechTable& table, const std::function<bool(const std::string&)>& hasText);

}  // namespace game
