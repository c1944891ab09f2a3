/*
 * Lays out the more-apps icon, its popup with a sideways row of tiles, and the manager that is
 * given both. The tile is registered as a template; each copy works out its place from its
 * position among its siblings and widens the row to fit. A press on the icon looks the panel up
 * through its instance, so icon and panel hold no reference to each other here. The manager is
 * made last, because it needs the icon and the row, and like the others it is wired while inactive
 * and then activated.
 */
#include "scenes/more_apps_templates.h"

#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/sprite.h"
#include "promotion/json_manager.h"
#include "promotion/more_apps_panel.h"
#include "promotion/other_apps_promo_ui_manger.h"
#include "promotion/promo_icon_manger.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using T = MoreAppsTemplates;

constexpr float ICON_SIDE = MoreAppsTemplates::ICON_SIDE;
constexpr float MARGIN = MoreAppsTemplates::ICON_MARGIN;
constexpr Vector2 CARD{1120, 600};
constexpr Vector2 VIEW{1040, 360};
constexpr float TILE_SIDE = 320;
// Tile plus gap: 346 - 320 = 26. Three steps make 1038, which just fits the view's width of 1040,
// so the row outgrows the view from the fourth tile on.
constexpr float TILE_STEP = 346;
constexpr float TILE_CORNER = 40;

const Color ICON_RING = Color::FromBytes(255, 202, 40);
const Color TILE_BACK = Color::FromBytes(237, 231, 246);
const Color SHELF = Color::FromBytes(243, 238, 252);

// The icon pops in when shown and shrinks away when hidden.
std::shared_ptr<const engine::AnimatorController> IconMotion() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "MoreAppsIcon";
        c->AddState("Hidden", 1, true);
        c->AddState("Shown", 0.45f, false, {engine::AnimatorEffectKind::Pop, 0.14f, {}});
        c->AddBool(PromoIconManger::SHOW);
        // Both transitions follow one bool and neither has an exit time, so "Shown" lasts until
        // the bool is cleared.
        c->AddTransition("Hidden", "Shown").When(engine::AnimatorConditionMode::If, PromoIconManger::SHOW);
        c->AddTransition("Shown", "Hidden").When(engine::AnimatorConditionMode::IfNot, PromoIconManger::SHOW);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const engine::Sprite> DefaultIcon() {
    auto picture = engine::Resources::LoadPicture(T::DEFAULT_ICON);
    // If the packaged picture cannot be loaded, a plain rounded square of 96 stands in for it.
    return picture ? engine::Sprite::FromPicture(picture) : engine::Sprite::RoundedRect("MoreAppsDefault", 96, 96, 24);
}

// One tile: a rounded card with the app's picture; it places itself after the tiles already in the row and
// widens the row to hold it.
GameObject* BuildTile(GameObject* parent) {
    GameObject* tile = GameObject::Create(T::TILE, parent);
    tile->SetActive(false);
    engine::UiRect& rect = tile->AddRect();
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    // The tile is already a child at this point, so the count includes it and one is taken off.
    // The row must therefore hold nothing but tiles, or the places shift.
    const int index = parent ? parent->ChildCount() - 1 : 0;
    // Centres measured from the row's left edge: 173 for the first tile, 519 for the second, 865
    // for the third.
    rect.anchoredPosition = {TILE_STEP / 2 + index * TILE_STEP, 0};
    rect.sizeDelta = {TILE_SIDE, TILE_SIDE};
    // The row's width is set outright from the index, not added to: three tiles give 1038.
    if (parent && parent->rect()) parent->rect()->sizeDelta.x = (index + 1) * TILE_STEP;
    kit::Rounded(tile, {TILE_SIDE, TILE_SIDE}, TILE_CORNER, kit::WHITE, true, "MoreAppTile back");
    GameObject* pictureObject = kit::Box("Picture", tile, {}, {TILE_SIDE - 24, TILE_SIDE - 24});
    engine::Image* picture = kit::Rounded(pictureObject, {TILE_SIDE - 24, TILE_SIDE - 24}, TILE_CORNER - 10,
                                          TILE_BACK, false, "MoreAppTile placeholder");
    picture->preserveAspect = true;
    auto* ui = tile->AddComponent<OtherAppsPromoUIManger>();
    // The picture and button are assigned before the activation below, so the component finds them
    // when it wakes.
    ui->PromoImage = picture;
    ui->Button = tile->AddComponent<engine::Button>();
    tile->SetActive(true);
    return tile;
}

