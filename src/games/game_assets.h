#pragma once
// The base asset loader of a game, on the game's own object.
//
// Loading: when the component starts it calls Load(), whose routine fires `loaded` at once and ends one frame
// later (the packaged folders need no waiting; a loader that does overrides Load()).
//
// Look-up, GetAsset<T>(name): the name is cut at its first "." ("cat.png" -> "cat") and looked for as
// "<folder>/<cut name>" in each of `assetBundleNames` in order; the first hit wins. Every look-up counts in
// `cleaner_counter`; past CLEAN_AFTER it goes back to 0 and Clean() runs, so the first look-up cleans (the
// counter starts at 10) and then every eleventh. A miss sends one analytics error, "GameAssets::GetAsset::"
// and the reason as the parameter, "<name>, <kind>" as the value, and gives none: the game goes on with less.
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/asset_bundle_index.h"
#include "games/file_utils.h"
#include "games/i_asset.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

class GameAssets : public engine::Component, public IAsset {
public:
    static constexpr int32_t CLEAN_AFTER = 10;
    static constexpr const char* ERROR_PREFIX = "GameAssets::GetAsset::";
    static constexpr const char* NOT_FOUND = "Asset not found";

    AssetBundleCollection::AssetBundleIndex assetBundleIndex;
    std::vector<std::string> assetBundleNames;
    int32_t cleaner_counter = 10;
    engine::Event<> loaded;

    void AddLoaded(const engine::Delegate<>& callback) override { loaded.Add(callback); }
    void RemoveLoaded(const engine::Delegate<>& callback) override { loaded.Remove(callback); }

    virtual void Load();

    template <class T>
    std::shared_ptr<const T> GetAsset(const std::string& name);

    // Asks for unused loaded assets to be let go.
    virtual void Clean();

protected:
    void OnStart() override;
    engine::Routine LoadAssets();

private:
    void CountLookUp();
    static void ReportMissing(const std::string& reason, const std::string& name, const char* kind);
};

template <class T>
std::shared_ptr<const T> GameAssets::GetAsset(const std::string& name) {
    try {
        const std::string cut = name.substr(0, name.find('.'));
        std::shared_ptr<const T> found;
        for (const std::string& folder : assetBundleNames) {
            found = FileUtils::GetAsset<T>(folder + "/" + cut);
            if (found) break;
        }
        CountLookUp();
        if (!found) throw std::runtime_error(NOT_FOUND);
        return found;
    } catch (const std::exception& failure) {
        ReportMissing(failure.what(), name, FileUtils::TypeName<T>());
    } catch (...) {
        ReportMissing("unknown failure", name, FileUtils::TypeName<T>());
    }
    return nullptr;
}
