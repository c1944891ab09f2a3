/*
 * Finds packaged content by relative path and hands it out as text, pictures or sound clips, and
 * also builds objects from registered templates. A load checks the path, looks in the cache for
 * pictures and clips, tries the known extensions under the content root, and for those two kinds
 * reads only enough of the file to learn its size or length. Queued requests go through the same
 * loaders when Pump runs. The root, caches, templates, queue and data folder sit in one shared
 * state, built on first use and replaced whole by Reset.
 */
#include "platform/engine/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/engine/trace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Declared ahead because the initialiser of contentRoot just below needs it.
std::string DefaultContentRoot();

// The cache keys are the paths as asked for, not normalised: "a/b" and "a//b" make two entries for
// one file. The transparent comparison lets a string_view be looked up without building a string.
struct ResourcesState {
    std::string contentRoot = DefaultContentRoot();
    std::string persistentDataPath;  // empty: the default
    bool persistentReady = false;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
    std::vector<std::shared_ptr<ResourceRequest>> requests;
};

// The first call builds the state, which searches the disk for a content root.
ResourcesState& State() {
    static ResourcesState state;
    return state;
}

// The folder of the running executable, whatever the working folder or the name it was started by.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe the working folder stands in for the executable's folder.
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

// Runs while State() is still building its static, so nothing called from here may use State():
// entering that initialisation again is undefined behaviour. When no candidate is usable the first
// is returned anyway, and later loads report what they miss under it.
std::string DefaultContentRoot() {
    auto candidates = Resources::ContentRootCandidates();
    for (const auto& root : candidates)
        if (Resources::ContentRootProblem(root).empty()) return root;
    return candidates.front();
}

