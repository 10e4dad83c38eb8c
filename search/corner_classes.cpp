#include "search/corner_classes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "search/table_file.h"

namespace search {

namespace {

constexpr std::uint32_t kNoClass = 0xFFFFFFFF;
constexpr int kTwistStates = 3;
constexpr const char* kTableName = "corner-classes";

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
        const CornerArrays rep = arraysOfRank(rank);
        int fixing = 0;
        for (int k = 0; k < kSymmetries; ++k) {
            int anchor = 0;
            const CornerArrays image = conjugatedCorners(rep, k, anchor);
            const std::uint32_t imageRank = rankOfArrays(image);
            fixing += imageRank == rank;
            if (out.ofState[imageRank] != kNoClass) continue;
            int back = 0;
            conjugatedCorners(image, s.inverse[k], back);
            out.ofState[imageRank] = cls << kPairBits | static_cast<std::uint32_t>(back * kSymmetries + s.inverse[k]);
        }
        out.stabiliser.push_back(static_cast<std::uint8_t>(fixing));
    }
    return out;
}

// The neighbours of one row (a class and an orbit), composed per row into this thread's
// buffers: base[m] + lastMove[m][arrangement].
void classRowTurns(const CornerClasses& classes, std::uint64_t row, RowTurns& turns) {
    thread_local std::array<std::array<std::uint32_t, kOrbitArrangements>, kHalfTurns> lastMove{};
    const MoveTables& t = moveTables();
    const OrbitConjugation& oc = orbitConjugation();
    const int orbit = static_cast<int>(row % kOrbits);
    const std::uint32_t rep = classes.representative[row / kOrbits];
    const int perm = static_cast<int>(rep / kTwistsOfSixSlots);
    const int twist = completedTwist(static_cast<int>(rep % kTwistsOfSixSlots));
    for (int m = 0; m < kHalfTurns; ++m) {
        const std::uint32_t packed = classes.ofState[reachableCornerRank(t.cornerPerm[perm][m], t.cornerTwist[twist][m])];
        const std::uint32_t pair = packed & kPairMask;
        const int target = t.orbitTarget[m][orbit];
        turns.base[m] = (std::uint64_t{packed >> kPairBits} * kOrbits + oc.orbit[pair][target]) * kOrbitArrangements;
        const auto& move = t.orbitMove[m][orbit];
        const auto& conj = oc.arrangement[pair];
        for (int a = 0; a < kOrbitArrangements; ++a) lastMove[m][a] = conj[move[a]];
        turns.lastMove[m] = lastMove[m].data();
    }
}

std::string cachePathOf(const TableOptions& options) {
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    return dir.empty() || dir == "-" ? std::string() : dir + "/" + kTableName + ".table";
}

}  // namespace

int completedTwist(int sixTwists) {
    int sum = 0;
    for (int rest = sixTwists; rest > 0; rest /= kTwistStates) sum += rest % kTwistStates;
    return sixTwists * kTwistStates + (kTwistStates - sum % kTwistStates) % kTwistStates;
}

std::uint64_t smallestEquivalentEntry(std::uint64_t index) {
    const CornerClasses& classes = cornerClasses();
    const OrbitConjugation& oc = orbitConjugation();
    const std::uint64_t cls = index / (kOrbits * kOrbitArrangements);
    const int orbit = static_cast<int>(index / kOrbitArrangements % kOrbits);
    const int arrangement = static_cast<int>(index % kOrbitArrangements);
    const std::uint32_t rep = classes.representative[cls];
    std::uint64_t smallest = index;
    for (int k = 1; k < kSymmetries && classes.stabiliser[cls] > 1; ++k) {
        int anchor = 0;
        if (rankOfArrays(conjugatedCorners(arraysOfRank(rep), k, anchor)) != rep) continue;
        const int pair = anchor * kSymmetries + k;
        smallest = std::min<std::uint64_t>(
            smallest, (cls * kOrbits + oc.orbit[pair][orbit]) * kOrbitArrangements + oc.arrangement[pair][arrangement]);
    }
    return smallest;
}

const CornerClasses& cornerClasses() {
    static const CornerClasses classes = buildClasses();
    return classes;
}

TableGraph cornerOrbitClassTableGraph() {
    const CornerClasses& classes = cornerClasses();
    TableGraph g;
    g.name = kTableName;
    g.entries = std::uint64_t{classes.count()} * kOrbits * kOrbitArrangements;
    const std::uint32_t solved = classes.ofState[reachableCornerRank(0, 0)];
    for (int o = 0; o < kOrbits; ++o) g.goals.push_back(cornerOrbitClassIndex(solved, orbitConjugation(), o, 0));
    g.neighbours = [&classes](std::uint64_t index, std::uint64_t* out) {
        RowTurns turns;
        classRowTurns(classes, index / kOrbitArrangements, turns);
        for (int m = 0; m < kHalfTurns; ++m) out[m] = turns.base[m] + turns.lastMove[m][index % kOrbitArrangements];
        return kHalfTurns;
    };
    g.rowLength = kOrbitArrangements;
    g.rowTurns = [&classes](std::uint64_t row, RowTurns& turns) { classRowTurns(classes, row, turns); };
    return g;
}

namespace {
std::mutex tableMutex;
NibbleTable heldTable;
}  // namespace

NibbleTable cornerOrbitClassTable(const TableOptions& options) {
    std::lock_guard lock(tableMutex);
    if (!heldTable.empty()) return heldTable;
    const TableGraph graph = cornerOrbitClassTableGraph();
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    NibbleTable table;
    std::string note;
    if (!loadOrBuildTable(graph, dir, table, options.progress, options.cancel, &note)) return {};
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
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace search
