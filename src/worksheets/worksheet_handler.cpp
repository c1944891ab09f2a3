/*
 * Steps through one set of pictures and carries each page's paint across the turns. A turn moves
 * alphaIndex, then ImageSetter stores the paint of the page being left under shown_, loads the new
 * outline, clears the paint layer and puts back what was kept for the new page. The click sound
 * and the delayed advert check follow. currentSelectedCategory points into this object's own
 * lists, so PanelDisplay has to choose the set before a turn reads it.
 */
#include "worksheets/worksheet_handler.h"

#include <cstring>

#include "audio/other_audio_sources.h"
#include "platform/engine/trace.h"
#include "platform/paint/png_pixels.h"
#include "services/ads/ad_counter_check.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"

void WorksheetHandler::OnCreate() {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetAlphaBack();
}

void WorksheetHandler::OnStart() {
    PanelDisplay();
    NextImage();
    // Opening counts as a break only through the check NextImage scheduled; the count starts over here.
    if (const auto& counter = qmk::ads::AdCounterCheck::_interstitialCounter) counter->ResetCounter();
}

// Only the set changes here, not alphaIndex; the next turn brings an index that lies past a
// smaller set back into range.
void WorksheetHandler::PanelDisplay() {
    const std::optional<std::string>& token = AppConstants::Panels;
    const struct {
        const char* token;
        std::vector<std::string>* set;
    } sets[] = {{MenuStateTokens::CATEGORIES_UPPER_CASE, &UpperCase},
                {MenuStateTokens::CATEGORIES_LOWER_CASE, &LowerCase},
                {MenuStateTokens::CATEGORIES_NUMBER, &Numbers},
                {MenuStateTokens::CATEGORIES_BASIC_SHAPES, &BasicShapes},
                {MenuStateTokens::CATEGORIES_OBJECT_SHAPES, &ObjectShapes}};
    for (const auto& s : sets)
        if (token && *token == s.token) {
            currentSelectedCategory = s.set;
            return;
        }
    engine::Trace::Error("WorksheetHandler: the menu-state token '" + token.value_or("(none)") +
                         "' names no worksheet set; the set in use stays");
}

void WorksheetHandler::NextImage() {
    const int32_t n = currentSelectedCategory ? static_cast<int32_t>(currentSelectedCategory->size()) : 0;
    if (n == 0) {
        engine::Trace::Error("WorksheetHandler: the worksheet set has no pictures");
        return;
    }
    // The starting index -1 leads to page 0. In a set of five, 3 goes to 4 and 4 wraps to 0.
    alphaIndex = alphaIndex < n - 1 ? alphaIndex + 1 : 0;
    Turned();
}

void WorksheetHandler::OnBackButtonClicked() {
    const int32_t n = currentSelectedCategory ? static_cast<int32_t>(currentSelectedCategory->size()) : 0;
    if (n == 0) {
        engine::Trace::Error("WorksheetHandler: the worksheet set has no pictures");
        return;
    }
    // From the first picture (or none shown yet) to the last; an index past the set (a smaller set chosen
    // since) also goes to the last.
    alphaIndex = alphaIndex <= 0 || alphaIndex > n ? n - 1 : alphaIndex - 1;
    Turned();
}

void WorksheetHandler::Turned() {
    ImageSetter();
    if (OtherAudioSources* sounds = OtherAudioSources::Instance()) sounds->PlayButtonClick();
    Schedule(AD_CHECK, AD_CHECK_DELAY, [this] { CheckAdvert(); });
}

void WorksheetHandler::ImageSetter() {
    paint::PaintCanvas* canvas = canvasControl.Get();
    if (!canvas) {
        engine::Trace::Error("WorksheetHandler: no painting canvas to show the picture on");
        return;
    }
    // Must come before ClearPaint and the change of shown_: it reads the live layer and files it
    // under the page being left.
    KeepPaint();
    const std::string& picture = (*currentSelectedCategory)[static_cast<std::size_t>(alphaIndex)];
    const std::optional<paint::PngPixels> pixels = paint::LoadPngPixels(picture);
    // A page that does not load shows blank rather than the last page's lines.
    if (!pixels || !canvas->SetOutlinePicture(pixels->rgba, pixels->width, pixels->height))
        canvas->Layers().ClearOutline();
    // RestorePaint writes nothing when no paint is kept, so without this the old page's strokes
    // would stay on the new one.
    canvas->ClearPaint();
    shown_ = picture;
    RestorePaint(picture);
}

void WorksheetHandler::CheckAdvert() {
    if (!AppConstants::SHOW_ADS() || AppConstants::IS_FIRST_TIME) return;
    // The local shared_ptr keeps the counter alive to the end of this check, even if the static
    // one is replaced meanwhile.
    const std::shared_ptr<qmk::ads::Counter> counter = qmk::ads::AdCounterCheck::_interstitialCounter;
    if (!counter) {
        engine::Trace::Error("WorksheetHandler: no interstitial counter (AdCounterCheck) has started; no advert chance");
        return;
    }
    if (counter->IsCounterReached()) {
        counter->ResetCounter();
        // The page stays usable while the advert is up: nothing waits for its completion.
        qmk::ads::InterestialService::ShowAdIfApplicable({});
        qmk::ads::BannerService::SetBannerActive(true);
    }
    // Runs after a reset too, so the turn that brings an advert already counts towards the next
    // one.
    counter->IncrementCounter();
}

void WorksheetHandler::KeepPaint() {
    paint::PaintCanvas* canvas = canvasControl.Get();
    if (shown_.empty() || !canvas) return;
    const paint::PaintLayer& layer = canvas->Layers().paintLayer();
    if (layer.IsClear()) {
        // A page wiped clean loses its older entry; otherwise the erased paint would come back on
        // the next visit.
        kept_.erase(shown_);
        return;
    }
    KeptPaint kept{layer.width(), layer.height(), {}};
    const std::vector<std::uint8_t>& px = layer.Pixels();
    // Equal neighbouring pixels extend the last run: A A A B becomes (3, A), (1, B). The bytes are
    // copied into and out of the integer unchanged, so byte order does not matter.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, &px[i], 4);
        if (!kept.runs.empty() && kept.runs.back().second == pixel) ++kept.runs.back().first;
        else kept.runs.emplace_back(1, pixel);
    }
    kept_[shown_] = std::move(kept);
}

void WorksheetHandler::RestorePaint(const std::string& picture) {
    const auto it = kept_.find(picture);
    paint::PaintCanvas* canvas = canvasControl.Get();
    if (it == kept_.end() || !canvas) return;
    paint::PaintLayer& layer = canvas->Layers().paintLayer();
    const KeptPaint& kept = it->second;
    // Runs hold no row breaks, so on a layer of another size the paint would land in the wrong
    // places; the entry is dropped instead.
    if (kept.width != layer.width() || kept.height != layer.height()) {
        kept_.erase(it);
        return;
    }
    std::uint8_t* out = layer.Row(0);
    const std::size_t total = static_cast<std::size_t>(layer.width()) * layer.height();
    std::size_t at = 0;
    // The bound on `at` stops the writes at the layer's last pixel, whatever the run counts add up
    // to.
    for (const auto& [count, pixel] : kept.runs)
        for (std::uint32_t k = 0; k < count && at < total; ++k, ++at) std::memcpy(out + at * 4, &pixel, 4);
    layer.MarkDirty({0, 0, layer.width(), layer.height()});
}
