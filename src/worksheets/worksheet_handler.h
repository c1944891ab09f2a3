#pragma once
// WorksheetHandler: the worksheet screen's pages. It shows one picture of the chosen set at a time as the
// painting canvas's outline; NextImage and OnBackButtonClicked step through the set in a ring, and every turn
// schedules the advert check once, 1 s later, on the interstitial counter the tracing game shares.
//
// What a child painted on a page is kept while the screen lives: turning away and back brings it again (an
// accidental tap must not throw a child's work away). Leaving the screen drops it; the kit's clear still clears.
// The set comes from AppConstants::Panels; a value that names no set shows the capital letters.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/paint/paint_canvas.h"

class WorksheetHandler : public engine::Component {
public:
    static constexpr float AD_CHECK_DELAY = 1.0f;
    static constexpr const char* AD_CHECK = "AdvertCheck";

    // The five sets: packaged picture paths ("pictures/worksheets/upper/A"), in paging order.
    std::vector<std::string> UpperCase;
    std::vector<std::string> LowerCase;
    std::vector<std::string> Numbers;
    std::vector<std::string> BasicShapes;
    std::vector<std::string> ObjectShapes;
    // The set in use: one of the five above.
    std::vector<std::string>* currentSelectedCategory = &UpperCase;
    int32_t alphaIndex = -1;
    engine::Ref<paint::PaintCanvas> canvasControl;

    void NextImage();
    void OnBackButtonClicked();
    void PanelDisplay();

    // The picture on show, empty before the first.
    const std::string& ShownPicture() const { return shown_; }
    // Pages whose painting is kept for this visit (the page on show counts once it is left).
    std::size_t KeptPages() const { return kept_.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // A page's paint, run-length coded: a painted page is mostly large runs of one colour.
    struct KeptPaint {
        int width = 0;
        int height = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // (count, RGBA pixel)
    };

    void ImageSetter();
    void Turned();
    void CheckAdvert();
    void KeepPaint();
    void RestorePaint(const std::string& picture);

    std::string shown_;
    std::map<std::string, KeptPaint> kept_;
};
