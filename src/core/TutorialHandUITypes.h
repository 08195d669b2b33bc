#pragma once

#include <cstdint>

/// Where the tutorial hand can point. TutorialHandUI derives from this.
struct TutorialHandUITypes {
    enum class UnlockCharacterIndex : int32_t {
        RESULT_SCREEN = 0,
        MAIN_MENU_NEXT = 1,
        MAIN_MENU_BUY = 2,
        COUNT = 3,
    };
};
