/*
 * Picks the save file, reads it into an archive, then prints it as JSON, judges it against the
 * shipped limits, or changes it and writes it out. The three actions share one read step, which
 * reports why there is no archive and ends the action with status 1. Check and edit build the same
 * list of problems, and an edit reaches the disk only when that list is empty. Results go to out,
 * complaints to err.
 */
#include "app/SaveCommand.h"

#include <ostream>
#include <stdexcept>

#include "app/ArchiveCheck.h"
#include "app/ArchiveEdit.h"
#include "engine/device/Device.h"
#include "save/ArchiveJson.h"
#include "save/ArchiveMgr.h"
#include "save/BinarySaver.h"

namespace fs = std::filesystem;

namespace {

// An explicit file wins, then the given data folder, then the device's default one.
fs::path saveFileOf(const CommandLine& command) {
    if (command.saveFile) return *command.saveFile;
    const fs::path dir = command.dataDir.empty() ? engine::Device::defaultDataDir() : command.dataDir;
    return dir / ArchiveMgr::ArchiveName;
}

std::optional<Archive> read(const fs::path& file, std::ostream& err) {
    if (!BinarySaver::hasFile(file)) {
        err << "beltworks: no save at " << file.string() << "\n";
        return std::nullopt;
    }
    BinarySaver::ReadResult r = BinarySaver().DeserializeObject(file);
    if (!r.archive) err << "beltworks: " << file.string() << " is not a readable save: " << r.error << "\n";
    // A member of a local is not moved implicitly, so without std::move the archive would be
    // copied.
    return std::move(r.archive);
}

bool report(const std::vector<std::string>& problems, std::ostream& err) {
    for (const std::string& p : problems) err << "  " << p << "\n";
    return problems.empty();
}

int show(const fs::path& file, std::ostream& out, std::ostream& err) {
    const auto archive = read(file, err);
    if (!archive) return 1;
    out << ArchiveJson::toJson(*archive).dump(2) << "\n";
    return 0;
}

int check(const fs::path& file, std::ostream& out, std::ostream& err) {
    const auto archive = read(file, err);
    if (!archive) return 1;
    const auto problems = ArchiveCheck::problems(*archive, ArchiveCheck::Limits::shipped());
    if (!problems.empty()) {
        err << "beltworks: " << file.string() << " is readable but not valid:\n";
        report(problems, err);
        return 1;
    }
    // An archive with no line table counts as 0 records.
    const std::size_t lines = archive->engineDic ? archive->engineDic->size() : 0;
    out << file.string() << ": valid save, level " << archive->level << ", " << lines << " line records\n";
    return 0;
}

int edit(const CommandLine& command, std::ostream& out, std::ostream& err) {
    auto archive = read(*command.saveFile, err);
    if (!archive) return 1;
    try {
        // Edits change only the archive in memory, in the order given. If the second of three
        // throws, the first is dropped with it and the file stays as it was.
        for (const std::string& set : command.sets) ArchiveEdit::apply(*archive, set);
    } catch (const std::invalid_argument& e) {
        err << "beltworks: --set " << e.what() << "\n";
        return 2;
    }
    // Support must not hand a player a save the game would have to repair.
    const auto problems = ArchiveCheck::problems(*archive, ArchiveCheck::Limits::shipped());
    // Problems the file already had count too, so an edit that leaves one in place is refused.
    if (!problems.empty()) {
        err << "beltworks: not written, the edited save would not be valid:\n";
        report(problems, err);
        return 2;
    }
    // Without an output path the edit replaces the file it was read from.
    const fs::path target = command.out.value_or(*command.saveFile);
    std::string error;
    if (!BinarySaver().SerializeObject(*archive, target, error)) {
        err << "beltworks: " << error << "\n";
        return 1;
    }
    out << "wrote " << target.string() << "\n";
    return 0;
}

} // namespace

int runSave(const CommandLine& command, std::ostream& out, std::ostream& err) {
    if (command.saveAction == "show") return show(saveFileOf(command), out, err);
    // Unlike show, check and edit have no default file: both dereference saveFile, so it must be
    // set here.
    if (command.saveAction == "check") return check(*command.saveFile, out, err);
    return edit(command, out, err);
}
