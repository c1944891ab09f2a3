/*
 * Each getter pairs one settings key with its built-in default and hands both to Read, which does
 * the lookup at the moment of the call; no result is kept here, and each caller gets a string of
 * its own.
 */
#include "promotion/rating_config.h"

#include "platform/settings.h"

namespace {
// An empty value would open nothing useful; it counts as not set.
std::string Read(const char* key, const char* fallback) {
    std::string value = platform::Settings::GetString(key, fallback);
    return value.empty() ? fallback : value;
}
}  // namespace

std::string RatingConfig::AppStoreId() { return Read(APP_STORE_ID_KEY, DEFAULT_APP_STORE_ID); }
std::string RatingConfig::SupportEmail() { return Read(SUPPORT_EMAIL_KEY, DEFAULT_SUPPORT_EMAIL); }
std::string RatingConfig::LikeUsUrl() { return Read(LIKE_US_URL_KEY, DEFAULT_LIKE_US_URL); }
std::string RatingConfig::WatchUsUrl() { return Read(WATCH_US_URL_KEY, DEFAULT_WATCH_US_URL); }
std::string RatingConfig::VisitUsUrl() { return Read(VISIT_US_URL_KEY, DEFAULT_VISIT_US_URL); }
