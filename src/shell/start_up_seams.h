#pragma once
// The start-up calls into the services that are not built yet, as slots named after the operations they stand
// for: the remote settings of the song and promotion constants (SongsActivity.Constants.Initialize), the advert
// identifiers and switches (AdIds.Initialize), and the two advert services' set-up (InterestialService.Init,
// BannerService.Init). An empty slot completes at once: there is nothing to set up yet. Main thread only.
#include <functional>

struct StartUpSeams {
    static inline std::function<void()> ConstantsInitialize;
    static inline std::function<void()> AdIdsInitialize;
    static inline std::function<void()> InterestialServiceInit;
    static inline std::function<void()> BannerServiceInit;

    static void Run(const std::function<void()>& step) {
        if (step) step();
    }
    static void Reset() {
        ConstantsInitialize = nullptr;
        AdIdsInitialize = nullptr;
        InterestialServiceInit = nullptr;
        BannerServiceInit = nullptr;
    }
};
