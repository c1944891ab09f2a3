#include "scenes/colouring_tool_bar.h"

#include <memory>
#include <string>
#include <vector>

#include "colouring/color_styles.h"
#include "colouring/hold_repeat.h"
#include "colouring/tool_option.h"
#include "colouring/tool_switcher.h"
#include "colouring/wallpaper_handler.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/sprite.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"
#include "platform/paint/bloom.h"
#include "platform/paint/brush_button.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Bar = scenes::ColouringToolBar;

namespace scenes {

namespace {

const Color RAIL = Color::FromBytes(255, 248, 235);
const Color RAIL_EDGE = Color::FromBytes(214, 196, 170);
const Color FRAME_COLOUR = Color::FromBytes(126, 87, 194);
const Color FRAME_FILL = Color::FromBytes(243, 237, 252);
const Color CHOSEN_GLOW = Color::FromBytes(255, 213, 79);
const Color RING = Color::FromBytes(94, 53, 177);
const Color SIZE_DOT = Color::FromBytes(96, 96, 110);
constexpr float OPTION_GAP = 12;
constexpr float ARROW_HEIGHT = 72;
constexpr float PANEL_WIDTH = 100;  // the options' column; a panel slides out by its own width

// The swatches: bright, distinct colours a child can tell apart, with black and a skin tone.
const std::vector<paint::Rgba8>& Palette() {
    static const std::vector<paint::Rgba8> colours = {
        {229, 57, 53, 255},  {251, 140, 0, 255},  {253, 216, 53, 255}, {124, 179, 66, 255}, {0, 137, 123, 255},
        {3, 169, 244, 255},  {48, 63, 159, 255},  {142, 36, 170, 255}, {236, 64, 122, 255}, {121, 85, 72, 255},
        {255, 204, 153, 255}, {158, 158, 158, 255}, {33, 33, 33, 255},  {255, 255, 255, 255},
    };
    return colours;
}

// Bright colours for the neon pen, which glows on its own.
const std::vector<paint::Rgba8>& NeonPalette() {
    static const std::vector<paint::Rgba8> colours = {
        {0, 229, 255, 255}, {255, 64, 129, 255}, {118, 255, 3, 255}, {255, 234, 0, 255},
        {213, 0, 249, 255}, {255, 145, 0, 255},  {41, 121, 255, 255},
    };
    return colours;
}

Color ToColor(paint::Rgba8 c) { return Color::FromBytes(c.r, c.g, c.b, c.a); }

GameObject* Node(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddRect();
    return o;
}

// A stretched child with insets from each side of its parent.
GameObject* Filling(const std::string& name, GameObject* parent, float left = 0, float bottom = 0, float right = 0,
                    float top = 0) {
    GameObject* o = Node(name, parent);
    o->rect()->Stretch(left, bottom, right, top);
    return o;
}

// A packaged picture of the tool bar, or `fallback` when it is missing (the load reports why).
std::shared_ptr<const engine::Sprite> Picture(const std::string& name, std::shared_ptr<const engine::Sprite> fallback) {
    if (auto loaded = engine::Resources::LoadPicture("pictures/colouring/" + name))
        return engine::Sprite::FromPicture(loaded);
    return fallback;
}

engine::Image* Show(GameObject* o, std::shared_ptr<const engine::Sprite> sprite, Color colour, bool catches) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = catches;
    image->preserveAspect = true;
    return image;
}

engine::Image* RoundedFill(GameObject* o, Vector2 size, float corner, Color colour, bool catches) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::RoundedRect(o->name + " shape", size.x, size.y, corner);
    image->color = colour;
    image->raycastTarget = catches;
    return image;
}

// One tool button: a glow behind the picture while it is chosen, a bare hit area the size of the button.
engine::Toggle* ToolButton(GameObject* tools, const std::string& name, const std::string& picture, float y,
                           engine::ToggleGroup* group) {
    GameObject* o = Node(name, tools);
    o->rect()->sizeDelta = {Bar::TOOL_SIZE, Bar::TOOL_SIZE};
    o->rect()->anchoredPosition = {0, y};
    o->AddComponent<engine::Graphic>();  // catches the tap over the whole button
    GameObject* glow = Filling("Glow", o, -10, -10, -10, -10);
    engine::Image* glowImage = Show(glow, Picture("tool_glow", engine::Sprite::Circle("Glow", 50)), CHOSEN_GLOW, false);
    GameObject* icon = Filling("Icon", o);
    auto fallback = engine::Sprite::RoundedRect(name + " icon", Bar::TOOL_SIZE, Bar::TOOL_SIZE, 20);
    engine::Image* iconImage = Show(icon, Picture(picture, fallback), Color::White(), false);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = glowImage;
    toggle->targetGraphic = iconImage;
    glowImage->SetEnabled(false);  // the toggle showed its (not yet set) check mark when it was added
    toggle->SetGroup(group);
    return toggle;
}

