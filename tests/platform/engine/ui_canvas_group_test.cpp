/*
 * Checks how canvas groups on an object's ancestors combine into one alpha and one interactable
 * flag. Each case builds a parent group, a child group and a label without a group, then asks for
 * the label's effective values.
 */
#include "platform/engine/canvas_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

TEST(UiCanvasGroup, GroupsCombineDownTheHierarchy) {
    struct Case {
        const char* what;
        float parentAlpha, childAlpha;
        bool childIgnoresParents, childEnabled, parentInteractable;
        float alpha;
        bool interactable;
    };
    // Worked values: 0.5 * 0.5 = 0.25; an ignoring child gives its own 0.5 and hides the parent's
    // false flag; a disabled child's 0.2 is skipped; 2.0 counts as 1, so 1 * 0.5 = 0.5.
    const Case cases[] = {
        {"alphas multiply", 0.5f, 0.5f, false, true, true, 0.25f, true},
        {"a group that ignores its parents ends the walk", 0.5f, 0.5f, true, true, false, 0.5f, true},
        {"a disabled group does not count", 0.5f, 0.2f, false, false, true, 0.5f, true},
        {"out of range alpha is clamped", 2.0f, 0.5f, false, true, true, 0.5f, true},
        {"interactable needs every group", 1, 1, false, true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        GameObject* parent = s.Box("Popup", {640, 400}, {400, 400});
        auto* pg = parent->AddComponent<CanvasGroup>();
        pg->alpha = c.parentAlpha;
        pg->interactable = c.parentInteractable;
        GameObject* child = s.Box("Ok", {200, 200}, {100, 100}, parent);
        auto* cg = child->AddComponent<CanvasGroup>();
        cg->alpha = c.childAlpha;
        cg->ignoreParentGroups = c.childIgnoresParents;
        cg->SetEnabled(c.childEnabled);
        GameObject* label = s.Box("Label", {50, 50}, {80, 20}, child);

        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), c.alpha);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(*label), c.interactable);
        // The label's own colour is opaque, so its drawn alpha equals the group alpha.
        EXPECT_FLOAT_EQ(label->GetComponent<Image>()->EffectiveColor().a, c.alpha);
    }
}
