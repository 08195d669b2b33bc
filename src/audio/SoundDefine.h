#pragma once

#include <cstdint>
#include <vector>

class SFXData;

/// Sound numbers: 1-10 interface, 300 ambience, 400 and up gameplay.
struct SoundDefine {
    enum class ID : int32_t {
        NONE = 0,
        UI_BROWSER = 1,
        UI_BUTTON_OK = 2,
        UI_BUTTON_BUY = 3,
        UI_BUTTON_PLAY = 4,
        UI_BUTTON_PAUSE = 5,
        UI_BUTTON_RESUME = 6,
        UI_BUTTON_HOME = 7,
        UI_BUTTON_REPLAY = 8,
        UI_SHOP_UNLOCKED = 9,
        UI_COUNTDOWN = 10,
        AMB = 300,
        BACKGROUND_MENU = 400,
        BACKGROUND_PLAYING = 401,
        GAMEOVER = 402,
        COIN = 403,
        COMBO1 = 404,
        COMBO2 = 405,
        COMBO3 = 406,
        COMBO4 = 407,
        SPEED_BOOST = 408,
        ROCKET_LAUCHING = 409,
        ROCKET_HIT_MC = 410,
        LASER_CHARGING = 411,
        LASER_ON = 412,
        LASER_SHOCK = 413,
        LASER_OFF = 414,
        DEAD_WALL_TRIGGER = 415,
        DEAD_WALL_HIT_MC = 416,
        REVERSE_UP = 417,
        REVERSE_DOWN = 418,
        LAND_SLOPE = 419,
    };

    /// Every member, in value order.
    static std::vector<ID> All();
    /// The member's name ("COIN"), or "" for a number that is no member.
    static const char* Name(ID id);
    /// The member called `name`; false when there is none.
    static bool FromName(const char* name, ID& out);

    /// One row of the sound database: which sound a number plays.
    struct SoundMapping {
        SFXData* data = nullptr;
        ID id = ID::NONE;
    };

    /// The sound database. A number resolves to the first mapping that carries it.
    struct SFXDefine {
        std::vector<SoundMapping> soundMappingList;

        /// The data of the first mapping for `id`, or null.
        SFXData* Find(ID id) const {
            for (const SoundMapping& m : soundMappingList)
                if (m.id == id) return m.data;
            return nullptr;
        }
    };
};