// The options' list inside a panel: panel (scroll view) > "Viewport" (mask) > "Content" (toggle group).
GameObject* PanelContent(GameObject* panel, int count) {
    GameObject* viewport = Filling("Viewport", panel);
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Graphic>();  // drags between the options still scroll
    GameObject* content = Node("Content", viewport);
    engine::UiRect& r = *content->rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, OPTION_GAP + static_cast<float>(count) * (Bar::OPTION_SIZE + OPTION_GAP)};
    auto* group = content->AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = false;
    auto* scroll = panel->AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::MovementType::Elastic;
    return content;
}

// One option cell at place `index` of a panel's list; the first of a list starts chosen.
ToolOption* OptionCell(GameObject* content, const std::string& name, int index, paint::PaintCanvas* canvas) {
    GameObject* o = Node(name, content);
    engine::UiRect& r = *o->rect();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.sizeDelta = {Bar::OPTION_SIZE, Bar::OPTION_SIZE};
    r.anchoredPosition = {0, -OPTION_GAP - Bar::OPTION_SIZE / 2 -
                                 static_cast<float>(index) * (Bar::OPTION_SIZE + OPTION_GAP)};
    o->AddComponent<engine::Graphic>();
    auto* option = o->AddComponent<ToolOption>();
    option->canvas = canvas;
    return option;
}

void FinishOption(GameObject* o, engine::Image* face, int index) {
    GameObject* ring = Filling("Ring", o, -6, -6, -6, -6);
    engine::Image* ringImage = Show(ring, Picture("swatch_ring", nullptr), RING, false);
    if (!ringImage->sprite) ringImage->SetEnabled(false);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = ringImage;
    toggle->targetGraphic = face;
    if (index == 0) toggle->SetIsOn(true, false);
    if (ringImage->sprite) ringImage->SetEnabled(toggle->IsOn());
    toggle->SetGroup(o->Parent()->GetComponent<engine::ToggleGroup>());
}

// A panel of colour swatches, hidden (built inactive, slid out) until its tool is chosen.
GameObject* ColourPanel(GameObject* panels, const std::string& name, const std::vector<paint::Rgba8>& colours,
                        paint::PaintCanvas* canvas) {
    GameObject* panel = Node(name, panels);
    panel->SetActive(false);
    engine::UiRect& r = *panel->rect();
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {PANEL_WIDTH, 0};
    GameObject* content = PanelContent(panel, static_cast<int>(colours.size()));
    const auto blob = Picture("swatch", engine::Sprite::Circle("Swatch", 36));
    for (size_t i = 0; i < colours.size(); ++i) {
        ToolOption* option = OptionCell(content, "Colour" + std::to_string(i + 1), static_cast<int>(i), canvas);
        option->colour = colours[i];
        GameObject* face = Filling("Swatch", option->gameObject(), 4, 4, 4, 4);
        engine::Image* image = Show(face, blob, ToColor(colours[i]), false);
        FinishOption(option->gameObject(), image, static_cast<int>(i));
    }
    return panel;
}

GameObject* SizePanel(GameObject* panels, const std::string& name, paint::PaintCanvas* canvas) {
    GameObject* panel = Node(name, panels);
    panel->SetActive(false);
    engine::UiRect& r = *panel->rect();
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0, 0.5f};
    r.sizeDelta = {PANEL_WIDTH, 0};
    constexpr int COUNT = static_cast<int>(std::size(Bar::ERASER_SIZES));
    GameObject* content = PanelContent(panel, COUNT);
    const auto blob = Picture("swatch", engine::Sprite::Circle("Dot", 36));
    for (int i = 0; i < COUNT; ++i) {
        ToolOption* option = OptionCell(content, "Size" + std::to_string(i + 1), i, canvas);
        option->size = Bar::ERASER_SIZES[i];
        GameObject* cell = Filling("Cell", option->gameObject());
        engine::Image* back = Show(cell, blob, Color::White(), false);
        const float dot = 18 + 12 * static_cast<float>(i);
        GameObject* d = Node("Dot", option->gameObject());
        d->rect()->sizeDelta = {dot, dot};
        Show(d, blob, SIZE_DOT, false);
        FinishOption(option->gameObject(), back, i);
    }
    return panel;
}

