#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/score_data.h"

namespace orb::scorefile {

// The games service's score file: a header line, then one line a board,
// "<board> <score>". Reading keeps every well-formed line; writing replaces
// the file atomically. Nothing here ever deletes or truncates a file it could
// not read, and a damaged file stays where it is until its good lines have
// replaced it.
//
// Several games may share one file, some of them through a symbolic link:
// every change is made under an exclusive lock (flock on "<name>.lock"
// beside the file the name leads to, so that every name of one file takes
// the same lock), on the file as it is then, so that each game's wins add to
// the others'. Reading needs no lock, as the file is only ever replaced
// whole, and nothing here waits for the lock longer than its caller allows:
// a lock another game holds leaves the file as it is and says so (`busy`),
// for the caller to try again. A change never writes into a folder other
// than the one its file was found in before (`Place`). The lock, the
// journal and the temporary files are never reached through a symbolic
// link: one there is refused. Beside a
// file that is not a regular one (a device, a FIFO, a folder, a socket)
// nothing is made at all.
//
// Wins that cannot be stored at once go to the journal: small files beside
// the score file, "<name>.wins.<16 hex digits>", each a header line
// ("orbchess wins 1") and one line a board, "<board> <wins>". A journal file
// is written without the lock, whole and flushed under a temporary name,
// then renamed into place, and never changed after. Every change of the
// score file made under the lock adds the journal files it finds and writes,
// with the scores, a line "~wins.<16 hex digits> 1" for each; once the file
// is replaced they are removed. A journal file whose line the score file
// holds was added already (by a change killed before it could remove it)
// and is only removed; where it cannot be read or removed, its line stays
// for as long as it is there, and is dropped at the first change after it is
// gone. So many journal files that their lines would take the file past
// kMaxFileSize are added in batches, one replacement of the file each. A
// reader that knows nothing of the journal takes those lines for boards of
// its own and keeps them.

// At the start of a game: reads the file, with the wins of the journal; when
// the lock is free at once it also removes leftover temporary files, keeps a
// damaged file whole beside it (a hard link where the file system has them:
// it needs no blocks of the disk; else a copy) and writes its good lines back
// with the journal's wins. It never waits for the lock. Past kMaxFileSize it
// reads the boards of `keep` (the game's own). Once the watch says to give
// up it stops at the next step and writes nothing more.
Update load(const std::filesystem::path& file, const std::vector<std::string>& keep = {}, const Watch& watch = {});

struct SaveOptions {
    // How long to wait for a lock another game holds (none: try once).
    std::chrono::milliseconds wait{0};
    // Boards never left out when the file would pass kMaxFileSize, besides
    // those of the wins (the game's own boards).
    std::vector<std::string> keep;
    // Where the file was found before (nothing known: anywhere).
    Place place;
    Watch watch;
};

// A save: under the lock, reads the file as it is now, adds `wins` and the
// journal's to it board by board (a score stops at the top of its range) and
// replaces it. Without the lock it reads what a save would store (`scores`)
// and what waits (`waiting`).
// A damaged file is kept beside it first, and so is one that the wins would
// take past kMaxFileSize, whose last other boards are then left out. When
// anything fails the file is left as it was and `error` says why.
Update save(const std::filesystem::path& file, const Scores& wins, const SaveOptions& options = {});

}  // namespace orb::scorefile
