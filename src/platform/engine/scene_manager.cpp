/*
 * Keeps builder functions by name and turns load requests into scene changes. LoadScene fills one
 * pending name and LoadSceneAsync appends to a list; Step works through both, the pending name
 * first, and each activation goes through LoadNow. Because Step also records the frame number,
 * requests made between two steps carry the number of the last one.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/trace.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, b] : builders_) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Trace::Error("no scene named \"" + name + "\"");
        return false;
    }
    // A second request before the next Step replaces the first.
    pending_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Trace::Error("no scene named \"" + name + "\"");
        // An unknown name still yields an operation, already finished, so a caller waiting on it
        // does not hang.
        op->isDone = true;
        op->progress = 1;
        op->completed.Complete();
        return op;
    }
    async_.push_back({name, op, frame_, false});
    return op;
}

bool SceneManager::LoadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Trace::Error("no scene named \"" + name + "\"");
        return false;
    }
    // Unloading comes before the builder, or it would destroy the objects the builder has just
    // made.
    if (unload_) unload_();
    active_ = name;
    Builder builder = it->second;  // a builder may register scenes
    builder();
    Trace::Emit("scene", {{"name", name}});
    sceneLoaded.Invoke(name);
    return true;
}

void SceneManager::Step(uint64_t frame) {
    frame_ = frame;
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        // Emptied before loading, so a LoadScene call made by the builder or a sceneLoaded
        // listener stays pending for the next Step.
        pending_.clear();
        LoadNow(name);
    }
    for (size_t i = 0; i < async_.size();) {
        AsyncLoad& load = async_[i];
        // Requested in frame 5: skipped in 5, started in 6, activated in 7 at the earliest.
        if (load.requestedFrame >= frame) {
            ++i;
            continue;
        }
        if (!load.started) {
            load.started = true;
            load.op->progress = 0.9f;
            ++i;
            continue;
        }
        if (!load.op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Taken out of the list before loading, because the builder may call LoadSceneAsync and
        // the growing vector would invalidate `load`. The next entry slides into index i, so i
        // stays.
        AsyncLoad done = std::move(load);
        async_.erase(async_.begin() + static_cast<long>(i));
        LoadNow(done.name);
        done.op->progress = 1;
        done.op->isDone = true;
        done.op->completed.Complete();
    }
}

}  // namespace engine
