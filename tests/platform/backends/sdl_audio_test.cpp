/*
 * Plays clips through SDL_mixer and checks the channel ids that Play hands out, and what becomes
 * of clips that cannot play. Setup picks the audio driver through the environment and hooks the
 * trace before it opens the device, so the order of those steps matters. The tests use the device
 * by id, then ask SDL_mixer itself about the mixer channel behind that id. Error lines from the
 * trace gather in a list that the tests read at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/engine/trace.h"

using backends::sdl::SdlAudioDevice;
using engine::AudioClip;
using engine::AudioDevice;

namespace {

// The length is given by hand and not read from the file.
AudioClip ContentClip(const std::string& name, const std::string& path, float seconds) {
    AudioClip clip(name, seconds, 22050);
    clip.file = std::string(ABC_SOURCE_DIR) + "/content/audio/" + path;
    return clip;
}

// These machines have no sound card; SDL's dummy driver runs the real mixer without one.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty previous stands for a variable that was not set, and TearDown then removes it.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Trace::SetQuiet(true);
        // The sink captures this, so TearDown has to take it off before the fixture is destroyed.
        engine::Trace::SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "error") errors.push_back(line["message"].get<std::string>());
        });
        device = SdlAudioDevice::Open();
        ASSERT_NE(device->Where(), SdlAudioDevice::Output::Silent);
        // SDL_mixer marks a channel paused with the tick count, which is 0 in SDL's first millisecond.
        SDL_Delay(2);
    }
    void TearDown() override {
        // The device closes while the sink is still in place, so an error reported on the way out
        // is still caught by it.
        device.reset();
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
        if (previous.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }

    std::shared_ptr<SdlAudioDevice> device;
    std::vector<std::string> errors;
    std::string previous;
};

TEST_F(SdlAudioTest, ChannelsAreNeverReusedAndEndedOnesAreIgnored) {
    AudioClip music = ContentClip("theme", "music/theme.wav", 10);
    AudioClip click = ContentClip("click", "sfx/click.wav", 0.06f);
    int first = device->Play(music, 1, true, 1);
    int second = device->Play(click, 1, false, 1);
    ASSERT_NE(first, AudioDevice::NO_CHANNEL);
    ASSERT_NE(second, AudioDevice::NO_CHANNEL);
    EXPECT_NE(first, second);
    int mixer = device->MixerChannel(first);
    ASSERT_GE(mixer, 0);

    device->Stop(first);
    EXPECT_EQ(device->MixerChannel(first), -1);
    // The stopped sound's mixer channel may be handed to this one, but the id must be new.
    // MixerChannel links the two and gives -1 for a stopped id.
    int third = device->Play(music, 1, true, 1);
    EXPECT_NE(third, first);
    int thirdMixer = device->MixerChannel(third);
    ASSERT_GE(thirdMixer, 0);
    // The old id means nothing now, even if its mixer channel was handed on.
    device->Stop(first);
    device->Pause(first);
    device->SetVolume(first, 0);
    EXPECT_EQ(device->MixerChannel(third), thirdMixer);
    EXPECT_FALSE(Mix_Paused(thirdMixer));

    device->SetVolume(third, 0.5f);
    // Passing -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_Volume(thirdMixer, -1), MIX_MAX_VOLUME / 2);
    device->Pause(third);
    EXPECT_TRUE(Mix_Paused(thirdMixer));
    device->Resume(third);
    EXPECT_FALSE(Mix_Paused(thirdMixer));

    // Going to the background pauses what plays and coming back resumes only that.
    device->Pause(second);
    device->PauseAll(true);
    EXPECT_TRUE(Mix_Paused(thirdMixer));
    device->PauseAll(false);
    EXPECT_FALSE(Mix_Paused(thirdMixer));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SdlAudioTest, ClipsThatCannotPlayAreSilentAndReportedOnce) {
    auto dir = std::filesystem::temp_directory_path() / ("abc-sdl-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "broken.wav") << "RIFF but not really";
    AudioClip missing("gone", 1);
    missing.file = (dir / "gone.wav").string();
    AudioClip broken("broken", 1);
    broken.file = (dir / "broken.wav").string();
    AudioClip madeInCode("beep", 0.5f);  // no file behind it: nothing to decode, nothing to report
    // Six plays but two errors: missing and broken each report in the first round, in list order,
    // and stay quiet in the second.
    for (int i = 0; i < 2; ++i)
        for (const AudioClip* clip : {&missing, &broken, &madeInCode})
            EXPECT_EQ(device->Play(*clip, 1, false, 1), AudioDevice::NO_CHANNEL) << clip->name;
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("gone"), std::string::npos);
    EXPECT_NE(errors[1].find("broken"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
