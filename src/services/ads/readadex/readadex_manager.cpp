/*
 * Binds the shared CopiedUnitIds helper to the two readadex id fields of AdIds, so that both
 * accessors and the test reset go through one holder.
 */
#include "services/ads/readadex/readadex_manager.h"

#include "services/ads/admob/copied_unit_ids.h"
#include "services/remote/ad_ids.h"

namespace qmk::ads::readadex {
namespace {
using Ids = CopiedUnitIds<&AdIds::readAdexBannerId, &AdIds::readAdexInterstitialId>;
}  // namespace

const std::string& Manager::BANNERID() { return Ids::BannerId(); }
const std::string& Manager::INTERESTIALID() { return Ids::InterstitialId(); }
void Manager::ResetForTests() { Ids::Reset(); }

}  // namespace qmk::ads::readadex
