#pragma once
// The one template builder: turns a shape record (through the stroke conversion) into the object tree that
// Shape and Path require, and builds the four catalogue objects whose records carry these templates.
//
// A shape object ("A-upper") holds Shape, an Animator (trigger = the full name, a bool per stroke "A1", "A2"...)
// and, last, the inactive demonstration hand "TracingHand". Its strokes "Path1".."PathN" sit in box units below
// it (the root carries the scale), each with Path, StrokeTrack, a UI rect of the stroke's extent, the grey
// track image and, as children in this order: "Fill" (the filled image, fill 0, a shared material), the body
// colliders "Collider", the start marker "Start" (circle collider, disabled, a little nearer the camera than
// every body so it wins the hit test where they overlap) and "Numbers" with one "Number" badge at the start.
// A continuation stroke gets a badge with no picture, so its start marker is switched like every other.
// Looks only, after those: a soft "Outline" behind every track, and round ends of an open stroke, in track
// colour ("TrackEnd") and in the fill's colour ("FillEnd", shown once the fill has reached that end), so
// strokes join without notches while the track and fill stay exactly the stroke. Badges are pushed apart where
// two strokes start together, and wear the stroke's colour from StrokeColour (kept on its StrokeTrack). With
// the left-handed switch on when a shape is built, each badge takes the mirror place of its start, clear of a
// left hand; a stroke setting off sideways keeps its badge behind its start, off the track. Shapes and stroke
// order stay as they are.
// A compound record becomes a CompoundShape object with its member shapes side by side, left to right.
// Roots are sized so that the cap height is 60% of the main camera's view height (less when a wide word
// would not fit 80% of its width), with the letter box centred on the parent's origin.
#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "tracing/shape_record.h"

namespace ABC::Tracing {

class ShapeBuilder {
public:
    ShapeBuilder() = delete;

    static constexpr float LETTER_VIEW_SHARE = 0.6f;
    static constexpr float WIDTH_VIEW_SHARE = 0.8f;
    static constexpr float HAND_WORLD_HEIGHT = 1.4f;
    static constexpr float BADGE_RADIUS = 0.07f;     // box units
    static constexpr float BADGE_GAP = 0.03f;        // between the start and the badge, box units
    static constexpr float START_MARKER_Z = -0.05f;  // box units, towards the camera
    static constexpr float OUTLINE_WIDTH = 0.02f;    // box units, around every track

    // The friendly pencil colours strokes take in turn, counted across a compound's members.
    static engine::Color StrokeColour(int index);

    // The four catalogues of the current content root, read once per root.
    static std::shared_ptr<const ShapeCatalogues> Content();

    // A cell's template under `parent`: a Shape object, or a CompoundShape object for a compound record
    // (members looked up in `content`; a missing one is reported and left out).
    static engine::GameObject* Build(const ShapeRecord& record, const ShapeCatalogues& content,
                                     engine::GameObject* parent, float boxCentreY);
    // A catalogue object named as the catalogue, with a ShapesManager record per cell. `catalogue` must be one
    // of `content`, which the records keep alive.
    static engine::GameObject* BuildCatalogue(const Catalogue& catalogue,
                                              const std::shared_ptr<const ShapeCatalogues>& content,
                                              engine::GameObject* parent = nullptr);
    // "UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager", in this order.
    static std::vector<engine::GameObject*> BuildCatalogues(const std::shared_ptr<const ShapeCatalogues>& content,
                                                            engine::GameObject* parent = nullptr);

    // World units per box unit for a template this many box units wide, from the main camera's view.
    static float WorldPerBoxUnit(float boxWidth);
    // 0.3 (middle of descender to cap line) for a catalogue with descenders, else 0.5.
    static float BoxCentreY(const Catalogue& catalogue, const ShapeCatalogues& content);
};

}  // namespace ABC::Tracing
