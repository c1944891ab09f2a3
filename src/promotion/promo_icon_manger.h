#pragma once
// PromoIconManger: the more-apps icon of the main menu, which turns through the catalogue's thumbnails.
//   StartShowingThumbnail(textures)  keeps the list; with at least one slot the turn starts (an empty list
//                                    leaves the icon as it is)
//   turning                          slot 0 first, each slot ROTATE_SECONDS, then the next, after the last slot 0
//                                    again; an empty slot shows DefaultIcon
//   HidePanel / ShowPanel            the animator's "show" flag off / on and the icon hidden / shown; hiding
//                                    stops the turn, showing starts it again at slot 0 when a list is kept
// The turn also stops while the icon's object is inactive and starts again at slot 0 when it comes back shown.
// Trace: {"ev":"more_apps","action":"icon","slot":I,"default":bool} at each change of picture.
#include <memory>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/picture.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/sprite.h"

class PromoIconManger final : public engine::Component {
public:
    static constexpr float ROTATE_SECONDS = 2.0f;
    static constexpr const char* SHOW = "show";

    engine::Ref<engine::Image> Thumbnail;
    std::shared_ptr<const engine::Sprite> DefaultIcon;
    std::vector<std::shared_ptr<engine::Picture>> textures;
    engine::Ref<engine::Animator> anim;  // the more-apps button's animator
    engine::Ref<engine::GameObject> icon;  // what shows and hides; another object than this one

    void StartShowingThumbnail(std::vector<std::shared_ptr<engine::Picture>> list);
    void ShowPanel();
    void HidePanel();

    bool IsShown() const { return shown_; }
    int CurrentSlot() const { return slot_; }  // -1 while not turning

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Restart();
    void Stop();
    void ShowSlot(int slot);
    engine::Routine Rotate();

    std::vector<std::shared_ptr<const engine::Sprite>> sprites_;
    engine::RoutineHandle turning_;
    bool running_ = false;
    bool shown_ = false;
    int slot_ = -1;
};
