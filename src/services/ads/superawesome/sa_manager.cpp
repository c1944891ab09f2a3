/*
 * Picks the SuperAwesome placement ids and turns them into numbers. The accessors share one Ids
 * record, which Use fills from AdIds on first access; later changes to those fields go unseen
 * until ResetForTests clears the read flag.
 */
#include "services/ads/superawesome/sa_manager.h"

#include <charconv>
#include <cmath>

#include "platform/engine/device.h"
#include "platform/engine/trace.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::SuperawesomeAds {
namespace {

struct Ids {
    bool read = false;
    std::string banner, interstitial, video;
};

Ids& Use() {
    static Ids ids;
    if (!ids.read) {
        ids.read = true;
        const bool tablet = IsTabletOrNot();
        ids.banner = tablet ? AdIds::saTabBannerId : AdIds::saMobBannerId;
        ids.interstitial = tablet ? AdIds::saTabInterstitialId : AdIds::saMobInterstitialId;
        ids.video = AdIds::saVideoId;
    }
    return ids;
}

}  // namespace

// Pixels divided by dpi give inches, and Pythagoras the diagonal: 1536 x 2048 at 256 dpi is 6 x 8,
// so 10 inches, a tablet; 1080 x 1440 at 360 dpi is 3 x 4, so 5 inches, a phone.
bool IsTabletOrNot() {
    const float dpi = engine::Device::Dpi();
    if (!(dpi > 0)) return false;  // an unknown density tells nothing: a phone
    const float width = engine::Device::ScreenWidth() / dpi, height = engine::Device::ScreenHeight() / dpi;
    return std::sqrt(width * width + height * height) > Manager::TABLET_DIAGONAL_INCHES;
}

std::optional<int> Placement(const std::string& id) {
    int value = 0;
    const char* end = id.data() + id.size();
    auto [at, error] = std::from_chars(id.data(), end, value);
    // Empty or overflowing text sets error, trailing characters as in "304x" leave at short of
    // end, and "0" or "-5" fails the sign test.
    if (error != std::errc() || at != end || value <= 0) {
        engine::Trace::Error("SuperAwesome: the placement id \"" + id + "\" is not a whole positive number");
        return std::nullopt;
    }
    return value;
}

const std::string& Manager::SA_BAN_ID() { return Use().banner; }
const std::string& Manager::SA_INT_ID() { return Use().interstitial; }
const std::string& Manager::SA_VIDEO_ID() { return Use().video; }
void Manager::ResetForTests() { Use().read = false; }

}  // namespace qmk::ads::SuperawesomeAds
