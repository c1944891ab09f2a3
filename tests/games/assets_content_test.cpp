// The games' content lists and pack index: the packaged ones are whole, broken ones are reported and the game
// still runs, and the two loaders deal from them by the windowed pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "games/asset_bundle_asset_list.h"
#include "games/asset_bundle_index.h"
#include "games/blocks_assets.h"
#include "games/file_utils.h"
#include "games/game_fixture.h"
#include "games/memory_assets.h"
#include "platform/engine/random.h"

namespace {

namespace fs = std::filesystem;
using AssetBundleCollection::AssetBundleFileDetail;
using AssetBundleCollection::AssetBundleIndex;
using gamestest::MiniGameScene;

// Follows the games' content from its JSON lists to the pictures and entries that are dealt. This
// fixture points the content root at the packaged content; other tests fill a loader's list by
// hand or write small broken files to a folder of their own. A loader must have its list name or
// entries set before the first step, because in that frame it reads the list and fires its loaded
// notice, after which it can deal.
class PackagedContent : public MiniGameScene {
protected:
    PackagedContent() { engine::Resources::SetContentRoot((fs::path(ABC_SOURCE_DIR) / "content").string()); }
};

TEST_F(PackagedContent, BothListsNameAtLeastTenEntriesWhosePictureAndClipExist) {
    for (const char* list : {"game/MiniGames/memory", "game/MiniGames/blocks"}) {
        const AssetBundleAssetList content = AssetBundleAssetList::Load(list);
        EXPECT_GE(content.allDataProperties.size(), 10u) << list;
        // The set is made anew for each list, so a letter may appear in both games but not twice
        // in one.
        std::set<std::string> letters;
        for (const DataProperty& d : content.allDataProperties) {
            // The lists hold bare names, so the folder is put in front here. Loading the asset as
            // its proper kind also catches a name that exists only as the other kind.
            EXPECT_TRUE(FileUtils::GetAsset<engine::Picture>("pictures/words/" + d.spriteName)) << d.spriteName;
            EXPECT_TRUE(FileUtils::GetAsset<engine::AudioClip>("audio/voice/letter_words/" + d.audioName))
                << d.audioName;
            EXPECT_TRUE(letters.insert(d.objectName).second) << "one entry per letter: " << d.objectName;
        }
    }
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
}

TEST_F(PackagedContent, ThePackIndexNamesFoldersThatExist) {
    const AssetBundleIndex index = AssetBundleIndex::Load("game/MiniGames/asset_bundles");
    ASSERT_FALSE(index.assetBundles.empty());
    for (const AssetBundleFileDetail& pack : index.assetBundles)
        EXPECT_TRUE(fs::is_directory(fs::path(engine::Resources::ContentRoot()) / pack.applicationPath)) << pack.name;
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(PackagedContent, TheMemoryLoaderReadsItsListAndDealsPicturesFromTheWindows) {
    engine::Random::Seed(3);
    auto* loader = e->CreateObject("Assets")->AddComponent<MemoryAssets>();
    loader->contentList = "game/MiniGames/memory";
    // The folder in which the loader looks up the pictures that its list gives by bare name.
    loader->assetBundleNames = {"pictures/words"};
    int loadedCount = 0;
    loader->AddLoaded(engine::Delegate<>::Lambda(this, [&loadedCount] { ++loadedCount; }));
    e->Step(gamestest::DT);
    EXPECT_EQ(loadedCount, 1);
    const auto& entries = loader->allDataList.allDataProperties;
    ASSERT_GE(entries.size(), 10u);
    // Whole windows only: 12 entries give 12 / 5 = 2, and the last two are not dealt.
    const size_t windows = entries.size() / 5;
    // Going round twice shows that the pick returns to the first window. With two windows the
    // starts are 0, 5, 0, 5.
    for (size_t pick = 0; pick < 2 * windows; ++pick) {
        auto sprite = loader->GetRandomcSprite();
        ASSERT_TRUE(sprite);
        const size_t start = (pick % windows) * 5;
        std::set<std::string> window;
        for (size_t i = start; i < start + 5; ++i) window.insert(entries[i].spriteName);
        // Any of the five names will do, since the place inside a window is random.
        EXPECT_TRUE(window.count(sprite->name)) << sprite->name << " at pick " << pick;
    }
    // A listed picture that was not found in the folder would have left a line here.
    EXPECT_TRUE(trace.Of("analytics_error").empty());
}

TEST_F(MiniGameScene, TheBlocksLoaderDealsWholeEntriesAndAListTheSceneFilledIsKept) {
    engine::Random::Seed(4);
    auto* loader = e->CreateObject("Assets")->AddComponent<BlocksAssets>();
    loader->contentList = "game/MiniGames/no-such-list";  // not read: the scene's list comes first
    // Twelve entries lettered A to L make two windows, A to E and F to J, with K and L left over.
    for (int i = 0; i < 12; ++i)
        loader->allDataList.allDataProperties.push_back({std::string(1, char('A' + i)), "clip", "pic"});
    e->Step(gamestest::DT);
    EXPECT_TRUE(trace.errors.empty());
    for (int pick = 0; pick < 8; ++pick) {
        // This loader hands out the whole entry, letter included, where the memory loader gives
        // just the sprite.
        const auto entry = loader->GetRandomcSprite();
        ASSERT_TRUE(entry);
        const char first = pick % 2 ? 'F' : 'A';
        EXPECT_GE(entry->objectName[0], first);
        EXPECT_LT(entry->objectName[0], first + 5);
    }
}

TEST_F(MiniGameScene, BrokenContentIsReportedKeepsWhatItCanAndTheLoaderStillFiresLoaded) {
    const fs::path root = dir / "content";
    fs::create_directories(root / "lists");
    // The rows go from no file at all to a file with a few bad items. "wrongfield" has three
    // items, one with a number for its clip and one that is a bare string, and keeps two.
    // "nameless" keeps one of its two although neither has an audioName, so a missing clip name
    // does not cost an entry its place.
    struct Case {
        const char* file;
        const char* text;  // nullptr: no file
        size_t entries;
        const char* error;  // a part of the one error line expected
    } cases[] = {
        {"missing", nullptr, 0, "missing"},
        {"malformed", "{\"allDataProperties\": [", 0, "malformed"},
        {"wrongtop", "[1, 2]", 0, "wrongtop"},
        {"wrongfield", R"({"allDataProperties": [{"objectName": "A", "audioName": 5, "spriteName": "apple"},
                           "B", {"objectName": "C", "spriteName": "cat"}]})",
         2, "wrongfield"},
        {"nameless", R"({"allDataProperties": [{"objectName": "A"}, {"objectName": "C", "spriteName": "cat"}]})", 1,
         "without a spriteName"},
    };
    for (const Case& c : cases) {
        // The "missing" row has no text and is skipped, so its list really does not exist.
        if (c.text) std::ofstream(root / "lists" / (std::string(c.file) + ".json")) << c.text;
    }
    engine::Resources::SetContentRoot(root.string());
    for (const Case& c : cases) {
        trace.errors.clear();
        auto* loader = e->CreateObject(c.file)->AddComponent<BlocksAssets>();
        loader->contentList = std::string("lists/") + c.file;
        int loadedCount = 0;
        loader->AddLoaded(engine::Delegate<>::Lambda(this, [&loadedCount] { ++loadedCount; }));
        e->Step(gamestest::DT);
        // The notice comes even when nothing could be read, so whatever waits for it is not held
        // up by bad content.
        EXPECT_EQ(loadedCount, 1) << c.file;
        EXPECT_EQ(loader->allDataList.allDataProperties.size(), c.entries) << c.file;
        ASSERT_FALSE(trace.errors.empty()) << c.file;
        EXPECT_NE(trace.errors[0].find(c.error), std::string::npos) << trace.errors[0];
        // One or two entries are fewer than a window and are still dealt; an empty list gives no
        // entry.
        EXPECT_EQ(loader->GetRandomcSprite().has_value(), c.entries > 0) << c.file;
        // The loader is removed so that the next case steps with its own loader alone.
        engine::DestroyImmediate(loader->gameObject());
    }
}

TEST(AssetBundleIndex, FileDetailsByOneNameAndByAListOfNames) {
    AssetBundleIndex index;
    // "words" is there twice on purpose: the look-up by one name stops at the first, the look-up
    // by a list returns both.
    index.assetBundles = {{"words", "a", "", "", ""}, {"sounds", "b", "", "", ""}, {"words", "c", "", "", ""}};
    ASSERT_TRUE(index.GetFileDetails("words"));
    EXPECT_EQ(index.GetFileDetails("words")->applicationPath, "a");
    EXPECT_FALSE(index.GetFileDetails("Words"));
    std::string paths;
    // The result follows the order of the names asked for, not of the index: "sounds" gives b,
    // "nothing" adds nothing, and "words" gives a and then c.
    for (const auto& d : index.GetFileDetails(std::vector<std::string>{"sounds", "nothing", "words"}))
        paths += d.applicationPath;
    EXPECT_EQ(paths, "bac");
    EXPECT_TRUE(index.GetFileDetails(std::vector<std::string>{}).empty());
}

}  // namespace
