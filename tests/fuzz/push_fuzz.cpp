// Push messages under libFuzzer: the bytes are a message file from the inbox. Whatever ParseMessage accepts is
// handed to the app's handler as a delivered message (in an engine of its own, with no scene to show a dialog),
// and each entry's checks must hold: a promotion link that passes is https:, http: or market: with something
// after it and no control character; a version that parses prints back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "platform/firebase_messaging.h"
#include "telemetry/local_firebase_messaging.h"
#include "telemetry/my_fcm.h"

namespace {

constexpr std::size_t MAX_INPUT_BYTES = 16 * 1024;

void Require(bool ok) {
    if (!ok) std::abort();
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void CheckPromo(const std::string& link) {
    if (!MyFCM::IsPromoLink(link)) return;
    std::string lower;
    for (char c : link) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool scheme = StartsWith(lower, "https:") || StartsWith(lower, "http:") || StartsWith(lower, "market:");
    Require(scheme);
    Require(link.size() > lower.find(':') + 1);
    for (unsigned char c : link) Require(c >= 0x20 && c != 0x7f);
}

void CheckVersion(const std::string& text) {
    const std::optional<int32_t> v = MyFCM::ParseVersion(text);
    if (!v) return;
    // Digits only, an optional minus, so the number printed again equals it once leading zeros are dropped.
    std::string digits = text;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    Require(!digits.empty());
    for (char c : digits) Require(c >= '0' && c <= '9');
    Require(std::stoll(text) == *v);
}

MyFCM& Handler() {
    static MyFCM* handler = [] {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([](const nlohmann::json&) {});
        auto* e = new engine::Engine();  // lives for the process: libFuzzer never returns from its loop
        (void)e;
        return engine::GameObject::Create("Push")->AddComponent<MyFCM>();
    }();
    return *handler;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_INPUT_BYTES) return 0;
    MyFCM& handler = Handler();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::FirebaseMessage message;
    message.from = MyFCM::TOPIC;
    std::string error;
    if (!LocalFirebaseMessaging::ParseMessage(text, message.data, error)) {
        Require(!error.empty());
        return 0;
    }
    for (const auto& [key, value] : message.data) {
        if (key == MyFCM::PROMO_KEY) CheckPromo(value);
        if (key == MyFCM::UPDATE_KEY) CheckVersion(value);
    }
    handler.OnMessageReceived(nullptr, message);
    return 0;
}
