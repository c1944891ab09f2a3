#pragma once
// CanvasGroup: an opacity and input switch for a whole subtree of UI. Groups combine down the hierarchy:
// alphas multiply, interactable and blocksRaycasts hold only if every group on the way holds them. A group
// with ignoreParentGroups ends the walk there. Only enabled groups on objects active in the hierarchy count.
//   alpha           multiplies the drawn alpha of every graphic below (clamped to [0,1])
//   interactable    false: buttons, toggles and sliders below ignore the pointer, and no click is delivered
//   blocksRaycasts  false: graphics below are not hit, the pointer reaches what lies beneath
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from the groups on it and its ancestors.
    static float EffectiveAlpha(const GameObject& object) {
        float a = 1;
        Walk(object, [&a](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
        return a;
    }
    static bool EffectiveInteractable(const GameObject& object) {
        bool all = true;
        Walk(object, [&all](const CanvasGroup& g) { all = all && g.interactable; });
        return all;
    }
    static bool EffectiveBlocksRaycasts(const GameObject& object) {
        bool all = true;
        Walk(object, [&all](const CanvasGroup& g) { all = all && g.blocksRaycasts; });
        return all;
    }

private:
    template <class F>
    static void Walk(const GameObject& object, F&& visit) {
        for (const GameObject* o = &object; o; o = o->Parent()) {
            bool stop = false;
            for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
                if (!g->IsActiveAndEnabled()) continue;
                visit(*g);
                stop = stop || g->ignoreParentGroups;
            }
            if (stop) return;
        }
    }
};

}  // namespace engine
