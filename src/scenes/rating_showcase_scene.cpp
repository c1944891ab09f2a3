/*
 * Sets up one canvas with the rate-us process, a badge that follows it and four buttons. The
 * process object stays inactive while the badge hook and the feedback form are wired to it, and is
 * activated only after that. The first button goes through the process, while the other three open
 * their popup directly. Creation order matters as well: buttons come first, then popups, then the
 * dialog box creator.
 */
#include "scenes/rating_showcase_scene.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "promotion/rate_us_process.h"
#include "promotion/rating_seams.h"
#include "scenes/persistent_objects.h"
#include "scenes/rating_templates.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_templates.h"
#include "shell/app_constants.h"
#include "shell/local_storage.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {
namespace {

// The showcase buttons: pills of 420x100 in the colour given.
engine::Button* MenuButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 centre,
                           Color colour) {
    return kit::ShowcaseButton(parent, name, caption, centre, {420, 100}, colour, 40);
}


// Keeps the schedule line up to date.
class ScheduleLine final : public engine::Component {
public:
    // A checked reference: OnFrame does nothing while it is empty.
    engine::Ref<engine::Text> line;

protected:
    void OnFrame(float) override {
        if (!line) return;
        // The due start and the rated flag are read again each frame, so an answer given in a
        // panel shows here without any signal between the two. The second argument is the value
        // used while no counter is stored.
        const int due = engine::PreferenceStore::Current().GetInt(LocalStorage::RATE_US_COUNTER_KEY,
                                                                  LocalStorage::DEFAULT_RATE_US_COUNT);
        line->text = "Start " + std::to_string(LocalStorage::GetSessionCount()) + " \u00b7 offer due from start " +
                     std::to_string(due) + " \u00b7 " +
                     (LocalStorage::GetBool(AppConstants::HAS_RATED_APP) ? "rated" : "not rated");
    }
};

}  // namespace

void BuildRatingShowcaseScene() {
    BuildPersistentObjects();
    engine::Text* line = nullptr;
    GameObject* canvasObject = kit::ShowcaseCanvas("Schedule", line);
    GameObject* lineObject = line->gameObject();
    lineObject->AddComponent<ScheduleLine>()->line = line;

    GameObject* processObject = GameObject::Create("RateUsProcess", canvasObject);
    // Kept inactive until mailUsPanel and ShowRateUs are set below, so the process does not start
    // half wired.
    processObject->SetActive(false);
    auto* process = processObject->AddComponent<RateUsProcess>();

    // Where the main menu's rate-us button would be: top right, shown while the flow wants it.
    GameObject* badge = GameObject::Create("RateUsBadge", canvasObject);
    engine::UiRect& badgeRect = badge->AddRect();
    // Both anchors sit on the top right corner, so the negative offsets below move the badge left
    // and down into the canvas.
    badgeRect.anchorMin = badgeRect.anchorMax = {1, 1};
    badgeRect.sizeDelta = {240, 84};
    badgeRect.anchoredPosition = {-150, -140};
    auto* badgeImage = badge->AddComponent<engine::Image>();
    // The corner radius of 42 is half the height of 84, which makes the ends full half circles.
    badgeImage->sprite = engine::Sprite::RoundedRect("RateUsBadge shape", 240, 84, 42);
    badgeImage->color = Color::FromBytes(255, 179, 0);
    badgeImage->raycastTarget = false;
    GameObject* badgeLabel = GameObject::Create("Label", badge);
    badgeLabel->AddRect().Stretch();
    auto* badgeText = badgeLabel->AddComponent<engine::Text>();
    badgeText->text = "\u2605 Rate us";
    badgeText->fontSize = 36;
    badgeText->alignment = engine::TextAlignment::MiddleCenter;
    badgeText->raycastTarget = false;
    engine::Ref<GameObject> badgeRef = badge;
    // The hook is stored outside the scene's objects, so it captures a checked reference: a call
    // after the badge is gone does nothing.
    RatingSeams::ShowRateUs = [badgeRef](bool show) {
        if (badgeRef) badgeRef->SetActive(show);
    };

    // The four buttons stand 120 apart, from 560 down to 200, which leaves 20 between pills 100
    // high.
    MenuButton(canvasObject, "StartRating", "Rate-us question", {640, 560}, Color::FromBytes(126, 87, 194))
        ->onClick.Add(engine::Delegate<>::Lambda(nullptr, [] {
            // The process is looked up at the press, so the lambda captures nothing and needs no
            // owner. Without a live process the press does nothing.
            if (RateUsProcess* p = RateUsProcess::Instance()) p->OnStartRatingProcess(nullptr);
        }));
    engine::Button* showRateUs = MenuButton(canvasObject, "ShowRateUsPanel", "Rating panel", {640, 440},
                                            Color::FromBytes(67, 160, 71));
    engine::Button* showMail = MenuButton(canvasObject, "ShowMailForm", "Feedback form", {640, 320},
                                          Color::FromBytes(30, 136, 229));
    engine::Button* showLove = MenuButton(canvasObject, "ShowLovePanel", "Love panel", {640, 200},
                                          Color::FromBytes(216, 27, 96));

    RateUsPanel* ratePanel = BuildRateUsPanel(canvasObject);
    MailUsPanel* mailPanel = BuildMailUsPanel(canvasObject);
    LovePanel* lovePanel = BuildLovePanel(canvasObject);
    process->mailUsPanel = mailPanel;
    processObject->SetActive(true);
    // Read after the activation, so the badge starts from the state the process has by then. Later
    // changes arrive through ShowRateUs.
    badge->SetActive(process->showRateUs);

    // Takes the base class, so one lambda serves all three panels. The popup owns the delegate,
    // and the captured reference is tested again at the press.
    auto opener = [](SlidePopup* popup) {
        engine::Ref<SlidePopup> ref = popup;
        return engine::Delegate<>::Owned(popup, [ref] {
            if (ref) ref->Open(nullptr);
        });
    };
    showRateUs->onClick.Add(opener(ratePanel));
    showMail->onClick.Add(opener(mailPanel));
    showLove->onClick.Add(opener(lovePanel));

    // Boxes go above the popups and the buttons.
    BuildDialogBoxCreator(canvasObject);
}

}  // namespace scenes
