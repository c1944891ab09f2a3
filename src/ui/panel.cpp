/*
 * Shows and hides a panel by switching its mask and visible part together, and fills its button
 * container at run time. The shown flag ties the two switches together: it stops a repeated Show
 * and decides whether Hide traces a close. The close button is bound to Hide on creation, so it
 * follows the same path as a call from code.
 */
#include "ui/panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

namespace UI {

void Panel::OnCreate() {
    if (!closeButton) return;
    if (auto* button = closeButton->GetComponent<engine::Button>())
        button->onClick.Add(engine::Delegate<>::Bind<&Panel::Hide>(this));
}

engine::Button* Panel::AddButton(const std::string& name, std::function<void()> action, bool primary) {
    const char* path = primary ? BUTTON_PRIMARY : BUTTON_SECONDARY;
    if (!buttonContainer) {
        engine::Trace::Error("panel \"" + gameObject()->name + "\" has no button container for \"" + name + "\"");
        return nullptr;
    }
    engine::GameObject* made = engine::Resources::Instantiate(path, buttonContainer.Get());
    if (!made) return nullptr;
    auto* button = made->GetComponent<engine::Button>();
    if (!button) {
        engine::Trace::Error(std::string("button template \"") + path + "\" has no button on its root");
        // The copy already sits in the container here, so it is removed at once instead of staying
        // behind as an entry nobody can press.
        engine::Engine::Current().DestroyImmediate(made);
        return nullptr;
    }
    made->name = name;
    if (auto* caption = made->GetComponentInChildren<engine::Text>(true)) caption->text = name;
    if (action) button->onClick.Add(engine::Delegate<>::Owned(button, std::move(action)));
    return button;
}

void Panel::Show() {
    if (enabled) return;
    if (uiMask) uiMask->SetEnabled(true);
    if (panel) panel->SetActive(true);
    enabled = true;
    TracePanel("open");
}

void Panel::Hide() {
    const bool wasShown = enabled;
    // These steps run even for a panel that was never shown: its parts go off and destroyOnClose
    // still applies, but no close is traced.
    if (uiMask) uiMask->SetEnabled(false);
    if (panel) panel->SetActive(false);
    enabled = false;
    if (wasShown) TracePanel("close");
    // Comes last, since the trace above still reads the object's name.
    if (destroyOnClose) Destroy();
}

void Panel::SetDestroyOnClose(bool value) { destroyOnClose = value; }

void Panel::Destroy() { engine::Engine::Current().Destroy(gameObject()); }

void Panel::TracePanel(const char* action) const {
    engine::Trace::Emit("popup", {{"name", gameObject()->name}, {"action", action}});
}

}  // namespace UI
