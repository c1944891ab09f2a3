#pragma once
// Finds font files by family name ("Andika", "Noto Color Emoji"), so the app needs no font bundled: first a
// copy under <content root>/fonts, then the usual system places, then a one-time scan of the system font
// folders for a file named after the family. Results are cached for the process; main thread only.
#include <string>

namespace backends::sdl {

class FontLocator {
public:
    static constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";

    // The file of the family's regular face, or "" when none is installed.
    static std::string Find(const std::string& family);
    // A file to use when the asked family is missing (another sans face), or "".
    static std::string Fallback();
};

}  // namespace backends::sdl
