/*
 * Reads a whole file into a string while holding it to the cap of its kind. read checks type and
 * size on the open descriptor, so the checks and the bytes concern the same file even if the path
 * is replaced meanwhile. The size is tested twice: first as fstat reports it, then by the bytes
 * that arrived, since the file can grow in between.
 */
#include "engine/storage/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

const char* typeOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

const char* BoundedFile::nameOf(FileKind kind) {
    switch (kind) {
    case FileKind::Preferences: return "preferences";
    case FileKind::DeviceId: return "device ids";
    case FileKind::Settings: return "settings files";
    case FileKind::Table: return "tables";
    case FileKind::AssetPackage: return "asset packages";
    case FileKind::Save: return "saves";
    case FileKind::Sound: return "sounds";
    case FileKind::Counter: return "counters";
    case FileKind::Script: return "scripts";
    }
    return "files";
}

std::string BoundedFile::tooLarge(FileKind kind, std::uintmax_t bytes) {
    return "the file is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(capOf(kind)) +
           " allowed for " + nameOf(kind);
}

std::optional<std::string> BoundedFile::read(const std::filesystem::path& file, FileKind kind, std::string& error) {
    // Cleared first, so that an empty error beside an empty result can only mean a missing file.
    error.clear();
    // Non-blocking, so a FIFO or a device in the file's place cannot hold the start.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno != ENOENT) error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = "cannot inspect " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = file.string() + " is " + typeOf(st.st_mode) + ", not a file";
        return std::nullopt;
    }
    const std::size_t cap = capOf(kind);
    if (static_cast<std::uintmax_t>(st.st_size) > cap) {
        error = file.string() + ": " + tooLarge(kind, static_cast<std::uintmax_t>(st.st_size));
        return std::nullopt;
    }
    // The size is a hint only: a file growing while it is read still stops one byte past the cap.
    std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == data.size()) {
            // The buffer never grows past cap + 1 bytes, so a full one of that size already proves
            // the file too large.
            if (data.size() > cap) break;
            // With a cap of 65536, a file first seen at 100 bytes starts with a buffer of 101,
            // which grows to 266 and so on, up to 65537 at most.
            data.resize(std::min(cap + 1, data.size() * 2 + 64));
        }
        const ssize_t n = ::read(f.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + file.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // End of file. The spare byte lets an unchanged file get here without a resize: 100 bytes
        // fill 100 of 101, and the next read returns 0.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > cap) {
        // Here done is cap + 1, so the message gives the bytes read, not the full size.
        error = file.string() + ": " + tooLarge(kind, done);
        return std::nullopt;
    }
    data.resize(done);
    return data;
}

} // namespace engine
