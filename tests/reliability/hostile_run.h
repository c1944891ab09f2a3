#pragma once
// The real binary as a hostile world runs it: its own working folder, the environment changed, files capped at a
// size (a disk that is full), the trace read from a pipe so the cap never touches it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace hostile {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status, -1 when it did not run or did not exit by itself
    std::string out;  // standard output (the trace with --trace -)
    std::string err;

    // The trace's lines of one kind, in order.
    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> lines;
        size_t from = 0;
        while (from < out.size()) {
            size_t end = out.find('\n', from);
            if (end == std::string::npos) end = out.size();
            auto j = nlohmann::json::parse(out.substr(from, end - from), nullptr, false);
            if (!j.is_discarded() && j.value("ev", "") == kind) lines.push_back(std::move(j));
            from = end + 1;
        }
        return lines;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> messages;
        for (const auto& j : Lines("error")) messages.push_back(j.value("message", ""));
        return messages;
    }
};

struct Launch {
    std::vector<std::string> args;              // after the program
    std::map<std::string, std::string> env;     // set over the test's own environment
    fs::path cwd;                               // empty: the test's
    rlim_t fileSizeLimit = RLIM_INFINITY;       // every file the app writes stops growing here (EFBIG)
};

inline std::string Slurp(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

inline Outcome Run(const Launch& launch) {
    std::vector<std::string> all = {ABC_TRACING_BIN};
    all.insert(all.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [k, v] : launch.env) vars[k] = v;
    std::vector<std::string> envText;
    for (const auto& [k, v] : vars) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    if (::pipe(out) != 0) return {};
    if (::pipe(err) != 0) return {};
    const std::string cwd = launch.cwd.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(127);
        if (launch.fileSizeLimit != RLIM_INFINITY) {
            const struct rlimit cap = {launch.fileSizeLimit, launch.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails with EFBIG instead of killing
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Outcome result;
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    // Standard error is small; read it after standard output ends (the app's exit closes both).
    result.out = Slurp(out[0]);
    result.err = Slurp(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// A folder of the test's own, removed afterwards (read-only folders inside made writable first).
class Folder {
public:
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("abc-hostile-" + name + "-" + std::to_string(::getpid()))) {
        Remove();
        fs::create_directories(path);
    }
    ~Folder() { Remove(); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative, std::ios::binary) << text;
    }

    const fs::path path;

private:
    void Remove() {
        std::error_code ec;
        if (!fs::exists(path, ec)) return;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

}  // namespace hostile
