// The in-app review seam: the local client's trace lines and completions, a refusal from the settings, and a
// client put in its place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/review.h"
#include "platform/settings.h"
#include "support/trace_capture.h"

namespace {

// Checks the review client by calling it directly, with no rating flow around it. A client comes
// from CreateReviewManager, its request yields an operation, and that operation's result is passed
// to the launch. The factory and the settings are shared by the whole process, so the fixture puts
// both back after each test.
class ReviewSeamTest : public ::testing::Test {
protected:
    ~ReviewSeamTest() override {
        platform::SetReviewManagerFactory(nullptr);
        platform::Settings::Reset();
    }
    testsupport::TraceCapture trace;
};

TEST_F(ReviewSeamTest, TheLocalClientTracesEachCallAndCompletes) {
    auto manager = platform::CreateReviewManager();
    auto request = manager->RequestReviewFlow();
    // The local client completes before returning, so no engine step is needed.
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->IsSuccessful());
    auto launch = manager->LaunchReviewFlow(request->Result());
    EXPECT_TRUE(launch->IsSuccessful());
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0]["ev"], "review");
    EXPECT_EQ(trace.lines[0]["action"], "request");
    EXPECT_FALSE(trace.lines[0].contains("error"));
    EXPECT_EQ(trace.lines[1]["ev"], "review");
    EXPECT_EQ(trace.lines[1]["action"], "launch");
}

TEST_F(ReviewSeamTest, ARefusalFromTheSettingsFailsTheRequest) {
    ASSERT_TRUE(platform::Settings::LoadText(R"({"review_error":"not installed from the store"})"));
    auto request = platform::CreateReviewManager()->RequestReviewFlow();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->Error(), "not installed from the store");
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0]["error"], "not installed from the store");
}

TEST_F(ReviewSeamTest, AnOperationEndsOnce) {
    platform::ReviewOperation op;
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(op.IsSuccessful());
    // Even an empty reason has to leave a readable error behind.
    op.Fail("");
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Error().empty()) << "a failure always says something";
    // The operation has already failed, so this late result is ignored and the token stays empty.
    op.Complete({"late"});
    EXPECT_FALSE(op.IsSuccessful());
    EXPECT_EQ(op.Result().token, "");
}

class HeldReview final : public platform::ReviewManager {
public:
    // Hands out the same operation for both calls, so a test can recognise this client by
    // comparing pointers.
    explicit HeldReview(std::shared_ptr<platform::ReviewOperation> op) : op_(std::move(op)) {}
    std::shared_ptr<platform::ReviewOperation> RequestReviewFlow() override { return op_; }
    std::shared_ptr<platform::ReviewOperation> LaunchReviewFlow(const platform::ReviewInfo&) override { return op_; }

private:
    std::shared_ptr<platform::ReviewOperation> op_;
};

TEST_F(ReviewSeamTest, AFactoryReplacesTheLocalClientAndNullptrBringsItBack) {
    auto op = std::make_shared<platform::ReviewOperation>();
    platform::SetReviewManagerFactory([op] { return std::make_unique<HeldReview>(op); });
    EXPECT_EQ(platform::CreateReviewManager()->RequestReviewFlow(), op);
    // The replacement writes no trace lines, so an empty trace shows the local client was not
    // involved.
    EXPECT_TRUE(trace.lines.empty());
    platform::SetReviewManagerFactory(nullptr);
    EXPECT_NE(platform::CreateReviewManager()->RequestReviewFlow(), op);
    // The single line comes from the request just made through the restored local client.
    EXPECT_EQ(trace.lines.size(), 1u);
}

}  // namespace
