#pragma once
// Scripted tracing for the runner's `trace [S]` and for tests: acts out a child's finger through the engine's
// input (screen pixels, bottom-left origin, through the main camera), one report per frame, never touching the
// fill code. For each due stroke: press on its start marker, move along the stroke's own track to its end over
// S seconds, release; a stroke taken without lifting (the finger already on its start as the one before
// completes) is followed on without lifting. Ends when the shape in play, or its whole compound, is complete.
#include <string>

#include "platform/engine/frame_driver.h"
#include "tracing/path.h"

namespace ABC::Tracing {

// False with a reason when nothing is in play, a stroke does not complete, or the run ends first.
bool TraceShapeInPlay(double secondsPerStroke, engine::FrameDriver& driver, std::string& error);

// One press-move-release along `path` over `seconds`: start to end, or end to start when `backwards`.
// False with a reason when the stroke has no track, there is no main camera, or the run ends first.
bool TraceStroke(const Quillmere::Path& path, double seconds, bool backwards, engine::FrameDriver& driver,
                 std::string& error);

}  // namespace ABC::Tracing
