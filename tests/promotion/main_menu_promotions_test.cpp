// The main menu with its promotion surfaces, through the real binary: four starts on one data folder. The first
// run's tutorial keeps the round button out of the way and no promo comes; the promo popup comes on the even
// starts, and once it is closed (or when none came) the round button opens its big picture.
#include <gtest/gtest.h>

#include <string>

#include "support/app_run.h"

namespace {

int Count(const std::vector<nlohmann::json>& lines, const std::string& key, const std::string& value) {
    int n = 0;
    for (const auto& l : lines)
        if (l.value(key, "") == value) ++n;
    return n;
}

TEST(MainMenuPromotions, ThePromoPopupComesOnEvenSessionsAndTheRoundButtonOpensItsPicture) {
    apprun::SceneRun run("MainScene", "promotions");
    for (int session = 1; session <= 4; ++session) {
        const bool even = session % 2 == 0;
        const std::string script = session == 1 ? "wait 4\n"
                                   : even       ? "wait 4\ntap PromoClose\nwait 1\ntap RoundPromoButton\nwait 1\n"
                                                : "wait 4\ntap RoundPromoButton\nwait 1\n";
        ASSERT_EQ(run.Run("UShapesManager:1", script), 0) << "session " << session;
        const auto popups = run.Trace("popup");
        // Opened, then closed by its close button.
        EXPECT_EQ(Count(popups, "name", "PromoHandler"), even ? 2 : 0) << "session " << session;
        const int card = session == 1 ? 0 : 1;
        EXPECT_EQ(Count(popups, "name", "RoundPromoCard"), card) << "session " << session;
        EXPECT_EQ(Count(run.Trace("analytics"), "name", "RoundPromo Button Clicked RoundPromo"), card)
            << "session " << session;
        EXPECT_TRUE(run.Trace("url").empty()) << "a child's taps open no page";
        EXPECT_TRUE(run.Trace("error").empty()) << "session " << session;
    }
}

}  // namespace
