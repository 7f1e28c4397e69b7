/*
 * Replaces files in one step and reads them whole. A write fills a temporary file, flushes and
 * closes it, renames it over the target and last flushes the directory; with that order the
 * target's name never points at data that has not been flushed. A step that fails before the
 * rename is done removes the temporary file, and a crash leaves one that removeLeftovers() finds
 * by its prefix.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Reads errno, so it has to run before the cleanup unlink, which may overwrite it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes the descriptor on every path out of a write.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, std::string_view data) {
    // One write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
    // other 6. An interrupted call wrote nothing and is repeated; empty data succeeds without a
    // call.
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
    // The process id keeps processes apart and the counter keeps writes within one process apart,
    // threads included: process 42 first writes "prefs.json.tmp-42-0".
    static std::atomic<unsigned> counter{0};
    return target.string() + std::string(AtomicFile::kTempMarker) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// The rename is only durable once the directory entry itself reaches the disk.
void syncDirectory(const std::filesystem::path& dir) {
    // Failures are ignored because the rename has already taken effect by now.
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

} // namespace

bool AtomicFile::write(const std::filesystem::path& target, std::string_view data, std::string& error) {
    const auto temp = tempPathFor(target);
    {
        Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
        if (f.fd < 0) {
            error = systemError("cannot create " + temp.string());
            return false;
        }
        if (!writeAll(f.fd, data) || ::fsync(f.fd) != 0) {
            error = systemError("cannot write " + temp.string());
            ::unlink(temp.c_str());
            return false;
        }
        // Takes the descriptor away from `f`, so that its destructor does not close it a second
        // time. The close is done by hand because its result can still report a failed write.
        const int fd = std::exchange(f.fd, -1);
        if (::close(fd) != 0) {
            error = systemError("cannot close " + temp.string());
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = systemError("cannot replace " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

int AtomicFile::removeLeftovers(const std::filesystem::path& target) {
    // The prefix leaves out the process id and counter, so files from earlier runs match too.
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    const auto dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::error_code rm;
        if (std::filesystem::remove(it->path(), rm)) ++removed;
        else if (rm) Log::warn("AtomicFile: cannot remove the leftover " + it->path().string() + ": " + rm.message());
    }
    if (removed) Log::info("AtomicFile: removed " + std::to_string(removed) + " leftover temporary file(s) of " + target.string());
    return removed;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error.clear();
        return std::nullopt;
    }
    // One read of the whole size: going through a stream iterator costs tens of instructions a byte.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so the position is the size; -1 marks a failed open. An empty
    // file yields an empty string, not nothing.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string data(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    if (size >= 0 && in.seekg(0) && in.read(data.data(), size)) return data;
    error = "cannot read " + file.string();
    return std::nullopt;
}

} // namespace engine
