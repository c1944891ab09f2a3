/*
 * Tests how an audio catalogue is loaded, from a packaged index or from the built-in list, and
 * what it puts into the voice, effects and music components. The fixture gives each test a
 * temporary content folder with a few real clips and makes it the engine's content root. A test
 * may write an index there, load the catalogue and pass it to Built, then look at the component's
 * clips, the reported errors and the trace of what was played. The errors and the trace come from
 * the shared audio fixture.
 */
#include "audio/audio_catalogue.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio/audio_fixture.h"
#include "audio/back_ground_music.h"
#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "platform/engine/resources.h"

namespace {

namespace fs = std::filesystem;

const fs::path REAL_CONTENT = fs::path(ABC_SOURCE_DIR) / "content";

// A content folder of its own: a few real clips, and an index when the test writes one.
class AudioCatalogueTest : public audiotest::AudioTest {
protected:
    AudioCatalogueTest() {
        // The process id and the test's name keep runs side by side, and the tests within one run,
        // out of each other's folders.
        root = fs::temp_directory_path() / ("abc-audio-catalogue-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over under the same name would make copy_file throw, since by default it
        // refuses to overwrite.
        fs::remove_all(root);
        // The letter B is absent on purpose: the packaged-index test names it and expects it to be
        // reported.
        for (const char* clip : {"audio/voice/letters/A", "audio/voice/letters/C", "audio/sfx/click",
                                 "audio/voice/praise/awesome", "audio/music/theme"}) {
            fs::create_directories((root / clip).parent_path());
            fs::copy_file(REAL_CONTENT / (std::string(clip) + ".wav"), root / (std::string(clip) + ".wav"));
        }
        engine::Resources::SetContentRoot(root.string());
    }
    ~AudioCatalogueTest() override {
        // The content root is reset first, so it does not point at a folder that is already gone.
        engine::Resources::Reset();
        fs::remove_all(root);
    }
    void WriteIndex(const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the test calls Load.
        std::ofstream(root / (std::string(AudioCatalogue::INDEX) + ".json")) << text;
    }
    template <class T>
    T* Built(const AudioCatalogue& catalogue) {
        T* component = Inactive<T>(typeid(T).name(), 1);
        // Applied while the object is still inactive, so the component has its paths by the time
        // it is activated.
        catalogue.ApplyTo(*component);
        component->gameObject()->SetActive(true);
        return component;
    }

    fs::path root;
};

// No index is written here, so Load has to fall back, and a missing index must not count as an
// error. The comparison samples fields from each of the three parts.
TEST_F(AudioCatalogueTest, WithoutAPackagedIndexTheBuiltInCatalogueIsUsedWithoutComplaint) {
    const AudioCatalogue loaded = AudioCatalogue::Load();
    const AudioCatalogue builtIn = AudioCatalogue::BuiltIn();
    EXPECT_TRUE(trace.errors.empty());
    EXPECT_EQ(loaded.talker.alphabets, builtIn.talker.alphabets);
    EXPECT_EQ(loaded.talker.onWinPopup, builtIn.talker.onWinPopup);
    EXPECT_EQ(loaded.effects.button, builtIn.effects.button);
    EXPECT_EQ(loaded.music.backgroundMusic, builtIn.music.backgroundMusic);
    EXPECT_EQ(builtIn.talker.alphabets.size(), 26u);
}

TEST_F(AudioCatalogueTest, TheBuiltInCatalogueNamesOnlyClipsThatShip) {
    // Replaces the fixture's small folder, which holds only two letters, while the built-in
    // catalogue names all 26.
    engine::Resources::SetContentRoot(REAL_CONTENT.string());
    const AudioCatalogue catalogue = AudioCatalogue::BuiltIn();
    Talker* voice = Built<Talker>(catalogue);
    OtherAudioSources* pool = Built<OtherAudioSources>(catalogue);
    BackGroundMusic* music = Built<BackGroundMusic>(catalogue);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
    ASSERT_EQ(voice->alphabets.size(), 26u);
    for (size_t i = 0; i < 26; ++i) {
        ASSERT_NE(voice->alphabets[i], nullptr) << i;
        // Index 0 expects "A" and index 25 expects "Z", so a clip in the wrong place fails as well
        // as a missing one.
        EXPECT_EQ(voice->alphabets[i]->name, std::string(1, static_cast<char>('A' + i)));
    }
    EXPECT_EQ(voice->numbers.at(7)->name, "7");
    EXPECT_FALSE(voice->onWinPopup.empty());
    EXPECT_NE(pool->button, nullptr);
    EXPECT_NE(music->backgroundMusic, nullptr);
}

TEST_F(AudioCatalogueTest, APackagedIndexIsUsedAndEachUnusablePathIsReportedAndSkipped) {
    WriteIndex(R"({
      "Talker": { "delaybetweenClips": 0.4,
                  "onWinPopup": ["audio/voice/praise/awesome", "audio/voice/praise/missing", "../../etc/passwd",
                                 "/etc/hostname"],
                  "alphabets": ["audio/voice/letters/A", "audio/voice/letters/B", "audio/voice/letters/C"],
                  "moreCoolApps": "audio/voice/nowhere" },
      "OtherAudioSources": { "button": "audio/sfx/click", "plop": "audio/sfx/none", "wrongAnswer": [""] },
      "BackGroundMusic": { "backgroundMusic": "audio/music/theme" } })");
    // Loading only reads the index. Unusable paths are reported once the components are built,
    // which is why the errors are checked here and again after that.
    const AudioCatalogue catalogue = AudioCatalogue::Load();
    EXPECT_TRUE(trace.errors.empty()) << "the index itself is sound";
    Talker* voice = Built<Talker>(catalogue);
    OtherAudioSources* pool = Built<OtherAudioSources>(catalogue);
    BackGroundMusic* music = Built<BackGroundMusic>(catalogue);

