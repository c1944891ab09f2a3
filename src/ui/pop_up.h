#pragma once
// A toast: short texts shown one at a time. Anyone queues a text with PopIn; the toast of the current scene
// (Instance, the last one created) takes the next one from the queue whenever its "PopIn" clip is not
// playing, shows it, fires the "PopIn" trigger and plays the plop-in sound. A text already waiting is not
// queued again. The queue belongs to the process, so texts queued before a scene's toast exists wait for it.
// Trace: {"ev":"toast","message":…} for each text shown.
#include <deque>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/text.h"

class PopUp final : public engine::Component {
public:
    static constexpr const char* POP_IN = "PopIn";

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> message;

    static PopUp* Instance() { return instance_.Get(); }
    static void PopIn(const std::string& text);
    static const std::deque<std::string>& Messages() { return messages; }
    static void ClearMessages() { messages.clear(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

private:
    bool PopInPlaying() const;
    void ShowNext();

    static inline std::deque<std::string> messages;
    static inline engine::Ref<PopUp> instance_;
    // The trigger shows as the "PopIn" state only once the animator has taken it (a blend into the clip
    // holds it back); until then the last text is still on its way in and must not be replaced.
    bool awaitingPopIn_ = false;
};
