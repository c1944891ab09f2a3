#pragma once
// A pair of Google unit ids copied once from AdIds, when first asked for (the adapters are made after the remote
// values were applied at start-up); Reset() makes the next ask copy again.
#include <string>

namespace qmk::ads {

template <const std::string* Banner, const std::string* Interstitial>
class CopiedUnitIds {
public:
    static const std::string& BannerId() { return Use().banner; }
    static const std::string& InterstitialId() { return Use().interstitial; }
    static void Reset() { Use().read = false; }

private:
    struct Ids {
        bool read = false;
        std::string banner, interstitial;
    };
    static Ids& Use() {
        static Ids ids;
        if (!ids.read) {
            ids.read = true;
            ids.banner = *Banner;
            ids.interstitial = *Interstitial;
        }
        return ids;
    }
};

}  // namespace qmk::ads
