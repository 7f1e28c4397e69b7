/*
 * Writes an encoded archive to disk in steps ordered so that a crash at any of them leaves a
 * complete save behind, and reads one back. SerializeObject encodes into the reused buffer, syncs
 * it to the temporary file, turns the current file into the backup and then renames the new one
 * into place. A failed step ends the save with the current file untouched. DeserializeObject
 * checks the size before loading the bytes and hands them to the codec, whose reason for refusing
 * them goes into the result.
 */
#include "save/BinarySaver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/log/Log.h"
#include "save/ArchiveCodec.h"

namespace fs = std::filesystem;

namespace {

// Reads errno, so call it straight after the failing call, before anything else can overwrite it.
std::string failure(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Writes and syncs the whole buffer.
bool writeSynced(const fs::path& p, std::string_view bytes, std::string& error) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = failure("cannot create", p);
        return false;
    }
    bool ok = true;
    // One write may take only part of the buffer, so the loop goes on from `done`; a call
    // interrupted by a signal is simply repeated.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    if (!ok) error = failure("cannot write", p);
    else if (::fsync(fd) != 0) ok = false, error = failure("cannot sync", p);
    // The descriptor is closed on every path, but a close error is reported only if nothing failed
    // earlier, so the first reason survives.
    if (::close(fd) != 0 && ok) ok = false, error = failure("cannot close", p);
    return ok;
}

// A rename is only durable once the directory entry is on disk.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The current file becomes the backup in one rename, so a good backup is
// never replaced by a half-written one.
bool keepBackup(const fs::path& path, std::string& error) {
    // A first save has nothing to back up, which counts as success.
    if (!fs::exists(path)) return true;
    const fs::path staged = path.string() + ".bak.tmp";
    std::error_code ec;
    // A staged file left by an earlier crash would make create_hard_link fail.
    fs::remove(staged, ec);
    // A link copies no data and leaves the current file under its own name; the copy serves file
    // systems that refuse links.
    fs::create_hard_link(path, staged, ec);
    if (ec) fs::copy_file(path, staged, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(staged, BinarySaver::backupOf(path), ec);
    if (ec) error = "cannot keep the backup of " + path.string() + ": " + ec.message();
    return !ec;
}

} // namespace

bool BinarySaver::SerializeObject(const Archive& archive, const fs::path& path, std::string& error) {
    ArchiveCodec::encode(archive, bytes_);
    // Said before any byte is written, so whatever a crash leaves on disk was announced.
    engine::Log::debug("BinarySaver: writing " + std::to_string(bytes_.size()) + " bytes, fingerprint " +
                       std::to_string(fingerprint(bytes_)));
    const fs::path temp = tempOf(path);
    if (stop(Step::PartTemp)) {
        writeSynced(temp, std::string_view(bytes_).substr(0, bytes_.size() / 2), error);
        return false;
    }
    if (!writeSynced(temp, bytes_, error)) return false;
    if (stop(Step::TempSynced)) return false;
    if (!keepBackup(path, error)) return false;
    if (stop(Step::BackupKept)) return false;
    // Rename replaces the target atomically, so a reader finds either the old save or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = failure("cannot replace", path);
        return false;
    }
    syncDirectory(path.parent_path());
    stop(Step::Renamed);
    return true;
}

BinarySaver::ReadResult BinarySaver::DeserializeObject(const fs::path& path) const {
    ReadResult r;
    // Checked before reading: the file is only read into memory when a save could be that large.
    std::error_code ec;
    if (const auto size = fs::file_size(path, ec); !ec && size > ArchiveCodec::kMaxBytes) {
        r.error = ArchiveCodec::tooLarge(size);
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = failure("cannot open", path);
        return r;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
        r.error = failure("cannot read", path);
        return r;
    }
    r.archive = ArchiveCodec::decode(bytes, r.error);
    // Tells a readable stream of another class from damage by comparing the codec's reason text.
    r.wrongRoot = !r.archive && r.error == ArchiveCodec::kWrongRoot;
    return r;
}

std::size_t BinarySaver::fingerprint(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

bool BinarySaver::hasFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void BinarySaver::delFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}
