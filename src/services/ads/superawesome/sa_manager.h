#pragma once
// The SuperAwesome placements, chosen when the class is first used: the tablet placements of AdIds on a
// tablet (IsTabletOrNot), else the phone ones; the video placement either way. Ids are kept as decimal text
// and parsed at each SDK call (Placement). Main thread only.
#include <optional>
#include <string>

namespace qmk::ads::SuperawesomeAds {

// The screen's diagonal, from its size in pixels and its dots per inch, exceeds 6.5 inches.
bool IsTabletOrNot();

// A placement id as the SDK takes it; text that is not a whole positive number is reported and gives none.
std::optional<int> Placement(const std::string& id);

class Manager {
public:
    Manager() = delete;
    static constexpr float TABLET_DIAGONAL_INCHES = 6.5f;

    static const std::string& SA_BAN_ID();
    static const std::string& SA_INT_ID();
    static const std::string& SA_VIDEO_ID();
    static void ResetForTests();
};

}  // namespace qmk::ads::SuperawesomeAds
