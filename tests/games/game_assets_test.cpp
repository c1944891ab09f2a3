// The games' asset loader: the loaded notice, look-ups over the packaged folders in order, the clean-up count
// and the report of a missing asset.
#include "games/game_assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/file_utils.h"
#include "games/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using gamestest::CountingAssets;
using gamestest::MiniGameScene;
using gamestest::TinyGame;

// Checks the loader that finds a game's pictures and clips by name in an ordered list of folders.
// Tiny picture files are written into a content folder of the test's own, so it is known which
// folder holds which name. A look-up tries the folders in turn, and a miss in all of them gives
// none and logs one analytics error. Look-ups also drive a counter that sets off a clean-up at
// intervals.
std::string PngHead() {
    std::string out = "\x89PNG\r\n\x1a\n";
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 4, 0, 0, 0, 4, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    return out;
}

class AssetFolders : public MiniGameScene {
protected:
    AssetFolders() {
        root = dir / "content";
        // "cat" is in both folders and shows which one is tried first; "dog" is only in the second
        // and shows that the search goes on after a miss.
        for (const char* file : {"animals/cat.png", "toys/cat.png", "toys/dog.png"}) Write(file, PngHead());
        engine::Resources::SetContentRoot(root.string());
    }
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((root / relative).parent_path());
        // Binary mode keeps the line-end bytes inside the picture data as they are on platforms
        // that would translate them.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    // A loader on an object of its own, searching animals, then toys.
    template <class T = GameAssets>
    T* Loader() {
        auto* loader = e->CreateObject("Assets")->AddComponent<T>();
        loader->assetBundleNames = {"animals", "toys"};
        return loader;
    }
    // These are the analytics lines that the loader logs, kept apart from trace.errors, which
    // holds the reported errors.
    std::vector<nlohmann::json> Errors() const { return trace.Of("analytics_error"); }

    fs::path root;
};

TEST_F(AssetFolders, TheNameIsCutAtItsFirstDotAndTheFoldersAreTriedInOrder) {
    GameAssets* loader = Loader();
    // Whatever follows the first dot plays no part: "cat.big.png" is cut to "cat" and finds
    // cat.png in animals.
    struct Case {
        const char* name;
        const char* file;  // from the content root
    } cases[] = {
        {"cat.png", "animals/cat.png"},
        {"cat", "animals/cat.png"},
        {"cat.big.png", "animals/cat.png"},
        {"dog.png", "toys/dog.png"},
    };
    for (const Case& c : cases) {
        auto picture = loader->GetAsset<engine::Picture>(c.name);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(fs::path(picture->file), root / c.file) << c.name;
    }
    auto sprite = loader->GetAsset<engine::Sprite>("dog.png");
    EXPECT_TRUE(sprite);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(trace.errors.empty()) << "a miss in the first folder is not an error: " << trace.errors.front();
}

TEST_F(AssetFolders, AMissingAssetGivesNoneAndOneAnalyticsErrorNamingItAndItsKind) {
    GameAssets* loader = Loader();
    // The logged value is the name as it was asked for, then the kind. "../toys/dog.png" begins
    // with a dot, so the cut leaves an empty name, and it cannot climb to the file that does exist
    // in toys.
    struct Case {
        const char* name;
        bool picture;
        const char* value;
    } cases[] = {
        {"bird.png", true, "bird.png, Picture"},
        {"cat.wav", false, "cat.wav, AudioClip"},  // a picture of that name is no clip
        {"../toys/dog.png", true, "../toys/dog.png, Picture"},
        {"", true, ", Picture"},
    };
    for (const Case& c : cases) {
        trace.lines.clear();
        const bool found = c.picture ? static_cast<bool>(loader->GetAsset<engine::Picture>(c.name))
                                     : static_cast<bool>(loader->GetAsset<engine::AudioClip>(c.name));
        EXPECT_FALSE(found) << c.name;
        ASSERT_EQ(Errors().size(), 1u) << c.name;
        EXPECT_EQ(Errors()[0]["param"], "GameAssets::GetAsset::Asset not found");
        EXPECT_EQ(Errors()[0]["value"], c.value);
    }
}

