#pragma once
// The sparkle sound that every effect asks for. The effects do not own a player: the scene (or the sound-effect
// pool, once set up) installs one with SetPlayer. With no player the request is silent; a player that throws
// is reported (Trace::Error) and the effect that asked carries on, since a missing sound must never cost the
// child the picture. Process-wide, main thread only.
#include <functional>

class MagicalSound {
public:
    using Player = std::function<void()>;

    MagicalSound() = delete;

    static void SetPlayer(Player player);
    static bool HasPlayer();
    // Requests the sound once.
    static void Play();
};
