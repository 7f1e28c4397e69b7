/*
 * Turns an archive into bytes and puts them on disk in stages, and reads such a file back. A save
 * encodes into one buffer, writes it beside the old file, asks the caller's callback, keeps the
 * old file as the backup and renames the new one over it. A failure or a stop before that rename
 * returns false with the old file still under its name. Reading computes the fingerprint again
 * from the file's bytes, so it can be matched with the one the callback received.
 */
#include "save/BinarySaver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedFile.h"
#include "save/ArchiveCodec.h"

namespace fs = std::filesystem;

namespace {

std::string failure(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Writes and syncs the whole buffer as a new file: whatever stood at the
// temporary name (an old leftover, a link) goes first and is never written through.
bool writeSynced(const fs::path& p, std::string_view bytes, std::string& error) {
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
        error = failure("cannot clear", p);
        return false;
    }
    return engine::AtomicFile::writeNew(p, bytes, error);
}

// The current file becomes the backup in one rename, so a good backup is
// never replaced by a half-written one.
bool keepBackup(const fs::path& path, std::string& error) {
    // A first save has nothing to back up, which counts as success.
    if (!fs::exists(path)) return true;
    const fs::path staged = path.string() + ".bak.tmp";
    std::error_code ec;
    // Linking fails on a name already taken, so a leftover goes first. The link adds a second name
    // to the old bytes without moving them, so `path` never goes missing; where linking fails, a
    // copy serves.
    fs::remove(staged, ec);
    fs::create_hard_link(path, staged, ec);
    if (ec) fs::copy_file(path, staged, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(staged, BinarySaver::backupOf(path), ec);
    if (ec) error = "cannot keep the backup of " + path.string() + ": " + ec.message();
    return !ec;
}

} // namespace

bool BinarySaver::SerializeObject(const Archive& archive, const fs::path& path, std::string& error,
                                  const BeforeCommit& beforeCommit) {
    ArchiveCodec::encode(archive, bytes_);
    // Said before any byte is written, so whatever a crash leaves on disk was announced.
    engine::Log::debug("BinarySaver: writing " + std::to_string(bytes_.size()) + " bytes, fingerprint " +
                       std::to_string(fingerprint(bytes_)));
    const fs::path temp = tempOf(path);
    if (stop(Step::PartTemp)) {
        // Imitates a kill halfway through the write: half the bytes land at the temporary name.
        writeSynced(temp, std::string_view(bytes_).substr(0, bytes_.size() / 2), error);
        return false;
    }
    if (!writeSynced(temp, bytes_, error)) return false;
    if (stop(Step::TempSynced)) return false;
    if (beforeCommit && !beforeCommit(fingerprint(bytes_))) {
        error = "the state that goes with the save could not be written";
        return false;
    }
    if (!keepBackup(path, error)) return false;
    if (stop(Step::BackupKept)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = failure("cannot replace", path);
        return false;
    }
    // A rename changes the directory, not the file, so the directory needs its own sync for the
    // new name to outlast a power cut.
    engine::AtomicFile::syncDirectory(path.parent_path());
    // The answer is ignored because the save already has its name.
    stop(Step::Renamed);
    return true;
}

BinarySaver::ReadResult BinarySaver::DeserializeObject(const fs::path& path) const {
    ReadResult r;
    const auto bytes = engine::BoundedFile::read(path, engine::FileKind::Save, r.error);
    if (!bytes) {
        if (r.error.empty()) r.error = "cannot open " + path.string() + ": no such file";
        return r;
    }
    r.archive = ArchiveCodec::decode(*bytes, r.error);
    if (r.archive) r.fingerprint = fingerprint(*bytes);
    // Told apart by the error text alone, so the codec must report exactly this constant.
    r.wrongRoot = !r.archive && r.error == ArchiveCodec::kWrongRoot;
    return r;
}

std::uint64_t BinarySaver::fingerprint(std::string_view bytes) {
    const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    // Length in the upper 32 bits, CRC in the lower: 10 bytes give 10 * 2^32 + crc.
    return (static_cast<std::uint64_t>(bytes.size()) << 32) | crc;
}

bool BinarySaver::hasFile(const fs::path& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present.
    return fs::exists(fs::symlink_status(path, ec));
}

void BinarySaver::delFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}
