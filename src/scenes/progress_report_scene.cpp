/*
 * Shows the stroke record as a scrolling list and replays the chosen shape beside its model. Data
 * runs one way: Refresh calls the read callback, keeps the raw attempts, builds the report from
 * them and makes one row per shape; a tapped row calls Show, which needs both the report and the
 * raw attempts. Clearing runs through two holds of one shared gate, after which the clear callback
 * runs and Refresh reads the record again. The scene builder sets the callbacks and object
 * references while the screen is inactive, because starting the screen already triggers the first
 * Refresh.
 */
#include "scenes/progress_report_scene.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/sprite.h"
#include "platform/engine/trace.h"
#include "progress/progress_store.h"
#include "progress/shape_outline.h"
#include "scenes/hold_gate_template.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/ui_kit.h"
#include "shell/escape_listener.h"
#include "shell/game_scene_changer.h"
#include "tracing/shape_builder.h"
#include "ui/custom_button.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using N = ProgressReportNames;

// The cards are placed by centre, y upwards. The list spans x -620 to 20 and the replay card 60 to
// 600, which leaves 40 between them; both tops lie at y 270 (-40 + 310 and 20 + 250). Change a
// size and its centre together to keep this.
constexpr Vector2 LIST_CARD{640, 620};
constexpr Vector2 LIST_CENTRE{-300, -40};
constexpr Vector2 REPLAY_CARD{540, 500};
constexpr Vector2 REPLAY_CENTRE{330, 20};
constexpr Vector2 VIEW_SIZE{240, 330};
// Taken off on both sides, so rows are 640 - 28 = 612 wide and the visible part of the list is 592
// high.
constexpr float LIST_INSET = 14;

const Color PAPER = Color::FromBytes(255, 255, 255, 235);
const Color ROW = Color::FromBytes(243, 236, 255);
const Color ROW_CHOSEN = Color::FromBytes(222, 206, 250);
const Color BADGE = Color::FromBytes(126, 87, 194);
const Color SOFT = Color::FromBytes(110, 110, 130);
const Color TROUBLE = Color::FromBytes(191, 84, 0);
const Color GOOD = Color::FromBytes(46, 125, 50);
const Color MODEL_INK = Color::FromBytes(67, 160, 71);

// The cast matters: toupper is undefined for a negative char, which bytes above 127 can be. An
// empty text is returned unchanged.
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Times(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A white card that lets a little of the sky through.
GameObject* Card(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* card = kit::Box(name, parent, centre, size);
    kit::Rounded(card, size, 36, PAPER, false);
    return card;
}

// The caption hangs from the card, not the frame: the frame's lower edge is at -10 - 165 = -175
// and the caption's centre 28 below it, at -203.
progress::ReplayView* MakeView(GameObject* parent, const char* name, float x, const std::string& caption,
                               Color ink) {
    GameObject* frame = kit::Box(std::string(name) + "Frame", parent, {x, -10}, VIEW_SIZE);
    kit::Rounded(frame, VIEW_SIZE, 24, Color::FromBytes(250, 247, 255), false);
    GameObject* o = kit::Box(name, frame, {}, VIEW_SIZE);
    auto* view = o->AddComponent<progress::ReplayView>();
    view->ink = ink;
    kit::Label(parent, std::string(name) + "Caption", {x, -10 - VIEW_SIZE.y / 2 - 28}, {VIEW_SIZE.x, 40}, 28,
               kit::HEADLINE, caption);
    return view;
}

// The app's store, which the app host makes on the data folder at start-up.
std::vector<progress::StrokeAttempt> ReadStore() {
    // Having no store counts as an empty record, so the page still opens and shows its empty line.
    progress::ProgressStore* store = progress::ProgressStore::Current();
    if (!store) return {};
    store->Drain();
    return store->ReadAttempts();
}

// Refresh reads the record straight after this returns, so the clearing is drained here before
// control goes back.
void ClearStore() {
    progress::ProgressStore* store = progress::ProgressStore::Current();
    if (!store) {
        engine::Trace::Error("progress report: no record to clear");
        return;
    }
    store->Clear();
    store->Drain();
}

}  // namespace

std::string ProgressReportScreen::ReadableTime(const std::string& when) {
    static constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    // Five fields are enough: with seconds present the sixth conversion takes the second colon and
    // the rest is ignored, so "2026-03-02T09:00" is accepted too. The widths cap each number's
    // length but still admit a minus sign, hence the lower bounds. Month 13 or hour 24 gives the
    // text back untouched.
    if (std::sscanf(when.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) < 5 || mo < 1 || mo > 12 ||
        d < 1 || d > 31 || h > 23 || mi > 59 || h < 0 || mi < 0)
        return when;
    char out[40];
    // The month check above keeps this index within 0 to 11; month 3 picks entry 2, "Mar".
    std::snprintf(out, sizeof out, "%d %s %d, %02d:%02d", d, MONTHS[static_cast<size_t>(mo - 1)], y, h, mi);
    return out;
}

