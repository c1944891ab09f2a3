#pragma once
// The adex unit ids (the ad-exchange units), copied from AdIds when the class is first used. They use the Google Mobile
// Ads SDK without starting it (AdMob's manager does). Main thread only.
#include <string>

namespace qmk::ads::adex {

class Manager {
public:
    Manager() = delete;

    static const std::string& BANNERID();
    static const std::string& INTERESTIALID();
    static void ResetForTests();
};

}  // namespace qmk::ads::adex
