/*
 * Appends text through a single descriptor: open, confirm with fstat that it is a regular file,
 * then write until nothing is left.
 */
#include "engine/storage/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool appendToFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = file.string() + " is not a regular file";
    while (ok && !text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            ok = false;
        } else {
            // One write may take only part of the text: if 4 of 10 bytes went out, the view
            // shrinks to the last 6 and the loop goes round again.
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

} // namespace engine
