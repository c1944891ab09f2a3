/*
 * Maps family names to font files by trying packaged names first and an index of the system
 * folders second. Find remembers each answer, and Fallback goes through Find for a list of common
 * sans families before taking whatever the index offers.
 */
#include "platform/backends/sdl/font_locator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/engine/resources.h"

namespace backends::sdl {
namespace {

namespace fs = std::filesystem;

// Lower case, letters and digits only: "Noto Color Emoji" and "NotoColorEmoji.ttf" meet as "notocoloremoji".
std::string Key(const std::string& text) {
    std::string k;
    // The unsigned char matters: std::isalnum and std::tolower are undefined for negative values,
    // which bytes above 127 could otherwise become.
    for (unsigned char ch : text)
        if (std::isalnum(ch)) k.push_back(static_cast<char>(std::tolower(ch)));
    return k;
}

// Order decides between fonts with the same key, since the scan keeps the first it meets: the
// shared folders win over those in HOME.
std::vector<std::string> FontFolders() {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
        dirs.push_back(std::string(home) + "/.fonts");
    }
    return dirs;
}

// Every .ttf/.otf below the system folders, by key of its file stem. Scanned once.
const std::map<std::string, std::string>& SystemFonts() {
    static const std::map<std::string, std::string> fonts = [] {
        std::map<std::string, std::string> out;
        for (const std::string& dir : FontFolders()) {
            std::error_code ec;
            fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
            // A missing folder sets `ec` and is skipped; an error during the walk ends that folder
            // only, keeping what was found.
            for (; !ec && it != end; it.increment(ec)) {
                const fs::path& p = it->path();
                std::string ext = p.extension().string();
                std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
                if (ext != ".ttf" && ext != ".otf") continue;
                out.emplace(Key(p.stem().string()), p.string());
            }
        }
        return out;
    }();
    return fonts;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string Lookup(const std::string& family) {
    const std::string key = Key(family);
    if (key.empty()) return "";
    // A packaged copy wins, so a build can pin its fonts.
    for (const char* suffix : {"-Regular.ttf", ".ttf", "-Regular.otf", ".otf"}) {
        // "DejaVu Sans" is tried as "DejaVu Sans-Regular.ttf", then as "DejaVuSans-Regular.ttf",
        // before the next suffix.
        std::string packaged = engine::Resources::ContentRoot() + "/fonts/" + family + suffix;
        if (IsFile(packaged)) return packaged;
        std::string squeezed = family;
        squeezed.erase(std::remove(squeezed.begin(), squeezed.end(), ' '), squeezed.end());
        packaged = engine::Resources::ContentRoot() + "/fonts/" + squeezed + suffix;
        if (IsFile(packaged)) return packaged;
    }
    const auto& fonts = SystemFonts();
    // The regular face is preferred: "dejavusansregular" is looked up before "dejavusans".
    for (const std::string& candidate : {key + "regular", key})
        if (auto it = fonts.find(candidate); it != fonts.end()) return it->second;
    return "";
}

}  // namespace

std::string FontLocator::Find(const std::string& family) {
    static std::map<std::string, std::string> cache;
    auto [it, inserted] = cache.try_emplace(family);
    // An empty result is cached as well, so a missing family is not searched for again, and a font
    // installed during the run goes unnoticed once its family has been asked for.
    if (inserted) it->second = Lookup(family);
    return it->second;
}

std::string FontLocator::Fallback() {
    for (const char* family : {"Andika", "DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"})
        if (std::string f = Find(family); !f.empty()) return f;
    const auto& fonts = SystemFonts();
    // The last resort is the first font in key order without "emoji" in its key.
    for (const auto& [key, file] : fonts)
        if (key.find("emoji") == std::string::npos) return file;
    return "";
}

}  // namespace backends::sdl
