#pragma once

// The journal beside the score file: wins that could not be stored at once,
// a small file each, written whole without the lock and added to the score
// file by the next change made under it.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/score_data.h"
#include "engine/score_steps.h"

namespace orb::scorefile {

struct Journaled {
    std::optional<std::filesystem::path> path;  // the journal file written
    std::string id;                             // its hex digits
    std::string error;                          // why none was
    int errorCode = 0;
};

// Writes `wins` to a journal file of their own beside the file, whole and
// flushed to the disk before it takes its name; it needs no lock. Nothing is
// written beside a file that is not a regular one, nor in a folder that is
// not where the file was found (`place`).
Journaled journal(const std::filesystem::path& file, const Scores& wins, const Place& place = {});

namespace steps {

// A journal file beside the score file.
struct JournalFile {
    fs::path path;
    std::string id;  // its hex digits
    Scores wins;
};

// The journal beside the file as a change finds it: every file there, which
// of them the score file holds already (added by a change killed before it
// removed them) and which are fresh.
struct Journal {
    std::vector<JournalFile> files;          // in the order of their ids
    Known known;                             // every journal file there, read or not
    std::unordered_set<uint64_t> held;       // of `files`, those the score file holds
    std::vector<const JournalFile*> fresh;   // of `files`, those it does not
};

// The journal files beside the file; those that cannot be added go to
// `unreadable`.
Journal readJournal(const fs::path& file, std::vector<Update::Unread>& unreadable);
// Splits the journal by what the file read holds; the fresh files' wins go
// to `journaled`.
void sortJournal(Journal& j, const Read& read, Scores& journaled);
// Removes the journal files the file holds already: the ids whose lines
// every write must keep (those that cannot be removed, and those of files
// not read that the file names).
std::vector<std::string> dropHeld(const Journal& j, const Read& read, const fs::path& file);
// Removes the journal files of a batch just written; the ids of those that
// cannot be removed go to `lines`, which keeps them in the file.
void dropWritten(const std::vector<const JournalFile*>& batch, std::vector<std::string>& lines, const fs::path& file);


}  // namespace steps

}  // namespace orb::scorefile
