// The settings popup as its template builds it: the version text, the three switches acting on the user
// settings (and their events), the erase question and what each answer does to the videos folder, and the
// privacy link with and without a configured page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "options_fixture.h"
#include "platform/engine/text.h"

namespace uitest {
namespace {

using scenes::OptionsTemplates;

// Works the settings popup through the panel manager and taps, then checks the user settings, the
// preference store, the trace and the files under `dir`. The constructor passes a JSON
// configuration with a privacy page to the scene but does not build it: each test calls Build
// itself, so it can store preferences beforehand. Build must come before OpenSettings, which uses
// `corner`.
class SettingsPopupTest : public OptionsScene {
protected:
    explicit SettingsPopupTest(const std::string& json = R"({"privacy_url":"https://example.org/privacy"})")
        : OptionsScene(json) {}

    // Clears the trace after the popup has come up, so the event that opening it reports does not
    // show among the events a test compares.
    void OpenSettings() {
        corner.manager->ShowPanel(corner.settings->gameObject());
        Run(1);
        trace.lines.clear();
    }
    std::filesystem::path Videos() const { return dir / SettingsPopup::PLAY_LOCAL_FOLDER; }
    // The file lies one folder deeper than the videos folder, so erasing has to remove a whole
    // tree and not just an empty directory.
    void MakeVideos() {
        std::filesystem::create_directories(Videos() / "clips");
        std::ofstream(Videos() / "clips" / "one.mp4") << "video";
    }
    // Asks to erase and answers with the named button of the box.
    void Erase(const std::string& answer) {
        Tap(OptionsTemplates::ERASE_BUTTON);
        // The box needs frames to come up before its button can be tapped; the second wait lets it
        // act on the answer and close.
        Run(0.6f);
        Tap(answer);
        Run(0.6f);
    }
};

class SettingsWithoutPrivacyPage : public SettingsPopupTest {
protected:
    // An empty configuration object, so there is no `privacy_url` to open.
    SettingsWithoutPrivacyPage() : SettingsPopupTest("{}") {}
};

TEST_F(SettingsPopupTest, ShowsTheVersionAfterItStarts) {
    // The popup is never shown here: building the scene is enough to register the instance and
    // fill in the version text.
    Build();
    EXPECT_EQ(SettingsPopup::Instance(), corner.settings);
    EXPECT_EQ(corner.settings->versionText->text, "V : 2.41");
}

TEST_F(SettingsPopupTest, EachSwitchFlipsItsSettingStoresItAndReportsIt) {
    Build();
    OpenSettings();
    // The pointer to member lets one loop read a different setting for each switch, next to the
    // key it is stored under.
    struct Case {
        const char* name;
        bool MyUserSettings::*field;
        const char* key;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {OptionsTemplates::SOUNDS_SWITCH, &MyUserSettings::isSoundsOn, MyUserSettings::SOUND_KEY, {"sound_clicked/1/"}},
        {OptionsTemplates::MUSIC_SWITCH, &MyUserSettings::isBGMuiscOn, MyUserSettings::MUSIC_KEY, {"music_clicked/1/"}},
        {OptionsTemplates::AUTOPLAY_SWITCH, &MyUserSettings::isAutoPlayOn, MyUserSettings::AUTO_PLAY_KEY, {}},
    };
    auto& store = engine::PreferenceStore::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* slider = e.Find(c.name)->GetComponent<ButtonSlider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->ShownValue());
        // The switches start on, so the first tap must give false and the second true. This covers
        // both directions and leaves the setting as it was.
        for (bool expected : {false, true}) {
            trace.lines.clear();
            sounds.clear();
            Tap(c.name);
            EXPECT_EQ(settings->*c.field, expected);
            // The fallback of -1 tells a key that was never written from a stored 0, which is the
            // value expected after the first tap.
            EXPECT_EQ(store.GetInt(c.key, -1), expected ? 1 : 0);
            EXPECT_EQ(slider->ShownValue(), expected);
            EXPECT_EQ(slider->bg->IsOn(), expected) << "the track follows the knob";
            // The event is the same for switching on and off; auto-play reports none.
            EXPECT_EQ(Events(), c.events);
            EXPECT_EQ(SoundNames(), std::vector<std::string>{"buttonClick"});
        }
    }
}

TEST_F(SettingsPopupTest, SwitchesStartOnTheStoredSettingAndTheKnobSitsAtItsSide) {
    // Must precede Build so that the stored 0 is already there when the settings and switches
    // start. Sounds has nothing stored and shows on, which is the default.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::MUSIC_KEY, 0);
    Build();
    OpenSettings();
    auto* music = e.FindObjectOfType<BackgroundMusicSlider>(true);
    auto* sounds = e.FindObjectOfType<SoundsSlider>(true);
    EXPECT_FALSE(music->ShownValue());
    EXPECT_TRUE(sounds->ShownValue());
    EXPECT_LT(music->button->gameObject()->rect()->anchoredPosition.x, 0) << "off: the knob on the left";
    EXPECT_GT(sounds->button->gameObject()->rect()->anchoredPosition.x, 0) << "on: the knob on the right";
}

TEST_F(SettingsPopupTest, AnsweringNoToTheEraseQuestionKeepsTheVideos) {
    Build();
    MakeVideos();
    OpenSettings();
    // The second round shows that the question can be asked again after a No, with the same text
    // and buttons.
    for (int time = 0; time < 2; ++time) {
        trace.lines.clear();
        Erase(scenes::UiTemplates::NO_BUTTON);
        const auto dialogs = trace.Of("dialog");
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]["body"], "Erase all videos?");
        EXPECT_EQ(dialogs[0]["buttons"], (nlohmann::json{"Yes", "No"}));
        EXPECT_TRUE(std::filesystem::exists(Videos() / "clips" / "one.mp4"));
        EXPECT_EQ(trace.Of("popup").back()["action"], "close") << "the box answered and went";
    }
}

