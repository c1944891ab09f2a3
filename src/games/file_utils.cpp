/*
 * Looks on disk before asking the resource loader, so a miss ends here with null and the loader
 * hears only of paths that have a file or are not plain. Both loads work alike and differ in the
 * extensions they probe.
 */
#include "games/file_utils.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/engine/resources.h"

namespace {

namespace fs = std::filesystem;

// Only plain relative paths are probed on disk; anything else goes to the loader, which refuses it aloud.
bool IsPlain(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Walks the parts between slashes: "a/../b" is refused at its second part, while "a..b" is one
    // part and passes.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AnyFile(std::string_view path, std::initializer_list<const char*> extensions) {
    // With an error code is_regular_file does not throw; a failed probe counts as no file.
    std::error_code ec;
    for (const char* extension : extensions) {
        const fs::path file = fs::path(engine::Resources::ContentRoot()) / (std::string(path) + extension);
        if (fs::is_regular_file(file, ec)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<const engine::Picture> FileUtils::LoadPicture(std::string_view filePath) {
    if (IsPlain(filePath) && !AnyFile(filePath, {".png"})) return nullptr;
    return engine::Resources::LoadPicture(filePath);
}

std::shared_ptr<const engine::AudioClip> FileUtils::LoadClip(std::string_view filePath) {
    if (IsPlain(filePath) && !AnyFile(filePath, {".wav", ".ogg"})) return nullptr;
    return engine::Resources::LoadClip(filePath);
}
