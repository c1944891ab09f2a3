#pragma once
// Runs a program as a user would start it: in a folder of its own, output captured, and on request as an
// unprivileged user (the tests run as root, for whom file modes stop nothing).
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace installtest {

constexpr uid_t NOBODY = 65534;
// The child's exit status when it cannot run as NOBODY here: no right to switch, or the program (or a file the
// sanitizer runtime reads) lies in a folder that user cannot reach.
constexpr int CANNOT_RUN_UNPRIVILEGED = 125;

struct RunResult {
    int status = -1;  // exit status, -1 when killed by a signal
    std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Becomes NOBODY when root (another user is unprivileged already), able to start `program`.
inline bool DropPrivileges(const char* program) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) return false;
    if (access(program, X_OK) != 0) return false;
    const char* lsan = getenv("LSAN_OPTIONS");
    const char* supp = lsan ? strstr(lsan, "suppressions=") : nullptr;
    if (!supp) return true;
    supp += strlen("suppressions=");
    const std::string file(supp, strcspn(supp, ":"));
    return access(file.c_str(), R_OK) == 0;
}

inline RunResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                            bool unprivileged = false) {
    const std::filesystem::path out = cwd / "run.out", err = cwd / "run.err";
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
        if (unprivileged && !DropPrivileges(argv[0])) _exit(CANNOT_RUN_UNPRIVILEGED);
        execv(argv[0], argv.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// A fresh private folder under the test temp folder, removed with this object.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem) {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (stem + "_XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (path.empty()) return;
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace installtest
