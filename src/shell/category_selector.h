#pragma once
// The category scene's panels: the one named by the menu-state token (AppConstants::Panels) is shown when the
// scene starts, the others stay hidden; with no token (nothing chosen yet) no panel shows. The navigation button
// takes the main-back rule (GameSceneChanger::SetMainBack). Newest-wins singleton. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class CategorySelector final : public engine::Component {
public:
    engine::Ref<engine::GameObject> Alphabets;
    engine::Ref<engine::GameObject> Numbers;
    engine::Ref<engine::GameObject> Shapes;

    static CategorySelector* Instance() { return instance_.Get(); }

    void PanelActivate();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static inline engine::Ref<CategorySelector> instance_;
};