TEST_F(SettingsPopupTest, AnsweringYesErasesTheVideosFolderAndNothingElse) {
    Build();
    MakeVideos();
    // A neighbour of the videos folder in the same data directory, there to show that the erase
    // does not reach beyond its folder.
    std::ofstream(dir / "keep.txt") << "kept";
    OpenSettings();
    Erase(scenes::UiTemplates::YES_BUTTON);
    EXPECT_FALSE(std::filesystem::exists(Videos()));
    EXPECT_TRUE(std::filesystem::exists(dir / "keep.txt"));
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(SettingsPopupTest, AnsweringYesWithoutTheFolderDoesNothing) {
    Build();
    std::ofstream(dir / "keep.txt") << "kept";
    OpenSettings();
    Erase(scenes::UiTemplates::YES_BUTTON);
    EXPECT_TRUE(std::filesystem::exists(dir / "keep.txt"));
    // MakeVideos was not called, so this also checks that answering Yes does not create the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(Videos()));
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(SettingsPopupTest, ThePrivacyButtonOpensTheConfiguredPageThenReports) {
    Build();
    OpenSettings();
    Tap(OptionsTemplates::PRIVACY_BUTTON);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    // Keeps just the two kinds of line that matter, in trace order, to show that the page is
    // opened before the click is reported.
    std::vector<std::string> order;
    for (const auto& l : trace.lines)
        if (l["ev"] == "url" || l["ev"] == "analytics") order.push_back(l["ev"]);
    EXPECT_EQ(order, (std::vector<std::string>{"url", "analytics"}));
    EXPECT_EQ(Events(), std::vector<std::string>{"privacy_clicked//"});
}

TEST_F(SettingsWithoutPrivacyPage, ThePrivacyButtonOpensNothingAndSaysSo) {
    Build();
    OpenSettings();
    Tap(OptionsTemplates::PRIVACY_BUTTON);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(trace.Of("url").empty());
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("privacy"), std::string::npos);
    // The click is reported even though no page was opened.
    EXPECT_EQ(Events(), std::vector<std::string>{"privacy_clicked//"});
}

}  // namespace
}  // namespace uitest