void ProgressReportScreen::OnStart() { Refresh(); }

// Counts the row objects under the list, not the report's entries; 0 when the list object is gone.
int ProgressReportScreen::RowCount() const {
    GameObject* list = rows.Get();
    return list ? list->ChildCount() : 0;
}

void ProgressReportScreen::Refresh() {
    // The attempts are kept beside the report because Show takes the strokes of the last go from
    // them. Both are replaced before the list is looked up, so Report() is current even without a
    // list.
    attempts_ = read ? read() : std::vector<progress::StrokeAttempt>{};
    report_ = progress::ProgressReport::Build(attempts_);
    GameObject* list = rows.Get();
    if (!list) return;
    // The old rows go at once, so that RowCount and the highlighting in Show meet only rows of the
    // new report.
    for (GameObject* child : list->Children()) engine::DestroyImmediate(child);
    for (size_t i = 0; i < report_.shapes.size(); ++i) BuildRow(report_.shapes[i], static_cast<int>(i));
    // Three shapes need 3 * 164 = 492, which fits the 592 high view; four need 656 and scroll. The
    // gap after the last row is counted in.
    const float height = static_cast<float>(report_.shapes.size()) * (ROW_HEIGHT + ROW_GAP);
    list->rect()->sizeDelta.y = height;
    // Back to the top, since the old scroll offset may lie beyond a shorter list.
    list->rect()->anchoredPosition = {0, 0};
    if (engine::Text* empty = emptyLine.Get()) empty->gameObject()->SetActive(report_.shapes.empty());
    if (GameObject* button = clearButton.Get()) button->SetActive(!report_.shapes.empty());
    // The strokes being replayed may no longer be in the record, so both views stop and the
    // caption returns to its prompt.
    if (progress::ReplayView* v = childView.Get()) v->Stop();
    if (progress::ReplayView* v = modelView.Get()) v->Stop();
    if (engine::Text* caption = replayCaption.Get())
        caption->text = report_.shapes.empty() ? "" : N::PICK_A_SHAPE;
}

void ProgressReportScreen::BuildRow(const progress::ShapeProgress& row, int index) {
    const float width = LIST_CARD.x - 2 * LIST_INSET;
    GameObject* o = GameObject::Create(N::ROW_PREFIX + row.shape, rows.Get());
    o->SetActive(false);  // the click is bound at creation
    engine::UiRect& r = o->AddRect();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    // Anchor and pivot are both at the top edge, so offsets count down from the top of the list:
    // row 2 sits at -328.
    r.pivot = {0.5f, 1};
    r.sizeDelta = {width, ROW_HEIGHT};
    r.anchoredPosition = {0, -static_cast<float>(index) * (ROW_HEIGHT + ROW_GAP)};
    kit::Rounded(o, {width, ROW_HEIGHT}, 28, ROW, true, "ReportRow shape");
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<CustomButton>();

    // Everything in the row is placed from its centre, so the left edge is -306 and the badge's
    // centre -236.
    const float left = -width / 2;
    GameObject* badge = kit::Box("Badge", o, {left + 70, 0}, {110, 110});
    auto* disc = badge->AddComponent<engine::Image>();
    disc->sprite = engine::Sprite::Circle("ReportRow badge", 55);
    disc->color = BADGE;
    disc->raycastTarget = false;
    kit::Label(badge, "Shape", {}, {96, 90}, 64, kit::WHITE, row.shape);

    // The text column runs from -166 to 146 (612 - 300 = 312 wide). The first star begins at 158,
    // so widening the text by more than 12 would run under the stars.
    const float textLeft = left + 140, textWidth = width - 150 - 150;
    auto line = [&](const char* name, float y, float h, int size, Color colour, const std::string& text) {
        return kit::Label(o, name, {textLeft + textWidth / 2, y}, {textWidth, h}, size, colour, text,
                          engine::TextAlignment::MiddleLeft);
    };
    line("Counts", 46, 40, 30, kit::MESSAGE,
         "Traced " + Times(row.timesTraced, "time", "times") + " \u00b7 " + Times(row.attempts, "stroke drawn", "strokes drawn"));
    line("Last", 10, 32, 24, SOFT, "Last: " + ReadableTime(row.lastTraced));
    std::string trouble;
    // Only the first TROUBLE_SHOWN entries appear, in the report's order, and only the first gets
    // a capital: "a", "b", "c" becomes "A; b".
    for (size_t i = 0; i < row.trouble.size() && static_cast<int>(i) < TROUBLE_SHOWN; ++i)
        trouble += (i ? "; " : "") + (i ? row.trouble[i] : Capitalised(row.trouble[i]));
    const bool clean = row.trouble.empty();
    line("Trouble", -40, 62, 24, clean ? GOOD : TROUBLE, clean ? N::CLEAN : trouble);

    // Three stars are always drawn, at 181, 225 and 269; those not earned are faded, so two stars
    // leave the third pale. The count below is centred on the middle one.
    for (int s = 0; s < 3; ++s) {
        engine::Text* star = kit::Label(o, "Star" + std::to_string(s + 1), {width / 2 - 125 + 44.0f * s, 36},
                                        {46, 46}, 36, kit::WHITE, "\u2B50");
        star->color = s < row.stars ? kit::WHITE : kit::WHITE.WithAlpha(0.22f);
    }
    kit::Label(o, "Stars", {width / 2 - 81, -6}, {150, 30}, 20, SOFT, Times(row.stars, "star", "stars"));

    // Copied for the click handler, because `row` refers into report_, which the next Refresh
    // replaces.
    const std::string catalogue = row.catalogue, shape = row.shape;
    button->onClick.Add(engine::Delegate<>::Owned(this, [this, catalogue, shape] { Show(catalogue, shape); }));
    o->SetActive(true);
}

