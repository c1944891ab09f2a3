// Every test starts and ends with the services as a fresh process has them: the advert services are set up once
// per process in the app, but a test binary runs many engines one after the other.
#include <gtest/gtest.h>

#include "services/services_reset.h"

namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qmk::ResetServices(); }
    void OnTestEnd(const ::testing::TestInfo&) override { qmk::ResetServices(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return true;
}();

}  // namespace
