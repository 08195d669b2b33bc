#pragma once

class SaveNotice;
namespace host {
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// A small line over the menu or the results, said once, when progress cannot be saved.
struct SaveNoticeScreen {
    SaveNotice* notice = nullptr;

    /// `menu` and `results` are the screens the line shows over.
    static SaveNoticeScreen Build(ScreenKit& kit, host::GameObject& menu, host::GameObject& results);
};

}  // namespace game
