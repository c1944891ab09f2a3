#pragma once
// The main menu's games and sky: a row of breathing game bubbles along the bottom, between the promotion corner
// and the rate-us corner and below the three category pictures, one for each mini-game (named after its scene
// with "Bubble": "GameMemoryBubble"...); and behind every control, clouds and birds drifting across the top of
// the sky on their own delays and speeds, drawn from the run's seed, never catching a tap.
namespace engine {
class GameObject;
}

namespace scenes {

struct MainSceneActivityNames {
    static constexpr const char* SKY = "Sky";
    static constexpr const char* BUBBLES = "GameBubbles";
    static constexpr const char* BUBBLE_SUFFIX = "Bubble";
    static constexpr const char* CLOUD = "Cloud";
    static constexpr const char* BIRD = "Bird";
};

// Adds them to the main menu's canvas; the sky goes first, under everything already there. `roomBelow` is how far
// above the canvas's bottom edge the lowest category picture ends: the bubbles stay under it.
void BuildMainSceneActivities(engine::GameObject* canvas, float roomBelow);
// Moves the sky back under everything, once the scene's other parts (some put themselves first) are in.
void PutSkyBehind(engine::GameObject* canvas);

}  // namespace scenes
