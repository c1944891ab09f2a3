#pragma once
// The objects kept for the whole process, built by the first scene that finds them missing:
//   "DontDestroy_Object"   the scene-hook registry, the user settings and analytics, and under it
//       "Talker"           the voice
//       "OtherAudioSources" the pool of effect players, which also plays the effects' sparkle sound
//       "BackGroundMusic"  the music, whose player the music switch pauses and resumes
//   "DontDestroy_Canvas"   a screen-space canvas over every scene's own, holding
//       "NavButton"        the navigation button (hidden until a scene sets its action)
//       "SceneChanger"     the scene changer on the full-screen black overlay, and under it the loading
//                          pictures, one of which shows over each fade
// Every scene builder of the app calls BuildPersistentObjects() first, so any scene can be the first one.
#include <string>
#include <vector>

namespace scenes {

struct PersistentObjects {
    static constexpr const char* OBJECT = "DontDestroy_Object";
    static constexpr const char* CANVAS = "DontDestroy_Canvas";
    static constexpr const char* NAV_BUTTON = "NavButton";
    static constexpr const char* SCENE_CHANGER = "SceneChanger";
    static constexpr const char* TALKER = "Talker";
    static constexpr const char* OTHER_AUDIO_SOURCES = "OtherAudioSources";
    static constexpr const char* BACK_GROUND_MUSIC = "BackGroundMusic";
    // Effect players the pool starts with: a click over a jingle needs no new player.
    static constexpr int EFFECT_PLAYERS = 2;
    static constexpr const char* NAV_HOME_PICTURE = "pictures/nav_home";
    static constexpr const char* NAV_BACK_PICTURE = "pictures/nav_back";
    static constexpr const char* BUTTON_CLICK = "audio/sfx/click";
    // Above every scene's canvases.
    static constexpr int CANVAS_SORTING_ORDER = 100;

    static const std::vector<std::string>& LoadingPictures();
};

// Builds whichever of the two persistent roots does not exist yet. `loadingPictures` are resource paths;
// each becomes an object named "Loading <picture name>".
void BuildPersistentObjects(const std::vector<std::string>& loadingPictures = PersistentObjects::LoadingPictures());

}  // namespace scenes