    EXPECT_EQ(trace.errors.size(), 6u) << "three praise paths, the letter B, more apps, the plop";
    EXPECT_FLOAT_EQ(voice->delaybetweenClips, 0.4f);
    ASSERT_EQ(voice->onWinPopup.size(), 1u) << "a list drawn from keeps only what can be heard";
    EXPECT_EQ(voice->onWinPopup[0]->name, "awesome");
    // The missing B leaves a null at index 1, which keeps C at index 2; the PlayAlphabet(u'c')
    // check at the end depends on that.
    ASSERT_EQ(voice->alphabets.size(), 3u) << "letters keep their places";
    EXPECT_EQ(voice->alphabets[1], nullptr);
    EXPECT_EQ(voice->alphabets[2]->name, "C");
    EXPECT_EQ(voice->moreCoolApps, nullptr);
    EXPECT_NE(pool->button, nullptr);
    EXPECT_EQ(pool->plop, nullptr);
    EXPECT_TRUE(pool->wrongAnswer.empty());
    EXPECT_NE(music->backgroundMusic, nullptr);

    // What is missing plays nothing, and what is there still plays.
    trace.lines.clear();
    voice->PlayAlphabet(u'b');
    voice->PlayMoreAppsAudio();
    pool->PlayPlopIn();
    pool->PlayWrongAnswerSound();
    EXPECT_TRUE(trace.Of("audio").empty());
    voice->PlayAlphabet(u'c');
    EXPECT_EQ(AudioWhat(), std::vector<std::string>{"voice:C:play"});
}

TEST_F(AudioCatalogueTest, ABrokenIndexIsReportedAndWhatCouldBeReadIsKept) {
    struct Case {
        const char* name;
        const char* text;
        // How many letters must survive the fault. In the second case moreCoolApps has the wrong
        // type, yet both entries of alphabets are kept, so one bad field does not cost its
        // neighbours.
        size_t alphabets;
    };
    const Case cases[] = {
        {"not JSON", "{ this is not json", 0},
        {"a list where a path belongs", R"({"Talker": {"moreCoolApps": ["a"], "alphabets": ["x", "y"]}})", 2},
        {"a number where a list belongs", R"({"Talker": {"alphabets": 5}, "BackGroundMusic": {}})", 0},
        {"a list of the wrong kind", R"({"OtherAudioSources": {"wrongAnswer": [1, 2]}})", 0},
    };
    for (const Case& c : cases) {
        // Errors left from the case before would let the check below pass without a new report.
        trace.errors.clear();
        // Opening the file for writing truncates it, so each case replaces the index of the one
        // before.
        WriteIndex(c.text);
        const AudioCatalogue catalogue = AudioCatalogue::Load();
        EXPECT_FALSE(trace.errors.empty()) << c.name;
        EXPECT_EQ(catalogue.talker.alphabets.size(), c.alphabets) << c.name;
    }
}

TEST_F(AudioCatalogueTest, AnIndexWithFieldsLeftOutMeansNoClipsForThem) {
    WriteIndex(R"({"Talker": {"alphabets": ["audio/voice/letters/A"]}})");
    Talker* voice = Built<Talker>(AudioCatalogue::Load());
    // Leaving a field out is allowed, unlike naming a clip that cannot be found.
    EXPECT_TRUE(trace.errors.empty());
    EXPECT_TRUE(voice->onWinPopup.empty());
    // With no praise clips to draw from, the call has to return null and still leave the voice
    // able to play the letter below.
    EXPECT_EQ(voice->PlayAndGetWinPopAudioClip(), nullptr);
    voice->PlayAlphabet(u'a');
    EXPECT_EQ(AudioWhat(), std::vector<std::string>{"voice:A:play"});
}

}  // namespace
