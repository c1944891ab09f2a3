// The content list as the tracing scene reads it: every line an entry of three fields, every letter in both
// cases with its word's clip and picture, the numbers 1 to 20 in order, and every file it names there and
// sound.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "content_fixture.h"

namespace contenttest {
namespace {

using engine::Resources;

constexpr const char* COUNTING = "game/TracingGameAssets/counting";

bool IsNumber(const std::string& key) {
    return !key.empty() && key.size() <= 3 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isdigit(c);
    });
}
bool IsLetter(const std::string& key) { return key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])); }

// The word catalogue's words, in table order: the word of letter i is the i-th cell's name before "-word".
std::vector<std::string> CatalogueWords() {
    std::ifstream in(CONTENT + "/shapes/words.json");
    const auto catalogue = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> words;
    if (!catalogue.is_object() || !catalogue.contains("shapes")) return words;
    for (const auto& shape : catalogue["shapes"]) {
        const auto name = shape.value("name", std::string());
        words.push_back(name.substr(0, name.find('-')));
    }
    return words;
}

// Bytes 24 and 25 of a PNG: bit depth and colour type of its header.
std::pair<int, int> PngDepthAndColour(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(26, '\0');
    in.read(head.data(), 26);
    if (in.gcount() < 26) return {0, 0};
    return {static_cast<unsigned char>(head[24]), static_cast<unsigned char>(head[25])};
}

class ContentListTest : public ContentFixture {};

TEST_F(ContentListTest, EveryLineIsAnEntryOfKeyClipAndPicture) {
    const auto entries = ReadContentList();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        SCOPED_TRACE("line '" + e.line + "'");
        // An empty last line (a final line feed) would be an entry without fields and break the parse.
        EXPECT_GE(e.fields, 3u);
        EXPECT_TRUE(IsLetter(e.key) || IsNumber(e.key)) << "key '" << e.key << "'";
        EXPECT_FALSE(e.audio.empty());
        EXPECT_FALSE(e.picture.empty());
        EXPECT_EQ(e.line, Trim(e.line)) << "no stray blanks or carriage returns";
    }
}

TEST_F(ContentListTest, EveryLetterInBothCasesOnceAndTheNumbersOneToTwentyInOrder) {
    std::multiset<std::string> letters;
    std::vector<int> numbers;
    for (const auto& e : ReadContentList()) {
        if (IsLetter(e.key)) letters.insert(e.key);
        if (IsNumber(e.key)) numbers.push_back(std::stoi(e.key));
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(letters.count(std::string(1, c)), 1u) << c;
        EXPECT_EQ(letters.count(std::string(1, static_cast<char>(std::tolower(c)))), 1u) << c;
    }
    EXPECT_EQ(letters.size(), 52u);
    std::vector<int> expected;
    for (int n = 1; n <= 20; ++n) expected.push_back(n);
    // Counting plays the numeric entries' clips in file order, so index 0 must be the sound of 1.
    EXPECT_EQ(numbers, expected);
}

TEST_F(ContentListTest, EachLetterShowsAndSaysTheWordOfItsCatalogueCell) {
    const auto words = CatalogueWords();
    ASSERT_EQ(words.size(), 26u);
    std::map<std::string, Entry> byKey;
    for (const auto& e : ReadContentList()) byKey[e.key] = e;
    for (int i = 0; i < 26; ++i) {
        const std::string upper(1, static_cast<char>('A' + i)), lower(1, static_cast<char>('a' + i));
        SCOPED_TRACE(upper + " / " + words[i]);
        ASSERT_TRUE(byKey.count(upper) && byKey.count(lower));
        // The picture's asset name is the caption the picture panel shows.
        EXPECT_EQ(byKey[upper].picture, "pictures/words/" + words[i]);
        EXPECT_EQ(byKey[upper].audio, "audio/voice/letter_words/" + upper + "-" + words[i]);
        EXPECT_EQ(byKey[lower].picture, byKey[upper].picture);
        EXPECT_EQ(byKey[lower].audio, byKey[upper].audio);
    }
}

TEST_F(ContentListTest, NumbersCountWithTheVoicesNumberNames) {
    const auto talker = Section("Talker");
    ASSERT_TRUE(talker.contains("numbers") && talker["numbers"].is_array());
    for (const auto& e : ReadContentList()) {
        if (!IsNumber(e.key)) continue;
        const size_t n = static_cast<size_t>(std::stoi(e.key));
        ASSERT_LT(n, talker["numbers"].size());
        EXPECT_EQ(e.audio, talker["numbers"][n].get<std::string>()) << e.line;
    }
}

TEST_F(ContentListTest, EveryClipAndPictureResolvesAndIsOfTheStatedFormat) {
    for (const auto& e : ReadContentList()) {
        SCOPED_TRACE("line '" + e.line + "'");
        const auto clip = Resources::LoadClip(e.audio);
        ASSERT_NE(clip, nullptr);
        const WavFile wav = Wav(e.audio);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_GT(wav.Seconds(), 0.1);
        EXPECT_GT(wav.PeakDb(), -20.0);

        const auto picture = Resources::LoadPicture(e.picture);
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->width, 64);
        EXPECT_GE(picture->height, 64);
        const auto [depth, colour] = PngDepthAndColour(CONTENT + "/" + e.picture + ".png");
        EXPECT_EQ(depth, 8);
        EXPECT_EQ(colour, 6) << "RGBA, so the picture sits on any panel";
    }
}

// The number finale shows one counting picture per unit up to 20; a few kinds keep the count easy to see.
TEST_F(ContentListTest, TwentyCountingPicturesOfAFewKinds) {
    std::set<std::string> kinds;
    for (int n = 1; n <= 20; ++n) {
        const std::string path = std::string(COUNTING) + "/" + std::to_string(n);
        SCOPED_TRACE(path);
        const auto picture = Resources::LoadPicture(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->width, 64);
        EXPECT_EQ(picture->width, picture->height);
        EXPECT_EQ(PngDepthAndColour(CONTENT + "/" + path + ".png"), std::make_pair(8, 6));
        std::ifstream in(CONTENT + "/" + path + ".png", std::ios::binary);
        kinds.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_GE(kinds.size(), 2u);
    EXPECT_LE(kinds.size(), 5u);
}

}  // namespace
}  // namespace contenttest
