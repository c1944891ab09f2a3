/*
 * Builds the scene where a child picks a letter or number from a paged table of coloured cards.
 * BuildTracingMainScene creates the table, has BuildGroup lay out the cells of each catalogue, and
 * places the chosen group in the scroll view while the others wait under a hidden holder. Each
 * card's letter comes from CellOutline, which caches the sprites and rectangles MakeOutline
 * derives from the shape's strokes. The table and view stay inactive until pages, dots, arrows and
 * hint are wired; TableOpening then picks the first page and times the hint.
 */
#include "scenes/tracing_main_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "scenes/hint_templates.h"
#include "scenes/persistent_objects.h"
#include "scenes/tracing_scene_parts.h"
#include "shell/app_constants.h"
#include "shell/escape_listener.h"
#include "tracing/helper2d.h"
#include "tracing/helper_manager.h"
#include "tracing/shape_builder.h"
#include "tracing/shapes_manager.h"
#include "tracing/shapes_table.h"
#include "tracing/stroke_geometry.h"
#include "ui/snap_scroll_rect.h"

namespace scenes {
namespace {

using ABC::Tracing::Catalogue;
using ABC::Tracing::FillMethod;
using ABC::Tracing::ShapeBuilder;
using ABC::Tracing::ShapeRecord;
using ABC::Tracing::ShapesManager;
using ABC::Tracing::ShapesTable;
using ABC::Tracing::StrokeParams;
using ABC::Tracing::TableShape;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* NAV_BACK_PICTURE = PersistentObjects::NAV_BACK_PICTURE;
constexpr float GAP = 34;                  // between cells
constexpr float TABLE_RAISE = 20;          // the grid sits a little above the middle, clear of the dots
constexpr float OUTLINE_SHARE = 0.66f;     // of the cell's side: the letter's height on its card
constexpr float BUTTON_SIZE = TracingSceneParts::CORNER_BUTTON_SIZE;
constexpr float MARGIN = TracingSceneParts::CORNER_MARGIN;
constexpr float DOT = 26, DOT_GAP = 22;
constexpr float HINT_DELAY = 0.6f;         // seconds: the scene has faded in

const Color CELL_COLOURS[] = {
    Color::FromBytes(255, 112, 112), Color::FromBytes(255, 168, 64),  Color::FromBytes(250, 204, 60),
    Color::FromBytes(110, 200, 100), Color::FromBytes(64, 196, 200),  Color::FromBytes(80, 150, 250),
    Color::FromBytes(160, 110, 240), Color::FromBytes(240, 110, 190),
};
const Color STROKE_COLOUR = Color::White();
const Color DOT_COLOUR = Color::White().WithAlpha(0.45f);
const Color DOT_ON_COLOUR = Color::FromBytes(255, 206, 64);

// fmod keeps the sign of its input, so negatives need one more turn: -90 becomes 270, and 450
// becomes 90.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// One stroke with round ends, in the shape's box units; `size` is the rectangle it is drawn into.
std::shared_ptr<const engine::Sprite> StrokeSprite(const StrokeParams& s, Vector2& size) {
    switch (s.fillMethod) {
        case FillMethod::Linear:
            // The round ends add half a thickness at each end: extent 1 and thickness 0.2 need a
            // box 0.2 wide and 1.2 high.
            size = {s.thickness, s.extent + s.thickness};
            return engine::Sprite::Line("cell stroke", s.extent, s.thickness, true);
        case FillMethod::Radial: {
            // The box of the full circle, even for a short arc, so the sprite's middle stays at
            // the arc's centre and the stroke's position can be used as it is. Radius 0.5 and
            // thickness 0.2 give a side of 1.2.
            const float side = 2 * s.radius + s.thickness;
            size = {side, side};
            return engine::Sprite::Arc("cell stroke", s.radius, s.thickness, Wrap360(s.startAngle), s.sweep, true);
        }
        // Leaves the switch for the dot below, so `size` is set on every path.
        case FillMethod::Point: break;
    }
    size = {2 * ABC::Tracing::DOT_RADIUS, 2 * ABC::Tracing::DOT_RADIUS};
    return engine::Sprite::Circle("cell dot", ABC::Tracing::DOT_RADIUS);
}

// Turns a shape's strokes into pieces placed around the cell's centre. A single shape is treated
// as a group of one with offset 0, so one loop serves both letters and compounds.
std::vector<OutlinePiece> MakeOutline(const ShapeRecord& record, const ABC::Tracing::ShapeCatalogues& content,
                                      float boxCentreY, float side) {
    std::vector<const ShapeRecord*> members;
    std::vector<float> offsets;
    float width = record.width;
    if (record.IsCompound()) {
        std::vector<float> widths;
        for (const std::string& name : record.members)
            if (const ShapeRecord* m = content.Find(name); m && !m->IsCompound()) {
                // Members and widths grow together, so offsets[i] belongs to members[i]. A name
                // that is not found, or that is itself a compound, is left out of both and takes
                // no room.
                members.push_back(m);
                widths.push_back(m->width);
            }
        const ABC::Tracing::CompoundLayout layout = ABC::Tracing::LayoutCompound(widths);
        offsets = layout.offsets;
        width = layout.width;
    } else {
        members.push_back(&record);
        offsets.push_back(0);
    }
    // The box as tall as the catalogue's letters stand (cap line to descender for lower case), scaled to fit.
    const float boxHeight = 2 * std::max(ABC::Tracing::CAP_LINE - boxCentreY, boxCentreY);
    // The tighter of the two fits wins: for a side of 100, a box 1 high and 2 wide scales by 50,
    // not 100. The floor of 0.01 keeps a shape without width from dividing by zero.
    const float scale = std::min(side / boxHeight, side / std::max(width, 0.01f));
    std::vector<OutlinePiece> pieces;
    for (size_t i = 0; i < members.size(); ++i) {
        for (const StrokeParams& s : ABC::Tracing::ConvertShape(*members[i])) {
            OutlinePiece piece;
            Vector2 size;
            piece.sprite = StrokeSprite(s, size);
            // Stroke positions count from the shape's left edge; taking off half the width puts
            // its middle at 0. With width 2 and scale 50, a stroke at 0.5 lands at -25.
            piece.x = (offsets[i] + s.position.x - width / 2) * scale;
            piece.y = (s.position.y - boxCentreY) * scale;
            piece.width = size.x * scale;
            piece.height = size.y * scale;
            // Only straight strokes are turned. An arc's direction is already drawn into its
            // sprite by the start angle, and a dot looks the same at any angle.
            piece.rotation = s.fillMethod == FillMethod::Linear ? s.rotationZ : 0;
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// Both anchors share one point, so `size` is the real size and `position` is the distance from
// that point of the parent.
GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    engine::UiRect& rect = o->AddRect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

engine::Image* AddImage(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    return image;
}

engine::Button* ArrowButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                            bool pointsRight) {
    GameObject* o = UiObject(name, parent, anchor, position, {BUTTON_SIZE, BUTTON_SIZE});
    auto picture = engine::Resources::LoadPicture(NAV_BACK_PICTURE);
    engine::Image* image = AddImage(o, picture ? engine::Sprite::FromPicture(picture)
                                               : engine::Sprite::Circle(name + " disc", BUTTON_SIZE / 2),
                                    Color::White());
    image->preserveAspect = true;
    // Both arrows use the one back picture, which points left, so the next arrow is mirrored in x.
    if (pointsRight) o->transform().SetLocalScale({-1, 1, 1});
    return o->AddComponent<engine::Button>();
}

// Ties a catalogue to the prefix of its object names and to the table's list that receives its
// cells. `list` is a pointer to a member, so BuildGroup fills the right list without a branch.
struct Group {
    const char* catalogue;
    const char* prefix;
    std::vector<engine::Ref<TableShape>> ShapesTable::* list;
};

// The order matters: ShownGroup() returns an index into this array, and BuildTracingMainScene
// hands containers 0, 1 and 2 to the table by position. Reordering means changing both.
const Group GROUPS[] = {
    {ShapesManager::LOWERCASE_CATALOGUE, "L", &ShapesTable::lowerShapes},
    {ShapesManager::UPPERCASE_CATALOGUE, "U", &ShapesTable::upperShapes},
    {ShapesManager::NUMBERS_CATALOGUE, "N", &ShapesTable::numberShapes},
};

int ShownGroup() {
    switch (AppConstants::selectedSubCategoryType) {
        case SubCategoryType::LOWERCASE: return 0;
        case SubCategoryType::NUMBER: return 2;
        // Any type other than lower case and numbers opens the upper-case group.
        default: return 1;
    }
}

// A group's container: one page after another, each as wide as the view, with its cells on it.
GameObject* BuildGroup(const Group& group, const Catalogue* catalogue,
                       const std::shared_ptr<const ABC::Tracing::ShapeCatalogues>& content, GameObject* parent,
                       ShapesTable& table, int& pages) {
    GameObject* container = GameObject::Create(std::string("Group") + group.prefix, parent);
    container->AddRect().Stretch();
    const int cells = catalogue ? static_cast<int>(catalogue->shapes.size()) : 0;
    // Rounds up, with at least one page. Were a page to hold 6 cells, 26 cells would give (26 + 5)
    // / 6 = 5 pages, and an empty catalogue 1.
    pages = std::max(1, (cells + TableNames::PER_PAGE - 1) / TableNames::PER_PAGE);
    // One centre for the whole catalogue, so its letters share a scale and keep their relative
    // heights, except where a wide shape has to shrink to fit.
    const float centreY = catalogue ? ShapeBuilder::BoxCentreY(*catalogue, *content) : 0.5f;
    std::vector<GameObject*> pageObjects;
    for (int p = 0; p < pages; ++p) {
        GameObject* page = GameObject::Create("Page" + std::to_string(p + 1), container);
        engine::UiRect& r = page->AddRect();
        // Each page takes an equal fraction of the container: of 4 pages, the second runs from
        // 0.25 to 0.5. The content is made as many views wide as the shown group has pages, which
        // makes each of those pages one view wide.
        r.anchorMin = {static_cast<float>(p) / pages, 0};
        r.anchorMax = {static_cast<float>(p + 1) / pages, 1};
        r.sizeDelta = {0, 0};
        pageObjects.push_back(page);
    }
    const float side = TableNames::CELL_SIZE;
    for (int i = 0; i < cells; ++i) {
        const int slot = i % TableNames::PER_PAGE;
        const int column = slot % TableNames::COLUMNS, row = slot / TableNames::COLUMNS;
        // Centres the grid on the page. With 4 columns, the first would sit 1.5 steps left of the
        // middle and the last 1.5 right; rows count downwards, so row 0 gets the highest y.
        const Vector2 at{(static_cast<float>(column) - (TableNames::COLUMNS - 1) / 2.0f) * (side + GAP),
                         ((TableNames::ROWS - 1) / 2.0f - static_cast<float>(row)) * (side + GAP) + TABLE_RAISE};
        // Numbered from 1 through the whole group, not per page: the 14th lower-case cell is
        // "L-14" wherever it falls.
        GameObject* cell = UiObject(std::string(group.prefix) + "-" + std::to_string(i + 1),
                                    pageObjects[i / TableNames::PER_PAGE], {0.5f, 0.5f}, at, {side, side});
        // The eight colours repeat, so the ninth cell has the first colour again.
        AddImage(cell, engine::Sprite::RoundedRect("cell card", side, side, 34),
                 CELL_COLOURS[i % std::size(CELL_COLOURS)]);
        // Cells join the table's list in catalogue order, so the front of the list is the first
        // cell, the one the hint points at.
        cell->AddComponent<engine::Button>();
        (table.*group.list).emplace_back(cell->AddComponent<TableShape>());
        // A holder without size at the card's centre: the pieces' coordinates start from that
        // point.
        GameObject* outline = UiObject("Outline", cell, {0.5f, 0.5f}, {0, 0}, {0, 0});
        for (const OutlinePiece& piece : CellOutline(catalogue->shapes[i], content, centreY, side * OUTLINE_SHARE)) {
            GameObject* o = UiObject("Stroke", outline, {0.5f, 0.5f}, {piece.x, piece.y}, {piece.width, piece.height});
            o->transform().SetLocalEulerAngles({0, 0, piece.rotation});
            // Strokes must not catch touches, or a tap on the letter would land on them and not on
            // the card.
            AddImage(o, piece.sprite, STROKE_COLOUR)->raycastTarget = false;
        }
    }
    return container;
}

// Opens the table on the chosen cell's page and shows the pointer hint on page 1 the first time.
class TableOpening final : public engine::Component {
public:
    engine::Ref<ShapesTable> table;
    engine::Ref<SnapScrollRect> snap;
    // Counted from 0 and set before the table is activated.
    int startPage = 0;

protected:
    void OnStart() override {
        if (SnapScrollRect* s = snap.Get()) {
            // Done before subscribing, so the opening jump is not taken for the child turning a
            // page.
            s->SetPage(startPage);
            s->onPageChanged.Add<&TableOpening::PageChanged>(this);
        }
        // PageChanged cancels this by the same name, so the two strings must stay equal.
        Schedule("hint", HINT_DELAY, [this] { ShowHint(); });
    }
    void OnDestroy() override {
        // The page event holds a pointer to this component, so it has to be removed before the
        // component goes. The Ref covers the case where the scroller went first.
        if (SnapScrollRect* s = snap.Get()) s->onPageChanged.Remove<&TableOpening::PageChanged>(this);
    }

private:
    void ShowHint() {
        ShapesTable* t = table.Get();
        SnapScrollRect* s = snap.Get();
        ABC::Tracing::HelperManager* hints = ABC::Tracing::HelperManager::Instance();
        // The first cell is on page 0, so the pointer would aim at nothing visible on another
        // page; this also covers a table that opened further on.
        if (!t || !s || !hints || s->index != 0 || hints->IsHelperShown(TableNames::HINT_ID)) return;
        // Shows the first Helper2D found and passes over helpers of other types.
        for (const auto& helper : t->helpers)
            if (auto* pointer = dynamic_cast<ABC::Tracing::Helper2D*>(helper.Get())) {
                pointer->ShowHelper(TableNames::HINT_ID, true);
                // Once seen, never again in this run, whether or not the child follows it.
                hints->SetHelperIsShown(TableNames::HINT_ID);
                return;
            }
    }
    // Leaving the first page drops the hint, whether it is still waiting or already up. Coming
    // back does not schedule it again.
    void PageChanged(int page) {
        if (page == 0) return;
        Cancel("hint");
        if (auto* hints = ABC::Tracing::HelperManager::Instance()) hints->RemoveHelper(TableNames::HINT_ID, true);
    }
};

}  // namespace

// Ids count from 1 and pages from 0. With 6 cells on a page, ids 1 to 6 would give page 0 and id 7
// page 1; an id below 1 gives page 0.
int TablePageOf(int id) { return id < 1 ? 0 : (id - 1) / TableNames::PER_PAGE; }

const std::vector<OutlinePiece>& CellOutline(const ShapeRecord& record,
                                             const std::shared_ptr<const ABC::Tracing::ShapeCatalogues>& content,
                                             float boxCentreY, float side) {
    // Keyed by record, so the cache holds the content it was made from: a record's address is never reused
    // while its outline is kept, and another content root starts the cache afresh.
    struct Made {
        std::shared_ptr<const ABC::Tracing::ShapeCatalogues> content;
        std::map<std::pair<const ShapeRecord*, float>, std::vector<OutlinePiece>> outlines;
    };
    // Allocated once and never freed, so no destructor runs for it while the process shuts down.
    static Made& made = *new Made();
    // Replacing the cache ends every reference handed out before. While the content stays the
    // same, references remain valid, since adding to a std::map does not move its entries.
    if (made.content != content) made = Made{content, {}};
    // The centre is not part of the key: a record asked for again at the same side gets the
    // outline made with the first centre, so callers must pass the same centre for a record each
    // time.
    const auto key = std::make_pair(&record, side);
    auto it = made.outlines.find(key);
    if (it == made.outlines.end()) it = made.outlines.emplace(key, MakeOutline(record, *content, boxCentreY, side)).first;
    return it->second;
}

void BuildTracingMainScene() {
    BuildPersistentObjects();
    // Needed before the table starts, because TableOpening asks for the manager's instance when it
    // shows or removes the hint.
    EnsureHelperManager();
    TracingSceneParts::MakeCamera();
    TracingSceneParts::MakeBackdrop();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();

    const std::shared_ptr<const ABC::Tracing::ShapeCatalogues> content = ShapeBuilder::Content();
    const int shown = ShownGroup();

    GameObject* tableObject = GameObject::Create(TableNames::TABLE, canvas);
    // Stays off until the last line of this function, so ShapesTable and TableOpening start with
    // their cells, pages and links filled in.
    tableObject->SetActive(false);
    tableObject->AddRect().Stretch();
    auto* table = tableObject->AddComponent<ShapesTable>();
    GameObject::Create(EscapeListener::OBJECT)->AddComponent<EscapeListener>();  // the back key = the nav button

    GameObject* view = GameObject::Create(TableNames::VIEW, tableObject);
    view->SetActive(false);
    view->AddRect().Stretch();
    // Clear, but it catches the swipes that start between the cells.
    AddImage(view, nullptr, Color::White().WithAlpha(0));
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    GameObject* contentObject = GameObject::Create(TableNames::CONTENT, view);
    engine::UiRect& contentRect = contentObject->AddRect();
    // Pivot on the left edge, so the content's position is measured from where page 1 begins.
    contentRect.pivot = {0, 0.5f};
    scroll->content = contentObject;
    // The groups not shown wait under a hidden holder; the table still knows their cells.
    GameObject* unused = GameObject::Create("OtherGroups", tableObject);
    unused->SetActive(false);
    unused->AddRect().Stretch();

    int shownPages = 1;
    engine::Ref<GameObject> containers[3];
    for (int g = 0; g < 3; ++g) {
        // Without the content or this catalogue the group gets no container and its list stays
        // empty; the scene still opens, with a single blank page if that was the group to show.
        const Catalogue* catalogue = content ? content->ByObjectName(GROUPS[g].catalogue) : nullptr;
        int pages = 1;
        GameObject* container = catalogue ? BuildGroup(GROUPS[g], catalogue, content,
                                                       g == shown ? contentObject : unused, *table, pages)
                                          : nullptr;
        containers[g] = container;
        if (g == shown) shownPages = pages;
    }
    contentRect.anchorMin = {0, 0};
    // An anchor beyond 1 makes the content wider than its parent: 5 pages give a strip five views
    // wide, and the zero sizeDelta adds nothing to it.
    contentRect.anchorMax = {static_cast<float>(shownPages), 1};
    contentRect.sizeDelta = {0, 0};
    table->groupsParent = containers[0];
    table->gU = containers[1];
    table->gN = containers[2];

    auto* snap = view->AddComponent<SnapScrollRect>();
    // Must equal the number of pages laid out, as must the number of indicators added below.
    snap->screens = shownPages;
    table->snap = snap;

    GameObject* dots = UiObject(TableNames::INDICATOR, tableObject, {0.5f, 0}, {0, 70},
                                {shownPages * (DOT + DOT_GAP), DOT + 8});
    for (int p = 0; p < shownPages; ++p) {
        // Centres the row: 3 pages at a step of 26 + 22 = 48 put the dots at -48, 0 and 48.
        const float x = (static_cast<float>(p) - (shownPages - 1) / 2.0f) * (DOT + DOT_GAP);
        GameObject* dot = UiObject("Dot" + std::to_string(p + 1), dots, {0.5f, 0.5f}, {x, 0}, {DOT, DOT});
        AddImage(dot, engine::Sprite::Circle("page dot", DOT / 2), DOT_COLOUR)->raycastTarget = false;
        GameObject* on = UiObject("On", dot, {0.5f, 0.5f}, {0, 0}, {DOT + 8, DOT + 8});
        AddImage(on, engine::Sprite::Circle("page dot on", DOT / 2 + 4), DOT_ON_COLOUR)->raycastTarget = false;
        // Only the bright overlay is given to the scroller, in page order; the pale dot under it
        // stays visible on every page.
        snap->indicators.emplace_back(on);
    }

    const float low = MARGIN + BUTTON_SIZE / 2;
    engine::Button* previous = ArrowButton(TableNames::PREVIOUS, tableObject, {0, 0.5f}, {low, TABLE_RAISE}, false);
    engine::Button* next = ArrowButton(TableNames::NEXT, tableObject, {1, 0.5f}, {-low, TABLE_RAISE}, true);
    previous->onClick.Add<&ShapesTable::ClickPrevious>(table);
    next->onClick.Add<&ShapesTable::ClickNext>(table);

    // The hint points at the first cell of the group shown; it lives on the table, which collects it.
    const auto& shownCells = table->*GROUPS[shown].list;
    // An empty group has no cell to point at, so no hint is built.
    if (!shownCells.empty()) BuildHelper2D(tableObject, shownCells.front()->gameObject());

    // Opens on the page of the last chosen cell, but only if that cell came from the group now
    // shown, since ids start again in each group. The cap keeps the page within those that exist.
    int startPage = 0;
    if (ABC::Tracing::TableShape::selectedShape && ShapesManager::shapeManagerReference == GROUPS[shown].catalogue)
        startPage = std::min(TablePageOf(ABC::Tracing::TableShape::selectedShape->ID), shownPages - 1);
    auto* opening = tableObject->AddComponent<TableOpening>();
    opening->table = table;
    opening->snap = snap;
    opening->startPage = startPage;

    // The view is switched on while its parent is still off, so both come alive together with the
    // next line.
    view->SetActive(true);
    tableObject->SetActive(true);
}

}  // namespace scenes
