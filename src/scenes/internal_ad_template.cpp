/*
 * Builds the house advert popup and the list of promos it shows. Store ids come from the settings,
 * with the sample ids standing in for absent or unusable ones, and are paired by position with the
 * packaged pictures. The template builder puts these promos on an InternalAd component, shows the
 * first picture as the tappable body of a card, and attaches a hold gate of the advert's own. The
 * tree is returned inactive and parked, so a user of the template has to activate it.
 */
#include "scenes/internal_ad_template.h"

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/trace.h"
#include "platform/json.h"
#include "platform/settings.h"
#include "promotion/market_url_helper.h"
#include "scenes/hold_gate_template.h"
#include "scenes/ui_kit.h"
#include "services/ads/internal/internal_ad.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {

// Position ties these pictures to the store ids: the picture at index i goes with the id at index
// i, so reordering one list means reordering the other.
const std::vector<std::string>& InternalAdTemplate::HousePictures() {
    static const std::vector<std::string> pictures = {
        "pictures/house_ads/abc_colouring",
        "pictures/house_ads/counting_123",
        "pictures/house_ads/shapes_puzzle",
    };
    return pictures;
}

const std::vector<std::string>& InternalAdTemplate::SampleStoreIds() {
    static const std::vector<std::string> ids = {
        "com.example.abccolouring",
        "com.example.counting123",
        "com.example.shapespuzzle",
    };
    return ids;
}

namespace {

// A missing key gives the samples silently; an unreadable or empty list gives them with an error
// in the trace. A single bad id is replaced on its own, so the good ones keep their places: a bad
// entry at index 1 becomes samples[1], while one at index 3, past the three samples, becomes an
// empty string.
std::vector<std::string> ConfiguredStoreIds() {
    const auto& samples = InternalAdTemplate::SampleStoreIds();
    const auto& all = platform::Settings::All();
    auto found = all.find(InternalAdTemplate::PROMOS_KEY);
    if (found == all.end()) return samples;
    std::vector<std::string> ids;
    std::string error;
    // A reported error counts as failure even if the read returns true, so a partly read list is
    // not used.
    if (!platform::json::ReadJson(*found, ids, &error) || !error.empty()) {
        engine::Trace::Error(std::string("settings \"") + InternalAdTemplate::PROMOS_KEY +
                             "\" should be a list of store ids (" + error + "); using the sample ids");
        return samples;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        if (!MarketURLHelper::IsStoreId(ids[i])) {
            engine::Trace::Error(std::string("settings \"") + InternalAdTemplate::PROMOS_KEY + "\"[" +
                                 std::to_string(i) + "]: \"" + ids[i] + "\" is not a store id; using the sample");
            ids[i] = i < samples.size() ? samples[i] : std::string();
        }
    if (ids.empty()) {
        engine::Trace::Error(std::string("settings \"") + InternalAdTemplate::PROMOS_KEY +
                             "\" is empty; using the sample ids");
        return samples;
    }
    return ids;
}

// Where a packaged picture is missing the promo still has a picture to show: a plain card.
std::shared_ptr<const engine::Sprite> HousePicture(const std::string& path) {
    if (auto picture = engine::Resources::LoadPicture(path)) return engine::Sprite::FromPicture(picture);
    return engine::Sprite::RoundedRect(path, InternalAdTemplate::PICTURE_SIZE.x, InternalAdTemplate::PICTURE_SIZE.y,
                                       32);
}

GameObject* BuildInternalAd(GameObject* parent) {
    GameObject* root = GameObject::Create(InternalAdTemplate::ROOT, parent);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    auto* ad = root->AddComponent<InternalAd>();
    // The promos are gathered inside the builder, so each advert built looks the settings up
    // again, and they must be set before the first picture is chosen below.
    ad->promos = HousePromos();

    // The backdrop also keeps the child's taps off the scene underneath.
    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    auto* backdrop = dim->AddComponent<engine::Image>();
    backdrop->color = ad->backgroundColor;
    ad->m_background = backdrop;

    GameObject* body = kit::FramedCard(root, InternalAdTemplate::CARD_SIZE, "InternalAd");
    ad->animator = body->AddComponent<engine::Animator>(kit::CardMotion("InternalAd"));

    GameObject* picture = kit::Box(InternalAdTemplate::PICTURE, body, {0, 0}, InternalAdTemplate::PICTURE_SIZE);
    auto* image = picture->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->color = Color::White();
    // Without a promo, or with a first promo that has no images, the picture object still exists
    // but has no sprite; the checks keep front() off an empty vector.
    if (!ad->promos.empty() && !ad->promos.front().images.empty()) image->sprite = ad->promos.front().images.front();
    ad->whiteImage = image;
    picture->AddComponent<engine::Button>()->onClick.Add(engine::Delegate<>::Owned(ad, [ad] { ad->OnClicked(); }));

    // A small tag for the grown-ups: this is an advert.
    const Vector2 half = InternalAdTemplate::CARD_SIZE * 0.5f;
    // Measured from the card's top left corner: the centre lies 70 in and 40 down, so the 84 by 44
    // tag starts 28 from the left edge and 18 from the top.
    GameObject* tag = kit::Box("AdTag", body, {-half.x + 70, half.y - 40}, {84, 44});
    kit::Rounded(tag, {84, 44}, 22, kit::FRAME, false, "InternalAd tag");
    kit::Label(tag, "Label", {}, {76, 40}, 30, kit::WHITE, InternalAdTemplate::TAG);

    kit::CloseDisc(body, InternalAdTemplate::CLOSE_BUTTON, InternalAdTemplate::CARD_SIZE, "InternalAd close")
        ->onClick.Add(engine::Delegate<>::Owned(ad, [ad] { ad->OnClose(); }));

    // Beside the advert rather than inside it: a gate inside a parked popup could not be seen by another user.
    GameObject* gateParent = parent ? parent : root;
    // Under a given parent the gate is the advert's sibling, and it is already active and parked
    // while the advert is still inactive. With no parent it goes under the advert's root and moves
    // with it. If no gate can be built, ad->gate is left as it was.
    if (ButtonAnimatorHandler* gate = BuildHoldGate(gateParent)) {
        gate->gameObject()->name = InternalAdTemplate::GATE;
        gate->MakePrivate();
        ad->gate = gate;
    }
    // Parked, and left inactive: the one who copies it activates it.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return root;
}

}  // namespace

std::vector<PromoInfo> HousePromos() {
    const std::vector<std::string> ids = ConfiguredStoreIds();
    const auto& pictures = InternalAdTemplate::HousePictures();
    std::vector<PromoInfo> promos;
    // Stops at the shorter list: two configured ids give two promos and leave the third picture
    // out, and a fourth id has no picture and is ignored.
    for (size_t i = 0; i < pictures.size() && i < ids.size(); ++i) {
        PromoInfo promo;
        promo.promoId.googleMarketId = ids[i];
        promo.images.push_back(HousePicture(pictures[i]));
        promos.push_back(std::move(promo));
    }
    return promos;
}

void RegisterInternalAdTemplate() {
    engine::Resources::RegisterTemplate(InternalAdTemplate::TEMPLATE, BuildInternalAd);
}

}  // namespace scenes
