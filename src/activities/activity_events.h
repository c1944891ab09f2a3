#pragma once
// The one analytics event every tappable scene object sends.
namespace activities {

inline constexpr const char* ACTIVITY_EVENT = "Activity";
inline constexpr const char* ACTIVITY_PARAMETER = "Selected";
inline constexpr const char* ACTIVITY_VALUE = "WaterWorld";

void SendSelected();

}  // namespace activities
