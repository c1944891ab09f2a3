/*
 * Supplies the names of analytics events and their values as compile-time C strings, usable
 * without creating an object.
 */
#pragma once
// The event-name vocabulary of the app's analytics reports.
namespace qmk::analytics {

struct AnalyticsConst {
    static constexpr const char* SOUND_CLICKED = "sound_clicked";
    static constexpr const char* PRIVACY_CLICKED = "privacy_clicked";
    static constexpr const char* RATE_US = "rate_us";
    static constexpr const char* SETTINGS_CLICKED = "settings_clicked";
    // The text, not the constant's name, is what a report carries, and the two can differ:
    // MUSIC_CLICK yields "music_clicked", as LIKE_CLICK yields "like_clicked".
    static constexpr const char* MUSIC_CLICK = "music_clicked";
    static constexpr const char* STORE_CLICKED = "store_clicked";
    static constexpr const char* FAQ = "faq";
    static constexpr const char* AUTOPLAY_CLICKED = "autoplay_clicked";
    static constexpr const char* LIKE_CLICK = "like_clicked";
    static constexpr const char* MOREAPPS_CLICKED = "moreapps_clicked";
    static constexpr const char* VISIT_CLICK = "visit_clicked";
    static constexpr const char* LOVEPANEL_CLICK = "lovepanel_clicked";
    // MainSceneManager::MAIN_ACTIVITY_EVENT holds the same text as a separate literal, so a change
    // here does not reach it.
    static constexpr const char* MAIN_ACTIVITY_NAME = "main_activity_name";
    static constexpr const char* MAIN_ACTIVITY_START_TIME = "main_activity_start_time";
    static constexpr const char* MAIN_ACTIVITY_END_TIME = "main_activity_end_time";
    static constexpr const char* MAIN_ACTIVITY_SPENT_TIME = "main_activity_spent_time";
    // The sub-activity set has start, end and spent times like the main one, but no name entry.
    static constexpr const char* SUB_ACTIVITY_START_TIME = "sub_activity_start_time";
    static constexpr const char* SUB_ACTIVITY_END_TIME = "sub_activity_end_time";
    static constexpr const char* SUB_ACTIVITY_SPENT_TIME = "sub_activity_spent_time";
    static constexpr const char* USER_DAY_COUNT = "user_day_count";
    static constexpr const char* USER_SESSION_COUNT = "user_session_count";
    // Also spelled out separately as MainSceneManager::VIDEO_COUNT; the two stay equal only if
    // both are edited.
    static constexpr const char* VIDEO_COUNT = "video_count";
};

}  // namespace qmk::analytics
