/*
 * Acts as a push-messaging client fed from the local machine: from an in-process queue and from a
 * folder of JSON files. A per-frame routine, Frames, hands out the token once and calls Poll,
 * which empties the queue and, when the inbox is due, reads the files in name order. Both sources
 * go through Deliver, which traces a message and then invokes the handlers. Nothing is taken from
 * either source while no handler is attached, so early messages wait.
 */
#include "telemetry/local_firebase_messaging.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

namespace fs = std::filesystem;

namespace {

// A token of the local install. It has a generator of its own, seeded from the app's seed, so that making one
// leaves the app's random choices where they were.
std::string MakeToken() {
    std::mt19937_64 generator(engine::Random::CurrentSeed() ^ 0x9e3779b97f4a7c15ULL);
    static const char* const HEX = "0123456789abcdef";
    std::string token;
    // Four 64-bit draws of 16 hex digits make 64 characters, the lowest digit of each draw first:
    // a draw ending in 3f begins with "f3". The same seed gives the same token.
    for (int i = 0; i < 4; ++i) {
        std::uint64_t v = generator();
        for (int j = 0; j < 16; ++j, v >>= 4) token += HEX[v & 15];
    }
    return token;
}

// `folder/name`, or `folder/stem (n).json` when that is taken; empty when no free name was found.
fs::path FreeName(const fs::path& folder, const fs::path& name) {
    std::error_code ec;
    fs::path target = folder / name;
    // symlink_status does not follow links, so even a dangling link counts as taken.
    if (!fs::exists(fs::symlink_status(target, ec))) return target;
    for (int n = 2; n < 10000; ++n) {
        target = folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
        if (!fs::exists(fs::symlink_status(target, ec))) return target;
    }
    return {};
}

// Moves the file into `folder` (made when missing); false with a reason.
bool MoveInto(const fs::path& file, const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + engine::Trace::Quoted(folder.string()) + ": " + ec.message();
        return false;
    }
    // A free name is needed because a rename can silently replace an existing file.
    const fs::path target = FreeName(folder, file.filename());
    if (target.empty()) {
        error = "no free name in " + engine::Trace::Quoted(folder.string());
        return false;
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move it to " + engine::Trace::Quoted(folder.string()) + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<LocalFirebaseMessaging> LocalFirebaseMessaging::Create() {
    std::shared_ptr<LocalFirebaseMessaging> client(new LocalFirebaseMessaging());
    client->token_ = MakeToken();
    // Made here so that a grown-up finds where to put messages; a data folder that cannot take it only means
    // the inbox stays empty.
    std::error_code ec;
    // With an empty data path, InboxPath would be relative and the folder would land in the
    // working directory.
    if (!engine::Resources::PersistentDataPath().empty()) fs::create_directories(InboxPath(), ec);
    auto* runner =
        dynamic_cast<qmk::coroutines::EngineCoroutine*>(qmk::coroutines::EngineCoroutine::GetInstance(RUNNER));
    client->runner_ = runner;
    // The routine gets a weak pointer, so it does not keep the client alive. Without a runner,
    // neither this routine nor the callbacks of RunLater start.
    if (runner) runner->StartRoutine(Frames(client));
    return client;
}

engine::Routine LocalFirebaseMessaging::Frames(std::weak_ptr<LocalFirebaseMessaging> weak) {
    for (;;) {
        {
            // The strong pointer must end with this block, before the co_await: held across it,
            // the suspended routine would own the client and the client would never be destroyed.
            std::shared_ptr<LocalFirebaseMessaging> client = weak.lock();
            if (!client) co_return;
            const double now = engine::Engine::Current().Time();
            // The inbox's clock waits with its files for a handler: the first one hears them at once.
            const bool inbox = !client->MessageReceived.Empty() && now >= client->nextInbox_;
            // Counted from now and not from the previous due time, so a long pause leads to one
            // poll, not a series of them to catch up.
            if (inbox) client->nextInbox_ = now + POLL_SECONDS;
            if (!client->tokenSent_ && !client->TokenReceived.Empty()) {
                // Set before the handlers run, so the token goes out once whatever they do. A
                // handler attached later does not get it.
                client->tokenSent_ = true;
                client->TokenReceived.Invoke(client.get(), client->token_);
            }
            client->Poll(inbox);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine LocalFirebaseMessaging::Later(std::function<void()> fn) {
    // Waiting first means the callback never runs inside the call that asked for it. fn is taken
    // by value so that the routine owns it across the wait.
    co_await engine::NextFrame();
    fn();
}

void LocalFirebaseMessaging::RunLater(std::function<void()> fn) {
    if (auto* runner = runner_.Get()) runner->StartRoutine(Later(std::move(fn)));
}

void LocalFirebaseMessaging::SubscribeAsync(const std::string& topic, std::function<void(bool ok)> done) {
    engine::Trace::Emit("push_subscribe", {{"topic", topic}});
    // Captures only the callback, not the client, so it does not matter whether the client still
    // exists a frame later.
    RunLater([done = std::move(done)] {
        if (done) done(true);
    });
}

void LocalFirebaseMessaging::CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> done) {
    RunLater([done = std::move(done)] {
        if (done) done(platform::DependencyStatus::Available);
    });
}

void LocalFirebaseMessaging::Deliver(const platform::FirebaseMessage& message) {
    nlohmann::json data = nlohmann::json::object();
    // A key that occurs twice shows only its last value in the trace; the handlers still get both
    // entries.
    for (const auto& [key, value] : message.data) data[key] = value;
    nlohmann::json line = {{"data", data}};
    if (message.notification) line["notification"] = true;
    engine::Trace::Emit(TRACE_KIND, line);
    MessageReceived.Invoke(this, message);
}

int LocalFirebaseMessaging::Poll(bool inbox) {
    if (MessageReceived.Empty()) return 0;
    int delivered = 0;
    auto& queue = platform::LocalMessageQueue();
    // Both tests are repeated for each message: a handler may detach itself, which leaves the rest
    // queued, or add a message, which is delivered in this same loop.
    while (!queue.empty() && !MessageReceived.Empty()) {
        platform::FirebaseMessage message;
        message.from = QUEUE_SENDER;
        message.data = std::move(queue.front());
        // Removed before delivery, so a handler that looks at the queue does not meet the message
        // it is handling.
        queue.pop_front();
        Deliver(message);
        ++delivered;
    }
    if (inbox) delivered += PollInbox();
    return delivered;
}

std::string LocalFirebaseMessaging::InboxPath() {
    return (fs::path(engine::Resources::PersistentDataPath()) / INBOX).string();
}

bool LocalFirebaseMessaging::ParseMessage(const std::string& text, platform::MessageData& out, std::string& error) {
    // The ordered kind keeps the entries as the file gives them.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Entries before the bad one are already in `out`: {"a":"1","b":2} leaves "a" there and
        // returns false, so go by the result. An empty object succeeds with no entries, and
        // success leaves `error` untouched, which PollInbox relies on.
        if (!it.value().is_string()) {
            error = "the value of " + engine::Trace::Quoted(it.key()) + " is not a text";
            return false;
        }
        out.emplace_back(it.key(), it.value().get<std::string>());
    }
    return true;
}

int LocalFirebaseMessaging::PollInbox() {
    if (engine::Resources::PersistentDataPath().empty()) return 0;
    const fs::path inbox = InboxPath();
    std::error_code ec;
    std::vector<fs::path> files;
    // Lists everything first, because the files are moved out of this folder while they are
    // handled. A missing folder sets ec and gives an empty list.
    for (fs::directory_iterator it(inbox, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // "a.json.tmp" is passed over, so a file can be written under such a name and renamed when
        // complete.
        if (path.extension() != ".json") continue;
        if (it->symlink_status(ec).type() == fs::file_type::directory) continue;
        files.push_back(path);
    }
    // Directory order is unspecified. Names compare as text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

    int delivered = 0;
    for (const fs::path& file : files) {
        if (MessageReceived.Empty()) break;  // the last handler went while the inbox was read
        const std::string name = file.filename().string();
        if (handled_.count(name)) continue;
        std::string why;
        platform::MessageData data;
        const auto type = fs::symlink_status(file, ec).type();
        // The size is checked before reading, so an oversized file is never loaded; exactly
        // MAX_FILE_BYTES still passes. Links are not followed and count as not plain.
        const auto size = type == fs::file_type::regular ? fs::file_size(file, ec) : 0;
        if (type != fs::file_type::regular) {
            why = "not a plain file";
        } else if (ec || size > MAX_FILE_BYTES) {
            why = ec ? "cannot read it: " + ec.message() : "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        } else {
            // The stream closes at the end of this block, before the move below; some platforms
            // refuse to rename an open file.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!in && !in.eof())
                why = "cannot read it";
            else
                ParseMessage(bytes.str(), data, why);
        }
        if (!why.empty()) {
            if (!reported_.count(name))
                engine::Trace::Error("push inbox: " + engine::Trace::Quoted(name) + " set aside: " + why);
            std::string moveError;
            if (!MoveInto(file, inbox / BAD, moveError)) {
                if (!reported_.count(name))
                    engine::Trace::Error("push inbox: " + engine::Trace::Quoted(name) + ": " + moveError);
                // The file stays in the inbox, so its name is remembered and later polls skip it.
                handled_.insert(name);
            }
            reported_.insert(name);
            continue;
        }
        // Moved before it is handled, so a message is never handled twice; one that cannot be moved is kept
        // in mind instead.
        std::string moveError;
        if (!MoveInto(file, inbox / DONE, moveError)) {
            engine::Trace::Error("push inbox: " + engine::Trace::Quoted(name) + ": " + moveError);
            handled_.insert(name);
        }
        platform::FirebaseMessage message;
        // Uses the name the file had in the inbox, even if the move had to rename it to "a
        // (2).json".
        message.from = std::string(INBOX) + "/" + name;
        message.data = std::move(data);
        Deliver(message);
        ++delivered;
    }
    return delivered;
}
