#pragma once
// The Firebase Cloud Messaging seam: what the app asks of the messaging client. Interface only; the telemetry
// folder holds the local client (messages from the data folder's inbox and from the runner's `push` command).
//
// Contract for implementations:
// - MessageReceived and TokenReceived are raised on the main thread, in a frame, never inside a call the app
//   makes to the client.
// - SubscribeAsync and CheckAndFixDependenciesAsync return at once; their completion runs later on the main
//   thread, exactly once. A failure is a completion with `ok` false (or a status other than Available), never
//   an exception.
// - A message's data entries keep the order the sender gave them; keys are unique.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace platform {

// The client's own check of what it needs on the device; starts as UnavailableOther until a check completes.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// Text keys to text values, in the sender's order.
using MessageData = std::vector<std::pair<std::string, std::string>>;

// The part the system shows in its own tray; the app does not act on it.
struct FirebaseNotification {
    std::string title;
    std::string body;
    std::string link;
};

struct FirebaseMessage {
    std::string from;  // the topic or sender the message came through
    MessageData data;
    std::optional<FirebaseNotification> notification;

    // The value under `key`, or nullptr.
    const std::string* Find(const std::string& key) const {
        for (const auto& entry : data)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
};

class FirebaseMessaging {
public:
    using MessageReceivedList = engine::Event<FirebaseMessaging*, const FirebaseMessage&>;
    using TokenReceivedList = engine::Event<FirebaseMessaging*, const std::string&>;

    virtual ~FirebaseMessaging() = default;

    // (sender, message) for every message that reaches the app.
    MessageReceivedList MessageReceived;
    // (sender, registration token) when the client has a token for this install.
    TokenReceivedList TokenReceived;

    virtual void SubscribeAsync(const std::string& topic, std::function<void(bool ok)> done) = 0;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

// Messages handed in from outside the app's code (the headless runner's `push` command), waiting for the local
// client to deliver them on the main thread. Main thread only.
inline std::deque<MessageData>& LocalMessageQueue() {
    static std::deque<MessageData> queue;
    return queue;
}

}  // namespace platform