bool ProgressReportScreen::Show(const std::string& catalogue, const std::string& shape) {
    // A shape not in the report leaves the views, the caption and the highlight as they were.
    const progress::ShapeProgress* row = report_.Find(catalogue, shape);
    if (!row) return false;
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    // The outline may be missing. The recorded strokes are still played then, and the model is
    // left empty.
    const std::optional<progress::ShapeOutline> outline = progress::ShapeOutline::Find(*content, catalogue, shape);
    const std::vector<progress::ReplayStroke> recorded =
        progress::ReplayView::Recorded(progress::ProgressReport::LastGo(attempts_, catalogue, shape),
                                       outline ? &*outline : nullptr);
    const std::vector<progress::ReplayStroke> model =
        outline ? progress::ReplayView::Model(*outline) : std::vector<progress::ReplayStroke>{};
    // One frame is worked out from both sets of strokes and given to both views, so the child's
    // drawing and the model can be compared at the same scale and position.
    const progress::BoxFrame frame =
        progress::ReplayView::FrameFor(outline ? &*outline : nullptr, {&recorded, &model});
    // Every row is recoloured, which also takes the highlight off the one chosen before.
    if (GameObject* list = rows.Get())
        for (GameObject* r : list->Children())
            if (auto* image = r->GetComponent<engine::Image>())
                image->color = r->name == N::ROW_PREFIX + shape ? ROW_CHOSEN : ROW;
    if (progress::ReplayView* v = childView.Get()) v->Play(recorded, frame, model);
    if (progress::ReplayView* v = modelView.Get()) v->Play(model, frame, model);
    // A row can exist without any replayable path, so the caption depends on the recorded strokes
    // and not on the row.
    if (engine::Text* caption = replayCaption.Get())
        caption->text = recorded.empty() ? "No path was kept of the last try at the " + shape + "."
                                         : "The last try at the " + shape + ", at the speed it was drawn";
    return true;
}

engine::Text* ProgressReportScreen::GateMessage() {
    ButtonAnimatorHandler* g = gate.Get();
    GameObject* m = g ? g->gameObject()->FindDeep("Message") : nullptr;
    engine::Text* message = m ? m->GetComponent<engine::Text>() : nullptr;
    // Saved once only. This has to happen before ConfirmClear writes its own text, or the warning
    // would be kept as the gate's usual words.
    if (message && !gateWords_) gateWords_ = message->text;
    return message;
}

void ProgressReportScreen::AskToClear() {
    // The gate's own words, whatever became of a second hold that was never answered (a pause closes a gate
    // without a word to its caller).
    if (engine::Text* message = GateMessage(); message && gateWords_) message->text = *gateWords_;
    // The callbacks run later, when the page may already be gone, so each tests this reference
    // before using it.
    engine::Ref<ProgressReportScreen> self = this;
    ButtonAnimatorHandler::OpenBehind(
        [self] {
            // The gate is still closing: the second hold opens once it is shut.
            if (self) self->Schedule("confirm clear", CONFIRM_DELAY, [self] {
                if (self) self->ConfirmClear();
            });
        },
        "progress report: no hold gate to guard clearing the record", gate.Get());
}

