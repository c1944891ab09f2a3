// The left-handed switch of the settings popup beside the other three: each flips its setting, stores it as
// 0 or 1 under its key and is read back by the next settings object; each starts on what is stored, with
// left-handed alone off on a fresh device; and the four rows stand apart inside the card, clear of the buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "options_fixture.h"

namespace uitest {
namespace {

using scenes::OptionsTemplates;

// A table of the four switches drives the tests, so the same checks run on each switch through its
// object name, settings flag, stored key and fresh value. Build() has to come before
// OpenSettings(), because it fills the corner that the popup is shown from, and a value stored
// before Build() is what the settings start on. The base fixture empties the store before and
// after each test. It also destroys `persistent` at the end, so a test that destroys that object
// itself must replace or null the pointer.
struct Switch {
    const char* name;
    // A pointer to member, so one row can read the same flag from the first settings object and
    // from the one made after a restart.
    bool MyUserSettings::*field;
    const char* key;
    bool freshValue;  // on a device that never stored it
};

const std::vector<Switch>& Switches() {
    // Row order matters: the layout test expects the rows from top to bottom in this order.
    static const std::vector<Switch> all = {
        {OptionsTemplates::SOUNDS_SWITCH, &MyUserSettings::isSoundsOn, MyUserSettings::SOUND_KEY, true},
        {OptionsTemplates::MUSIC_SWITCH, &MyUserSettings::isBGMuiscOn, MyUserSettings::MUSIC_KEY, true},
        {OptionsTemplates::AUTOPLAY_SWITCH, &MyUserSettings::isAutoPlayOn, MyUserSettings::AUTO_PLAY_KEY, true},
        {SettingsPopup::LEFT_HANDED_SWITCH, &MyUserSettings::isLeftHanded, MyUserSettings::LEFT_HANDED_KEY, false},
    };
    return all;
}

class LeftHandedSwitch : public OptionsScene {
protected:
    // Shows the popup straight through the manager, without the gear or the hold gate, and gives
    // it a second to open. The trace is cleared last, so later checks see only what happens after
    // the opening.
    void OpenSettings() {
        corner.manager->ShowPanel(corner.settings->gameObject());
        Run(1);
        trace.lines.clear();
    }
    // The app starts again on the same store: a new settings object reads what the last one wrote.
    MyUserSettings* Restart() {
        // The old settings object goes with its holder, so `settings` dangles from here on and
        // only the returned pointer may be used. `persistent` moves to the new object, which the
        // fixture then cleans up.
        e.DestroyImmediate(persistent);
        persistent = e.CreateObject("DontDestroy_Object");
        e.DontDestroyOnLoad(persistent);
        return MyUserSettings::AttachTo(*persistent);
    }
    // Positions are used unconverted, so comparing two of them makes sense only for boxes with the
    // same parent and anchor point.
    static engine::Vector2 CentreInBody(const engine::GameObject* o) { return o->rect()->anchoredPosition; }
    // Whether two boxes of the card cover a common part of it.
    static bool Overlap(const engine::GameObject* a, const engine::GameObject* b) {
        const engine::Vector2 pa = CentreInBody(a), pb = CentreInBody(b);
        const engine::Vector2 sa = a->rect()->sizeDelta, sb = b->rect()->sizeDelta;
        // Boxes overlap when their centres are closer than half the summed sizes on both axes.
        // Widths 100 and 60 give 80: centres 79 apart overlap in x, while 80 apart merely touch
        // and do not count.
        return std::abs(pa.x - pb.x) < (sa.x + sb.x) / 2 && std::abs(pa.y - pb.y) < (sa.y + sb.y) / 2;
    }
};

TEST_F(LeftHandedSwitch, OnAFreshDeviceOnlyLeftHandedIsOff) {
    Build();
    OpenSettings();
    EXPECT_EQ(corner.settings->leftHandedSlider.Get(),
              e.Find(SettingsPopup::LEFT_HANDED_SWITCH)->GetComponent<LeftHandedSlider>());
    for (const Switch& s : Switches()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(settings->*s.field, s.freshValue);
        // The slider's shown value is checked apart from the setting, so a switch drawn out of
        // step with its flag fails.
        EXPECT_EQ(e.Find(s.name)->GetComponent<ButtonSlider>()->ShownValue(), s.freshValue);
    }
    EXPECT_FALSE(MyUserSettings::IsLeftHanded());
}

TEST_F(LeftHandedSwitch, EachSwitchStoresItsFlipAndTheNextStartReadsItBack) {
    Build();
    OpenSettings();
    auto& store = engine::PreferenceStore::Current();
    for (const Switch& s : Switches()) {
        SCOPED_TRACE(s.name);
        // Two taps, away and back: sounds stores 0 then 1, left-handed 1 then 0. Ending on the
        // fresh value is what lets the check of the other switches hold for the next row.
        for (bool expected : {!s.freshValue, s.freshValue}) {
            sounds.clear();
            Tap(s.name);
            EXPECT_EQ(settings->*s.field, expected);
            // The default of -1 tells a key that was never written from a stored 0.
            EXPECT_EQ(store.GetInt(s.key, -1), expected ? 1 : 0);
            EXPECT_EQ(SoundNames(), std::vector<std::string>{"buttonClick"});
            // The others are left as they were.
            for (const Switch& other : Switches())
                if (other.key != s.key) EXPECT_EQ(settings->*other.field, other.freshValue) << other.name;
        }
    }
    // Every switch away from its fresh value, then a new start.
    for (const Switch& s : Switches()) Tap(s.name);
    MyUserSettings* again = Restart();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(persistent->GetComponent<MyUserSettings>(), again) << "a new object, read from the store";
    for (const Switch& s : Switches()) EXPECT_EQ(again->*s.field, !s.freshValue) << s.name;
    EXPECT_TRUE(MyUserSettings::IsLeftHanded());
}

TEST_F(LeftHandedSwitch, EachSwitchStartsOnWhatIsStored) {
    auto& store = engine::PreferenceStore::Current();
    // Stores the opposite of each fresh value, 0 for the first three and 1 for left-handed, so
    // settings that ignored the store would fail. It must precede Build(), which attaches the
    // settings.
    for (const Switch& s : Switches()) store.SetInt(s.key, s.freshValue ? 0 : 1);
    Build();
    OpenSettings();
    for (const Switch& s : Switches()) {
        SCOPED_TRACE(s.name);
        auto* slider = e.Find(s.name)->GetComponent<ButtonSlider>();
        EXPECT_EQ(settings->*s.field, !s.freshValue);
        EXPECT_EQ(slider->ShownValue(), !s.freshValue);
        EXPECT_EQ(slider->bg->IsOn(), !s.freshValue);
        const float knobX = slider->button->gameObject()->rect()->anchoredPosition.x;
        EXPECT_EQ(knobX > 0, !s.freshValue) << "the knob sits at the side of its setting";
    }
}

TEST_F(LeftHandedSwitch, ItSendsNoEventAndWithoutSettingsIsReported) {
    Build();
    OpenSettings();
    Tap(SettingsPopup::LEFT_HANDED_SWITCH);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(trace.errors.empty());

    e.DestroyImmediate(persistent);
    // Keeps the fixture's destructor from destroying the same object again.
    persistent = nullptr;
    ASSERT_EQ(MyUserSettings::Instance(), nullptr);
    // With 1 stored, a tap that still flipped the switch would leave 0 and fail the last check.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::LEFT_HANDED_KEY, 1);
    EXPECT_TRUE(MyUserSettings::IsLeftHanded()) << "read from the store while no settings live";
    Tap(SettingsPopup::LEFT_HANDED_SWITCH);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find(SettingsPopup::LEFT_HANDED_SWITCH), std::string::npos);
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(MyUserSettings::LEFT_HANDED_KEY, -1), 1) << "left alone";
}

