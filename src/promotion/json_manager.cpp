/*
 * Gets a catalogue text from the server, the cache or the package and turns it into tiles and
 * thumbnails. Each source goes through GetJsonData, whose success callback passes the catalogue to
 * UseCatalogue; that starts LoadAll, which loads the tile pictures, builds the tiles, loads the
 * thumbnails and shows the icon. _AllAppsData is shared state: MakeTiles pairs its entries with
 * the loaded pictures by index, so both must come from the same catalogue. The cache helpers are
 * static and report failure by their return value.
 */
#include "promotion/json_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "platform/engine/web_request.h"
#include "platform/settings.h"
#include "promotion/other_apps_promo_ui_manger.h"
#include "promotion/promo_icon_manger.h"
#include "services/netstatus/qk_internet.h"
#include "services/remote/songs_activity_constants.h"
#include "shell/app_constants.h"

namespace fs = std::filesystem;
using SongsActivity::Constants;

namespace {

constexpr const char* TEMP_PREFIX = ".tmp-";
constexpr size_t MAX_NAME = 200;

// Links come from the server: quoted and cut, so one cannot forge or flood a report line.
std::string Quoted(const std::string& link) { return engine::Trace::Quoted(engine::WebUrlForTrace(link), 300); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass and copies malformed escapes unchanged: "%2e%2E" becomes "..", while
// "%2" and "%zz" stay as they are. CacheName uses the result for its checks only.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        int hi, lo;
        if (text[i] == '%' && i + 2 < text.size() && (hi = HexDigit(text[i + 1])) >= 0 &&
            (lo = HexDigit(text[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The settings are read anew for each request. Catalogue fetches ask for error reports; picture
// fetches do not, because LoadTextures passes their failures to its own callback.
engine::WebOptions Options(engine::WebBody kind, bool reportErrors) {
    engine::WebOptions options;
    options.kind = kind;
    options.reportErrors = reportErrors;
    options.connectTimeout = platform::Settings::GetFloat(JsonManager::CONNECT_TIMEOUT_SETTING,
                                                          engine::WebOptions::CONNECT_TIMEOUT);
    options.timeout = platform::Settings::GetFloat(JsonManager::TIMEOUT_SETTING, engine::WebOptions::TIMEOUT);
    return options;
}

std::string CacheFile(const std::string& name) { return JsonManager::MoreAppsDataFolderPath() + "/" + name; }

// A catalogue address only once the deployment names one: the built-in sample address has no server behind it.
bool HasServer() { return platform::Settings::Has(Constants::JSON_FILE_LINK_SETTING); }

}  // namespace

std::string JsonManager::MoreAppsDataFolderPath() {
    std::error_code ec;
    fs::path base = fs::absolute(engine::Resources::PersistentDataPath(), ec);
    // If no absolute path can be formed, the path is used as the engine gave it.
    if (ec) base = engine::Resources::PersistentDataPath();
    return (base.lexically_normal() / FOLDER_NAME).string();
}

std::string JsonManager::FileUrl(const std::string& path) { return "file://" + path; }

std::optional<std::string> JsonManager::CacheName(const std::string& link, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string path = link.substr(0, link.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string plain = PercentDecoded(segment);
    if (plain.empty()) return refuse("the link ends without a file name");
    if (plain == "." || plain == "..") return refuse("the link ends in a dot segment");
    for (unsigned char c : plain) {
        if (c == '/' || c == '\\') return refuse("the file name holds a path separator");
        if (c < 0x20 || c == 0x7f) return refuse("the file name holds a control character");
    }
    // Measured on the raw segment, since that is what names the file. The temporary prefix adds 5
    // characters, so the longest name on disk is 205.
    if (segment.size() > MAX_NAME) return refuse("the file name is too long");
    if (plain == JsonFileName || segment == JsonFileName) return refuse("the file name is the catalogue's own");
    // InIt deletes files with this prefix at start, so a picture stored under such a name would be
    // lost.
    if (plain.rfind(TEMP_PREFIX, 0) == 0) return refuse("the file name is that of a temporary file");
    return segment;
}

// `out` is assigned only on success, so a refused text leaves the caller's catalogue as it was.
bool JsonManager::ReadCatalogue(const std::string& text, AllAppsData& out, std::string* why) {
    nlohmann::json value;
    std::string error;
    if (!platform::json::Parse(text, value, &error)) {
        if (why) *why = error;
        return false;
    }
    if (!value.is_object()) {
        if (why) *why = std::string("expected an object, got ") + value.type_name();
        return false;
    }
    // Only a present "AppsData" of the wrong type is refused. An object without the key passes and
    // reads as a catalogue with no apps.
    if (auto apps = value.find("AppsData"); apps != value.end() && !apps->is_array()) {
        if (why) *why = std::string("AppsData: expected array, got ") + apps->type_name();
        return false;
    }
    AllAppsData catalogue;
    platform::json::ReadJson(value, catalogue, &error);
    // One broken entry costs only itself.
    if (!error.empty()) engine::Trace::Error("more-apps catalogue: " + error);
    out = std::move(catalogue);
    return true;
}

bool JsonManager::FileExists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(CacheFile(name), ec);
}

bool JsonManager::WriteFile(const std::string& name, const std::string& text) {
    return WriteWhole(name, text.data(), text.size());
}

bool JsonManager::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return WriteWhole(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Beside the target, flushed to the disk and closed, then renamed over it: a reader, or the next start after a
// crash, finds the old file or the new one, never a part.
bool JsonManager::WriteWhole(const std::string& name, const char* data, size_t size) {
    const std::string folder = MoreAppsDataFolderPath();
    const std::string target = folder + "/" + name;
    const std::string temp = folder + "/" + TEMP_PREFIX + name;
    auto fail = [&](const std::string& what) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        engine::Trace::Error("more-apps cache: cannot write " + name + ": " + what);
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    // O_TRUNC empties a temporary file left by an earlier attempt, so no old bytes can trail
    // behind shorter new data.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::error_code(errno, std::generic_category()).message());
    size_t written = 0;
    // write() may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at
    // offset 4096 with 5904 left. An interrupted call is simply repeated.
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, because close() may overwrite errno before the message is made.
            const int err = errno;
            ::close(fd);
            return fail(std::error_code(err, std::generic_category()).message());
        }
        written += static_cast<size_t>(n);
    }
    // Must come before the rename; otherwise a crash could leave the new name pointing at data
    // that never reached the disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(std::error_code(err, std::generic_category()).message());
    }
    if (::close(fd) != 0) return fail(std::error_code(errno, std::generic_category()).message());
    fs::rename(temp, target, ec);
    if (ec) return fail(ec.message());
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The new file is already in place here, so the outcome of the folder flush does not change
    // the result.
    return true;
}

void JsonManager::OnStart() {
    if (started_) return;
    started_ = true;
    InIt();
}

void JsonManager::InIt() {
    if (PromoIconManger* icon = _PromoIconManger.Get()) icon->HidePanel();
    // Temporary files a killed run left behind.
    std::error_code ec;
    // A missing folder sets `ec` and the loop does not run. The increment overwrites any error
    // from a removal, so one stubborn file does not end the sweep. It comes before this method
    // starts a fetch, whose own temporary files must not be swept away.
    for (fs::directory_iterator it(MoreAppsDataFolderPath(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(TEMP_PREFIX, 0) == 0) fs::remove(it->path(), ec);

    const bool ads = AppConstants::SHOW_ADS();
    const bool cached = FileExists(JsonFileName);
    // With version 1.1 cached and 1.2 announced the server is asked; with equal versions it is
    // asked only if the cached file is missing. When offline, a newer announced version still
    // falls through to the cached copy below.
    if (ads && HasServer() && qmk::netStatus::QKInternet::CheckInternet() &&
        (Constants::PROMO_SERVER_VERSION() > Constants::PROMO_VERSION() || !cached)) {
        isFetchingOnline = true;
        StartRoutine(GetJsonData(
            Constants::JSON_FILE_LINK(),
            [this](const std::string& text) {
                AllAppsData catalogue;
                // The result needs no check: GetJsonData calls back only with a text that
                // ReadCatalogue has already accepted.
                ReadCatalogue(text, catalogue);
                UseCatalogue(std::move(catalogue), "online");
                catalogueCached_ = WriteFile(JsonFileName, text);
            },
            nullptr));
        return;
    }
    if (ads && cached) {
        StartRoutine(GetJsonData(
            FileUrl(CacheFile(JsonFileName)),
            [this](const std::string& text) {
                AllAppsData catalogue;
                ReadCatalogue(text, catalogue);
                UseCatalogue(std::move(catalogue), "cache");
            },
            nullptr));
    }
}

void JsonManager::ReadJsonFromOnline() {
    // Cleared so that LoadAll leaves the stored version alone, even if InIt had set the flag
    // earlier.
    isFetchingOnline = false;
    // Makes a success callback for a given source label. The labels are string literals, so the
    // captured pointer stays valid until the routine calls back.
    auto use = [this](const char* source) {
        return [this, source](const std::string& text) {
            AllAppsData catalogue;
            ReadCatalogue(text, catalogue);
            UseCatalogue(std::move(catalogue), source);
            // Compared as a string, since comparing the pointers would test addresses. Only a
            // server text is written back.
            if (std::string(source) == "online") WriteFile(JsonFileName, text);
        };
    };
    // The fallbacks are built last to first because each is captured by value in the one before
    // it. A failed server fetch leads to fromCache; a missing or unreadable cached copy then leads
    // to the packaged file, which has no further fallback.
    auto packaged = [this, use] {
        std::error_code ec;
        const fs::path file = fs::absolute(engine::Resources::StreamingAssetsPath() + "/" + JsonFileName, ec);
        StartRoutine(GetJsonData(FileUrl(file.lexically_normal().string()), use("packaged"), nullptr));
    };
    auto fromCache = [this, use, packaged] {
        if (!FileExists(JsonFileName)) return packaged();
        StartRoutine(GetJsonData(FileUrl(CacheFile(JsonFileName)), use("cache"), packaged));
    };
    if (!HasServer()) return fromCache();
    StartRoutine(GetJsonData(Constants::JSON_FILE_LINK(), use("online"), fromCache));
}

// At most one of the two callbacks runs, and either may be null. The parameters are taken by value
// so that they live in the coroutine across the wait, after the caller's own copies are gone.
engine::Routine JsonManager::GetJsonData(std::string link, std::function<void(const std::string&)> data,
                                         std::function<void()> onFail) {
    auto request = engine::WebRequest::Get(link, Options(engine::WebBody::Text, true));
    co_await *request;
    if (!request->error.empty()) {
        if (onFail) onFail();
        co_return;
    }
    // Parsed here only as a test. The callback receives the raw text, because that is what goes
    // into the cache.
    AllAppsData unused;
    std::string why;
    if (!ReadCatalogue(request->text, unused, &why)) {
        // Taken like a failed fetch: nothing is used or cached, and a fallback may follow.
        engine::Trace::Error("more-apps catalogue " + Quoted(link) + " is not a catalogue: " + why);
        if (onFail) onFail();
        co_return;
    }
    if (data) data(request->text);
}

engine::Routine JsonManager::LoadTextures(std::vector<std::string> links, std::function<void(Pictures)> OnComplete,
                                          std::function<void(const std::string&)> OnFail) {
    // One slot per link, fixed from the start, so index i stays with app i: if the second of three
    // pictures fails, the result is picture, null, picture.
    Pictures result(links.size());
    for (size_t i = 0; i < links.size(); ++i) {
        const std::string link = links[i];
        if (link.empty()) continue;  // an app without this picture: the slot stays empty
        std::string why;
        const std::optional<std::string> name = CacheName(link, &why);
        // A refused name affects only the cache: `fromCache` stays false, the link itself is
        // fetched, and nothing is written afterwards.
        if (!name) engine::Trace::Error("more-apps picture " + Quoted(link) + " is shown but not cached: " + why);
        const bool fromCache = name && FileExists(*name);
        const std::string url = fromCache ? FileUrl(CacheFile(*name)) : link;
        auto request = engine::WebRequest::Get(url, Options(engine::WebBody::Picture, false));
        co_await *request;
        if (request->error.empty() && request->picture) {
            result[i] = request->picture;
            // Stores the bytes as received, and only after they gave a picture, so a failed
            // download never enters the cache.
            if (!fromCache && name) WriteFile(*name, request->bytes);
        } else if (OnFail && !request->IsOffline()) {
            // Offline is the device's state, not a fault to tell a grown-up about: the slot just stays empty.
            OnFail("Link :" + engine::WebUrlForTrace(link) + ", Error " + request->error);
        }
    }
    if (OnComplete) OnComplete(std::move(result));
}

void JsonManager::UseCatalogue(AllAppsData catalogue, const char* source) {
    _AllAppsData = std::move(catalogue);
    engine::Trace::Emit("more_apps", {{"action", "catalogue"}, {"source", source},
                                      {"apps", _AllAppsData.AppsData.size()}});
    // Every app adds one entry to each list, even an empty link, which keeps both lists in step
    // with the catalogue.
    std::vector<std::string> images, thumbnails;
    for (const AppsData& app : _AllAppsData.AppsData) {
        images.push_back(app.ImageLink);
        thumbnails.push_back(app.ThumbnailLink);
    }
    // A second catalogue in the same run replaces the first one's work.
    if (loading_.slot) StopRoutine(loading_);
    loading_ = StartRoutine(LoadAll(std::move(images), std::move(thumbnails)));
}

engine::Routine JsonManager::LoadAll(std::vector<std::string> images, std::vector<std::string> thumbnails) {
    // The callbacks fill these by reference. That holds because both loads are awaited here, while
    // this coroutine's frame is alive.
    Pictures tiles, thumbs;
    const std::function<void(Pictures)> keepTiles = [&tiles](Pictures p) { tiles = std::move(p); };
    const std::function<void(Pictures)> keepThumbs = [&thumbs](Pictures p) { thumbs = std::move(p); };
    const std::function<void(const std::string&)> report = [](const std::string& m) { engine::Trace::Error(m); };
    engine::Routine first = LoadTextures(std::move(images), keepTiles, report);
    co_await first;
    // Tiles are built before the thumbnails are requested, so slow thumbnails do not delay the
    // panel.
    MakeTiles(tiles);
    engine::Routine second = LoadTextures(std::move(thumbnails), keepThumbs, report);
    co_await second;
    // Started on its own, not awaited: it waits for the icon to be shown, which happens only on
    // the next line.
    StartRoutine(HandThumbnails(std::move(thumbs)));
    if (PromoIconManger* icon = _PromoIconManger.Get()) icon->ShowPanel();
    // Only a catalogue that reached the cache counts as downloaded: otherwise the next start tries again.
    if (isFetchingOnline && catalogueCached_) {
        const float version = Constants::PROMO_SERVER_VERSION();
        // Stored last, so a run that ends during the pictures keeps the old version and fetches
        // again next time while the announced one is higher.
        Constants::PROMO_VERSION(version);
        engine::Trace::Emit("more_apps", {{"action", "version"}, {"version", version}});
    }
}

engine::Routine JsonManager::HandThumbnails(Pictures thumbnails) {
    engine::Ref<PromoIconManger> icon = _PromoIconManger;
    // A missing icon also ends the wait; otherwise the routine would never finish. The thumbnails
    // are then dropped.
    const std::function<bool()> shown = [icon] { return !icon || icon->IsShown(); };
    co_await engine::Until(shown);
    if (PromoIconManger* p = icon.Get()) p->StartShowingThumbnail(std::move(thumbnails));
}

void JsonManager::MakeTiles(const Pictures& pictures) {
    engine::GameObject* parent = container.Get();
    if (!parent) return;
    // Clears the tiles of an earlier catalogue, so that a second one replaces them and does not
    // add to them.
    for (engine::GameObject* old : parent->Children()) engine::Engine::Current().DestroyImmediate(old);
    int withPicture = 0;
    for (size_t i = 0; i < _AllAppsData.AppsData.size(); ++i) {
        engine::GameObject* tile = engine::Resources::Instantiate(tileTemplate, parent);
        auto* ui = tile ? tile->GetComponent<OtherAppsPromoUIManger>() : nullptr;
        if (!ui) continue;
        // The null branch makes this a temporary shared_ptr, which the const reference keeps alive
        // for the loop body. A tile without a picture still gets its store link.
        const auto& picture = i < pictures.size() ? pictures[i] : nullptr;
        withPicture += picture != nullptr;
        ui->LoadPromoImage(picture, _AllAppsData.AppsData[i].StoreLink.Google);
    }
    engine::Trace::Emit("more_apps",
                        {{"action", "tiles"}, {"count", _AllAppsData.AppsData.size()}, {"pictures", withPicture}});
}
