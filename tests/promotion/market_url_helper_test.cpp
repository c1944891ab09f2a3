// Store pages: the event named after the surface, then the page; a store id that would change the link opens
// nothing and reports nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promotion/market_url_helper.h"
#include "rating_fixture.h"

namespace ratingtest {
namespace {

// The numbers are pinned as well as the names, so reordering the members fails here.
TEST(PromotionTypeTest, MembersKeepTheirNumbersAndNames) {
    struct Member {
        PromotionType type;
        int32_t value;
        const char* name;
    };
    const Member members[] = {{PromotionType::MoreApps, 0, "MoreApps"}, {PromotionType::Promo, 1, "Promo"},
                              {PromotionType::RoundPromo, 2, "RoundPromo"}, {PromotionType::None, 3, "None"}};
    for (const Member& m : members) {
        EXPECT_EQ(static_cast<int32_t>(m.type), m.value);
        EXPECT_STREQ(PromotionTypeName(m.type), m.name);
    }
    // A value outside the enum gives its number as text instead of failing.
    EXPECT_STREQ(PromotionTypeName(static_cast<PromotionType>(7)), "7");
}

class MarketUrlTest : public RatingScene {};

TEST_F(MarketUrlTest, ReportsTheSurfaceThenOpensTheStorePage) {
    for (PromotionType type :
         {PromotionType::MoreApps, PromotionType::Promo, PromotionType::RoundPromo, PromotionType::None}) {
        // Both records are emptied for each surface, so the indexes below refer to this call
        // alone.
        trace.lines.clear();
        opened.clear();
        EXPECT_TRUE(MarketURLHelper::OpenMarketUrl("com.example.letters_2", type));
        // A fatal check, because the lines after it index both entries.
        ASSERT_EQ(trace.lines.size(), 2u);
        EXPECT_EQ(trace.lines[0]["ev"], "analytics");
        EXPECT_EQ(trace.lines[0]["name"], std::string("GoingToMarket ") + PromotionTypeName(type));
        EXPECT_EQ(trace.lines[0]["param"], "Google");
        EXPECT_EQ(trace.lines[0]["value"], "com.example.letters_2");
        // The analytics line must be at index 0 and the url line at index 1: the report comes
        // before the page opens.
        EXPECT_EQ(trace.lines[1]["ev"], "url");
        EXPECT_EQ(trace.lines[1]["url"], "market://details?id=com.example.letters_2");
        EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.letters_2"});
    }
}

TEST_F(MarketUrlTest, AStoreIdThatWouldChangeTheLinkOpensNothing) {
    // Each id breaks the rule in its own way: "com.example&referrer=x", for example, would add a
    // second parameter to the link, and "-rf" has only allowed-looking characters but begins with
    // a hyphen.
    for (const char* id : {"", "com.example&referrer=x", "com.example app", "a/b", "id?x", "x\n", "\xc3\xbc",
                           "https://evil.example", "-rf"}) {
        trace.lines.clear();
        trace.errors.clear();
        EXPECT_FALSE(MarketURLHelper::OpenMarketUrl(id, PromotionType::Promo)) << id;
        EXPECT_TRUE(trace.Of("analytics").empty()) << id;
        EXPECT_TRUE(trace.Of("url").empty()) << id;
        // A refusal is silent in analytics but leaves exactly one error for each id.
        EXPECT_EQ(trace.errors.size(), 1u) << id;
    }
    // The loop doesn't clear this list, so one check covers all the ids.
    EXPECT_TRUE(opened.empty());
    // The length limit is inclusive: 255 characters pass and 256 fail, though the letters are
    // fine.
    EXPECT_FALSE(MarketURLHelper::IsStoreId(std::string(256, 'a')));
    EXPECT_TRUE(MarketURLHelper::IsStoreId(std::string(255, 'a')));
}

TEST_F(MarketUrlTest, TheAppsOwnStoreIdIsConfiguration) {
    StartAt(7);
    BuildScene();
    // The setting is loaded after the scene is built and still counts, so the id is looked up when
    // the page is opened.
    ASSERT_TRUE(platform::Settings::LoadText(R"({"app_store_id":"org.example.tracing"})"));
    process->OnRatedUs();
    EXPECT_EQ(Urls(), std::vector<std::string>{"market://details?id=org.example.tracing"});
    ASSERT_TRUE(platform::Settings::LoadText(R"({"app_store_id":""})"));
    process->OnRatedUs();
    // The latest entry is the one that matters here; the id falls back to the built-in one.
    EXPECT_EQ(Urls().back(), "market://details?id=org.abctracing.app") << "an empty setting counts as unset";
}

}  // namespace
}  // namespace ratingtest
