#pragma once
// The more-apps corner of the main menu: the rotating icon at the bottom left (hidden until a catalogue is in
// use), the panel of app tiles it opens (a framed card with a row of tiles that scrolls sideways), the tile
// template the catalogue copies once per app, and the catalogue's manager, which starts when the scene does.
#include "platform/engine/game_object.h"

class JsonManager;

namespace scenes {

struct MoreAppsTemplates {
    static constexpr const char* CORNER = "MoreAppsCorner";
    static constexpr const char* ICON_BUTTON = "MoreAppsButton";
    static constexpr const char* THUMBNAIL = "Thumbnail";
    static constexpr const char* PANEL = "MoreAppsPanel";
    static constexpr const char* TILES = "Tiles";
    static constexpr const char* TILE = "MoreAppTile";
    static constexpr const char* CLOSE_BUTTON = "MoreAppsClose";
    static constexpr const char* TILE_TEMPLATE = "MoreApps/Tile";
    static constexpr const char* MANAGER = "JsonManager";
    // The icon's side and its margin from the bottom-left corner of the menu.
    static constexpr float ICON_SIDE = 120;
    static constexpr float ICON_MARGIN = 24;
    static constexpr const char* DEFAULT_ICON = "pictures/more_apps/default_icon";
};

// Builds it all under the canvas; the manager's InIt runs before the scene's first frame.
JsonManager* BuildMoreAppsCorner(engine::GameObject* canvas);

}  // namespace scenes