// A scroll arrow: a button for its pressed look; the step itself repeats while the arrow is held.
HoldRepeat* ArrowButton(GameObject* area, const std::string& name, const std::string& picture, bool top) {
    GameObject* o = Node(name, area);
    engine::UiRect& r = *o->rect();
    r.anchorMin = r.anchorMax = {0.5f, top ? 1.0f : 0.0f};
    r.pivot = {0.5f, top ? 1.0f : 0.0f};
    r.sizeDelta = {84, ARROW_HEIGHT};
    r.anchoredPosition = {0, top ? -6.0f : 6.0f};
    auto fallback = engine::Sprite::RoundedRect(name + " shape", 84, ARROW_HEIGHT, 20);
    engine::Image* image = Show(o, Picture(picture, fallback), FRAME_COLOUR, true);
    if (image->sprite != fallback) image->color = Color::White();
    o->AddComponent<engine::Button>();
    auto* repeat = o->AddComponent<HoldRepeat>();
    repeat->interval = ToolSwitcher::SCROLL_TIME;
    return repeat;
}

paint::BrushButton* Chooses(engine::Toggle* tool, paint::PaintCanvas* canvas, const paint::Brush& brush,
                            paint::PaintTool kind) {
    auto* button = tool->gameObject()->AddComponent<paint::BrushButton>();
    button->canvas = canvas;
    button->brush = brush;
    button->tool = kind;
    return button;
}

}  // namespace

