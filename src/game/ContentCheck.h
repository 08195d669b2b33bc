#pragma once

namespace host {
class World;
}

namespace game {

/// Loads and checks every content file the game reads, as the game reads it: the settings,
/// layout, characters and interface settings, the sprites and animators, the language files
/// and the device override list; also that each character's description key has an English
/// text. Every problem is logged once with its file and field (or line). Returns their number.
int CheckContent(host::World& world);

}  // namespace game
