#pragma once
// The AdMob identifiers, read from the remote settings when the class is first used (the first AdMob adapter
// is made); that first use also starts the Google Mobile Ads SDK with the app id. Main thread only.
#include <string>

namespace qmk::ads::admob {

class Manager {
public:
    Manager() = delete;

    static const std::string& BANNERID();
    static const std::string& INTERESTIALID();
    static const std::string& ADMOB_ID();
    // The first use: reads the identifiers and starts the SDK; later calls do nothing.
    static void Use();
    static void ResetForTests();
};

}  // namespace qmk::ads::admob
