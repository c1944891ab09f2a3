#pragma once
// The store's in-app review flow: a client asks whether a review may be shown (RequestReviewFlow) and, with
// the information that request hands back, launches the flow (LaunchReviewFlow). Both complete later; the
// caller polls IsDone (a routine waits with Until). The store decides whether a form is shown at all and the
// app never learns what the user did, so the launch reports nothing but its end.
//
// The local client stands in for the store: each call writes a trace line and completes at once.
//   {"ev":"review","action":"request"}                      a request that succeeded
//   {"ev":"review","action":"request","error":"<why>"}      a request refused (settings "review_error": why)
//   {"ev":"review","action":"launch"}                       the flow launched and finished
// CreateReviewManager makes a new client each time it is called (the local one unless a factory is set, as a
// real store binding or a test does). Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string token;
};

// One asynchronous call of the review client.
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    bool IsSuccessful() const { return done_ && error_.empty(); }
    // Why it failed; empty while running or when it succeeded.
    const std::string& Error() const { return error_; }
    const ReviewInfo& Result() const { return info_; }

    // The client's side: ends the operation once; later calls change nothing.
    void Complete(ReviewInfo info = {});
    void Fail(std::string error);

private:
    bool done_ = false;
    std::string error_;
    ReviewInfo info_;
};

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

std::unique_ptr<ReviewManager> CreateReviewManager();
// Replaces the client made by CreateReviewManager; nullptr goes back to the local one.
void SetReviewManagerFactory(std::function<std::unique_ptr<ReviewManager>()> factory);

}  // namespace platform