TEST_F(LeftHandedSwitch, TheFourRowsStandApartInTheCardAboveTheButtons) {
    Build();
    OpenSettings();
    std::vector<const engine::GameObject*> rows;
    for (const Switch& s : Switches()) rows.push_back(e.Find(s.name)->Parent());
    // The first row's parent is taken as the card; the loop checks that the other rows share it.
    const engine::GameObject* body = rows[0]->Parent();
    const engine::Vector2 card = body->rect()->sizeDelta;
    const engine::GameObject* headline = body->FindChild("Headline");
    ASSERT_NE(headline, nullptr);
    float lowestRow = 1e9f;
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k]->name);
        EXPECT_EQ(rows[k]->Parent(), body);
        const engine::Vector2 at = CentreInBody(rows[k]), size = rows[k]->rect()->sizeDelta;
        EXPECT_LE(at.y + size.y / 2, CentreInBody(headline).y) << "below the headline's middle";
        if (k > 0) {
            const engine::Vector2 above = CentreInBody(rows[k - 1]);
            // Y grows upwards, so the bottom edge of the row before must be strictly higher than
            // this row's top edge.
            EXPECT_GT(above.y - rows[k - 1]->rect()->sizeDelta.y / 2, at.y + size.y / 2) << "apart, in order";
        }
        lowestRow = std::min(lowestRow, at.y - size.y / 2);
        // Measured from the card's centre: a row 600 wide at x = 50 reaches 350, so the card must
        // be at least 700 wide.
        EXPECT_LE(std::abs(at.x) + size.x / 2, card.x / 2);
    }
    const engine::GameObject* version = body->FindChild(OptionsTemplates::VERSION_TEXT);
    ASSERT_NE(version, nullptr);
    for (const char* name : {OptionsTemplates::ERASE_BUTTON, OptionsTemplates::PRIVACY_BUTTON}) {
        const engine::GameObject* button = e.Find(name);
        const engine::Vector2 at = CentreInBody(button), size = button->rect()->sizeDelta;
        EXPECT_LT(at.y + size.y / 2, lowestRow) << name;
        // The card's lower edge is at minus half its height, and the button's bottom edge must
        // stay above it.
        EXPECT_GT(at.y - size.y / 2, -card.y / 2) << name;
        EXPECT_FALSE(Overlap(button, version)) << name << " clear of the version text";
    }
    for (const engine::GameObject* row : rows) EXPECT_FALSE(Overlap(row, version)) << row->name;
}
}  // namespace
}  // namespace uitest
