#pragma once
// "Game": the tracing session (see tracing/game_manager.h), laid out for 1280x800 reference pixels and holding up
// from 4:3 to 21:9. What the child sees:
//   the shape, built from the catalogues of the persistent carrier (TracingMultiton, "tracingIndesctrables"),
//                   fitted between the pencils and the top buttons ("ShapeFrame")
//   "NavPanel"      "PreviousButton" bottom left, "NextButton" bottom right, "ResetButton" top right (hidden
//                   while a finale plays); reset asks first with the two-button confirmation ("YesButton" /
//                   "NoButton")
//   "SpeechButton"  top right: the shape's name again
//   "PencilRow"     bottom centre: "Pencil1".."Pencil8", the chosen one risen; every stroke fills in its colour
//   "CompoundAlphabetImage"  top left, beside the navigation button: a word's picture while it is traced
//   "AlphabetPanel" right: the letter's word picture (`alphabetImage`) and its caption (`alphabetNameText`)
//   "NumberPanel"   right: 20 counting pictures, shown one by one as the number counts
//   "OnCompletePanel" a warm light over the scene as a finale starts; the confetti of the celebration
//   the praise popup (Win) on the controller's object, the reset dialog, a sparkle wherever the child taps
// Every control is a drawn picture, not a word, at least 64 reference pixels across.
#include <string>

namespace scenes {

constexpr const char* GAME_SCENE = "Game";

// The scene builder.
void BuildGameScene();

// The choice the selection table would make, from "CATALOGUE:ID": the catalogue reference, the chosen cell, the
// current table (that catalogue's cells in order) and the category and sub-category of the catalogue. False,
// changing nothing, with the reason in `why` when the text is no such choice or the catalogues lack that cell.
bool ChooseShapeForGame(const std::string& choice, std::string& why);

}  // namespace scenes
