#pragma once
// Whether the scene wants the bottom banner. This build has no advert networks yet, so no banner is ever
// shown: the service only keeps the wish, for the banner to follow once networks exist.

namespace qmk::ads {

class BannerService {
public:
    BannerService() = delete;

    static void SetBannerActive(bool active) { active_ = active; }
    static bool IsBannerActive() { return active_; }

private:
    static inline bool active_ = false;
};

}  // namespace qmk::ads
