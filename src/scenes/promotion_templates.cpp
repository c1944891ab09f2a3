/*
 * Builds the main menu's promotion popups, the round button with its card, and the one-off offer
 * of the promo popup. BuildPromotionSurfaces is the way in: it builds the round button, the
 * grown-ups' popup and the promo popup in turn, then links them through click handlers and an
 * offer component. Objects are created inactive, given their fields and children, and activated
 * last, so their start hooks find everything in place. Handlers hold engine::Ref links and check
 * them when they fire, because a popup may be gone by then.
 */
#include "scenes/promotion_templates.h"

#include "audio/talker.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/sprite.h"
#include "promotion/go_to_url.h"
#include "promotion/rating_config.h"
#include "scenes/internal_ad_template.h"
#include "scenes/more_apps_templates.h"
#include "scenes/menu_scenes.h"
#include "scenes/tutorial_template.h"
#include "scenes/ui_kit.h"
#include "tracing/tutorial_script.h"

using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

constexpr Vector2 CARD_SIZE{940, 700};
constexpr Vector2 PICTURE_SIZE{800, 500};  // the posters' shape
constexpr float PICTURE_Y = 75;
// Offsets run from the card's centre. The card reaches 350 up and down; the poster spans 325 to
// -175, a button -227 to -323, and the 36-high note at -207 fits the strip between them, -189 to
// -225. Changing one of these heights or offsets means checking the others.
constexpr float BUTTON_Y = -275;
constexpr Vector2 BUTTON_SIZE{380, 96};
constexpr float MARGIN = 24;

// Offers the promo popup at its moment (see the header), once a process.
class PromoOffer final : public engine::Component {
public:
    // Static, so it outlives the component: a menu built again later gets a new PromoOffer that
    // finds this set and starts no routine.
    static inline bool offered = false;
    engine::Ref<PromoHandler> handler;
    engine::Ref<ABC::Tracing::TutorialScript> tutorial;

protected:
    void OnStart() override {
        if (offered) return;
        // Set before the wait, so the one chance is spent even if Offer() ends without showing
        // anything.
        offered = true;
        StartRoutine(Offer());
    }
    // A child who has started doing something (a tap, a press) is not interrupted by an offer.
    void OnFrame(float) override {
        // Never cleared. Offer() reads it after its waits, so a press at any moment of them
        // counts.
        if (engine::Engine::Current().input().GetPointerDown()) busy_ = true;
    }

private:
    // A missing tutorial or panel counts as not up, so a menu without a tutorial can still make
    // the offer.
    bool TutorialUp() const {
        const ABC::Tracing::TutorialScript* t = tutorial.Get();
        const GameObject* panel = t ? t->tutorialPanel.Get() : nullptr;
        return panel && panel->ActiveInHierarchy();
    }
    // No talker or no audio source counts as quiet; the offer then goes on without waiting for a
    // voice.
    static bool VoiceQuiet() {
        const Talker* voice = Talker::Instance();
        const engine::AudioSource* player = voice ? voice->audioSource.Get() : nullptr;
        return !player || !player->IsPlaying();
    }
    bool busy_ = false;

    // Runs as a coroutine across frames: the fixed delay, the wait for the voice, and only then
    // the checks, because the tutorial, the presses and the popup can all change during the waits.
    engine::Routine Offer() {
        co_await engine::Seconds(PromotionNames::OFFER_DELAY);
        // Looks every quarter second, at most 8 / 0.25 = 32 times, then goes on even if the voice
        // is still speaking. With the first delay, the offer is decided after about 9.5 s at the
        // latest.
        for (float waited = 0; !VoiceQuiet() && waited < PromotionNames::VOICE_WAIT; waited += 0.25f)
            co_await engine::Seconds(0.25f);
        if (TutorialUp() || busy_) co_return;
        PromoHandler* h = handler.Get();
        if (h && h->CanShowPromo()) h->ShowPromo(h->GetPromo());
    }
};

// Without the picture file a drawn shape stands in, its corner radius half the height: a 150 by
// 150 icon gets radius 75 and becomes a disc.
std::shared_ptr<const engine::Sprite> Picture(const std::string& path, Vector2 size) {
    if (auto picture = engine::Resources::LoadPicture(path)) return engine::Sprite::FromPicture(picture);
    return engine::Sprite::RoundedRect(path, size.x, size.y, size.y / 2);
}

// A popup of the promotion surfaces: inactive root over the canvas, backdrop, framed card with its motion.
// The caller adds the popup component (`add`), fills the card, then Finish() parks and activates it.
template <class P>
P* MakePopup(GameObject* canvas, const char* name, GameObject*& body) {
    GameObject* root = GameObject::Create(name, canvas);
    root->SetActive(false);  // configured before its creation hook runs
    root->AddRect().Stretch();
    P* popup = root->AddComponent<P>();
    // Created before the card, so it lies beneath it.
    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    auto* backdrop = dim->AddComponent<engine::Image>();
    // Takes the colour the new popup already holds; a colour given to the popup later does not
    // reach the backdrop through this line.
    backdrop->color = popup->backgroundColor;
    popup->m_background = backdrop;
    // Handed back through the reference parameter: callers pass a null pointer and receive the
    // card to fill.
    body = kit::FramedCard(root, CARD_SIZE, name);
    popup->animator = body->AddComponent<engine::Animator>(kit::CardMotion(name));
    return popup;
}