// Accepts a non-empty relative path with no zero byte and no ".." segment, and traces the reason
// for a refusal. The zero byte matters because file calls stop at it and would open a shorter name
// than the one checked.
bool IsSafePath(std::string_view path) {
    if (path.empty()) {
        Trace::Error("Resources: refused an empty path");
        return false;
    }
    if (path.front() == '/' || path.find('\0') != std::string_view::npos) {
        Trace::Error("Resources: refused path '" + std::string(path) + "' (must be relative to the content)");
        return false;
    }
    // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes. The
    // loop runs while start equals the size too, so that the empty piece after a trailing slash
    // ends it normally.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") {
            Trace::Error("Resources: refused path '" + std::string(path) + "' (leaves the content folder)");
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The order of the extensions is the priority, and the first regular file wins. They are appended,
// never swapped: with LoadText's list, "a.json" is tried as "a.json.txt", "a.json.json" and then
// "a.json".
std::optional<std::string> FindFile(std::string_view path, std::initializer_list<const char*> extensions) {
    std::error_code ec;
    for (const char* extension : extensions) {
        std::string file = State().contentRoot + "/" + std::string(path) + extension;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::string NameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Up to `count` bytes from `offset`; fewer at the end of the file.
std::vector<unsigned char> ReadBytes(const std::string& file, std::uint64_t offset, size_t count) {
    // The buffer is allocated at full size before reading, so `count` must be bounded by the
    // caller; the largest request in this file is one Ogg page, 65307 bytes. An unreadable file
    // gives an empty result, so callers check the size before indexing.
    std::vector<unsigned char> bytes(count);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return {};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened before its shift because a byte promotes to int, and shifting 0x80
    // or more by 24 would not fit one.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
std::uint64_t Le64(const unsigned char* p) { return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32); }
bool Tag(const unsigned char* p, const char* tag) { return std::equal(tag, tag + 4, p); }

// Fills width and height, or says what is wrong.
std::string ReadPng(const std::string& file, Picture& picture) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover all that is needed: the 8-byte signature, the chunk length, the "IHDR" tag at
    // 12, and the big-endian width at 16 and height at 20. The pixel data is not looked at.
    auto head = ReadBytes(file, 0, 24);
    if (head.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, head.data())) return "not a PNG file";
    if (!Tag(head.data() + 12, "IHDR")) return "PNG without an IHDR header";
    std::uint32_t width = Be32(head.data() + 16), height = Be32(head.data() + 20);
    // PNG sizes are unsigned 32-bit numbers and Picture holds ints, so larger values are refused
    // before the casts.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return "PNG with an impossible size";
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    return {};
}

// 88200 frames at 44100 Hz give 2.0 seconds. The sample count is capped at INT_MAX but the length
// uses the full count. The frequency must not be zero; both readers check it before calling.
void SetClipLength(AudioClip& clip, std::uint64_t frames) {
    clip.samples = static_cast<int>(std::min<std::uint64_t>(frames, INT_MAX));
    clip.length = static_cast<float>(static_cast<double>(frames) / clip.frequency);
}

// Walks the RIFF chunks until the data chunk, which ends the search, so format and fact count only
// when they come before it. An empty string means success. The clip may be partly filled on
// failure, and LoadClip then discards it.
std::string ReadWav(const std::string& file, AudioClip& clip) {
    std::error_code ec;
    const std::uint64_t size = fs::file_size(file, ec);
    auto head = ReadBytes(file, 0, 12);
    if (ec || head.size() < 12 || !Tag(head.data(), "RIFF") || !Tag(head.data() + 8, "WAVE"))
        return "not a WAV file";
    bool haveFormat = false;
    std::uint16_t format = 0, blockAlign = 0;
    std::optional<std::uint32_t> factFrames;
    std::uint64_t offset = 12;
    // There must be room for a whole 8-byte chunk header. This also guarantees that body is not
    // past size, so size - body below cannot wrap around.
    while (offset + 8 <= size) {
        auto chunk = ReadBytes(file, offset, 8);
        if (chunk.size() < 8) break;
        const std::uint32_t chunkSize = Le32(chunk.data() + 4);
        const std::uint64_t body = offset + 8;
        if (Tag(chunk.data(), "fmt ")) {
            auto fmt = ReadBytes(file, body, 16);
            if (chunkSize < 16 || fmt.size() < 16) return "WAV with a short format chunk";
            format = Le16(fmt.data());
            clip.channels = Le16(fmt.data() + 2);
            clip.frequency = static_cast<int>(std::min<std::uint32_t>(Le32(fmt.data() + 4), INT_MAX));
            blockAlign = Le16(fmt.data() + 12);
            haveFormat = true;
        } else if (Tag(chunk.data(), "fact")) {
            auto fact = ReadBytes(file, body, 4);
            if (fact.size() == 4) factFrames = Le32(fact.data());
        } else if (Tag(chunk.data(), "data")) {
            if (!haveFormat) return "WAV with its data before its format";
            if (clip.channels == 0 || clip.frequency == 0 || blockAlign == 0) return "WAV with an empty format";
            // Streamed writers leave the size unknown (0xFFFFFFFF) or too big; the file end is the truth.
            const std::uint64_t bytes = std::min<std::uint64_t>(chunkSize, size - body);
            constexpr std::uint16_t PCM = 1, IEEE_FLOAT = 3, EXTENSIBLE = 0xFFFE;
            // In these formats a frame takes blockAlign bytes: 176400 bytes at 4 per frame are
            // 44100 frames. Compressed formats have no such fixed relation, so the fact chunk's
            // frame count is preferred there, with the same division as the fallback.
            const bool plain = format == PCM || format == IEEE_FLOAT || format == EXTENSIBLE;
            SetClipLength(clip, !plain && factFrames ? *factFrames : bytes / blockAlign);
            return {};
        }
        // A chunk of 5 bytes is followed by one padding byte, so the next header starts 6 bytes
        // after the body. The sum is done in 64 bits, so a huge chunkSize ends the loop instead of
        // wrapping.
        offset = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    return "WAV without a data chunk";
}

// Takes the format from the first page and the length from the last one, without decoding any
// audio between them.
std::string ReadOgg(const std::string& file, AudioClip& clip) {
    std::error_code ec;
    const std::uint64_t size = fs::file_size(file, ec);
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    auto head = ReadBytes(file, 0, 27 + 255 + 30);
    if (ec || head.size() < 27 || !Tag(head.data(), "OggS") || head[4] != 0) return "not an Ogg file";
    const std::uint32_t serial = Le32(head.data() + 14);
    // Byte 26 holds the number of segment table entries, one byte each, so the packet starts right
    // after them: with one entry, at 27 + 1 = 28.
    const size_t packet = 27 + head[26];
    static constexpr unsigned char VORBIS_ID[7] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    if (head.size() < packet + 16 || !std::equal(VORBIS_ID, VORBIS_ID + 7, head.data() + packet))
        return "Ogg without a Vorbis stream";
    clip.channels = head[packet + 11];
    clip.frequency = static_cast<int>(std::min<std::uint32_t>(Le32(head.data() + packet + 12), INT_MAX));
    if (clip.channels == 0 || clip.frequency == 0) return "Vorbis stream with an empty format";

    // The last page of the stream holds the total sample count as its granule position. A page is at most
    // 27 + 255 + 255 * 255 bytes, so it starts within that distance of the end.
    constexpr std::uint64_t MAX_PAGE = 27 + 255 + 255 * 255;
    const std::uint64_t tailStart = size > MAX_PAGE ? size - MAX_PAGE : 0;
    auto tail = ReadBytes(file, tailStart, static_cast<size_t>(size - tailStart));
    // Scans backwards, so the first match is the last page. In a tail of 100 bytes i starts at 74
    // and the first position tested is 73, the last with room for a 27-byte header. A shorter tail
    // skips the loop.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
        const unsigned char* page = tail.data() + i;
        // The four letters can also occur inside audio data, so the version byte and the stream's
        // serial number must match too.
        if (!Tag(page, "OggS") || page[4] != 0 || Le32(page + 14) != serial) continue;
        const std::uint64_t granule = Le64(page + 6);
        if (granule == UINT64_MAX) continue;  // no packet ends on this page
        SetClipLength(clip, granule);
        return {};
    }
    return "Ogg without a final page";
}

}  // namespace