GameObject* BuildColouringToolBar(GameObject* parent, ::paint::PaintCanvas* canvas) {
    GameObject* root = Node(Bar::ROOT, parent);
    engine::UiRect& rr = *root->rect();
    rr.anchorMin = {1, 0};
    rr.anchorMax = {1, 1};
    rr.pivot = {1, 0};
    rr.sizeDelta = {Bar::BAR_WIDTH, -Bar::BOTTOM_FREE};
    rr.anchoredPosition = {0, Bar::BOTTOM_FREE};
    const float height = 700;  // for the rounded shapes' proportions; the rectangles stretch with the screen

    // The rail catches every tap on the bar, so nothing slid out of view beneath it can be hit.
    RoundedFill(Filling("RailEdge", root), {Bar::BAR_WIDTH, height}, 30, RAIL_EDGE, true);
    RoundedFill(Filling("Rail", root, 4, 4, 4, 4), {Bar::BAR_WIDTH - 8, height - 8}, 26, RAIL, true);

    // The options' column on the canvas side: frame, scroll buttons and the panels between them.
    GameObject* area = Node("Options", root);
    engine::UiRect& ar = *area->rect();
    ar.anchorMin = {0, 0};
    ar.anchorMax = {0, 1};
    ar.pivot = {0, 0.5f};
    ar.sizeDelta = {PANEL_WIDTH, -16};
    ar.anchoredPosition = {4, 0};
    GameObject* frame = Filling(Bar::FRAME, area);
    RoundedFill(frame, {PANEL_WIDTH, height}, 24, FRAME_COLOUR, false);
    RoundedFill(Filling("Inner", frame, 5, 5, 5, 5), {PANEL_WIDTH - 10, height - 10}, 20, FRAME_FILL, false);
    auto* frameGroup = frame->AddComponent<engine::CanvasGroup>();
    frameGroup->blocksRaycasts = false;
    frameGroup->alpha = 0;
    HoldRepeat* up = ArrowButton(area, Bar::SCROLL_UP, "arrow_up", true);
    HoldRepeat* down = ArrowButton(area, Bar::SCROLL_DOWN, "arrow_down", false);
    GameObject* panels = Filling(Bar::PANELS, area, 0, ARROW_HEIGHT + 10, 0, ARROW_HEIGHT + 10);
    panels->AddComponent<engine::RectMask>();

    // The tools' column at the outer edge, drawn after the options so it lies on top of a panel sliding out.
    GameObject* tools = Node(Bar::TOOLS, root);
    engine::UiRect& tr = *tools->rect();
    tr.anchorMin = tr.anchorMax = {1, 0.5f};
    tr.pivot = {1, 0.5f};
    tr.sizeDelta = {Bar::TOOL_SIZE + 4, 4 * (Bar::TOOL_SIZE + 24)};
    tr.anchoredPosition = {-4, 0};
    auto* group = tools->AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = false;
    const bool neon = canvas && canvas->lineConfig.neonMode;
    const float step = Bar::TOOL_SIZE + 24;
    engine::Toggle* crayon = ToolButton(tools, Bar::CRAYON, neon ? "neon" : "crayon", 1.5f * step, group);
    engine::Toggle* brush = ToolButton(tools, Bar::BRUSH, "brush", 0.5f * step, group);
    engine::Toggle* bucket = ToolButton(tools, Bar::BUCKET, "bucket", -0.5f * step, group);
    engine::Toggle* eraser = ToolButton(tools, Bar::ERASER, "eraser", -1.5f * step, group);
    const paint::Rgba8 first = Palette().front();
    paint::BrushButton* crayonButton =
        Chooses(crayon, canvas, ::paint::TexturedBrush(Bar::CRAYON_SIZE, first), ::paint::PaintTool::Brush);
    Chooses(brush, canvas, ::paint::RoundBrush(Bar::BRUSH_SIZE, first, 0.85f), ::paint::PaintTool::Brush);
    Chooses(bucket, canvas, ::paint::RoundBrush(Bar::BRUSH_SIZE, first), ::paint::PaintTool::Fill);
    paint::BrushButton* eraserButton =
        Chooses(eraser, canvas, ::paint::NormalEraser(Bar::ERASER_SIZES[0]), ::paint::PaintTool::Brush);

    ColourPanel(panels, Bar::CRAYON, Palette(), canvas);
    ColourPanel(panels, Bar::BRUSH, Palette(), canvas);
    ColourPanel(panels, Bar::BUCKET, Palette(), canvas);
    SizePanel(panels, Bar::ERASER, canvas);
    ColourPanel(panels, ToolSwitcher::NEON_TOOL, NeonPalette(), canvas);  // last: shown in neon mode only

    // The chosen tool at start is the crayon; the switcher opens its panel on its first frame.
    crayon->SetIsOn(true, false);
    crayonButton->Select();

    auto* switcher = panels->AddComponent<ToolSwitcher>();
    switcher->Tools = {crayon, brush, bucket, eraser};
    switcher->LineConfig = canvas;
    switcher->EraserTool = eraserButton;
    switcher->selectionPanel = frameGroup;
    switcher->NormalEraser = ::paint::NormalEraser(Bar::ERASER_SIZES[0]);
    switcher->AdvancedEraser = ::paint::AdvancedEraser(Bar::ERASER_SIZES[0]);
    switcher->TweenTime = 0.35f;  // a child waits for a second-long bounce; the bar feels quicker this way
    switcher->EaseType = tween::Ease::OutBack;
    if (canvas) {
        auto* glow = canvas->gameObject()->GetComponent<::paint::Bloom>();
        switcher->ScreenCameraBloom = glow ? glow : canvas->gameObject()->AddComponent<::paint::Bloom>();
    }
    // No picture is saved from this screen; the switch is kept for one that would be.
    switcher->SaveBloom = root->AddComponent<::paint::Bloom>();
    up->onRepeat.Add<&ToolSwitcher::ScrollUp>(switcher);
    down->onRepeat.Add<&ToolSwitcher::ScrollDown>(switcher);
    return root;
}

GameObject* BuildColouringWallpaper(GameObject* parent) {
    GameObject* root = Filling("Wallpaper", parent);
    root->SetAsFirstSibling();
    auto* background = root->AddComponent<engine::Image>();
    background->raycastTarget = false;
    GameObject* pattern = Filling("Pattern", root);
    auto* foreground = pattern->AddComponent<engine::Image>();
    foreground->raycastTarget = false;
    auto* handler = root->AddComponent<WallpaperHandler>();
    handler->background = background;
    handler->foreground = foreground;
    for (int i = 1; i <= 6; ++i)
        if (auto picture = engine::Resources::LoadPicture("pictures/wallpapers/wallpaper_" + std::to_string(i)))
            handler->bg_sprites.push_back(engine::Sprite::FromPicture(picture));
    handler->colorStyle = ColorStyles();
    if (handler->bg_sprites.empty()) foreground->SetEnabled(false);
    return root;
}

}  // namespace scenes