// Call it last, once the card is filled and wired. Equal offsets on both corners shift the
// stretched root without resizing it, and activation then lets its components start with their
// fields set.
void Finish(SlidePopup* popup) {
    GameObject* root = popup->gameObject();
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    root->SetActive(true);
}

// Leaves the sprite unset for the caller or the owning component to supply. The white tint keeps
// the picture's own colours, and a picture of another shape is fitted into the box undistorted.
engine::Image* Poster(GameObject* body, const char* name) {
    GameObject* o = kit::Box(name, body, {0, PICTURE_Y}, PICTURE_SIZE);
    auto* image = o->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->color = engine::Color::White();
    return image;
}

template <class T, class F>
void OnClick(engine::Button* button, T* owner, F f) {
    // The handler keeps a Ref, not the raw pointer, so a click that comes after the owner has gone
    // does nothing.
    engine::Ref<T> self = owner;
    button->onClick.Add(engine::Delegate<>::Owned(owner, [self, f] {
        if (T* t = self.Get()) f(t);
    }));
}

// The store buttons are grown-ups' buttons: a small "for grown-ups" line above each says so.
engine::Button* StoreButton(GameObject* body, const char* name, Vector2 centre, const std::string& caption) {
    // The note's lower edge is 68 - 18 = 50 above the button's centre, just clear of the button's
    // top at 48.
    kit::Label(body, std::string(name) + "Note", {centre.x, centre.y + 68}, {BUTTON_SIZE.x, 36}, 26, kit::MESSAGE,
               "For grown-ups");
    return kit::RoundButton(body, name, centre, BUTTON_SIZE, kit::GREEN, caption, 40, 40);
}

}  // namespace

const std::vector<std::string>& RoundPromoIcons() {
    static const std::vector<std::string> icons = {
        "pictures/promotions/abc_colouring",
        "pictures/promotions/counting_123",
        "pictures/promotions/shapes_puzzle",
    };
    return icons;
}

std::vector<RoundPromoInfo> RoundPromos() {
    std::vector<RoundPromoInfo> out;
    const std::vector<PromoInfo> promos = HousePromos();
    const auto& icons = RoundPromoIcons();
    const float side = PromotionNames::ROUND_BUTTON_SIDE;
    for (size_t i = 0; i < promos.size(); ++i) {
        RoundPromoInfo info;
        info.marketId = promos[i].promoId.googleMarketId;
        // Icons are matched to promos by position, so both lists must keep the same order. A promo
        // beyond the last icon uses its first poster instead, which requires its image list not to
        // be empty.
        info.iconSprite = i < icons.size() ? Picture(icons[i], {side, side}) : promos[i].images.front();
        info.splashImage = promos[i].images;
        out.push_back(std::move(info));
    }
    return out;
}

RoundPromo* BuildRoundPromoPopup(GameObject* canvas) {
    GameObject* body = nullptr;
    auto* popup = MakePopup<RoundPromo>(canvas, PromotionNames::ROUND_POPUP, body);
    popup->image = Poster(body, PromotionNames::ROUND_POPUP_IMAGE);
    OnClick(popup->image->gameObject()->AddComponent<engine::Button>(), popup,
            [](RoundPromo* p) { p->ScrollPromo(); });
    const std::vector<PromoInfo> promos = HousePromos();
    if (!promos.empty()) {
        // Gives the popup an app and a picture from the start; a tap on the card's poster replaces
        // the app later. With no promos both stay as the popup made them.
        popup->chosenPromo = promos.front();
        popup->image->sprite = promos.front().images.front();
    }
    OnClick(kit::RoundButton(body, PromotionNames::ROUND_POPUP_GET, {0, BUTTON_Y}, BUTTON_SIZE, kit::GREEN,
                             "Open the store", 40, 40),
            popup, [](RoundPromo* p) { p->OnClickHandle(); });
    OnClick(kit::CloseDisc(body, PromotionNames::ROUND_POPUP_CLOSE, CARD_SIZE, "RoundPromo close"), popup,
            [](RoundPromo* p) { p->Close(); });
    Finish(popup);
    return popup;
}

PromoHandler* BuildPromoPopup(GameObject* canvas) {
    GameObject* body = nullptr;
    auto* popup = MakePopup<PromoHandler>(canvas, PromotionNames::PROMO_POPUP, body);
    popup->image = Poster(body, PromotionNames::PROMO_IMAGE);
    popup->promos = HousePromos();
    OnClick(StoreButton(body, PromotionNames::PROMO_GET, {0, BUTTON_Y}, "Open the store"), popup,
            [](PromoHandler* p) { p->OnClickHandle(); });
    OnClick(kit::CloseDisc(body, PromotionNames::PROMO_CLOSE, CARD_SIZE, "PromoHandler close"), popup,
            [](PromoHandler* p) { p->Close(); });
    Finish(popup);
    return popup;
}

