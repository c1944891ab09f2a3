/*
 * Turns the menu icon through the catalogue's thumbnails with one routine. Loading a list, showing
 * the panel and enabling the object all go through Restart, which starts the turn only when the
 * icon is shown, a list is kept and the object is active. The order of loading and showing
 * therefore does not matter.
 */
#include "promotion/promo_icon_manger.h"

#include <utility>

#include "platform/engine/trace.h"

void PromoIconManger::StartShowingThumbnail(std::vector<std::shared_ptr<engine::Picture>> list) {
    textures = std::move(list);
    sprites_.clear();
    // A missing picture still takes a place, so slot numbers match those of `textures`; ShowSlot
    // draws DefaultIcon for it.
    for (const auto& picture : textures)
        sprites_.push_back(picture ? engine::Sprite::FromPicture(picture) : nullptr);
    if (textures.empty()) return;
    Restart();
}

void PromoIconManger::ShowPanel() {
    shown_ = true;
    if (engine::Animator* a = anim.Get()) a->SetBool(SHOW, true);
    if (engine::GameObject* o = icon.Get()) o->SetActive(true);
    Restart();
}

void PromoIconManger::HidePanel() {
    shown_ = false;
    if (engine::Animator* a = anim.Get()) a->SetBool(SHOW, false);
    if (engine::GameObject* o = icon.Get()) o->SetActive(false);
    Stop();
}

void PromoIconManger::OnEnable() { Restart(); }

void PromoIconManger::OnDisable() { Stop(); }

void PromoIconManger::Restart() {
    // Stopping first keeps a single routine turning, however often this is called.
    Stop();
    if (!shown_ || textures.empty() || !gameObject()->ActiveInHierarchy()) return;
    running_ = true;
    turning_ = StartRoutine(Rotate());
}

void PromoIconManger::Stop() {
    if (running_) StopRoutine(turning_);
    running_ = false;
    slot_ = -1;
}

void PromoIconManger::ShowSlot(int slot) {
    slot_ = slot;
    const auto& sprite = sprites_[static_cast<size_t>(slot)];
    if (engine::Image* image = Thumbnail.Get()) image->sprite = sprite ? sprite : DefaultIcon;
    engine::Trace::Emit("more_apps", {{"action", "icon"}, {"slot", slot}, {"default", sprite == nullptr}});
}

engine::Routine PromoIconManger::Rotate() {
    // With three sprites the slots run 0, 1, 2, 0, as (2 + 1) % 3 is 0.
    for (int slot = 0;; slot = (slot + 1) % static_cast<int>(sprites_.size())) {
        ShowSlot(slot);
        co_await engine::Seconds(ROTATE_SECONDS);
    }
}
