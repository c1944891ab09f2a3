#pragma once
// Static helpers of the tracing game: children by tag, a UI rect's size on screen, and one-shot effects.
// Returned pointers are valid for the current call only.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace ABC::Tracing {

class CommonUtil {
public:
    CommonUtil() = delete;

    static constexpr const char* ONE_SHOT_OBJECT_NAME = "one shot audio";
    static constexpr const char* ONE_SHOT_TRACE_SOURCE = "oneshot";

    // First direct child with this tag; nullptr for an empty tag, no parent or no match.
    static engine::GameObject* FindChildByTag(const engine::GameObject* parent, std::string_view tag);
    // Every direct child with this tag, in child order (inactive ones included).
    static std::vector<engine::GameObject*> FindChildrenByTag(const engine::GameObject* parent, std::string_view tag);
    // Position (world x, screen height - world y) and size (rect size times the object's world scale).
    static engine::Rect RectToScreenSpace(const engine::UiRect& rect);
    // Plays `clip` once at `position` on a temporary object "one shot audio", destroyed after the clip's length.
    // Nothing (nullptr) for no clip, volume 0, or the background-music switch off.
    static engine::AudioSource* PlayOneShotClipAt(std::shared_ptr<const engine::AudioClip> clip,
                                                  engine::Vector3 position, float volume);
};

}  // namespace ABC::Tracing
