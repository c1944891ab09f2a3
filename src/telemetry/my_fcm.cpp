/*
 * Turns push messages into actions on the device: a link opened, or a question whether to update.
 * Creation only hooks Init to the main scene's notice; Init binds the handlers to the client, and
 * from then on OnMessageReceived hands each entry it knows to OpenPromo or ShowUpdate. Both check
 * the text with a static parser before acting on it, and trace an error for text that fails.
 */
#include "telemetry/my_fcm.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "audio/talker.h"
#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "promotion/market_url_helper.h"
#include "promotion/rating_config.h"
#include "shell/local_storage.h"
#include "shell/scene_delegates.h"
#include "telemetry/local_firebase_messaging.h"
#include "ui/dialog_box_creator.h"

namespace {

// Text from a message in a report is cut at this length.
constexpr size_t MAX_SHOWN = 200;

}  // namespace

void MyFCM::OnCreate() {
    // At creation rather than at the first frame: the scene that builds the persistent object may itself be the
    // main scene, whose load notice comes before any frame.
    if (SceneDelegates* hooks = SceneDelegates::Instance()) hooks->MainScene.Add<&MyFCM::Init>(this);
}

// Takes back what OnCreate and Init added, so that neither list keeps an entry for a destroyed
// component. The client is held by shared pointer and may outlive this object.
void MyFCM::OnDestroy() {
    if (SceneDelegates* hooks = SceneDelegates::Instance()) hooks->MainScene.Remove<&MyFCM::Init>(this);
    if (messaging) {
        messaging->MessageReceived.RemoveAllOf(this);
        messaging->TokenReceived.RemoveAllOf(this);
    }
}

void MyFCM::Init() {
    // Registering again at every main-menu load would handle each later message once per load.
    if (registered_ || registeredOne_) return;
    // The flag answers for this object and the static reference for a second MyFCM in the same
    // process.
    registered_ = true;
    registeredOne_ = this;
    if (!messaging) messaging = LocalFirebaseMessaging::Create();
    messaging->MessageReceived.Add<&MyFCM::OnMessageReceived>(this);
    messaging->TokenReceived.Add<&MyFCM::OnTokenReceived>(this);
    messaging->SubscribeAsync(topic, [](bool) {});
    // The answer may come when this object is already gone. The captured reference then gives null
    // and the status is dropped.
    engine::Ref<MyFCM> self = this;
    messaging->CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
        if (MyFCM* live = self.Get()) live->dependencyStatus = status;
    });
}

void MyFCM::OnMessageReceived(platform::FirebaseMessaging*, const platform::FirebaseMessage& message) {
    for (const auto& [key, value] : message.data) {
        if (key == PROMO_KEY)
            OpenPromo(value);
        else if (key == UPDATE_KEY)
            ShowUpdate(value);
    }
}

void MyFCM::OnTokenReceived(platform::FirebaseMessaging*, const std::string&) {}

std::optional<int32_t> MyFCM::ParseVersion(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Covers the empty text (0 == 0) and a lone "-" (1 == 1), neither of which has a digit.
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at every digit, so a text of any length stays far inside 64 bits. The limit is
        // 2147483648, one above the largest int32_t, because "-2147483648" has to pass here; the
        // same digits without the sign are refused by the range check below.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

bool MyFCM::IsPromoLink(std::string_view link) {
    for (const char c : link) {
        // As a signed char, a byte from 0x80 up would be negative and fall below 0x20, which would
        // refuse links with UTF-8 text.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return false;
    }
    const size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon + 1 == link.size()) return false;
    std::string scheme;
    for (const char c : link.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https" || scheme == "http" || scheme == "market";
}

void MyFCM::OpenPromo(const std::string& link) {
    if (!IsPromoLink(link)) {
        engine::Trace::Error("push promo: " + engine::Trace::Quoted(link, MAX_SHOWN) +
                             " is not an https:, http: or market: link; not opened");
        return;
    }
    engine::Device::OpenURL(link);
}

void MyFCM::ShowUpdate(const std::string& version) {
    const std::optional<int32_t> number = ParseVersion(version);
    if (!number) {
        engine::Trace::Error("push update: " + engine::Trace::Quoted(version, MAX_SHOWN) +
                             " is not a whole decimal version; skipped");
        return;
    }
    // Only equality is quiet; a lower number asks as well.
    if (*number == LocalStorage::GAME_VERSION) return;
    if (Talker* voice = Talker::Instance()) voice->PlayOnUpdateAvailable();
    DialogBoxCreator* dialogs = DialogBoxCreator::Instance();
    if (!dialogs) {
        engine::Trace::Error("push update: this scene has no dialog creator; the update question is not shown");
        return;
    }
    // The handler captures nothing, so the answer can come after this object is gone.
    dialogs->CreateNewDialogBox(
        UPDATE_MESSAGE, YES, NO,
        [](ButtonClickType button) {
            if (button == ButtonClickType::OPTION1)
                MarketURLHelper::OpenMarketUrl(RatingConfig::AppStoreId(), PromotionType::None);
        },
        DialogBoxType::Info);
}
