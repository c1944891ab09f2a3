/*
 * Supplies the review client: one from the installed factory, or a local one whose operations are
 * already finished when returned, so a polling caller moves on at its first check.
 */
#include "platform/review.h"

#include "platform/engine/trace.h"
#include "platform/settings.h"

namespace platform {
namespace {

class LocalReviewManager final : public ReviewManager {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        auto op = std::make_shared<ReviewOperation>();
        // Read anew on each request, so a changed setting affects the next one.
        const std::string refusal = Settings::GetString("review_error");
        if (refusal.empty()) {
            engine::Trace::Emit("review", {{"action", "request"}});
            op->Complete({"local"});
        } else {
            engine::Trace::Emit("review", {{"action", "request"}, {"error", refusal}});
            op->Fail(refusal);
        }
        return op;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        auto op = std::make_shared<ReviewOperation>();
        engine::Trace::Emit("review", {{"action", "launch"}});
        op->Complete();
        return op;
    }
};

// The function-local static is built on first use, so it is ready however early a factory is set.
std::function<std::unique_ptr<ReviewManager>()>& Factory() {
    static std::function<std::unique_ptr<ReviewManager>()> factory;
    return factory;
}

}  // namespace

void ReviewOperation::Complete(ReviewInfo info) {
    if (done_) return;
    done_ = true;
    info_ = std::move(info);
}

void ReviewOperation::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    // IsSuccessful judges by an empty error text, so a failure without a message needs this one to
    // count as failed.
    error_ = error.empty() ? "the review request failed" : std::move(error);
}

std::unique_ptr<ReviewManager> CreateReviewManager() {
    if (Factory()) {
        // A factory that returns null falls through to the local client.
        if (auto made = Factory()()) return made;
    }
    return std::make_unique<LocalReviewManager>();
}

void SetReviewManagerFactory(std::function<std::unique_ptr<ReviewManager>()> factory) {
    Factory() = std::move(factory);
}

}  // namespace platform