TEST_F(AssetFolders, TheFirstLookUpCleansAndThenEveryEleventhHitsAndMissesAlike) {
    auto* loader = Loader<CountingAssets>();
    // Starting at 10 rather than 0 is what lets the very first look-up clean.
    EXPECT_EQ(loader->cleaner_counter, 10);
    std::vector<int> cleansAfter;
    for (int i = 1; i <= 23; ++i) {
        // Odd look-ups hit and even ones miss, so a counter that ran on just one kind would clean
        // at other times.
        loader->GetAsset<engine::Picture>(i % 2 ? "cat.png" : "none.png");
        cleansAfter.push_back(loader->cleans);
    }
    for (int i = 1; i <= 23; ++i) {
        // Clean-ups fall on look-ups 1, 12 and 23, eleven apart, so the total is 1 up to the 11th,
        // 2 up to the 22nd and 3 at the 23rd.
        const int expected = i < 12 ? 1 : i < 23 ? 2 : 3;
        EXPECT_EQ(cleansAfter[i - 1], expected) << "after look-up " << i;
    }
    // The 23rd look-up has just cleaned, which puts the count back to 0.
    EXPECT_EQ(loader->cleaner_counter, 0);
}

TEST_F(MiniGameScene, LoadedFiresOnceInTheFirstFrameAndTheLoaderRoutineEndsAFrameLater) {
    engine::GameObject* o = e->CreateObject("Assets");
    auto* loader = o->AddComponent<GameAssets>();
    int fired = 0;
    // Only its address matters: it identifies the listener when it is added and when it is
    // removed.
    int key = 0;
    loader->AddLoaded(engine::Delegate<>::Lambda(&key, [&fired] { ++fired; }));
    EXPECT_EQ(fired, 0) << "not before the loader starts";
    e->Step(gamestest::DT);
    EXPECT_EQ(fired, 1);
    e->Step(gamestest::DT);
    e->Step(gamestest::DT);
    EXPECT_EQ(fired, 1);
    // The lambda differs from the one added, so the removal must go by the key and not by the
    // function.
    loader->RemoveLoaded(engine::Delegate<>::Lambda(&key, [] {}));
    EXPECT_TRUE(loader->loaded.Empty());
}

TEST_F(AssetFolders, AGameWhoseCardIsMissingStillDealsItsRounds) {
    TinyGame* game = MakeGame();
    assets->assetBundleNames = {"animals"};
    // No such file is in the folder, so each round's look-up of the card fails.
    game->card = "unicorn.png";
    e->Step(gamestest::DT);
    EXPECT_EQ(game->rounds, 1);
    EXPECT_FALSE(game->dealt);
    game->Complete();
    // The next round is dealt once the popup shown on completion has been closed.
    win->CloseAll();
    EXPECT_EQ(game->rounds, 2);
    EXPECT_EQ(Errors().size(), 2u) << "one report per missing look-up";
}

TEST(FileUtils, LoadsEachKindFromThePackagedContentOrGivesNone) {
    testsupport::TraceCapture trace;
    // The content root is shared by the whole process and this test has no fixture, so the old
    // value is kept and put back at the end. The checks between are all EXPECT, which do not leave
    // the test early and skip that.
    const std::string old = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot((fs::path(ABC_SOURCE_DIR) / "content").string());
    EXPECT_TRUE(FileUtils::GetAsset<engine::AudioClip>("audio/voice/words/apple"));
    EXPECT_TRUE(FileUtils::GetAsset<engine::Picture>("pictures/words/apple"));
    EXPECT_FALSE(FileUtils::GetAsset<engine::Picture>("pictures/words/no-such-word"));
    // The picture exists under this path, but asking for it as a clip gives none.
    EXPECT_FALSE(FileUtils::GetAsset<engine::AudioClip>("pictures/words/apple"));
    EXPECT_STREQ(FileUtils::TypeName<engine::Picture>(), "Picture");
    EXPECT_STREQ(FileUtils::TypeName<engine::AudioClip>(), "AudioClip");
    engine::Resources::SetContentRoot(old);
    // A miss at this level is silent; reporting it is left to the caller, as the loader does.
    EXPECT_TRUE(trace.errors.empty());
}

}  // namespace
