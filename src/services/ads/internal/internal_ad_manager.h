#pragma once
// A house-promotion panel fed from the packaged list "InternalAd/PromoData" (JSON, read by exact key):
//   {"promoJsonDatas": [{"marketUrlPath": "<store id>", "panelSpritePath": "<picture resource>"}, ...]}
// First-wins singleton kept across scene loads (MBSingleton). The scene binds its controls to Show, OnClick
// and OnClose.
//   LoadData  one PromoData per usable entry, in order. A file that is missing or not JSON, a value of the
//             wrong kind, an entry whose store id would not make a store link or whose picture is missing:
//             each is reported (trace error) and leaves that entry out; the rest still load.
//   Show      the panel and this object shown, with the picture of an entry drawn uniformly at random.
//   OnClick   behind the grown-ups' hold-to-confirm gate: the store page of the entry on screen.
//   OnClose   the panel hidden, then onPanelClosed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"
#include "platform/json.h"
#include "services/mb_singleton.h"

struct PromoJsonData {
    std::string marketUrlPath;
    std::string panelSpritePath;
    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"marketUrlPath", &PromoJsonData::marketUrlPath},
        platform::json::Field{"panelSpritePath", &PromoJsonData::panelSpritePath},
    };
};

struct PromoJsonDatas {
    std::vector<PromoJsonData> promoJsonDatas;
    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"promoJsonDatas", &PromoJsonDatas::promoJsonDatas},
    };
};

struct PromoData {
    std::string marketUrl;
    std::shared_ptr<const engine::Sprite> panelSprite;
};

class InternalAdManager final : public MBSingleton<InternalAdManager> {
public:
    static constexpr const char* TYPE_NAME = "InternalAdManager";
    static constexpr const char* JSON_PATH = "InternalAd/PromoData";

    std::string jsonPath = JSON_PATH;
    PromoJsonDatas promoJsonDatas;
    std::vector<PromoData> promoData;
    engine::Ref<engine::Image> panelImage;
    engine::Ref<engine::GameObject> panelObject;
    std::function<void()> onPanelClosed;
    int32_t currentElement = 0;

    // True when the list was read and at least one entry can be shown.
    bool LoadData();
    void Show();
    void OnClick();
    void OnClose();

    static void ResetForTests() { _instance.Reset(); }

private:
    void OpenAfterGate();
};
