/*
 * Replaces a file's content by filling a sibling file and renaming it over the target. write picks
 * the temporary name and hands the bytes to writeNew, which creates, fills, syncs and closes that
 * file; the rename and the directory sync come only after it succeeds. removeLeftovers finds stray
 * files by the same name prefix that tempPathFor builds, so the two must change together.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Reads errno, so it has to be called before another system call can overwrite it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes the descriptor on every path out of a write.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path tempPathFor(const std::filesystem::path& target) {
    // The process id keeps running processes apart and the atomic counter keeps threads and
    // repeated writes apart: for target "save" in process 42 the names are save.tmp-42-0, then
    // save.tmp-42-1.
    static std::atomic<unsigned> counter{0};
    return target.string() + std::string(AtomicFile::kTempMarker) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

} // namespace

bool AtomicFile::writeNew(const std::filesystem::path& file, std::string_view data, std::string& error) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    Fd f{::open(file.c_str(), kFlags, 0644)};
    if (f.fd < 0 && errno == ENOENT && !file.parent_path().empty()) {
        // The data directory was removed under the running game: make it again rather than lose every later write.
        std::error_code ec;
        if (std::filesystem::create_directories(file.parent_path(), ec))
            Log::warn("AtomicFile: " + file.parent_path().string() + " had gone; made it again");
        f.fd = ::open(file.c_str(), kFlags, 0644);
    }
    if (f.fd < 0) {
        error = systemError("cannot create " + file.string());
        return false;
    }
    bool ok = writeAll(f.fd, data);
    if (!ok) error = systemError("cannot write " + file.string());
    else if (::fsync(f.fd) != 0) ok = false, error = systemError("cannot sync " + file.string());
    // The exchange leaves -1 behind, so ~Fd does not close a number that another thread may have
    // been given since. The close result counts because a delayed write error can surface there,
    // and the ok test keeps the first error message.
    if (::close(std::exchange(f.fd, -1)) != 0 && ok) ok = false, error = systemError("cannot close " + file.string());
    // O_EXCL guarantees that this call created the file, so the unlink cannot remove one that
    // existed before.
    if (!ok) ::unlink(file.c_str());
    return ok;
}

bool AtomicFile::write(const std::filesystem::path& target, std::string_view data, std::string& error) {
    const auto temp = tempPathFor(target);
    if (!writeNew(temp, data, error)) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = systemError("cannot replace " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

void AtomicFile::syncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which means the current directory.
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

int AtomicFile::removeLeftovers(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    const auto dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix stops before the process id, so files of other processes match too, including
        // one still being written.
        if (!name.starts_with(prefix)) continue;
        std::error_code rm;
        if (std::filesystem::remove(it->path(), rm)) ++removed;
        else if (rm) Log::warn("AtomicFile: cannot remove the leftover " + it->path().string() + ": " + rm.message());
    }
    if (removed) Log::info("AtomicFile: removed " + std::to_string(removed) + " leftover temporary file(s) of " + target.string());
    return removed;
}

} // namespace engine
