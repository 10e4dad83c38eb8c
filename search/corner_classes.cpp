/*
 * Shrinks the table of corner states paired with one orbit by keeping a single representative for
 * corner states that symmetries turn into each other. It first sorts the reachable corner states
 * into classes, each state remembering the conjugation that leads to its representative. The
 * neighbour functions then turn a representative, look up the class reached and carry the orbit
 * along by the same conjugation. Classes with symmetries of their own have several equal entries,
 * which smallestForm folds into one. The finished table is loaded or built once and shared under a
 * mutex.
 */
#include "search/corner_classes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "search/table_file.h"

namespace search {

namespace {

// Marks a state that no class has claimed yet, so a packed class and pair must not take this
// value.
constexpr std::uint32_t kNoClass = 0xFFFFFFFF;
constexpr int kTwistStates = 3;
constexpr const char* kTableName = "corner-classes";
// An entry's index is class x 2880 + orbit x 720 + arrangement. Index 10000 is class 3 with form
// 1360, which is orbit 1 and arrangement 640.
constexpr std::uint32_t kClassEntries = kOrbits * kOrbitArrangements;

// The rank stores the twists of six slots only; completedTwist supplies the seventh. rankOfArrays
// goes the other way.
CornerArrays arraysOfRank(std::uint32_t rank) {
    return cornerArrays(static_cast<int>(rank / kTwistsOfSixSlots), completedTwist(static_cast<int>(rank % kTwistsOfSixSlots)));
}

std::uint32_t rankOfArrays(const CornerArrays& a) {
    std::uint16_t perm = 0, twist = 0;
    cornerCoordinates(a, perm, twist);
    return reachableCornerRank(perm, twist);
}

// In index order, the first state of a class not seen yet is its smallest: it becomes the
// representative, and each of its images learns the conjugation that leads back to it.
CornerClasses buildClasses() {
    const SymmetryTables& s = symmetries();
    CornerClasses out;
    out.ofState.assign(kReachableCornerStates, kNoClass);
    for (std::uint32_t rank = 0; rank < kReachableCornerStates; ++rank) {
        if (out.ofState[rank] != kNoClass) continue;
        const std::uint32_t cls = out.count();
        out.representative.push_back(rank);
        // Begins this class's run in the shared pair list; the run ends where the next class's
        // begins.
        out.stabiliserBegin.push_back(static_cast<std::uint32_t>(out.stabiliserPairs.size()));
        const CornerArrays rep = arraysOfRank(rank);
        int fixing = 0;
        for (int k = 0; k < kSymmetries; ++k) {
            int anchor = 0;
            const CornerArrays image = conjugatedCorners(rep, k, anchor);
            const std::uint32_t imageRank = rankOfArrays(image);
            // The count includes symmetry 0, so a class without symmetry of its own ends at 1 and
            // the later tests ask for more than 1. The pair list leaves symmetry 0 out, as
            // smallestForm starts from the unchanged form anyway.
            if (imageRank == rank) {
                ++fixing;
                if (k > 0) out.stabiliserPairs.push_back(static_cast<std::uint16_t>(anchor * kSymmetries + k));
            }
            // In a self-symmetric class several symmetries reach the same image, and the first one
            // sets its pair. The others would lead to a different but equal form, which
            // smallestForm evens out.
            if (out.ofState[imageRank] != kNoClass) continue;
            int back = 0;
            // The way back has an anchor of its own, so it is computed from the image with the
            // inverse symmetry instead of reusing the forward anchor.
            conjugatedCorners(image, s.inverse[k], back);
            out.ofState[imageRank] = cls << kPairBits | static_cast<std::uint32_t>(back * kSymmetries + s.inverse[k]);
        }
        out.stabiliser.push_back(static_cast<std::uint8_t>(fixing));
    }
    // A closing offset, so that the last class can also read stabiliserBegin[cls + 1].
    out.stabiliserBegin.push_back(static_cast<std::uint32_t>(out.stabiliserPairs.size()));
    return out;
}

// The smallest form (orbit x 720 + arrangement, within its class) of a class's entry.
std::uint32_t smallestForm(const CornerClasses& classes, std::uint32_t cls, std::uint32_t form) {
    const OrbitConjugation& oc = orbitConjugation();
    const int orbit = static_cast<int>(form / kOrbitArrangements), arrangement = static_cast<int>(form % kOrbitArrangements);
    std::uint32_t smallest = form;
    // One pass is enough: the list holds every pair that fixes the representative, so the images
    // seen here are all the forms equal to this one. An empty list returns the form unchanged.
    for (std::uint32_t i = classes.stabiliserBegin[cls]; i < classes.stabiliserBegin[cls + 1]; ++i) {
        const std::uint16_t pair = classes.stabiliserPairs[i];
        smallest = std::min<std::uint32_t>(smallest, oc.orbit[pair][orbit] * kOrbitArrangements + oc.arrangement[pair][arrangement]);
    }
    return smallest;
}

// The corners a turn leads to from a class's representative, by turn: class << kPairBits |
// the pair that carries them to their own class's representative.
std::array<std::uint32_t, kHalfTurns> turnedCorners(const CornerClasses& classes, std::uint32_t cls) {
    const MoveTables& t = moveTables();
    const std::uint32_t rep = classes.representative[cls];
    const int perm = static_cast<int>(rep / kTwistsOfSixSlots);
    const int twist = completedTwist(static_cast<int>(rep % kTwistsOfSixSlots));
    std::array<std::uint32_t, kHalfTurns> out{};
    for (int m = 0; m < kHalfTurns; ++m)
        out[m] = classes.ofState[reachableCornerRank(t.cornerPerm[perm][m], t.cornerTwist[twist][m])];
    return out;
}

// The neighbours of one row (a class and an orbit), composed per row into the RowTurns' own
// room: base[m] (the target's class) + lastMove[m][arrangement] (the target's smallest form).
void classRowTurns(const CornerClasses& classes, std::uint64_t row, RowTurns& turns) {
    // Sized before any pointer is taken, because lastMove[m] points into room and a later growth
    // would leave it dangling. A RowTurns used again already has this size and keeps its storage.
    turns.room.resize(std::size_t{kHalfTurns} * kOrbitArrangements);
    const auto lastMove = [&turns](int m) { return turns.room.data() + std::size_t(m) * kOrbitArrangements; };
    const MoveTables& t = moveTables();
    const OrbitConjugation& oc = orbitConjugation();
    const int orbit = static_cast<int>(row % kOrbits);
    const std::array<std::uint32_t, kHalfTurns> turned = turnedCorners(classes, static_cast<std::uint32_t>(row / kOrbits));
    for (int m = 0; m < kHalfTurns; ++m) {
        const std::uint32_t pair = turned[m] & kPairMask, cls = turned[m] >> kPairBits;
        // The turn comes first and the conjugation second: the orbit goes to its target, then to
        // where the pair carries that target. The arrangements below follow the same order.
        const std::uint32_t target = oc.orbit[pair][t.orbitTarget[m][orbit]] * kOrbitArrangements;
        turns.base[m] = std::uint64_t{cls} * kClassEntries;
        const auto& move = t.orbitMove[m][orbit];
        const auto& conj = oc.arrangement[pair];
        std::uint32_t* const out = lastMove(m);
        for (int a = 0; a < kOrbitArrangements; ++a) out[a] = target + conj[move[a]];
        // Folding is needed only where the target class has symmetries of its own; elsewhere each
        // form is already its smallest.
        if (classes.stabiliser[cls] > 1)
            for (int a = 0; a < kOrbitArrangements; ++a) out[a] = smallestForm(classes, cls, out[a]);
        turns.lastMove[m] = out;
    }
}

// The same neighbours for one entry alone (a descent's step reads a dozen, not a row).
void classEntryTurns(const CornerClasses& classes, std::uint64_t index, std::uint64_t* out) {
    const MoveTables& t = moveTables();
    const OrbitConjugation& oc = orbitConjugation();
    const std::uint64_t row = index / kOrbitArrangements;
    const int orbit = static_cast<int>(row % kOrbits), arrangement = static_cast<int>(index % kOrbitArrangements);
    const std::array<std::uint32_t, kHalfTurns> turned = turnedCorners(classes, static_cast<std::uint32_t>(row / kOrbits));
    for (int m = 0; m < kHalfTurns; ++m) {
        const std::uint32_t pair = turned[m] & kPairMask, cls = turned[m] >> kPairBits;
        std::uint32_t form = oc.orbit[pair][t.orbitTarget[m][orbit]] * kOrbitArrangements +
                             oc.arrangement[pair][t.orbitMove[m][orbit][arrangement]];
        if (classes.stabiliser[cls] > 1) form = smallestForm(classes, cls, form);
        out[m] = std::uint64_t{cls} * kClassEntries + form;
    }
}

// Copies each self-symmetric class's smallest forms to their other forms (nibbles).
void fillOtherForms(const CornerClasses& classes, std::uint8_t* packed) {
    for (std::uint32_t cls = 0; cls < classes.count(); ++cls) {
        if (classes.stabiliser[cls] < 2) continue;
        const std::uint64_t first = std::uint64_t{cls} * kClassEntries;
        for (std::uint32_t form = 0; form < kClassEntries; ++form) {
            // The smallest form maps to itself, so a source is only ever rewritten with its own
            // value and the forms can be filled in place in any order.
            const std::uint64_t from = first + smallestForm(classes, cls, form), to = first + form;
            const int value = (packed[from >> 1] >> ((from & 1) * 4)) & 0xF;
            // Even entries use the low half of a byte and odd ones the high half. Entry 7 sits in
            // byte 3 with shift 4, and the mask keeps its neighbour, entry 6.
            const int shift = static_cast<int>(to & 1) * 4;
            packed[to >> 1] = static_cast<std::uint8_t>((packed[to >> 1] & ~(0xF << shift)) | value << shift);
        }
    }
}

// An empty result means that there is no cache file, either because no directory is known or
// because it is given as "-".
std::string cachePathOf(const TableOptions& options) {
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    return dir.empty() || dir == "-" ? std::string() : dir + "/" + kTableName + ".table";
}

std::mutex tableMutex;
// Read and written only with tableMutex held.
ResidueTable heldTable;  // the process's table once mapped or built

}  // namespace

// Appends the base-3 digit that makes the digit sum a multiple of 3, the condition reachable
// corners meet. For 4, digits 1 and 1 sum to 2, so 1 is appended: 4*3+1 = 13. The outer remainder
// turns a missing amount of 3 into 0.
int completedTwist(int sixTwists) {
    int sum = 0;
    for (int rest = sixTwists; rest > 0; rest /= kTwistStates) sum += rest % kTwistStates;
    return sixTwists * kTwistStates + (kTwistStates - sum % kTwistStates) % kTwistStates;
}

const CornerClasses& cornerClasses() {
    static const CornerClasses classes = buildClasses();
    return classes;
}

std::uint64_t smallestEquivalentEntry(std::uint64_t index) {
    const std::uint32_t cls = static_cast<std::uint32_t>(index / kClassEntries);
    return std::uint64_t{cls} * kClassEntries + smallestForm(cornerClasses(), cls, static_cast<std::uint32_t>(index % kClassEntries));
}

TableGraph cornerOrbitClassTableGraph() {
    const CornerClasses& classes = cornerClasses();
    TableGraph g;
    g.name = kTableName;
    // 1 had no smallest forms: its search missed states of self-symmetric classes; 2 held
    // nibbles, 15 for every distance from 15 on.
    g.layout = 3;
    g.entryBits = 2;
    g.entries = std::uint64_t{classes.count()} * kClassEntries;
    const std::uint32_t solved = classes.ofState[reachableCornerRank(0, 0)];
    // One goal for each orbit: solved corners with that orbit solved, whatever the other orbits
    // hold.
    for (int o = 0; o < kOrbits; ++o) g.goals.push_back(cornerOrbitClassIndex(solved, orbitConjugation(), o, 0));
    // The lambdas may outlive this call: what they refer to is the static object inside
    // cornerClasses, not a local.
    g.neighbours = [&classes](std::uint64_t index, std::uint64_t* out) {
        classEntryTurns(classes, index, out);
        return kHalfTurns;
    };
    g.rowLength = kOrbitArrangements;
    g.rowTurns = [&classes](std::uint64_t row, RowTurns& turns) { classRowTurns(classes, row, turns); };
    g.finish = [&classes](std::uint8_t* packed) { fillOtherForms(classes, packed); };
    return g;
}

ResidueTable cornerOrbitClassTable(const TableOptions& options) {
    // Held through the whole load or build, so that simultaneous callers wait and then share one
    // table. Once a table is held, the options of later calls have no effect.
    std::lock_guard lock(tableMutex);
    if (!heldTable.empty()) return heldTable;
    const TableGraph graph = cornerOrbitClassTableGraph();
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    ResidueTable table;
    std::string note;
    // A failed or cancelled attempt returns an empty table and leaves heldTable untouched, so a
    // later call can try again.
    if (!loadOrBuildTable(graph, dir, table, options.progress, options.cancel, &note)) return {};
    while (!note.empty() && note.back() == '\n') note.pop_back();
    if (!note.empty()) {
        if (options.notice) options.notice(note);
        else std::fprintf(stderr, "%s\n", note.c_str());
    }
    heldTable = table;
    return heldTable;
}

bool cornerOrbitClassTableAvailable(const TableOptions& options) {
    {
        std::lock_guard lock(tableMutex);
        if (!heldTable.empty()) return true;
    }
    const std::string path = cachePathOf(options);
    // lstat does not follow symbolic links, so a link at this path counts as no table. Only the
    // presence of a regular file is tested, not whether its contents load.
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::array<int, kOrbits> cornerOrbitClassDistances(const ResidueTable& table, const Coordinates& c) {
    const TableGraph graph = cornerOrbitClassTableGraph();
    const std::uint32_t packed = cornerClasses().ofState[reachableCornerRank(c.cornerPerm, c.cornerTwist)];
    std::array<int, kOrbits> out{};
    // Two bits cannot hold a whole distance, so each one is found by descending through the graph
    // from the entry. Each result covers the corners together with one orbit.
    for (int o = 0; o < kOrbits; ++o)
        out[o] = descendedDistance(graph, table, cornerOrbitClassIndex(packed, orbitConjugation(), o, c.orbit[o]));
    return out;
}

}  // namespace search