RoundPromoPanel* BuildRoundPromoButton(GameObject* canvas) {
    // The big picture: a plain popup the child can look at.
    GameObject* body = nullptr;
    // A plain SlidePopup with no app of its own: the panel on the round button holds the poster
    // and the app on show, and the card's store button calls the panel.
    auto* card = MakePopup<SlidePopup>(canvas, PromotionNames::ROUND_CARD, body);
    engine::Image* poster = Poster(body, PromotionNames::ROUND_PICTURE);

    const float side = PromotionNames::ROUND_BUTTON_SIDE;
    GameObject* o = GameObject::Create(PromotionNames::ROUND_BUTTON, canvas);
    o->SetActive(false);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = {0, 0};
    // Beside the more-apps icon, which holds the corner.
    const float corner = MoreAppsTemplates::ICON_MARGIN + MoreAppsTemplates::ICON_SIDE;
    // The position is that of the button's centre, hence the half side: 24 + 75 = 99 up from the
    // bottom edge, and 99 to the right of the icon in the corner.
    rect.anchoredPosition = {corner + MARGIN + side / 2, MARGIN + side / 2};
    rect.sizeDelta = {side, side};
    auto* icon = o->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    auto* panel = o->AddComponent<RoundPromoPanel>();
    panel->roundPromoImage = icon;
    panel->mainImage = poster;
    panel->bigPicture = card;
    panel->allPromoData = RoundPromos();
    OnClick(o->AddComponent<engine::Button>(), panel, [](RoundPromoPanel* p) { p->ShowPromo(); });

    OnClick(StoreButton(body, PromotionNames::ROUND_STORE, {-220, BUTTON_Y}, "Open the store"), panel,
            [](RoundPromoPanel* p) { p->OnClickHandle(); });
    // At 220 either side of the middle, two buttons 380 wide leave a gap of 60 and end at 410,
    // inside the card's half width of 470.
    engine::Button* web = kit::RoundButton(body, PromotionNames::MAKER_PAGE, {220, BUTTON_Y}, BUTTON_SIZE, kit::BLUE,
                                           "Our web page", 40, 40);
    kit::Label(body, std::string(PromotionNames::MAKER_PAGE) + "Note", {220, BUTTON_Y + 68}, {BUTTON_SIZE.x, 36}, 26,
               kit::MESSAGE, "For grown-ups");
    // The address is read once, when the menu is built.
    web->gameObject()->AddComponent<GoToURL>()->url = RatingConfig::VisitUsUrl();
    OnClick(kit::CloseDisc(body, PromotionNames::ROUND_CARD_CLOSE, CARD_SIZE, "RoundPromoCard close"), card,
            [](SlidePopup* p) { p->Close(); });
    Finish(card);
    o->SetActive(true);
    return panel;
}

void BuildPromotionSurfaces(GameObject* canvas) {
    RoundPromoPanel* round = BuildRoundPromoButton(canvas);
    // A button of the menu, so under every popup and panel the menu opens (the settings popup covers it).
    if (GameObject* corner = canvas->FindChild(MenuNames::CORNER))
        round->gameObject()->SetSiblingIndex(corner->GetSiblingIndex());
    RoundPromo* popup = BuildRoundPromoPopup(canvas);
    // A tap on the big picture: the grown-ups' popup of the app on show, behind the hold gate.
    engine::Ref<RoundPromo> roundPopup = popup;
    // Wired here and not in BuildRoundPromoButton, because the handler needs the round popup,
    // which is built after the card.
    if (GameObject* picture = canvas->FindDeep(PromotionNames::ROUND_PICTURE)) {
        OnClick(picture->AddComponent<engine::Button>(), round, [roundPopup](RoundPromoPanel* p) {
            RoundPromo* target = roundPopup.Get();
            if (!target) return;
            // The promos are fetched afresh at each tap and matched by store id with the app the
            // panel shows. Without a match the popup keeps its earlier choice.
            for (const PromoInfo& promo : HousePromos())
                if (promo.promoId.googleMarketId == p->marketUrl) target->chosenPromo = promo;
            target->Open(nullptr);
        });
    }
    PromoHandler* handler = BuildPromoPopup(canvas);
    auto* tutorial = canvas->GetComponentInChildren<ABC::Tracing::TutorialScript>(true);
    // The tutorial keeps the round button out of the way while it is up.
    if (tutorial && !tutorial->promo) tutorial->promo = round->gameObject();
    GameObject* offerObject = GameObject::Create(PromotionNames::OFFER);
    // Inactive until both links are set, so the offer's routine cannot start without them.
    offerObject->SetActive(false);
    auto* offer = offerObject->AddComponent<PromoOffer>();
    offer->handler = handler;
    offer->tutorial = tutorial;
    offerObject->SetActive(true);
}

}  // namespace scenes