// Without a gate nothing is cleared: the second hold cannot be skipped.
void ProgressReportScreen::ConfirmClear() {
    ButtonAnimatorHandler* g = gate.Get();
    if (!g) return;
    engine::Text* message = GateMessage();
    if (message) message->text = N::CONFIRM_CLEAR;
    engine::Ref<ProgressReportScreen> self = this;
    engine::Ref<engine::Text> said = message;
    // Empty only when no message was found, and then there is no text to restore either.
    const std::string usual = gateWords_.value_or("");
    g->OpenButtonHandler([self, said, usual](bool held) {
        // The usual words return whether or not the hold was completed, and even if the page
        // itself is gone.
        if (engine::Text* m = said.Get()) m->text = usual;
        if (!held || !self) return;
        // Clear first, then Refresh: the rows are rebuilt from what the record holds afterwards,
        // not just removed from the screen.
        if (self->clear) self->clear();
        self->Refresh();
    });
}

// Puts the persistent objects in place first, then the camera and backdrop, then the page on its
// own canvas, and sets the way home last.
void BuildProgressReportScene() {
    BuildPersistentObjects();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();

    GameObject* screenObject = GameObject::Create(N::SCREEN, canvas);
    screenObject->SetActive(false);  // configured before it starts
    screenObject->AddRect().Stretch();
    auto* screen = screenObject->AddComponent<ProgressReportScreen>();
    screen->read = ReadStore;
    screen->clear = ClearStore;

    engine::Text* headline = kit::Label(screenObject, N::HEADLINE, {}, {700, 80}, 58, kit::HEADLINE, N::TITLE);
    engine::UiRect* h = headline->gameObject()->rect();
    h->anchorMin = h->anchorMax = {0.5f, 1};
    h->anchoredPosition = {0, -62};

    GameObject* listCard = Card("ListCard", screenObject, LIST_CENTRE, LIST_CARD);
    const Vector2 viewSize{LIST_CARD.x - 2 * LIST_INSET, LIST_CARD.y - 2 * LIST_INSET};
    GameObject* view = kit::Box(N::LIST, listCard, {}, viewSize);
    kit::Rounded(view, viewSize, 28, Color(1, 1, 1, 0.0f), true, "ReportList view");
    // Cuts off the rows that reach beyond the view while scrolling.
    view->AddComponent<engine::RectMask>();
    GameObject* rows = GameObject::Create(N::ROWS, view);
    engine::UiRect& rr = rows->AddRect();
    rr.anchorMin = rr.anchorMax = {0.5f, 1};
    rr.pivot = {0.5f, 1};
    // The height stays 0 until Refresh sets it from the number of rows; the width matches the one
    // BuildRow works out.
    rr.sizeDelta = {viewSize.x, 0};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rows;
    scroll->horizontal = false;
    screen->rows = rows;
    screen->scroll = scroll;
    screen->emptyLine = kit::Label(listCard, N::EMPTY_LINE, {}, {LIST_CARD.x - 100, 200}, 38, kit::MESSAGE,
                                   N::NOTHING_YET);

    GameObject* replayCard = Card("ReplayCard", screenObject, REPLAY_CENTRE, REPLAY_CARD);
    screen->replayCaption = kit::Label(replayCard, N::REPLAY_CAPTION, {0, REPLAY_CARD.y / 2 - 44},
                                       {REPLAY_CARD.x - 60, 60}, 28, kit::MESSAGE, "");
    // The views are centred at -135 and 135; being 240 wide, they leave 30 between them and 15 to
    // each side of the card.
    screen->childView = MakeView(replayCard, N::CHILD_VIEW, -REPLAY_CARD.x / 4, "Last try", kit::BLUE);
    screen->modelView = MakeView(replayCard, N::MODEL_VIEW, REPLAY_CARD.x / 4, "How it goes", MODEL_INK);

    // Centred under the replay card at y -40 - 310 + 45 = -305. With its height of 90 it ends at
    // -350, level with the bottom of the list card.
    engine::Button* clear = kit::RoundButton(screenObject, N::CLEAR_BUTTON,
                                             {REPLAY_CENTRE.x, LIST_CENTRE.y - LIST_CARD.y / 2 + 45}, {380, 90},
                                             kit::ORANGE, N::CLEAR_CAPTION, 40, 40);
    GameObject* clearObject = clear->gameObject();
    clearObject->SetActive(false);  // the click sound is bound at creation
    clearObject->AddComponent<CustomButton>();
    clear->onClick.Add(engine::Delegate<>::Bind<&ProgressReportScreen::AskToClear>(screen));
    clearObject->SetActive(true);
    screen->clearButton = clearObject;

    // Starting the screen leads to Refresh, so the callbacks, rows, labels, views and clear button
    // must all be set by now. The gate can follow, as only clearing uses it.
    screenObject->SetActive(true);
    screen->gate = BuildHoldGate(canvas);

    // Home, by the button or the back key.
    GameObject::Create(N::INPUT)->AddComponent<EscapeListener>();
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetHome();
}

}  // namespace scenes
