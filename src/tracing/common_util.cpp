/*
 * Stateless helpers for the tracing code: lookups among an object's direct children, a conversion
 * from UI rect to screen rect, and sounds that clean up after themselves. The lookups compare tags
 * exactly and do not descend into grandchildren.
 */
#include "tracing/common_util.h"

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "shell/my_user_settings.h"

namespace ABC::Tracing {

engine::GameObject* CommonUtil::FindChildByTag(const engine::GameObject* parent, std::string_view tag) {
    if (!parent || tag.empty()) return nullptr;
    for (engine::GameObject* child : parent->Children())
        if (child->tag == tag) return child;
    return nullptr;
}

std::vector<engine::GameObject*> CommonUtil::FindChildrenByTag(const engine::GameObject* parent,
                                                               std::string_view tag) {
    std::vector<engine::GameObject*> out;
    if (!parent || tag.empty()) return out;
    for (engine::GameObject* child : parent->Children())
        if (child->tag == tag) out.push_back(child);
    return out;
}

// Only y is flipped: with a screen height of 1080, an object at y 200 gives 880. The size takes in
// the scale of all parents, so a width of 100 under a world scale of 2 gives 200.
engine::Rect CommonUtil::RectToScreenSpace(const engine::UiRect& rect) {
    const engine::Transform& t = rect.gameObject().transform();
    const engine::Vector3 position = t.Position();
    const engine::Vector3 scale = t.LossyScale();
    const engine::Vector2 size = rect.Size();
    return {position.x, static_cast<float>(engine::Device::ScreenHeight()) - position.y, size.x * scale.x,
            size.y * scale.y};
}

engine::AudioSource* CommonUtil::PlayOneShotClipAt(std::shared_ptr<const engine::AudioClip> clip,
                                                   engine::Vector3 position, float volume) {
    if (!clip || volume == 0 || !MyUserSettings::IsBGMusicOn()) return nullptr;
    engine::GameObject* temp = engine::GameObject::Create(ONE_SHOT_OBJECT_NAME);
    temp->transform().SetPosition(position);
    auto* source = temp->AddComponent<engine::AudioSource>();
    source->traceSource = ONE_SHOT_TRACE_SOURCE;
    source->clip = clip;
    source->volume = volume;
    source->loop = false;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    source->Play();
    // The object is left to the engine to destroy once the clip has run its length, so the caller
    // has nothing to free and must not keep the returned source.
    engine::Destroy(temp, clip->length);
    return source;
}

}  // namespace ABC::Tracing
