/*
 * Loads the list of house promotions, draws one for the panel and opens its store page. LoadData
 * has to succeed first: Show and OnClick do nothing while promoData is empty. Show leaves its draw
 * in currentElement, which OpenAfterGate reads once the gate is passed.
 */
#include "services/ads/internal/internal_ad_manager.h"

#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "promotion/market_url_helper.h"
#include "ui/button_animator_handler.h"

bool InternalAdManager::LoadData() {
    // Both lists are emptied first, so a failed reload leaves no old entries behind.
    promoJsonDatas = {};
    promoData.clear();
    const auto text = engine::Resources::LoadText(jsonPath);
    if (!text) return false;  // LoadText reported the missing file
    if (!platform::json::ReadAndReport(jsonPath, *text, promoJsonDatas)) return false;
    for (size_t i = 0; i < promoJsonDatas.promoJsonDatas.size(); ++i) {
        const PromoJsonData& entry = promoJsonDatas.promoJsonDatas[i];
        // Names the place in the file, which can differ from the place in promoData: if entry 1 of
        // 0 to 2 is left out, file entry 2 becomes promoData[1].
        const std::string where = jsonPath + ": promoJsonDatas[" + std::to_string(i) + "]";
        if (!MarketURLHelper::IsStoreId(entry.marketUrlPath)) {
            engine::Trace::Error(where + ": \"" + entry.marketUrlPath + "\" is not a store id; entry left out");
            continue;
        }
        auto picture = entry.panelSpritePath.empty() ? nullptr : engine::Resources::LoadPicture(entry.panelSpritePath);
        if (!picture) {
            engine::Trace::Error(where + ": no picture \"" + entry.panelSpritePath + "\"; entry left out");
            continue;
        }
        promoData.push_back({entry.marketUrlPath, engine::Sprite::FromPicture(picture)});
    }
    if (promoData.empty()) engine::Trace::Error(jsonPath + ": no house advert to show");
    return !promoData.empty();
}

void InternalAdManager::Show() {
    if (promoData.empty()) return;
    if (engine::GameObject* panel = panelObject.Get()) panel->SetActive(true);
    gameObject()->SetActive(true);
    // The indexing below is unchecked and relies on the upper bound being exclusive: three entries
    // give 0, 1 or 2.
    currentElement = engine::Random::Range(0, static_cast<int>(promoData.size()));
    if (engine::Image* image = panelImage.Get())
        image->sprite = promoData[static_cast<size_t>(currentElement)].panelSprite;
}

void InternalAdManager::OnClick() {
    if (promoData.empty()) return;
    // The gate may answer after this object has gone; the Ref then yields null and nothing opens.
    engine::Ref<InternalAdManager> self = this;
    ButtonAnimatorHandler::OpenBehind(
        [self] {
            if (InternalAdManager* manager = self.Get()) manager->OpenAfterGate();
        },
        "house promotion: no hold-to-confirm gate, store page not opened");
}

void InternalAdManager::OpenAfterGate() {
    // The list may have been reloaded while the gate was open: index 2 with one entry left opens
    // nothing.
    if (currentElement < 0 || static_cast<size_t>(currentElement) >= promoData.size()) return;
    MarketURLHelper::OpenMarketUrl(promoData[static_cast<size_t>(currentElement)].marketUrl, PromotionType::Promo);
}

void InternalAdManager::OnClose() {
    if (engine::GameObject* panel = panelObject.Get()) panel->SetActive(false);
    if (onPanelClosed) onPanelClosed();
}
