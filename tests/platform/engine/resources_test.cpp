/*
 * Checks resource loading against small files assembled byte by byte in a temporary folder. The
 * Make helpers build the WAV, Ogg or PNG headers from which length or picture size is read, and
 * Write places them under the content root that SetUp passes to Resources. Resources is used
 * through static calls, so it is reset before and after each test. Failures show up as null
 * results together with entries in errors, which the trace capture fills.
 */
#include "platform/engine/resources.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::ResourceKind;
using Bytes = std::vector<unsigned char>;

// Appends value low byte first, so 16 in 4 bytes becomes 10 00 00 00 in hex. A width above 8 is
// allowed and padded with zeros; without the i < 8 test the shift would reach 64 bits, which is
// undefined.
void PutLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<unsigned char>(value >> (8 * i)) : 0);
}
// High byte first, as PNG stores its integers: 300 becomes 00 00 01 2c in hex.
void PutBe32(Bytes& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// Copies exactly four characters without the terminator, so tag must have at least that many.
void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

struct WavLayout {
    int channels, rate, bits;
    // Samples per channel, not in total: the data takes frames * channels * bits / 8 bytes.
    std::uint32_t frames;
    bool oddChunkFirst = false;    // a LIST chunk of odd size (padded) before the data
    bool unknownDataSize = false;  // a streamed file: data size 0xFFFFFFFF
};

Bytes MakeWav(const WavLayout& layout) {
    // Bytes of one frame across all channels: 2 channels of 16 bits give 4.
    const std::uint32_t block = static_cast<std::uint32_t>(layout.channels * layout.bits / 8);
    Bytes out;
    PutTag(out, "RIFF");
    PutLe(out, 0, 4);  // readers must not depend on the RIFF size
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the fmt body written by the next six calls: 2 + 2 + 4 + 4 + 2 + 2.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, layout.channels, 2);
    PutLe(out, layout.rate, 4);
    PutLe(out, layout.rate * block, 4);
    PutLe(out, block, 2);
    PutLe(out, layout.bits, 2);
    if (layout.oddChunkFirst) {
        PutTag(out, "LIST");
        // The size says 3 although 4 bytes follow, because RIFF pads an odd chunk to an even
        // length without counting the pad. A reader that skips just 3 bytes looks for the data
        // chunk one byte too early.
        PutLe(out, 3, 4);
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    PutTag(out, "data");
    // With the unknown size the length has to come from the bytes really present: 48000 bytes in
    // blocks of 2 are 24000 frames, or 1.5 s at 16000 Hz.
    PutLe(out, layout.unknownDataSize ? 0xFFFFFFFFu : layout.frames * block, 4);
    out.resize(out.size() + layout.frames * block, 0);
    return out;
}

// Wraps one packet in a page with a single segment. The packet must stay below 255 bytes: the
// length has one byte, and 255 would mean that the packet continues in another segment.
Bytes OggPage(std::uint64_t granule, std::uint32_t serial, const Bytes& packet) {
    Bytes out;
    PutTag(out, "OggS");
    out.push_back(0);  // version
    out.push_back(0);  // header type
    PutLe(out, granule, 8);
    PutLe(out, serial, 4);
    PutLe(out, 0, 4);  // sequence
    PutLe(out, 0, 4);  // checksum (not checked by a header reader)
    out.push_back(1);
    out.push_back(static_cast<unsigned char>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

// Lays out an identification page, two pages of stream 77 and finally a page of stream 12. The
// granule position of a Vorbis page counts the frames up to its end, so the length comes from the
// last page of stream 77: 88200 / 44100 is 2 s.
Bytes MakeOgg(int channels, int rate, std::uint64_t totalFrames) {
    Bytes id = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe(id, 0, 4);
    id.push_back(static_cast<unsigned char>(channels));
    PutLe(id, rate, 4);
    PutLe(id, 0, 12);  // bitrates
    id.push_back(0xb8);
    id.push_back(1);
    Bytes out = OggPage(0, 77, id);
    Bytes middle = OggPage(totalFrames / 2, 77, Bytes(200, 0x55));
    // It goes last in the file, so a reader that takes the final page without comparing serials
    // would report 999999999 frames.
    Bytes other = OggPage(999999999, 12, Bytes(10, 0));  // another stream's page must not count
    Bytes last = OggPage(totalFrames, 77, Bytes(100, 0x33));
    for (const Bytes* page : {&middle, &last, &other}) out.insert(out.end(), page->begin(), page->end());
    return out;
}

// Stops after the IHDR chunk, since the size needs no pixel data. The 13 counts two 4-byte sizes
// and five more bytes; the last four zeros stand where the checksum belongs, so this only works
// with a reader that does not verify it.
Bytes MakePngHead(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutBe32(out, 13);
    PutTag(out, "IHDR");
    PutBe32(out, width);
    PutBe32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return out;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "resources_test_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        // One level below base, so a test can put files outside the content root that TearDown
        // still removes.
        root = base / "content";
        fs::create_directories(root);
        Resources::Reset();
        Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(base);
    }
    void Write(const std::string& relative, const Bytes& bytes) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before a test loads them.
        std::ofstream(root / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) { Write(relative, Bytes(text.begin(), text.end())); }

    fs::path base, root;
    testsupport::TraceCapture capture;
    // Refers into capture, which must stay declared above it because members are initialised in
    // declaration order.
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(ResourcesTest, ClipLengthComesFromTheWavHeader) {
    struct Case {
        WavLayout layout;
        float length;
        int samples;
    };
    // Length is frames / rate: 4000 / 8000 and 11025 / 22050 are both 0.5 s. The second case adds
    // the padded chunk, the third the unknown data size.
    const Case cases[] = {
        {{1, 8000, 8, 4000}, 0.5f, 4000},
        {{2, 22050, 16, 11025, true}, 0.5f, 11025},
        {{1, 16000, 16, 24000, false, true}, 1.5f, 24000},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Sounds/clip" + std::to_string(n++);
        Write(name + ".wav", MakeWav(c.layout));
        auto clip = Resources::LoadClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FLOAT_EQ(clip->length, c.length) << name;
        EXPECT_EQ(clip->samples, c.samples) << name;
        EXPECT_EQ(clip->frequency, c.layout.rate);
        EXPECT_EQ(clip->channels, c.layout.channels);
        // n has already moved on to the next case, hence n - 1. The name is the last path part
        // without its extension.
        EXPECT_EQ(clip->name, "clip" + std::to_string(n - 1));
        EXPECT_EQ(Resources::LoadClip(name), clip);  // cached
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, ClipLengthComesFromTheLastOggPage) {
    Write("Sounds/tune.ogg", MakeOgg(2, 44100, 88200));
    auto clip = Resources::LoadClip("Sounds/tune");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 2.0f);
    EXPECT_EQ(clip->samples, 88200);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->file, (root / "Sounds/tune.ogg").string());
}

TEST_F(ResourcesTest, PictureSizeComesFromThePngHeader) {
    Write("Pictures/apple.png", MakePngHead(300, 200));
    auto picture = Resources::LoadPicture("Pictures/apple");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 300);
    EXPECT_EQ(picture->height, 200);
    EXPECT_EQ(picture->name, "apple");
    EXPECT_EQ(Resources::LoadPicture("Pictures/apple"), picture);
}

TEST_F(ResourcesTest, TextTriesTxtThenJsonThenTheNameAsGiven) {
    // "a" exists with both extensions to prove that .txt wins; "b" has only the second choice.
    Write("a.txt", "from txt");
    Write("a.json", "from json");
    Write("b.json", "{}");
    Write("data/filelocations", "plain");
    EXPECT_EQ(Resources::LoadText("a"), "from txt");
    EXPECT_EQ(Resources::LoadText("b"), "{}");
    EXPECT_EQ(Resources::LoadText("data/filelocations"), "plain");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, PathsLeavingTheContentAreRefused) {
    // These files exist, so for "../secret" a null text or picture cannot be explained by a
    // missing file.
    std::ofstream(base / "secret.txt") << "not yours";
    std::ofstream(base / "secret.png") << "not yours";
    const std::string absolute = (root / "a").string();
    for (const char* path : {"../secret", "Sounds/../../secret", "..", "/etc/passwd", absolute.c_str(), ""}) {
        errors.clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadPicture(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadClip(path), nullptr) << path;
        // One error for each of the three calls, which is why the list is cleared per path.
        EXPECT_EQ(errors.size(), 3u) << path;
    }
    // Only a path part that is exactly ".." leads upwards; a plain search for two dots would
    // refuse this name.
    Write("odd..name.txt", "dots inside a name are fine");
    EXPECT_TRUE(Resources::LoadText("odd..name").has_value());
}

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNullAndAnErrorNamingThem) {
    Write("Sounds/noise.wav", "RIFF but not really a wave");
    Write("Sounds/empty.wav", Bytes{});
    Bytes formatOnly = MakeWav({1, 8000, 8, 0});
    // 12 bytes of RIFF header, 8 of chunk header and 16 of fmt body make 36.
    formatOnly.resize(36);  // RIFF header and fmt chunk, no data chunk
    Write("Sounds/nodata.wav", formatOnly);
    Write("Pictures/fake.png", "GIF89a........................");
    struct Case {
        const char* path;
        bool picture;
        // Text the error must contain: the requested path if no file was found, the file name with
        // extension if its content was bad.
        const char* named;
    };
    for (Case c : {Case{"Sounds/missing", false, "Sounds/missing"}, Case{"Sounds/noise", false, "noise.wav"},
                   Case{"Sounds/empty", false, "empty.wav"}, Case{"Sounds/nodata", false, "nodata.wav"},
                   Case{"Pictures/fake", true, "fake.png"}, Case{"Pictures/missing", true, "Pictures/missing"}}) {
        errors.clear();
        bool loaded = c.picture ? Resources::LoadPicture(c.path) != nullptr : Resources::LoadClip(c.path) != nullptr;
        EXPECT_FALSE(loaded) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    }
    errors.clear();
    EXPECT_EQ(Resources::LoadText("nothing/here"), std::nullopt);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ResourcesTest, BackgroundLoadsCompleteOnTheNextPump) {
    Write("Sounds/pop.wav", MakeWav({1, 8000, 8, 800}));
    auto clip = Resources::LoadAsync("Sounds/pop", ResourceKind::Clip);
    auto missing = Resources::LoadAsync("Pictures/none", ResourceKind::Picture);
    EXPECT_FALSE(clip->isDone);
    EXPECT_EQ(clip->progress, 0.0f);
    Resources::Pump();
    EXPECT_TRUE(clip->isDone);
    EXPECT_EQ(clip->progress, 1.0f);
    ASSERT_TRUE(clip->Succeeded());
    EXPECT_FLOAT_EQ(clip->clip->length, 0.1f);
    // The background load and the direct one must share a single cached clip.
    EXPECT_EQ(clip->clip, Resources::LoadClip("Sounds/pop"));
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->Succeeded());
    // The one error belongs to the missing picture; the finished clip adds none.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ResourcesTest, TemplatesAreBuiltByTheirBuilder) {
    int marker = 0;
    auto* fakeRoot = reinterpret_cast<engine::GameObject*>(&marker);  // never dereferenced
    engine::GameObject* seenParent = nullptr;
    // The builder refers to locals of this test, so it must not be called once the test body has
    // ended.
    Resources::RegisterTemplate("Prefabs/Star", [&](engine::GameObject* parent) {
        seenParent = parent;
        return fakeRoot;
    });
    EXPECT_TRUE(Resources::HasTemplate("Prefabs/Star"));
    EXPECT_FALSE(Resources::HasTemplate("Prefabs/Moon"));
    EXPECT_EQ(Resources::Instantiate("Prefabs/Star", fakeRoot), fakeRoot);
    // The same pointer serves as parent and result, so the returned value alone would not prove
    // that the parent was passed on.
    EXPECT_EQ(seenParent, fakeRoot);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Resources::Instantiate("Prefabs/Moon"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Moon"), std::string::npos);
}

TEST_F(ResourcesTest, DataFoldersAreMadeOnFirstUse) {
    EXPECT_EQ(Resources::StreamingAssetsPath(), root.string() + "/StreamingAssets");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Later old is only compared
    // with null, to tell an unset variable from an empty one.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    EXPECT_EQ(Resources::PersistentDataPath(), (base / "xdg" / "abc-tracing").string());
    EXPECT_TRUE(fs::is_directory(base / "xdg" / "abc-tracing"));
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    // A path set explicitly takes the place of the one derived from the environment, and both
    // missing levels are created.
    Resources::SetPersistentDataPath((base / "data" / "deep").string());
    EXPECT_EQ(Resources::PersistentDataPath(), (base / "data" / "deep").string());
    EXPECT_TRUE(fs::is_directory(base / "data" / "deep"));
}

}  // namespace
