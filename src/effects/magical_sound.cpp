/*
 * Keeps one replaceable callback for the sparkle sound, so effects can ask for it without knowing
 * who plays it; an exception from the callback becomes a trace error and does not reach the
 * effect.
 */
#include "effects/magical_sound.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/trace.h"

namespace {

// The function-local static is built on first use, so SetPlayer works even during another file's
// static initialisation.
MagicalSound::Player& CurrentPlayer() {
    static MagicalSound::Player player;
    return player;
}

}  // namespace

void MagicalSound::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

bool MagicalSound::HasPlayer() { return static_cast<bool>(CurrentPlayer()); }

void MagicalSound::Play() {
    // A copy: the player may replace itself while it runs.
    Player player = CurrentPlayer();
    if (!player) return;
    try {
        player();
    } catch (const std::exception& e) {
        engine::Trace::Error(std::string("The sparkle sound could not be played: ") + e.what());
    } catch (...) {
        engine::Trace::Error("The sparkle sound could not be played");
    }
}
