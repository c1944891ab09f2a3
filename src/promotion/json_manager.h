#pragma once
// JsonManager: the more-apps catalogue of the main menu. When its screen starts (InIt) it picks where the
// catalogue comes from, loads the tile pictures and then the thumbnails through the picture cache, fills the
// panel with one tile per app, hands the thumbnails to the rotating icon and shows it.
//
//   InIt   hides the icon. Online and ads on: when the announced version is newer than the cached one, or
//          nothing is cached, it downloads the catalogue (and on success writes it to the cache; after both
//          picture lists "promo_version" becomes the announced version). On failure nothing more this run.
//          Otherwise, ads on and a cached catalogue: the cache is read. Ads off: nothing.
//   ReadJsonFromOnline   server, else the cached copy, else the packaged StreamingAssets/MoreAppData.json;
//          never changes the cached version.
//
// Cache: <persistent data>/MoreAppsData holds MoreAppData.json and each picture under its link's last path
// segment (query and fragment left out). Cached pictures are never fetched again. A segment that would not be a
// plain file name (empty, ".", "..", a separator, a backslash, a control character or NUL once %-decoded, the
// catalogue's own name) is not cached: the picture still shows, and a trace error says why. Every write goes to
// a temporary file in the folder, flushed and closed, then renamed over the old one, so a crash leaves the old
// file or the new one whole; a failed write is reported and the app goes on without the copy.
//
// A text that does not read as a catalogue (not JSON, not an object, "AppsData" not an array) counts as a
// failed fetch: a trace error, nothing used, nothing written.
// Downloads time out as the deployment says: "more_apps_connect_timeout_s" (5) and "more_apps_timeout_s" (20).
// Trace: {"ev":"more_apps","action":"catalogue","source":"online|cache|packaged","apps":N},
//        {"ev":"more_apps","action":"tiles","count":N,"pictures":K}, {"ev":"more_apps","action":"version",
//        "version":V}, besides the web requests' own lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/picture.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "promotion/all_apps_data.h"

class PromoIconManger;

class JsonManager final : public engine::Component {
public:
    using Pictures = std::vector<std::shared_ptr<engine::Picture>>;

    static constexpr const char* JsonFileName = "MoreAppData.json";
    static constexpr const char* FOLDER_NAME = "MoreAppsData";
    static constexpr const char* CONNECT_TIMEOUT_SETTING = "more_apps_connect_timeout_s";
    static constexpr const char* TIMEOUT_SETTING = "more_apps_timeout_s";

    AllAppsData _AllAppsData;
    engine::Ref<PromoIconManger> _PromoIconManger;
    std::string tileTemplate;  // the template path of one tile (its root holds an OtherAppsPromoUIManger)
    engine::Ref<engine::GameObject> container;
    bool isFetchingOnline = false;

    void InIt();
    void ReadJsonFromOnline();

    engine::Routine GetJsonData(std::string link, std::function<void(const std::string&)> data,
                                std::function<void()> onFail);
    engine::Routine LoadTextures(std::vector<std::string> links, std::function<void(Pictures)> OnComplete,
                                 std::function<void(const std::string&)> OnFail);

    static bool FileExists(const std::string& name);
    static bool WriteFile(const std::string& name, const std::string& text);
    static bool WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Absolute, so it can be read back through a file URL.
    static std::string MoreAppsDataFolderPath();

    // The cache file name of a picture link, or nothing (with the reason) when it must not become a path.
    static std::optional<std::string> CacheName(const std::string& link, std::string* why = nullptr);
    // Reads `text` as a catalogue; false (with the reason) when it is not one.
    static bool ReadCatalogue(const std::string& text, AllAppsData& out, std::string* why = nullptr);
    static std::string FileUrl(const std::string& path);

protected:
    void OnStart() override;

private:
    void UseCatalogue(AllAppsData catalogue, const char* source);
    engine::Routine LoadAll(std::vector<std::string> images, std::vector<std::string> thumbnails);
    engine::Routine HandThumbnails(Pictures thumbnails);
    void MakeTiles(const Pictures& pictures);
    static bool WriteWhole(const std::string& name, const char* data, size_t size);

    bool started_ = false;
    bool catalogueCached_ = false;
    engine::RoutineHandle loading_;
};
