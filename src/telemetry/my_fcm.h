#pragma once
// MyFCM: the app's push messages. It puts Init on the scene hooks' MainScene list when it is created; Init
// registers with the messaging client (the handlers, the subscription to `topic`, the dependency check) the
// first time it runs and never again in this process, so each message is handled once however often the main
// menu loads. Lives on the persistent object, so messages are handled whatever scene is open.
//
// A message's data entries are handled in the order the message gives them:
//   "promo"   an https:, http: or market: link, opened at once through the device (no gate, no analytics);
//             any other link (javascript:, file:, intent:, one with control characters) is refused
//             with a trace error
//   "update"  a 32-bit decimal version; unless it is the app's own (LocalStorage::GAME_VERSION) the voice plays
//             its update notice and the current scene's dialog creator asks "Yes"/"No"; "Yes" opens the app's
//             own store page (RatingConfig::AppStoreId, PromotionType::None). A value that is not such a
//             number is a trace error and the entry is skipped; the other entries are still handled.
// Every other key, and the notification part, is ignored. The token is neither kept nor sent. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/firebase_messaging.h"

class MyFCM final : public engine::Component {
public:
    static constexpr const char* TOPIC = "pk_all";
    static constexpr const char* PROMO_KEY = "promo";
    static constexpr const char* UPDATE_KEY = "update";
    static constexpr const char* UPDATE_MESSAGE = "New Update is available.\n Update Now?.";
    static constexpr const char* YES = "Yes";
    static constexpr const char* NO = "No";

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    std::string topic = TOPIC;
    // The client; the local one is made at the first Init when none was set.
    std::shared_ptr<platform::FirebaseMessaging> messaging;

    void Init();
    void OnMessageReceived(platform::FirebaseMessaging* sender, const platform::FirebaseMessage& message);
    void OnTokenReceived(platform::FirebaseMessaging* sender, const std::string& token);

    // Whether this MyFCM has registered with its client.
    bool Registered() const { return registered_; }
    // A whole 32-bit decimal number: an optional '-', then digits, nothing else.
    static std::optional<int32_t> ParseVersion(std::string_view text);
    // Whether a promotion link may be opened: an https:, http: or market: scheme, something after it, and no
    // control characters (newlines included).
    static bool IsPromoLink(std::string_view link);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OpenPromo(const std::string& link);
    void ShowUpdate(const std::string& version);

    bool registered_ = false;
    // The MyFCM that registered in this process; a second one stays quiet while it lives.
    static inline engine::Ref<MyFCM> registeredOne_;
};
