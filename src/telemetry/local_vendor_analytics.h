#pragma once
// The local engine-vendor analytics: each custom event becomes one row per parameter of the analytics
// database with sink "vendor" (a row with empty parameter and value when it has none). Called on the
// analytics worker only; a row that cannot be written throws.
#include <memory>

#include "platform/vendor_analytics.h"
#include "telemetry/analytics_database.h"

class LocalVendorAnalytics final : public platform::VendorAnalytics {
public:
    static constexpr const char* SINK = "vendor";

    explicit LocalVendorAnalytics(std::shared_ptr<AnalyticsDatabase> database) : database_(std::move(database)) {}

    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        if (parameters.empty()) database_->Append(SINK, AnalyticsDatabase::KIND_EVENT, name, "", "");
        for (const auto& [parameter, value] : parameters)
            database_->Append(SINK, AnalyticsDatabase::KIND_EVENT, name, parameter, value);
    }

private:
    std::shared_ptr<AnalyticsDatabase> database_;
};
