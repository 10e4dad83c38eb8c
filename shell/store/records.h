#pragma once
// The fewest-move records, one with orient mode off and one with it on, kept in a small
// text file of two lines "<moves> <name>": the local "./<scoreFileName>" when it can be
// read, else the shared "<data directory>/gyrel.scores".
#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>

struct Puzzle;
class WindowBoxes;

inline constexpr std::size_t kRecordNameMax = 119;     // characters kept of a name
inline constexpr std::size_t kScoreFileNameMax = 1023;  // characters kept of the file name
inline constexpr char kSharedRecordsName[] = "gyrel.scores";

// True when `name` names a file in the current directory itself: no '/', not "." or
// "..", no NUL. The empty name (meaning the default) counts as plain.
bool isPlainFileName(const std::string& name);

// The holder an entry without a record names.
inline constexpr char kNoRecordHolder[] = "noaccess";

struct RecordEntry {
    int moves = -1;                     // fewest moves; negative: no record
    std::string name = kNoRecordHolder; // holder of the record
};

struct RecordTable {
    std::array<RecordEntry, 2> records{};  // index 0 orient off, 1 orient on
    std::string playerName = "guest";      // stored with a new record, named in messages
    std::string scoreFileName = kSharedRecordsName;
    std::string recordPath;  // the path readRecords chose last, whole; writeRecords writes there
};

// "./" followed by the table's file name.
std::string localRecordPath(const RecordTable& table);
// The data directory's records file; always the default name.
std::string sharedRecordPath();

// The player name for a configured user name: "guest" for an empty name and for
// "(null)", "noaccess" and "nobody"; otherwise the name cut to 119 characters with every
// blank made an underscore, so that the records file reads it back as one word.
std::string playerNameFrom(const std::string& userName);

// Start-up: takes the configured scoreFile (when not empty and a plain file name) as the
// file name, empties both entries, reads the records file (loadRecords) and sets the player
// name from p.settings.userName. Returns loadRecords' notice and shows nothing: the caller
// shows it once the game window is on the screen.
std::string startRecords(RecordTable& table, const Puzzle& p);

// Chooses recordPath (local first, then shared) and merges both entries of the file into
// the table: an entry takes the file's record when the file holds one (0 or more moves)
// and the entry has none or not fewer moves. With no file at either path (a first start)
// recordPath is the shared path and nothing is said. Returns a notice for the player when
// a file is there but cannot be read ("Cannot read <shared> or <local>") or holds a
// malformed record ("Cannot read <path>: corrupt record <index>", and "corrupt record,
// expecting integer and name for <index>" on the error stream; what was merged before
// stays); empty otherwise.
std::string loadRecords(RecordTable& table);
// loadRecords, with its notice in a "Warning" box on `window`.
void readRecords(RecordTable& table, WindowBoxes* window);

// Stores the player's `moveCount` as the record for the orient mode, then replaces the
// records file at recordPath atomically. The file is read again first, and when another
// game stored an equal or better record meanwhile that one is kept. A record in orient
// mode also becomes the orient-off record when that is empty or larger. A file that cannot
// be written gives a "Cannot write to " box; the records stay in memory. Returns whether
// the player's count is now the record.
bool writeRecords(RecordTable& table, WindowBoxes* window, int moveCount, int orient);

// The records file's text: one "<moves> <name>" line per entry, orient off first.
std::string formatRecords(const RecordTable& table);

// Merges the records of a records file's text into the table, as readRecords describes;
// false after writing the "corrupt record ..." line for the first malformed record, whose
// index goes to `corruptRecord` when given.
bool mergeRecords(RecordTable& table, std::istream& in, int* corruptRecord = nullptr);

// The record shown in the title: "practice" in practice mode, else "<moves> <name>" of the
// mode's record, else "NEVER noaccess".
std::string recordText(const RecordTable& table, int orient, int practice);
