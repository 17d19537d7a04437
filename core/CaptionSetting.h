#pragma once
// Whether sounds are captioned on screen: off until the player turns it on, then kept in the store under
// "captions" so that it holds across launches. It is a setting, not progress: clearing the saved game
// (MainMenu::ClearData) keeps it.

namespace game {

class CaptionSetting {
public:
    static bool On();
    static void Set(bool on);
};

}  // namespace game
