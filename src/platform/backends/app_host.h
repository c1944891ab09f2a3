#pragma once
// Sets up the process for either backend from the command line: content root, data folder and preference
// store, random seed, calendar pin, network state, screen size, deployment settings and the trace sink; then
// owns the engine. Shutdown() saves the preference store and closes the trace. A trace that cannot be written
// (a full disk, /dev/full) stops at the first failed line; TraceFault() then says why.
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backends/launch_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"

namespace backends {

class AppHost {
public:
    AppHost() = default;
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // false with a one-line reason on a setting that cannot work (no readable content folder, unwritable data
    // folder, bad --now...).
    bool Setup(const LaunchOptions& options, std::string& error);
    engine::Engine& Engine() { return *engine_; }
    void Shutdown();
    // Empty while every trace line (and, after Shutdown, the close) went through.
    const std::string& TraceFault() const { return traceFault_; }

    static std::string DefaultDataDir();
    // The deployment configuration's place in the data folder, read when no --settings is given.
    static constexpr const char* SETTINGS_FILE_NAME = "settings.json";

private:
    static bool LocateContent(const LaunchOptions& options, std::string& error);
    void WriteTraceLine(const nlohmann::json& line);

    std::unique_ptr<engine::Engine> engine_;
    engine::PreferenceStore prefs_;
    std::FILE* traceFile_ = nullptr;
    bool ownsTraceFile_ = false;
    std::string traceName_;
    std::string traceFault_;
    bool shutDown_ = false;
};

}  // namespace backends
