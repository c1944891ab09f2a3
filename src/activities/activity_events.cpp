/*
 * Sends the one fixed selection event through the AnalyticsScript singleton each time it is
 * called.
 */
#include "activities/activity_events.h"

#include "telemetry/analytics_script.h"

namespace activities {

void SendSelected() { AnalyticsScript::Instance()->SendEvent(ACTIVITY_EVENT, ACTIVITY_PARAMETER, ACTIVITY_VALUE); }

}  // namespace activities
