/*
 * Moves whole files between memory and disk over plain POSIX descriptors, and turns a failed step
 * into one message built from its errno. The read gathers everything in a local string before it
 * touches the caller's. The write first looks at what the path already is, which decides between
 * the temporary file with a rename and writing straight into the target. Both write routes share
 * one helper that writes and closes, so the first error wins on either.
 */
#include "platform/backends/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace backends {
namespace {

std::string Reason(const std::string& path, const char* what, int err) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in; looping on would retry the
            // same bytes without progress.
            err = n < 0 ? errno : EIO;
            return false;
        }
        // write may take only part: 10 bytes of 25 leave 15 for the next round.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes, flushes (regular files only) and closes; the first failure's errno lands in `err`.
bool WriteAndClose(int fd, std::string_view bytes, bool regular, int& err) {
    bool ok = WriteAll(fd, bytes, err);
    if (ok && regular && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // The close runs even after a failure, but its errno counts only if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(path, "cannot read", errno);
        return false;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = Reason(path, "cannot read", EISDIR);
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            error = Reason(path, "cannot read", err);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // Assigned only now, so a failed read leaves the caller's string as it was.
    out = std::move(bytes);
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    int err = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) {
            error = Reason(path, "cannot write", EISDIR);
            return false;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || !WriteAndClose(fd, bytes, false, err)) {
            error = Reason(path, "cannot write", fd < 0 ? errno : err);
            return false;
        }
        return true;
    }

    // The process id separates processes and the atomic counter separates calls within one; O_EXCL
    // makes a name already in use an error instead of overwriting it.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = Reason(path, "cannot write", errno);
        return false;
    }
    bool ok = WriteAndClose(fd, bytes, true, err);
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = Reason(path, "cannot write", err);
        return false;
    }
    return true;
}

}  // namespace backends
