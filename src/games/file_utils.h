#pragma once
// Typed loads from the packaged resources for the games: a picture, a sprite over a picture, or a clip, by
// path without extension. A path with no file behind it gives none without a word (the games search several
// folders, and a miss in one is normal); a file that is there but broken, or a path that leaves the content
// folder, is reported by the resource loader.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/audio_clip.h"
#include "platform/engine/picture.h"
#include "platform/engine/sprite.h"

template <class T>
struct AssetKind;

template <>
struct AssetKind<engine::Picture> {
    static constexpr const char* NAME = "Picture";
};
template <>
struct AssetKind<engine::Sprite> {
    static constexpr const char* NAME = "Sprite";
};
template <>
struct AssetKind<engine::AudioClip> {
    static constexpr const char* NAME = "AudioClip";
};

class FileUtils {
public:
    FileUtils() = delete;

    template <class T>
    static std::shared_ptr<const T> GetAsset(std::string_view filePath);

    // The kind's name as the error reports give it.
    template <class T>
    static const char* TypeName() {
        return AssetKind<T>::NAME;
    }

private:
    static std::shared_ptr<const engine::Picture> LoadPicture(std::string_view filePath);
    static std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view filePath);
};

template <>
inline std::shared_ptr<const engine::Picture> FileUtils::GetAsset<engine::Picture>(std::string_view filePath) {
    return LoadPicture(filePath);
}
template <>
inline std::shared_ptr<const engine::Sprite> FileUtils::GetAsset<engine::Sprite>(std::string_view filePath) {
    auto picture = LoadPicture(filePath);
    return picture ? engine::Sprite::FromPicture(picture) : nullptr;
}
template <>
inline std::shared_ptr<const engine::AudioClip> FileUtils::GetAsset<engine::AudioClip>(std::string_view filePath) {
    return LoadClip(filePath);
}
