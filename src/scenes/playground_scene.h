#pragma once
// "Playground": one shape of a catalogue on screen to trace, for content authors and scripted runs. The scene
// holds an orthographic main camera, the four catalogue objects, a tracing controller with its cursor, glow,
// stroke-complete sound and effects player, the shape chosen by PlaygroundSettings, and "Previous" / "Next"
// buttons that step through the catalogue (wrapping at both ends). A compound shape is traced whole: when a
// member is finished the next one is taken up. Each stroke fills in its own colour (its StrokeTrack's); when
// the shape, or the whole compound, is finished, confetti and stars burst, a jingle plays and the shape pulses.
// The background picture lies behind everything, fitted to the camera's view.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "tracing/game_manager.h"
#include "tracing/shapes_manager.h"

namespace scenes {

constexpr const char* PLAYGROUND_SCENE = "Playground";

// The scene builder.
void BuildPlaygroundScene();

class Playground final : public ABC::Tracing::GameManager {
public:
    static constexpr const char* CORRECT_SFX = "audio/sfx/stroke_complete";
    static constexpr const char* SHAPE_COMPLETE_SFX = "audio/sfx/shape_complete";

    std::shared_ptr<const engine::AudioClip> shapeCompleteSFX;
    // Particle systems played when a shape is finished.
    std::vector<engine::Ref<engine::GameObject>> celebrations;

    // Shows the cell (0-based) of the named catalogue object. An unknown catalogue or a cell outside it is
    // reported (and kept in PlaygroundSettings::ShapeProblem) and falls back to the first cell (of the upper-case
    // catalogue when the name is unknown).
    void ShowShape(const std::string& catalogueName, int cellIndex);
    // The next or previous cell of the catalogue in use, wrapping round.
    void ShowNext();
    void ShowPrevious();

    const std::string& CatalogueName() const { return ABC::Tracing::ShapesManager::shapeManagerReference; }
    int CellIndex() const { return cell_; }

    void OnShapeComplete() override;

protected:
    void OnFrame(float dt) override;

private:
    void Celebrate();
    void ShowCell(ABC::Tracing::ShapesManager& catalogue, int index);
    void ClearShape();

    engine::Ref<ABC::Tracing::ShapesManager> catalogue_;
    engine::Ref<engine::GameObject> shapeObject_;
    int cell_ = 0;
};

}  // namespace scenes