void Resources::SetContentRoot(std::string root) {
    auto& s = State();
    s.contentRoot = std::move(root);
    // Cached entries are keyed by relative path and would otherwise still answer with files from
    // the old root. Pictures and clips already handed out live on through their shared pointers.
    s.pictures.clear();
    s.clips.clear();
}

const std::string& Resources::ContentRoot() { return State().contentRoot; }

// In order of preference: for an executable in /opt/x/bin, first /opt/x/bin/content and then a
// folder under /opt/x/share.
std::vector<std::string> Resources::ContentRootCandidates() {
    const fs::path exeDir = ExecutableDir();
    return {(exeDir / "content").string(), (exeDir.parent_path() / "share" / "abc-tracing").string()};
}

// Returns an empty string for a usable root, otherwise words that continue a sentence about it.
std::string Resources::ContentRootProblem(const std::string& root) {
    if (root.empty()) return "is an empty name";
    std::error_code ec;
    const auto status = fs::status(root, ec);
    // Tested before `ec`, so a missing folder gets its own message whether or not the library also
    // reports an error for it.
    if (status.type() == fs::file_type::not_found) return "does not exist";
    if (ec) return "cannot be reached (" + ec.message() + ")";
    if (!fs::is_directory(status)) return "is not a folder";
    // On a folder, read permission allows listing and execute permission allows reaching the files
    // inside; loading needs the second even when the first is given.
    if (::access(root.c_str(), R_OK | X_OK) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    fs::directory_iterator listing(root, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    auto file = FindFile(path, {".txt", ".json", ""});
    if (!file) {
        Trace::Error("Resources: no text at '" + std::string(path) + "' under " + State().contentRoot);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Trace::Error("Resources: cannot read " + *file);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Repeated calls share one Picture until the root changes or the state is reset. Failures are not
// cached, so each further call looks at the disk and traces again.
std::shared_ptr<Picture> Resources::LoadPicture(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    auto& cache = State().pictures;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = FindFile(path, {".png"});
    if (!file) {
        Trace::Error("Resources: no picture at '" + std::string(path) + "' under " + State().contentRoot);
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->name = NameOf(path);
    picture->file = *file;
    if (auto problem = ReadPng(*file, *picture); !problem.empty()) {
        Trace::Error("Resources: broken picture " + *file + ": " + problem);
        return nullptr;
    }
    cache.emplace(std::string(path), picture);
    return picture;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    auto& cache = State().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A .wav is preferred when both files exist. The extension found also decides which reader
    // runs below.
    auto file = FindFile(path, {".wav", ".ogg"});
    if (!file) {
        Trace::Error("Resources: no clip at '" + std::string(path) + "' under " + State().contentRoot);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = NameOf(path);
    clip->file = *file;
    const bool isWav = file->ends_with(".wav");
    if (auto problem = isWav ? ReadWav(*file, *clip) : ReadOgg(*file, *clip); !problem.empty()) {
        Trace::Error("Resources: broken clip " + *file + ": " + problem);
        return nullptr;
    }
    cache.emplace(std::string(path), clip);
    return clip;
}

// Only queues: a bad path or missing file is not noticed until Pump. The queue shares ownership,
// so a request the caller drops is still carried out and can still fill the cache.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, ResourceKind kind) {
    auto request = std::make_shared<ResourceRequest>();
    request->path = std::string(path);
    request->kind = kind;
    State().requests.push_back(request);
    return request;
}

void Resources::Pump() {
    // Requests made while completing these wait for the next frame.
    auto requests = std::move(State().requests);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests can join it.
    State().requests.clear();
    for (auto& request : requests) {
        switch (request->kind) {
            case ResourceKind::Text: request->text = LoadText(request->path); break;
            case ResourceKind::Picture: request->picture = LoadPicture(request->path); break;
            case ResourceKind::Clip: request->clip = LoadClip(request->path); break;
        }
        // Set for failed loads too. A caller must look at the result itself, since isDone says
        // only that the attempt is over.
        request->progress = 1.0f;
        request->isDone = true;
    }
}

// Registering a path again replaces its builder.
void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    State().templates[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) {
    auto& templates = State().templates;
    return templates.find(path) != templates.end();
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    auto& templates = State().templates;
    auto it = templates.find(path);
    // An entry with an empty builder is treated like a missing one, since calling it would throw.
    if (it == templates.end() || !it->second) {
        Trace::Error("Resources: no template '" + std::string(path) + "'");
        return nullptr;
    }
    // A copy: a builder may register templates itself, which must not pull the rug from under this call.
    auto builder = it->second;
    return builder(parent);
}

std::string Resources::StreamingAssetsPath() { return State().contentRoot + "/StreamingAssets"; }

// The folder is chosen on the first call and then remembered, so later changes to the environment
// have no effect until the path is set to empty or the state is reset. With no usable
// XDG_DATA_HOME or HOME it falls back to the temporary folder.
std::string Resources::PersistentDataPath() {
    auto& s = State();
    if (s.persistentDataPath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // The XDG rules ignore a relative XDG_DATA_HOME.
        if (xdg && xdg[0] == '/') s.persistentDataPath = std::string(xdg) + "/abc-tracing";
        else if (home && home[0] == '/') s.persistentDataPath = std::string(home) + "/.local/share/abc-tracing";
        else {
            std::error_code ec;
            auto temp = fs::temp_directory_path(ec);
            s.persistentDataPath = ((ec ? fs::path("/tmp") : temp) / "abc-tracing").string();
        }
    }
    if (!s.persistentReady) {
        // Marked before the attempt, so a folder that cannot be made is reported once and not on
        // every call. The path is returned either way.
        s.persistentReady = true;
        std::error_code ec;
        fs::create_directories(s.persistentDataPath, ec);
        if (ec) Trace::Error("Resources: cannot make the data folder " + s.persistentDataPath + ": " + ec.message());
    }
    return s.persistentDataPath;
}

// Creation waits for the next PersistentDataPath call. An empty path brings back the default
// choice.
void Resources::SetPersistentDataPath(std::string path) {
    auto& s = State();
    s.persistentDataPath = std::move(path);
    s.persistentReady = false;
}

// Searches for the default content root again and forgets registered templates. Requests still in
// the queue are dropped, so Pump will not complete them.
void Resources::Reset() { State() = ResourcesState{}; }

}  // namespace engine
