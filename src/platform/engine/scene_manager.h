#pragma once
// Scenes by name. A scene is a builder function (registered from src/scenes/) that creates its objects.
// LoadScene(name) loads in the "pending scene load" stage of the current frame; LoadSceneAsync(name) loads in
// the background: progress reaches 0.9 in the next frame and the scene is activated in the frame after that
// (or later, while allowSceneActivation is false). Loading destroys every root object except those kept across
// loads, builds the new scene, writes the trace line {"ev":"scene","name":…} and then notifies sceneLoaded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace engine {

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    CompletionToken completed;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;

    // Unknown names are reported (trace error) and ignored; false then.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return active_; }

    Event<const std::string&> sceneLoaded;

    // Engine side.
    void Step(uint64_t frame);
    bool HasPending() const { return !pending_.empty() || !async_.empty(); }
    void SetUnloader(std::function<void()> unload) { unload_ = std::move(unload); }
    // Loads at once (the runner's first scene, tests).
    bool LoadNow(const std::string& name);

private:
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        uint64_t requestedFrame;
        bool started = false;
    };
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
    std::vector<AsyncLoad> async_;
    std::function<void()> unload_;
    uint64_t frame_ = 0;
};

}  // namespace engine
