/*
 * Answers for the adex ids out of a shared template whose arguments are the addresses of the AdIds
 * strings, so the values are read at the first call, not at compile time.
 */
#include "services/ads/adex/adex_manager.h"

#include "services/ads/admob/copied_unit_ids.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::adex {
namespace {
using Ids = CopiedUnitIds<&AdIds::adexBannerId, &AdIds::adexInterstitialId>;
}  // namespace

const std::string& Manager::BANNERID() { return Ids::BannerId(); }
const std::string& Manager::INTERESTIALID() { return Ids::InterstitialId(); }
void Manager::ResetForTests() { Ids::Reset(); }

}  // namespace qmk::ads::adex
