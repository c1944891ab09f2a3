#include "platform/engine/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/toggle_group.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Three toggles side by side in one group; every change is logged as "name:on|off".
struct GroupScene : UiScene {
    explicit GroupScene(bool allowSwitchOff) {
        group = e.CreateObject("Group", canvas)->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            std::string name = "t" + std::to_string(i);
            GameObject* o = Box(name, Position(i), {100, 100});
            auto* t = o->AddComponent<Toggle>();
            t->graphic = Box(name + "Check", {50, 50}, {40, 40}, o)->GetComponent<Image>();
            t->SetGroup(group);
            t->onValueChanged.Add(
                Delegate<bool>::Lambda(t, [this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); }));
            toggles.push_back(t);
        }
    }
    static Vector2 Position(int i) { return {200.0f + 200 * i, 400}; }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

}  // namespace

TEST(UiToggle, GroupKeepsExactlyOneOn) {
    GroupScene s(false);
    s.Run(uitest::DT);  // the group's first frame turns the first one on
    EXPECT_EQ(s.log, (std::vector<std::string>{"t0:on"}));

    s.log.clear();
    s.Tap(GroupScene::Position(2));
    EXPECT_EQ(s.log, (std::vector<std::string>{"t0:off", "t2:on"}));
    EXPECT_FALSE(s.toggles[0]->IsOn());
    EXPECT_TRUE(s.toggles[2]->IsOn());
    EXPECT_EQ(s.group->ActiveToggles(), (std::vector<Toggle*>{s.toggles[2]}));
    // The check mark shows the state.
    EXPECT_FALSE(s.toggles[0]->graphic->enabled());
    EXPECT_TRUE(s.toggles[2]->graphic->enabled());
}

TEST(UiToggle, ClickingTheOneThatIsOnTurnsItOffOnlyIfTheGroupAllows) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "allows switching off" : "keeps one on");
        GroupScene s(allow);
        s.toggles[1]->SetIsOn(true);
        s.Run(uitest::DT);
        s.Tap(GroupScene::Position(1));
        EXPECT_EQ(s.toggles[1]->IsOn(), !allow);
        EXPECT_EQ(s.group->AnyTogglesOn(), !allow);
    }
}

TEST(UiToggle, SetIsOnWithoutNotifyStillKeepsTheGroupExclusive) {
    GroupScene s(false);
    s.Run(uitest::DT);
    s.log.clear();
    s.toggles[1]->SetIsOn(true, false);
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.group->ActiveToggles(), (std::vector<Toggle*>{s.toggles[1]}));
    s.group->SetAllTogglesOff();
    EXPECT_EQ(s.log, (std::vector<std::string>{"t1:off"}));
    EXPECT_FALSE(s.group->AnyTogglesOn());
}

TEST(UiToggle, WithoutGroupAClickFlipsIt) {
    UiScene s;
    auto* t = s.Box("Sound", {200, 200}, {100, 100})->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.Add(Delegate<bool>::Lambda(&seen, [&seen](bool on) { seen.push_back(on); }));
    s.Tap({200, 200});
    s.Tap({200, 200});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
