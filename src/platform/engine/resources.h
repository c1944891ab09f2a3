#pragma once
// Packaged resources by path without extension ("Sounds/Letters/A", "shapes/A-upper"), under the content
// root (found beside the executable unless SetContentRoot says otherwise), plus the template builders.
//
// Contract:
// - Paths are relative with "/" separators; an absolute path or a ".." segment is refused (Trace::Error).
// - A missing or broken file gives nullopt / nullptr and one Trace::Error naming the path. Nothing throws.
// - Pictures and clips are cached by path: loading twice returns the same object. Texts are read each time.
// - Background loads complete, in the order asked, on the next Pump(); the frame loop calls Pump() once a
//   frame, so a request is never done within the frame that made it. No threads: results are deterministic.
// - Main thread only. Reset() forgets caches, templates, pending requests and set folders (tests).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/picture.h"

namespace engine {

class GameObject;

enum class ResourceKind { Text, Picture, Clip };

// A background load. Filled in by Resources::Pump(); read it, don't write it.
struct ResourceRequest {
    std::string path;
    ResourceKind kind = ResourceKind::Text;
    bool isDone = false;
    float progress = 0.0f;  // 0 until done, then 1
    std::optional<std::string> text;
    std::shared_ptr<Picture> picture;
    std::shared_ptr<AudioClip> clip;

    // Done, and the resource was there.
    bool Succeeded() const { return isDone && (text || picture || clip); }
};

class Resources {
public:
    // Builds a template's object tree under `parent` (may be null) and returns its root.
    using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

    // Forgets the cached pictures and clips, which belong to the old root.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    // Where the content is looked for, in order: "<exe dir>/content" (a build tree), then
    // "<exe dir>/../share/abc-tracing" (an installed prefix). The root starts as the first usable one (the
    // first of them when none is).
    static std::vector<std::string> ContentRootCandidates();
    // Empty when `root` is a folder this process can read; else what is wrong, e.g. "does not exist".
    static std::string ContentRootProblem(const std::string& root);

    // Tries "<path>.txt", "<path>.json", then "<path>" as given.
    static std::optional<std::string> LoadText(std::string_view path);
    // "<path>.png"; size from the PNG header, nothing decoded.
    static std::shared_ptr<Picture> LoadPicture(std::string_view path);
    // "<path>.wav", then "<path>.ogg" (Vorbis); length from the headers, nothing decoded.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);

    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, ResourceKind kind);
    static void Pump();

    // Registering a path again replaces its builder.
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Calls the builder; nullptr and a Trace::Error for an unknown path.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // Content root + "/StreamingAssets".
    static std::string StreamingAssetsPath();
    // $XDG_DATA_HOME/abc-tracing, else ~/.local/share/abc-tracing, unless set; created on first use.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static void Reset();
};

}  // namespace engine
