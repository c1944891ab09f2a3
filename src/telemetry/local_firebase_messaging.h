#pragma once
// The local Firebase Cloud Messaging client. Data messages come from two places:
//   - the inbox: "inbox/*.json" in the persistent data folder, looked at every POLL_SECONDS of engine time.
//     Each file is one message, a JSON object of text keys to text values (the entries keep the file's order).
//     Files are taken in name order (byte order); a delivered file moves to "inbox/done/", a file that is not
//     such an object (or larger than MAX_FILE_BYTES, or not a plain file) is reported with a trace error and
//     moves to "inbox/bad/". Nothing is deleted: a name already taken there gets " (2)", " (3)"... before
//     ".json". Only names ending in ".json" are looked at, so a sender writes "x.json.part" and renames it.
//   - platform::LocalMessageQueue(), which the headless runner's `push` command fills; looked at every frame.
// Like the real client, messages wait (in the queue, in the inbox) until a message-received handler is added;
// the first handler hears what waited in the frame it listens.
// Every delivered message is traced as {"ev":"push","data":{...}} before the handlers run. A subscription is
// traced as {"ev":"push_subscribe","topic":...}; it and the dependency check complete successfully in the
// next frame. The registration token is made up here at creation and handed to the first token handler in the
// next frame; it is never traced or stored.
// Polling runs on a runner kept across scene loads ("FirebaseMessaging"); it ends with the client. Main thread.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/firebase_messaging.h"
#include "services/routines/engine_coroutine.h"

class LocalFirebaseMessaging final : public platform::FirebaseMessaging,
                                     public std::enable_shared_from_this<LocalFirebaseMessaging> {
public:
    static constexpr const char* INBOX = "inbox";
    static constexpr const char* DONE = "done";
    static constexpr const char* BAD = "bad";
    static constexpr const char* RUNNER = "FirebaseMessaging";
    static constexpr const char* TRACE_KIND = "push";
    static constexpr const char* QUEUE_SENDER = "script";
    static constexpr float POLL_SECONDS = 1;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

    // A new client polling on a new kept runner of the current engine.
    static std::shared_ptr<LocalFirebaseMessaging> Create();

    void SubscribeAsync(const std::string& topic, std::function<void(bool ok)> done) override;
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> done) override;

    // Traces the message and raises MessageReceived.
    void Deliver(const platform::FirebaseMessage& message);
    // What the polling does: the queued messages, then (when `inbox`) the inbox's files. Nothing while no
    // message handler is added. Returns the number of messages delivered.
    int Poll(bool inbox);
    // The inbox folder of the current data folder.
    static std::string InboxPath();
    // Reads one inbox file's bytes as a message; false with a reason.
    static bool ParseMessage(const std::string& text, platform::MessageData& out, std::string& error);

private:
    LocalFirebaseMessaging() = default;
    int PollInbox();
    static engine::Routine Frames(std::weak_ptr<LocalFirebaseMessaging> client);
    static engine::Routine Later(std::function<void()> fn);
    void RunLater(std::function<void()> fn);

    std::string token_;
    bool tokenSent_ = false;
    // Files whose move failed: delivered (or reported) once, never again.
    std::set<std::string> handled_;
    std::set<std::string> reported_;
    double nextInbox_ = 0;
    engine::Ref<qmk::coroutines::EngineCoroutine> runner_;
};
