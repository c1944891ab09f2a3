#pragma once
// Where the rating and feedback surfaces lead: the app's own store id, the support address of the feedback
// mail and the love panel's three web pages. Deployment configuration (--settings), read when used, with
// built-in defaults for a local build.
#include <string>

struct RatingConfig {
    static constexpr const char* APP_STORE_ID_KEY = "app_store_id";
    static constexpr const char* SUPPORT_EMAIL_KEY = "support_email";
    static constexpr const char* LIKE_US_URL_KEY = "like_us_url";
    static constexpr const char* WATCH_US_URL_KEY = "watch_us_url";
    static constexpr const char* VISIT_US_URL_KEY = "visit_us_url";

    static constexpr const char* DEFAULT_APP_STORE_ID = "org.abctracing.app";
    static constexpr const char* DEFAULT_SUPPORT_EMAIL = "support@abctracing.example";
    static constexpr const char* DEFAULT_LIKE_US_URL = "https://social.abctracing.example/";
    static constexpr const char* DEFAULT_WATCH_US_URL = "https://video.abctracing.example/";
    static constexpr const char* DEFAULT_VISIT_US_URL = "https://abctracing.example/";

    static std::string AppStoreId();
    static std::string SupportEmail();
    static std::string LikeUsUrl();
    static std::string WatchUsUrl();
    static std::string VisitUsUrl();
};
