#pragma once
// A small disk of a test's own: the current test runs again in a child process with a private mount namespace
// (as root a plain one, else inside a user namespace that maps the user to root), where it mounts a tmpfs that
// only it and the app it starts can see. Nothing leaks: the mount goes when the child's namespace does.
//
//     if (!reliability::InPrivateMounts()) return reliability::ExpectPassesInPrivateMounts();
//     ... the test, free to MountDisk ...
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reliability/hostile_run.h"

extern char** environ;

namespace reliability {

namespace fs = std::filesystem;

inline constexpr const char* PRIVATE_MOUNTS_VAR = "ABC_TEST_PRIVATE_MOUNTS";

inline bool InPrivateMounts() {
    const char* set = std::getenv(PRIVATE_MOUNTS_VAR);
    return set && std::string(set) == "1";
}

namespace detail {

// Between fork and exec: system calls and nothing that allocates.
inline void Say(int fd, const char* what) {
    const char* why = ::strerrordesc_np(errno);
    for (const char* text : {"cannot make a private mount namespace: ", what, ": ", why ? why : "?", "\n"})
        if (::write(fd, text, std::strlen(text)) < 0) break;
}

inline bool WriteFile(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const size_t size = std::strlen(text);
    const bool written = ::write(fd, text, size) == static_cast<ssize_t>(size);
    ::close(fd);
    return written;
}

}  // namespace detail

// The current test again, in a child of its own mount namespace; its exit status and output.
inline hostile::Outcome RunInPrivateMounts() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> args = {fs::read_symlink("/proc/self/exe").string(),
                                     std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The child writes no report of its own and runs its one test whatever shard this is.
        if (entry.rfind("GTEST_", 0) == 0 || entry.rfind(PRIVATE_MOUNTS_VAR, 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back(std::string(PRIVATE_MOUNTS_VAR) + "=1");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string uidMap = "0 " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getgid()) + " 1";

    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not root: a user namespace of our own makes us root enough to mount there.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                detail::Say(2, "unshare");
                ::_exit(126);
            }
            if (!detail::WriteFile("/proc/self/setgroups", "deny") ||
                !detail::WriteFile("/proc/self/uid_map", uidMap.c_str()) ||
                !detail::WriteFile("/proc/self/gid_map", gidMap.c_str())) {
                detail::Say(2, "mapping the user to root");
                ::_exit(126);
            }
        }
        // Mounts made in here must never reach the machine's own namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            detail::Say(2, "making the mounts private");
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        detail::Say(2, "exec");
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    hostile::Outcome result;
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    result.out = hostile::Slurp(out[0]);
    result.err = hostile::Slurp(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// The outer half of a test that needs its own mounts: it passed when its one run inside did.
inline void ExpectPassesInPrivateMounts() {
    const hostile::Outcome inside = RunInPrivateMounts();
    ASSERT_EQ(inside.status, 0) << inside.err << inside.out;
    EXPECT_NE(inside.out.find("[  PASSED  ] 1 test."), std::string::npos)
        << "the test did not run inside:\n" << inside.err << inside.out;
}

// Inside only: a tmpfs of `bytes` on the (existing) folder `dir`. Empty, or why it could not be mounted.
inline std::string MountDisk(const fs::path& dir, size_t bytes) {
    if (!InPrivateMounts()) return "not in a private mount namespace";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return "mount tmpfs on " + dir.string() + ": " + std::strerror(errno);
    return {};
}

// Bytes a new file on the disk under `dir` can still take.
inline size_t FreeBytes(const fs::path& dir) {
    struct statvfs s {};
    if (::statvfs(dir.c_str(), &s) != 0) return 0;
    return static_cast<size_t>(s.f_bavail) * s.f_frsize;
}

}  // namespace reliability
