// The real binary, headless, on "OptionsShowcase": the tray opens only through the hold gate, the settings
// popup comes up from it with the version text and its switches drawn by their state (on green, off grey),
// and the scene's back key is the main scene's quit gate.
#include <gtest/gtest.h>

#include "support/app_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

using apprun::RunApp;

TEST(OptionsShowcaseRunTest, TheTrayOpensThroughTheGateAndTheSettingsShowTheirSwitches) {
    const fs::path dir = fs::temp_directory_path() / ("abc-options-showcase-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string png = (dir / "settings.png").string();
    // The hold button sits 70 reference pixels below the screen's centre.
    std::ofstream(dir / "s") << "wait 0.5\ntap SettingsButton\nwait 0.5\ntap OptionsButton\nwait 0.8\n"
                                "down 640 330\nwait 2.3\nup\nwait 0.8\ntap SettingsButton\nwait 1.2\n"
                                "tap MusicSwitch\nwait 0.6\nscreenshot "
                             << png << "\ntap CloseButton\nwait 1\nkey back\nwait 1\ntap CloseButton\nwait 1\n"
                             << "key back\nwait 1\n";
    ASSERT_EQ(RunApp({ABC_TRACING_BIN, "--headless", "--scene", "OptionsShowcase", "--script", (dir / "s").string(),
                      "--data-dir", (dir / "data").string(), "--trace", (dir / "trace.jsonl").string()}),
              0);

    std::vector<std::string> story;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto l = nlohmann::json::parse(line);
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "popup") story.push_back(l["name"].get<std::string>() + " " + l["action"].get<std::string>());
        if (l["ev"] == "analytics") story.push_back(l["name"]);
        if (l["ev"] == "quit") story.push_back("quit");
    }
    EXPECT_EQ(story, (std::vector<std::string>{
                         "HoldGate open", "OptionsTray open", "HoldGate close",             // the tray, gated
                         "OptionsTray close", "SettingsPopup open", "settings_clicked",     // tucked away
                         "music_clicked", "SettingsPopup close",                            // a switch, closed
                         "HoldGate open", "HoldGate close", "quit"}))                       // back key twice
        << "the first tap on the tucked-away tray's button does nothing";

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto at = [rgba](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    auto green = [](SDL_Color c) { return c.g > 130 && c.r < 100 && c.b < 100; };
    auto grey = [](SDL_Color c) { return c.r > 160 && c.r < 210 && c.g > 160 && c.g < 210 && c.b > 160 && c.b < 210; };
    auto white = [](SDL_Color c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    // Switch rows at 170, 45 and -80 from the card's centre; tracks 180 wide centred 300 to the right.
    EXPECT_TRUE(green(at(870, 232))) << "sounds on: green track";
    EXPECT_TRUE(white(at(990, 232))) << "sounds on: knob on the right";
    EXPECT_TRUE(grey(at(1005, 355))) << "music off: grey track";
    EXPECT_TRUE(white(at(890, 355))) << "music off: knob on the left";
    EXPECT_TRUE(green(at(870, 482))) << "auto-play on";
    SDL_FreeSurface(rgba);
    fs::remove_all(dir);
}

}  // namespace
