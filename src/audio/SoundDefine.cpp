/*
 * Translates between sound numbers and their names through one table. Listing, naming and looking
 * up by name all scan that table from the top, so they agree with each other as long as it matches
 * the enum.
 */
#include "audio/SoundDefine.h"

#include <cstring>
#include <utility>

namespace {
using ID = SoundDefine::ID;

// A member added to the enum needs a row here too; without one, All() skips it, Name() returns ""
// and FromName() can't find it. Keep the rows in value order, because All() returns them as they
// stand.
constexpr std::pair<ID, const char*> kNames[] = {
    {ID::NONE, "NONE"},
    {ID::UI_BROWSER, "UI_BROWSER"},
    {ID::UI_BUTTON_OK, "UI_BUTTON_OK"},
    {ID::UI_BUTTON_BUY, "UI_BUTTON_BUY"},
    {ID::UI_BUTTON_PLAY, "UI_BUTTON_PLAY"},
    {ID::UI_BUTTON_PAUSE, "UI_BUTTON_PAUSE"},
    {ID::UI_BUTTON_RESUME, "UI_BUTTON_RESUME"},
    {ID::UI_BUTTON_HOME, "UI_BUTTON_HOME"},
    {ID::UI_BUTTON_REPLAY, "UI_BUTTON_REPLAY"},
    {ID::UI_SHOP_UNLOCKED, "UI_SHOP_UNLOCKED"},
    {ID::UI_COUNTDOWN, "UI_COUNTDOWN"},
    {ID::AMB, "AMB"},
    {ID::BACKGROUND_MENU, "BACKGROUND_MENU"},
    {ID::BACKGROUND_PLAYING, "BACKGROUND_PLAYING"},
    {ID::GAMEOVER, "GAMEOVER"},
    {ID::COIN, "COIN"},
    {ID::COMBO1, "COMBO1"},
    {ID::COMBO2, "COMBO2"},
    {ID::COMBO3, "COMBO3"},
    {ID::COMBO4, "COMBO4"},
    {ID::SPEED_BOOST, "SPEED_BOOST"},
    {ID::ROCKET_LAUCHING, "ROCKET_LAUCHING"},
    {ID::ROCKET_HIT_MC, "ROCKET_HIT_MC"},
    {ID::LASER_CHARGING, "LASER_CHARGING"},
    {ID::LASER_ON, "LASER_ON"},
    {ID::LASER_SHOCK, "LASER_SHOCK"},
    {ID::LASER_OFF, "LASER_OFF"},
    {ID::DEAD_WALL_TRIGGER, "DEAD_WALL_TRIGGER"},
    {ID::DEAD_WALL_HIT_MC, "DEAD_WALL_HIT_MC"},
    {ID::REVERSE_UP, "REVERSE_UP"},
    {ID::REVERSE_DOWN, "REVERSE_DOWN"},
    {ID::LAND_SLOPE, "LAND_SLOPE"},
};
}  // namespace

// NONE has a row as well, so the list includes it.
std::vector<SoundDefine::ID> SoundDefine::All() {
    std::vector<ID> ids;
    for (const auto& [id, name] : kNames) ids.push_back(id);
    return ids;
}

const char* SoundDefine::Name(ID id) {
    for (const auto& [member, name] : kNames)
        if (member == id) return name;
    return "";
}

// The match is exact and case-sensitive, `name` must not be null, and `out` is left untouched when
// nothing matches.
bool SoundDefine::FromName(const char* name, ID& out) {
    for (const auto& [member, text] : kNames)
        if (std::strcmp(text, name) == 0) {
            out = member;
            return true;
        }
    return false;
}
