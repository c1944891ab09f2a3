#include "platform/backends/app_host.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/device.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "platform/settings.h"
#include "progress/progress_store.h"

namespace backends {

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/abc-tracing;
// with only HOME=/home/user it is /home/user/.local/share/abc-tracing. With neither, the folder is
// relative to the working directory.
std::string AppHost::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/abc-tracing";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/abc-tracing";
    return ".abc-tracing";
}

AppHost::~AppHost() { Shutdown(); }

bool AppHost::LocateContent(const LaunchOptions& options, std::string& error) {
    // Without its shapes, pictures and sounds the app would start to an empty scene: refuse to start.
    if (!options.contentDir.empty()) {
        // A folder named on the command line is the only one tried; a bad one is an error and does
        // not fall back to the candidates.
        if (auto problem = engine::Resources::ContentRootProblem(options.contentDir); !problem.empty()) {
            error = "the content folder \"" + options.contentDir + "\" given by --content " + problem;
            return false;
        }
        engine::Resources::SetContentRoot(options.contentDir);
        return true;
    }
    // Collects each rejected folder with its problem, so the final message shows everywhere that
    // was searched.
    std::string tried;
    for (const auto& root : engine::Resources::ContentRootCandidates()) {
        auto problem = engine::Resources::ContentRootProblem(root);
        if (problem.empty()) {
            engine::Resources::SetContentRoot(root);
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + ("\"" + root + "\" " + problem);
    }
    error = "no content folder found (" + tried + "); name one with --content DIR";
    return false;
}

bool AppHost::Setup(const LaunchOptions& options, std::string& error) {
    if (!LocateContent(options, error)) return false;
    if (!options.traceFile.empty()) {
        if (options.traceFile == "-") {
            traceFile_ = stdout;
        } else {
            traceFile_ = std::fopen(options.traceFile.c_str(), "w");
            if (!traceFile_) {
                error = "cannot write the trace file \"" + options.traceFile + "\"";
                return false;
            }
            ownsTraceFile_ = true;
        }
        traceName_ = options.traceFile == "-" ? "standard output" : "\"" + options.traceFile + "\"";
        engine::Trace::SetSink([this](const nlohmann::json& line) { WriteTraceLine(line); });
    }

    engine_ = std::make_unique<engine::Engine>();
    engine::Device::Reset();
    engine::Device::SetEngineTimeSource([e = engine_.get()] { return e->Time(); });
    engine::Device::SetQuitHook([e = engine_.get()] { e->Quit(); });
    engine::Device::SetScreenSize(options.width, options.height);
    engine::Device::SetNetworkReachable(!options.offline);
    if (!options.now.empty() && !engine::Device::PinNow(options.now)) {
        error = "--now wants a time like 2026-01-01T09:00:00, not \"" + options.now + "\"";
        return false;
    }
    if (options.headless) engine::Device::SetUrlOpener([](const std::string&) {});  // traced only
    engine::Random::Seed(options.seed.value_or(engine::Random::DEFAULT_SEED));

    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        error = "cannot use the data folder \"" + dataDir + "\"";
        return false;
    }
    engine::Resources::SetPersistentDataPath(dataDir);
    // The store reports for itself, once, when it cannot be opened or written.
    prefs_.Open(dataDir + "/prefs.db");
    engine::PreferenceStore::SetCurrent(&prefs_);
    // The child's stroke attempts; the file is made when the first one is recorded.
    auto progressStore = std::make_shared<progress::ProgressStore>(dataDir + "/" + progress::ProgressStore::FILE_NAME);
    // The store above has said once that nothing will be kept; the record must not say it again.
    if (prefs_.IsReadOnly()) progressStore->SetFolderKnownUnwritable();
    progress::ProgressStore::SetCurrent(std::move(progressStore));

    // The deployment configuration: --settings, else settings.json in the data folder when there is one. A file
    // that cannot be read or parsed is reported by the loader and the app goes on with built-in defaults.
    platform::Settings::Reset();
    const std::string settingsFile = !options.settingsFile.empty() ? options.settingsFile
                                     : std::filesystem::exists(dataDir + "/" + SETTINGS_FILE_NAME)
                                         ? dataDir + "/" + SETTINGS_FILE_NAME
                                         : std::string();
    if (!settingsFile.empty()) platform::Settings::LoadFile(settingsFile);
    return true;
}

void AppHost::WriteTraceLine(const nlohmann::json& line) {
    if (!traceFault_.empty()) return;  // told once, when the run ends; a half-written trace must not go on
    // Compact output keeps each record on one line. Invalid UTF-8 is replaced, where the default
    // handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    // Cleared so that an older error is not blamed for this write; if the failure sets no errno,
    // EIO is reported.
    errno = 0;
    // Flushed line by line: a crash still leaves every line written so far.
    if (std::fwrite(text.data(), 1, text.size(), traceFile_) != text.size() || std::fflush(traceFile_) != 0)
        traceFault_ = "cannot write the trace to " + traceName_ + ": " + std::strerror(errno ? errno : EIO);
}

void AppHost::Shutdown() {
    if (shutDown_ || !engine_) return;
    shutDown_ = true;
    prefs_.Save();
    // The calendar stops where the engine stops; it must not ask an engine that is gone.
    engine::Device::SetEngineTimeSource([stopped = engine_->Time()] { return stopped; });
    engine_.reset();
    // After the engine: the recorder hands over an attempt still open as its objects go.
    if (progress::ProgressStore* store = progress::ProgressStore::Current()) store->Drain();
    progress::ProgressStore::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    prefs_.Close();
    engine::Trace::SetSink(nullptr);
    if (traceFile_ && ownsTraceFile_ && std::fclose(traceFile_) != 0 && traceFault_.empty())
        traceFault_ = "cannot write the trace to " + traceName_ + ": " + std::strerror(errno);
    traceFile_ = nullptr;
}

}  // namespace backends
