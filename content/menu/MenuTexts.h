#pragma once

namespace content {

/// Every text the splash shows, in one place.
struct SplashTexts {
    static constexpr const char* kTitle = "Fortress Defence";
    static constexpr const char* kLoading = "Loading...";
};

/// Every text the main-menu scene shows (the home screen, the world map, the settings, the shop's
/// stand-in and the loading panel), in one place.
struct MenuTexts {
    static constexpr const char* kTitle = "Fortress Defence";
    static constexpr const char* kPlay = "Play";
    static constexpr const char* kShop = "Shop";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kTutorial = "Tutorial";
    static constexpr const char* kQuit = "Quit";
    static constexpr const char* kBack = "Back";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kResetData = "Reset data";
    static constexpr const char* kResetQuestion = "Erase all progress?";
    static constexpr const char* kResetWarning = "Levels, stars, coins and upgrades\nare lost for good.";
    static constexpr const char* kResetConfirm = "Erase";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kWorldNames[3] = {"Green Hills", "Desert", "Snowfields"};
    static constexpr const char* kLoading = "Loading...";
};

}  // namespace content