// Hands back two things: the panel as the result, and the row for the tiles through `tiles`, which
// the manager later fills.
MoreAppsPanel* BuildPanel(GameObject* canvas, GameObject*& tiles) {
    GameObject* root = GameObject::Create(T::PANEL, canvas);
    root->SetActive(false);
    root->AddRect().Stretch();
    auto* panel = root->AddComponent<MoreAppsPanel>();
    GameObject* dim = GameObject::Create("Background", root);
    dim->AddRect().Stretch();
    panel->m_background = dim->AddComponent<engine::Image>();
    panel->m_background->color = panel->backgroundColor;
    GameObject* body = kit::FramedCard(root, CARD);
    // One motion is made on the first build and reused when the menu is built again.
    static const auto motion = kit::CardMotion("MoreAppsPanel");
    panel->animator = body->AddComponent<engine::Animator>(motion);
    kit::Label(body, "Headline", {0, 228}, {900, 84}, 58, kit::HEADLINE, "More apps to play");
    kit::Label(body, "Message", {0, 170}, {900, 48}, 32, kit::MESSAGE, "Ask a grown-up to help you get one.");

    // The shelf is made before the view so that it lies behind it, and shows 10 past it on every
    // side.
    GameObject* shelf = kit::Box("Shelf", body, {0, -70}, {VIEW.x + 20, VIEW.y + 20});
    kit::Rounded(shelf, {VIEW.x + 20, VIEW.y + 20}, 36, SHELF, false);
    GameObject* view = kit::Box("TileView", body, {0, -70}, VIEW);
    kit::Rounded(view, VIEW, 30, Color(1, 1, 1, 0.0f), true, "MoreApps view");
    // Cuts off the tiles that are scrolled beyond the view's edges.
    view->AddComponent<engine::RectMask>();
    tiles = GameObject::Create(T::TILES, view);
    engine::UiRect& row = tiles->AddRect();
    row.anchorMin = row.anchorMax = {0, 0.5f};
    // With the pivot on its left edge the row grows only to the right as tiles widen it, and the
    // first tile stays put.
    row.pivot = {0, 0.5f};
    // Centres a row of three: (1040 - 1038) / 2 = 1. The row starts with no width, as each tile
    // sets it.
    row.anchoredPosition = {(VIEW.x - 3 * TILE_STEP) / 2, 0};
    row.sizeDelta = {0, VIEW.y};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = tiles;
    scroll->vertical = false;

    engine::Button* close = kit::CloseDisc(body, T::CLOSE_BUTTON, CARD, "MoreApps close");
    close->onClick.Add(engine::Delegate<>::Owned(panel, [panel] { panel->Close(); }));
    root->SetActive(true);
    // Both offsets get the same value, so the stretched panel keeps its size and is only moved to
    // its parked place, active but not yet open.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    return panel;
}

PromoIconManger* BuildIcon(GameObject* canvas) {
    GameObject* corner = GameObject::Create(T::CORNER, canvas);
    corner->SetActive(false);
    corner->AddRect().Stretch();
    // Under the menu's overlays (tutorial, popups): it sits in a corner of its own.
    corner->SetAsFirstSibling();
    auto* icon = corner->AddComponent<PromoIconManger>();

    GameObject* button = kit::Box(T::ICON_BUTTON, corner, {}, {ICON_SIDE, ICON_SIDE});
    engine::UiRect* rect = button->rect();
    rect->anchorMin = rect->anchorMax = {0, 0};
    // The centre is 24 + 120 / 2 = 84 from both edges, which leaves the margin of 24 free.
    rect->anchoredPosition = {MARGIN + ICON_SIDE / 2, MARGIN + ICON_SIDE / 2};
    auto* ring = button->AddComponent<engine::Image>();
    ring->sprite = engine::Sprite::Circle("MoreAppsButton ring", ICON_SIDE / 2);
    ring->color = ICON_RING;
    GameObject* disc = kit::Box("Disc", button, {}, {ICON_SIDE - 14, ICON_SIDE - 14});
    auto* white = disc->AddComponent<engine::Image>();
    white->sprite = engine::Sprite::Circle("MoreAppsButton disc", (ICON_SIDE - 14) / 2);
    // The disc and the thumbnail let touches through to the ring, whose object carries the button.
    white->raycastTarget = false;
    GameObject* thumb = kit::Box(T::THUMBNAIL, button, {}, {ICON_SIDE - 34, ICON_SIDE - 34});
    auto* image = thumb->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    icon->DefaultIcon = DefaultIcon();
    // The thumbnail shows the default picture from the start, so it has something to show before
    // another is set.
    image->sprite = icon->DefaultIcon;
    icon->Thumbnail = image;
    icon->anim = button->AddComponent<engine::Animator>(IconMotion());
    icon->icon = button;
    button->AddComponent<engine::Button>()->onClick.Add(engine::Delegate<>::Owned(button, [] {
        // The panel is looked up at each press; if there is none, the press does nothing.
        if (MoreAppsPanel* panel = MoreAppsPanel::Instance()) panel->Open(nullptr);
    }));
    // Only the button is hidden. The corner is activated, so the component on it wakes and can
    // show the button later.
    button->SetActive(false);
    corner->SetActive(true);
    return icon;
}

}  // namespace

JsonManager* BuildMoreAppsCorner(GameObject* canvas) {
    // The registry outlives the scene, so the template is registered only the first time the menu
    // is built.
    if (!engine::Resources::HasTemplate(T::TILE_TEMPLATE))
        engine::Resources::RegisterTemplate(T::TILE_TEMPLATE, BuildTile);
    PromoIconManger* icon = BuildIcon(canvas);
    GameObject* tiles = nullptr;
    BuildPanel(canvas, tiles);
    // A root object, not a child of the canvas; it stays inactive until icon, template and
    // container are set, since it starts work once activated.
    GameObject* o = GameObject::Create(T::MANAGER);
    o->SetActive(false);
    auto* manager = o->AddComponent<JsonManager>();
    manager->_PromoIconManger = icon;
    manager->tileTemplate = T::TILE_TEMPLATE;
    manager->container = tiles;
    o->SetActive(true);
    return manager;
}

}  // namespace scenes
