// ComponentExtensions: Activate by object or component (and its error for anything else), the active direct
// children of a node, and the selected toggle of a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"
#include "ui/component_extensions.h"

namespace {

// Adds nothing of its own; it only gives the tests a component to pass in place of its object.
class Plain : public engine::Component {};

// Activates its own object while that object is being torn down.
class ActivatesOnDestroy : public engine::Component {
protected:
    void OnDestroy() override { ComponentExtensions::Activate(this); }
};

class ComponentExtensionsTest : public ::testing::Test {
protected:
    // Each test gets an engine of its own, so no objects carry over from one to the next.
    engine::Engine e;
};

TEST_F(ComponentExtensionsTest, ActivateTakesAnObjectOrAComponentOfIt) {
    // The same check runs once through the object and once through its component; both must switch
    // the object on.
    for (bool viaComponent : {false, true}) {
        engine::GameObject* o = e.CreateObject("O");
        auto* c = o->AddComponent<Plain>();
        o->SetActive(false);
        if (viaComponent)
            ComponentExtensions::Activate(c);
        else
            ComponentExtensions::Activate(o);
        EXPECT_TRUE(o->ActiveSelf()) << (viaComponent ? "component" : "object");
        e.DestroyImmediate(o);
    }
}

TEST_F(ComponentExtensionsTest, AnythingElseRaisesAClearError) {
    // An engine object that is neither a scene object nor a component, so it has nothing that
    // could be activated.
    struct NotInTheScene : engine::Object {};
    NotInTheScene stranger;
    // The casts give both entries one type, which the braced list needs for the loop to deduce it.
    for (engine::Object* bad : {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(&stranger)}) {
        try {
            ComponentExtensions::Activate(bad);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const ComponentExtensionsError& error) {
            EXPECT_NE(std::string(error.what()).find("has to be a scene object or a component"), std::string::npos);
        }
    }
}

TEST_F(ComponentExtensionsTest, AComponentWhoseObjectIsGoneDoesNothing) {
    engine::GameObject* o = e.CreateObject("O");
    auto* c = o->AddComponent<Plain>();
    o->SetActive(false);
    // These handles do not keep their targets alive: they test false once the target is destroyed.
    engine::Ref<engine::Component> ref = c;
    engine::Ref<engine::GameObject> object = o;
    e.Destroy(o);
    // Destroy takes effect with the step, not at the call, so a frame has to pass before the
    // handle is checked.
    e.Step(1.0f / 60);
    ASSERT_FALSE(ref);
    // A handle whose component has been destroyed is quietly ignored, while the plain null pointer
    // in the test above raises the error.
    EXPECT_NO_THROW(ComponentExtensions::Activate(ref));

    // While its object is being torn down it is not brought back either.
    engine::GameObject* dying = e.CreateObject("Dying");
    // Its OnDestroy calls Activate in the middle of the teardown, which must neither throw nor
    // disturb the destruction.
    dying->AddComponent<ActivatesOnDestroy>();
    EXPECT_NO_THROW(e.DestroyImmediate(dying));
    EXPECT_FALSE(object);
}

TEST_F(ComponentExtensionsTest, ActiveChildsAreTheDirectChildrenWithTheirOwnFlagSetInOrder) {
    engine::GameObject* root = e.CreateObject("Root");
    engine::GameObject* first = e.CreateObject("First", root);
    // Only this child's own flag is off, so it has to be left out while its neighbours keep their
    // order.
    e.CreateObject("Middle", root)->SetActive(false);
    engine::GameObject* third = e.CreateObject("Third", root);
    // Active but one level too deep: it would show up in the result if the search went below the
    // direct children.
    e.CreateObject("Grandchild", first);
    std::vector<engine::Transform*> expected{&first->transform(), &third->transform()};
    EXPECT_EQ(ComponentExtensions::GetActiveChilds(root->transform()), expected);
    // An inactive node: its children still count by their own flags.
    root->SetActive(false);
    EXPECT_EQ(ComponentExtensions::GetActiveChilds(root->transform()), expected);
    // Third has no children, which gives an empty list.
    EXPECT_TRUE(ComponentExtensions::GetActiveChilds(third->transform()).empty());
}

TEST_F(ComponentExtensionsTest, ActiveToggleIsTheFirstThatIsOnOrNone) {
    engine::GameObject* g = e.CreateObject("Group");
    auto* group = g->AddComponent<engine::ToggleGroup>();
    // Lets the group have no toggle on, which the checks for null at the start and after switching
    // all off depend on.
    group->allowSwitchOff = true;
    std::vector<engine::Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        auto* t = e.CreateObject(name, g)->AddComponent<engine::Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    e.Step(1.0f / 60);
    EXPECT_EQ(ComponentExtensions::GetActiveToggle(group), nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(ComponentExtensions::GetActiveToggle(group), toggles[1]);
    toggles[2]->SetIsOn(true);
    // Switching C on turns B off within the group. If B stayed on, it would be found first and
    // returned instead.
    EXPECT_EQ(ComponentExtensions::GetActiveToggle(group), toggles[2]);
    group->SetAllTogglesOff();
    EXPECT_EQ(ComponentExtensions::GetActiveToggle(group), nullptr);
    // No group at all gives null as well, not an error.
    EXPECT_EQ(ComponentExtensions::GetActiveToggle(nullptr), nullptr);
}

}  // namespace
