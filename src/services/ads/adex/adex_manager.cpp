#include "services/ads/adex/adex_manager.h"

#include "services/remote/ad_ids.h"

namespace qmk::ads::adex {
namespace {

struct Ids {
    bool read = false;
    std::string banner, interstitial;
};

Ids& Use() {
    static Ids ids;
    if (!ids.read) {
        ids.read = true;
        ids.banner = AdIds::adexBannerId;
        ids.interstitial = AdIds::adexInterstitialId;
    }
    return ids;
}

}  // namespace

const std::string& Manager::BANNERID() { return Use().banner; }
const std::string& Manager::INTERESTIALID() { return Use().interstitial; }
void Manager::ResetForTests() { Use().read = false; }

}  // namespace qmk::ads::adex
