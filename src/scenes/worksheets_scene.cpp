/*
 * Builds the worksheet colouring screen and the ordered list of picture paths behind each
 * worksheet set. The builder lays out the backdrop and wallpaper, then the framed page with its
 * paint canvas, the set's badge and name, the arrows and the tool bar. The canvas is shared: the
 * handler and the tool bar are both given the same one. The handler gets the picture lists of all
 * five sets, and the arrows do nothing but call it. Its object stays inactive until everything
 * else is in place, so activating it must remain the last step.
 */
#include "scenes/worksheets_scene.h"

#include <memory>
#include <optional>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/text.h"
#include "platform/paint/paint_canvas.h"
#include "scenes/colouring_tool_bar.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "scenes/ui_kit.h"
#include "shell/app_constants.h"
#include "shell/escape_listener.h"
#include "worksheets/practise_manager.h"
#include "worksheets/worksheet_handler.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* SHEETS = "pictures/worksheets/";
constexpr const char* ARROWS = "pictures/worksheet_ui/";
constexpr const char* MENU_PICTURES = "pictures/menu/";

// Reference layout: the page between a column on the left (navigation button, previous arrow) and the next
// arrow with the 200 px tool bar strip on the right; the set's badge and name sit under it, and the bottom
// 90 px stay free for a banner.
constexpr float TOOL_BAR_WIDTH = 200;
// Same 4:3 shape as the 1024x768 canvas resolution; change both together or the painted picture is
// stretched.
constexpr Vector2 PAGE_SIZE{800, 600};
constexpr Vector2 PAGE_CENTRE{-88, 60};
constexpr float PAGE_MARGIN = 10;
constexpr float ARROW_SIDE = 104;
// With x = 0 at the middle of a 1280-wide view, the framed page spans -498 to 322. This arrow
// covers -616 to -512 and the next one 328 to 432, just short of the tool bar's left edge at 440.
constexpr float PREVIOUS_X = -564;
constexpr float NEXT_X = 380;
constexpr float BADGE_SIDE = 64;

const engine::Color PAPER = engine::Color::White();
const engine::Color PAPER_EDGE = engine::Color::FromBytes(126, 87, 194);
const engine::Color CAPTION = engine::Color::FromBytes(94, 53, 177);

std::shared_ptr<const engine::Sprite> Picture(const std::string& path) {
    return engine::Sprite::FromPicture(engine::Resources::LoadPicture(path));
}

// A missing or unknown token gives an empty string, so the name label is still made but shows
// nothing.
std::string SetName(const std::optional<std::string>& token) {
    if (!token) return "";
    if (*token == MenuStateTokens::CATEGORIES_UPPER_CASE) return "Upper-case letters";
    if (*token == MenuStateTokens::CATEGORIES_LOWER_CASE) return "Lower-case letters";
    if (*token == MenuStateTokens::CATEGORIES_NUMBER) return "Numbers";
    if (*token == MenuStateTokens::CATEGORIES_BASIC_SHAPES) return "Basic shapes";
    if (*token == MenuStateTokens::CATEGORIES_OBJECT_SHAPES) return "Object shapes";
    return "";
}

// The set's own button picture from the menu, as a badge.
const char* SetBadge(int32_t set) {
    // Indexed by set number, so the order must match the cases of WorksheetPictures; a new set
    // also needs the bound below raised.
    static const char* pictures[] = {"sheet_upper", "sheet_lower", "sheet_number", "sheet_basic_shapes",
                                     "sheet_object_shapes"};
    return set >= 0 && set < 5 ? pictures[set] : nullptr;
}

template <class F>
GameObject* ArrowButton(const char* name, GameObject* parent, float x, const char* picture, F click) {
    GameObject* o = kit::Box(name, parent, {x, PAGE_CENTRE.y}, {ARROW_SIDE, ARROW_SIDE});
    auto* image = kit::SpriteImage(o, Picture(std::string(ARROWS) + picture), engine::Color::White(), true);
    image->preserveAspect = true;
    auto* button = o->AddComponent<engine::Button>();
    // The click handler is tied to the button's own object as its owner.
    button->onClick.Add(engine::Delegate<>::Owned(o, std::move(click)));
    return o;
}

}  // namespace

std::vector<std::string> WorksheetPictures(int set) {
    std::vector<std::string> out;
    // The inner brackets make a std::string first, since two plain C strings cannot be added.
    // "upper" and "A" give "pictures/worksheets/upper/A".
    auto add = [&out](const char* folder, const std::string& name) { out.push_back(SHEETS + (folder + ("/" + name))); };
    switch (set) {
        case 0:
            for (char c = 'A'; c <= 'Z'; ++c) add("upper", std::string(1, c));
            break;
        case 1:
            for (char c = 'a'; c <= 'z'; ++c) add("lower", std::string(1, c));
            break;
        case 2:
            // Starts at zero and includes 20, so this set has 21 pages.
            for (int n = 0; n <= 20; ++n) add("numbers", std::to_string(n));
            break;
        case 3:
            for (const char* s : {"circle", "square", "triangle", "rectangle", "oval", "star", "heart", "diamond",
                                  "pentagon", "hexagon"})
                add("basic_shapes", s);
            break;
        case 4:
            for (const char* s : {"house", "tree", "fish", "apple", "sun", "flower", "car", "boat", "butterfly", "cat"})
                add("object_shapes", s);
            break;
        default:
            break;
    }
    return out;
}

