// The journal beside the score file: its files written, read and removed.
#include "engine/score_journal.h"

#include <algorithm>
#include <utility>

namespace orb::scorefile {

namespace steps {

namespace {

// Reads a journal file: its wins when it is whole (its header, then only
// boards' lines); else nothing, and `why` says why not.
std::optional<Scores> readJournalFile(const fs::path& p, std::string& why) {
    auto unread = [&](const std::string& text) {
        why = text;
        return std::nullopt;
    };
    Fd f{::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) return unread("cannot be read (" + std::string(std::strerror(errno)) + ")");
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return unread("is not a regular file");
    const std::string tooLong = "is longer than " + std::to_string(kMaxJournalSize) + " bytes";
    if (st.st_size > static_cast<off_t>(kMaxJournalSize)) return unread(tooLong);
    char buf[kMaxJournalSize + 1];
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(f.fd, buf + total, sizeof buf - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unread("cannot be read (" + std::string(std::strerror(errno)) + ")");
        if (n == 0) break;
        total += static_cast<size_t>(n);
        if (total > kMaxJournalSize) return unread(tooLong);
    }
    const std::string_view text(buf, total);
    if (text.empty() || text.back() != '\n') return unread("is not whole");
    Scores wins;
    bool first = true;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const auto l = parseLine(text.substr(at, end - at), first, kJournalHeader);
        if (!l || l->header != first || journalOf(l->board)) return unread("is not whole");
        if (!l->header) wins[std::string(l->board)] = addScores(wins[std::string(l->board)], l->score);
        first = false;
        at = end + 1;
    }
    if (first) return unread("is not whole");
    return wins;
}

}  // namespace

Journal readJournal(const fs::path& file, std::vector<Update::Unread>& unreadable) {
    Journal out;
    eachSibling(file, ".wins.", [&](const fs::path& p, const struct stat& st) {
        const std::string name = p.filename().string();
        const std::string id = name.substr(file.filename().string().size() + 6);
        if (!hexId(id) || !S_ISREG(st.st_mode)) return;
        out.known.insert(idNumber(id));
        std::string why;
        if (auto wins = readJournalFile(p, why))
            out.files.push_back({p, id, std::move(*wins)});
        else
            unreadable.push_back({p, why});
    });
    std::sort(out.files.begin(), out.files.end(), [](const JournalFile& a, const JournalFile& b) { return a.id < b.id; });
    return out;
}

void sortJournal(Journal& j, const Read& read, Scores& journaled) {
    for (const std::string& id : read.journals) j.held.insert(idNumber(id));
    for (const JournalFile& f : j.files)
        if (!j.held.count(idNumber(f.id))) {
            j.fresh.push_back(&f);
            addWins(journaled, f.wins, nullptr);
        }
}

// The journal files the file holds are only removed, and gone for good
// before a write drops their lines; the line of one that cannot be read or
// removed stays for as long as it is there.
std::vector<std::string> dropHeld(const Journal& j, const Read& read, const fs::path& file) {
    std::vector<std::string> lines;
    Known removable, seen;
    for (const JournalFile& f : j.files) removable.insert(idNumber(f.id));
    bool removed = false;
    for (const JournalFile& f : j.files)
        if (j.held.count(idNumber(f.id))) {
            if (::unlink(f.path.c_str()) == 0)
                removed = true;
            else
                lines.push_back(f.id);
        }
    for (const std::string& id : read.journals)
        if (!removable.count(idNumber(id)) && seen.insert(idNumber(id)).second) lines.push_back(id);
    if (removed) syncFolder(file);
    return lines;
}

void dropWritten(const std::vector<const JournalFile*>& batch, std::vector<std::string>& lines, const fs::path& file) {
    bool removed = false;
    for (const JournalFile* f : batch) {
        if (::unlink(f->path.c_str()) == 0)
            removed = true;
        else
            lines.push_back(f->id);  // its wins are in the file: its line stays while it is there
    }
    if (removed) syncFolder(file);
}

}  // namespace steps

Journaled journal(const std::filesystem::path& file, const Scores& wins, const Place& place) {
    using namespace steps;
    Journaled out;
    Failure away;
    if (!inPlace(resolve(file), place, away)) {
        out.error = away.text;
        out.errorCode = away.code;
        return out;
    }
    if (!makeFolder(file.parent_path(), out.error, out.errorCode)) return out;
    const fs::path target = resolve(file);
    if (notRegular(target)) {
        // Nothing is made beside a device, a FIFO, a folder or a socket.
        out.error = "the score file " + target.string() + " is not a regular file";
        out.errorCode = EINVAL;
        return out;
    }
    std::string text = std::string(kJournalHeader) + "\n";
    for (const auto& [board, won] : wins) text += board + " " + std::to_string(won) + "\n";
    Failure fail;
    std::string hex;
    if (!publish(target, target.string() + ".wins.", [&](int fd) { return writeAll(fd, text.data(), text.size()); },
                 fail, &hex)) {
        out.error = fail.text;
        out.errorCode = fail.code;
        return out;
    }
    out.path = target.string() + ".wins." + hex;
    out.id = hex;
    return out;
}

}  // namespace orb::scorefile
