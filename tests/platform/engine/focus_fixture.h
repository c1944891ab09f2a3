#pragma once
// A UI scene driven by the keyboard: Tab, Shift+Tab and Enter one frame each, buttons that count their clicks,
// and the names of what the focus reaches.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/focus_navigator.h"
#include "ui_fixture.h"

namespace focustest {
using namespace engine;

class FocusScene : public uitest::UiScene {
public:
    using UiScene::UiScene;

    // A button centred at `centre` that counts its clicks in clicks[name].
    Button* Clickable(const std::string& name, Vector2 centre, Vector2 size = {100, 100}, GameObject* parent = nullptr) {
        GameObject* o = Box(name, centre, size, parent);
        auto* b = o->AddComponent<Button>();
        b->onClick.Add(Delegate<>::Lambda(o, [this, name] { ++clicks[name]; }));
        return b;
    }

    void Tab() { Key(engine::Key::Tab); }
    void ShiftTab() { Key(engine::Key::ShiftTab); }
    void Enter() {
        e.input().ReportTextKey(TextEdit::Kind::Enter);
        e.Step(uitest::DT);
    }
    void Key(engine::Key key) {
        e.input().ReportKey(key);
        e.Step(uitest::DT);
    }

    FocusNavigator& Focus() { return Events().Focus(); }
    // The focused control's object name, "" for none.
    std::string Focused() {
        Selectable* s = Focus().Focused();
        return s ? s->gameObject()->name : "";
    }
    std::vector<std::string> ReachableNames() {
        std::vector<std::string> names;
        for (Selectable* s : Focus().Reachable()) names.push_back(s->gameObject()->name);
        return names;
    }
    // The names the focus visits over `presses` Tabs (or Shift+Tabs).
    std::vector<std::string> Walk(int presses, bool backwards = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            backwards ? ShiftTab() : Tab();
            seen.push_back(Focused());
        }
        return seen;
    }

    std::map<std::string, int> clicks;
};

}  // namespace focustest