void BuildWorksheetsScene() {
    BuildPersistentObjects();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    GameObject* screen = GameObject::Create("Canvas");
    screen->AddComponent<engine::Canvas>();
    BuildColouringWallpaper(screen);

    GameObject* page = kit::Box(WorksheetsNames::PAGE, screen, PAGE_CENTRE,
                                {PAGE_SIZE.x + 2 * PAGE_MARGIN, PAGE_SIZE.y + 2 * PAGE_MARGIN});
    // Page, paper and canvas are stacked by size: 820x620, 808x608 and 800x600. That leaves a 6 px
    // coloured edge and a 4 px white rim around the picture. Neither backing catches taps.
    kit::Rounded(page, page->rect()->sizeDelta, 24, PAPER_EDGE, false, "WorksheetPageEdge");
    GameObject* paper = kit::Box("Paper", page, {0, 0}, {PAGE_SIZE.x + 8, PAGE_SIZE.y + 8});
    kit::Rounded(paper, paper->rect()->sizeDelta, 18, PAPER, false, "WorksheetPaper");
    GameObject* canvasObject = kit::Box(WorksheetsNames::CANVAS, page, {0, 0}, PAGE_SIZE);
    auto* canvas = canvasObject->AddComponent<paint::PaintCanvas>();
    canvas->Resize(WORKSHEET_PICTURE_WIDTH, WORKSHEET_PICTURE_HEIGHT);

    // The set's badge and name, small, under the page.
    const float below = PAGE_CENTRE.y - PAGE_SIZE.y / 2 - PAGE_MARGIN - BADGE_SIDE / 2 - 4;
    // The badge follows the set number while the name below follows the Panels token, so the two
    // agree only when both were set for the same set. An out-of-range number leaves the badge out.
    if (const char* badge = SetBadge(AppConstants::selectedWorkSheetType)) {
        GameObject* o = kit::Box(WorksheetsNames::SET_PICTURE, screen, {PAGE_CENTRE.x - 200, below},
                                 {BADGE_SIDE, BADGE_SIDE});
        kit::SpriteImage(o, Picture(std::string(MENU_PICTURES) + badge), engine::Color::White(), false)
            ->preserveAspect = true;
    }
    kit::Label(screen, WorksheetsNames::SET_NAME, {PAGE_CENTRE.x + 40, below}, {400, 40}, 30, CAPTION,
               SetName(AppConstants::Panels));

    GameObject::Create(EscapeListener::OBJECT)->AddComponent<EscapeListener>();  // the back key = the nav button
    GameObject* handlerObject = GameObject::Create(WorksheetsNames::HANDLER);
    // Inactive while its components are added, so they do not start before their lists, canvas and
    // page are assigned.
    handlerObject->SetActive(false);
    auto* handler = handlerObject->AddComponent<WorksheetHandler>();
    handler->UpperCase = WorksheetPictures(0);
    handler->LowerCase = WorksheetPictures(1);
    handler->Numbers = WorksheetPictures(2);
    handler->BasicShapes = WorksheetPictures(3);
    handler->ObjectShapes = WorksheetPictures(4);
    handler->canvasControl = canvas;
    auto* practise = handlerObject->AddComponent<PractiseManager>();
    practise->practiseSheet = page;

    // The arrows hold a checked reference instead of a raw pointer, so a click after the handler
    // is gone does nothing.
    engine::Ref<WorksheetHandler> h = handler;
    ArrowButton(WorksheetsNames::PREVIOUS, screen, PREVIOUS_X, "previous", [h] {
        if (h) h->OnBackButtonClicked();
    });
    ArrowButton(WorksheetsNames::NEXT, screen, NEXT_X, "next", [h] {
        if (h) h->NextImage();
    });

    GameObject* strip = GameObject::Create(WorksheetsNames::TOOL_BAR_AREA, screen);
    engine::UiRect& rect = strip->AddRect();
    // Anchored to the whole right edge: the zero height in sizeDelta means full parent height, and
    // the pivot at x = 1 makes the 200 px width extend inwards.
    rect.anchorMin = {1, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {1, 0.5f};
    rect.sizeDelta = {TOOL_BAR_WIDTH, 0};
    BuildColouringToolBar(strip, canvas);

    handlerObject->SetActive(true);
}

}  // namespace scenes
