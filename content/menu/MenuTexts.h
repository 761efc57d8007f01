#pragma once

namespace content {

/// The string-table keys of every text the splash shows, in one place.
struct SplashTexts {
    static constexpr const char* kTitle = "menu.title";
    static constexpr const char* kLoading = "loading.title";
};

/// The string-table keys of every text the main-menu scene shows (the home screen, the world map, the settings, the shop's
/// stand-in and the loading panel), in one place.
struct MenuTexts {
    static constexpr const char* kTitle = "menu.title";
    static constexpr const char* kPlay = "menu.play";
    static constexpr const char* kShop = "menu.shop";
    static constexpr const char* kSettings = "menu.settings";
    static constexpr const char* kTutorial = "menu.tutorial";
    static constexpr const char* kQuit = "menu.quit";
    static constexpr const char* kBack = "button.back";
    static constexpr const char* kClose = "button.close";
    static constexpr const char* kSound = "menu.sound";
    static constexpr const char* kMusic = "menu.music";
    static constexpr const char* kResetData = "menu.reset_data";
    static constexpr const char* kResetQuestion = "menu.reset_question";
    static constexpr const char* kResetWarning = "menu.reset_warning";
    static constexpr const char* kResetConfirm = "menu.reset_confirm";
    static constexpr const char* kCancel = "button.cancel";
    static constexpr const char* kWorldNames[3] = {"map.world1", "map.world2", "map.world3"};
    static constexpr const char* kLoading = "loading.title";
};

}  // namespace content
