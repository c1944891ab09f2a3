#pragma once
// A hint in the scene: a hand in front of the camera that taps in place, glides from one point to another, or
// follows a letter's path, over and over until hidden. The tap and glide appear once per hint id; the path
// demonstration shows whenever asked. A new Instance first takes the old one's hint off the screen. In
// left-handed mode the hand is placed mirrored (a left hand), its fingertip still on the point.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite_renderer.h"
#include "tracing/helper.h"

namespace ABC::Tracing {

class Helper3D final : public Helper {
public:
    static constexpr float GLIDE_SECONDS = 1.5f;
    static constexpr float PATH_SECONDS = 2;
    static constexpr int PATH_RESOLUTION = 10;

    static Helper3D* Instance() { return instance_.Get(); }
    // Takes the current instance's hint off the screen (unmarked) before replacing it.
    static void SetInstance(Helper3D* helper);

    engine::Ref<engine::GameObject> helperObj;       // the hand, with an animator below it
    engine::Ref<engine::SpriteRenderer> stars;       // the first sprite renderer below the hand
    float zPos = 2;                                  // the hand's depth in front of the camera

    using Helper::ShowHelper;
    void ShowHelper(const std::string& helperId, engine::Vector2 start, float scale) override;
    void ShowHelper(const std::string& helperId, engine::Vector2 start, engine::Vector2 end, float scale) override;
    // Without the shown-once test: the hand follows `path` (world points) as a smooth curve.
    void ShowAlphabetHelper(const std::vector<engine::Vector3>& path, float scale);
    void HideHelper() override;

protected:
    void OnCreate() override;

private:
    float HandZ() const;
    void PlaceHand(engine::Vector2 at, float scale);
    void EnableAnimator(bool on);
    void HideStars();

    static inline engine::Ref<Helper3D> instance_;
};

}  // namespace ABC::Tracing
