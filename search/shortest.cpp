#include "search/shortest.h"

#include <algorithm>
#include <optional>
#include <random>

#include "search/beam.h"
#include "search/corner_classes.h"
#include "search/game_tables.h"
#include "search/ida.h"
#include "search/shortcut.h"
#include "search/table_file.h"
#include "search/two_phase.h"

namespace search {

namespace {

// Before the big table is built (minutes), the small tables try this many nodes (0.1 to a few
// seconds): a shallow position is proven without the build.
constexpr std::uint64_t kSmallTableNodes = 2'000'000;
// When the big table only needs loading, the small tables get this long: enough for the
// shallowest positions, too short to matter for the others.
constexpr double kQuickProofSeconds = 0.005;
// Extra lookup frames of a proof (search/frames.h): the position seen anchored on other corner
// pieces. Chosen by measurement: see docs/search.md.
constexpr int kDefaultLookupFrames = 7;
constexpr double kFastProofShare = 0.15;  // of the fast budget, for the proof of shallow positions
// Beam widths of the fast mode, tried in turn, each asked to beat the best so far; past the
// budget only while nothing is found. Memory stays under width x length x 20 bytes + 8 MB.
constexpr int kBeamWidths[] = {1000, 3000, 10000, 30000};
constexpr int kBeamMaxLength = 200;
// The two-phase search ends here (share of the fast budget); the rest shortens its answer.
constexpr double kTwoPhaseEnd = 0.85;
constexpr double kTwoPhaseLeast = 0.2;  // share it gets at least, should what came before overrun
// A two-phase answer of at most kShallowAnswer turns by kShallowCheck of the budget marks a
// shallow position (most game scrambles): the rest of the budget goes to the proof of the
// lengths below that answer, which often finds a shorter one or proves it.
constexpr int kShallowAnswer = 20;
constexpr double kShallowCheck = 0.3;
// The proof first runs the two-phase search for this long on positions whose bound is at
// least kWarmupBound (shallower ones are proven within about a second anyway), so that a
// best solution is shown at once and kept should the proof be cancelled.
constexpr double kProofWarmupSeconds = 1.0;
constexpr int kWarmupBound = 13;
// With the two-phase search on, a position the narrowest beam cannot solve in this many turns
// is deep, for the two-phase search; the beams go on with the others. The beam stops there
// (at most about 0.1 s of a core) and has no deadline: the choice is the position's, whatever
// the machine's load (with a deadline, shallow scrambles went to the two-phase search under load).
constexpr int kShallowBeamAnswer = 28;

// Game turns from reduced-frame turns: each is seen through the frame the cube is in.
std::vector<CanonicalTurn> gameTurns(int frame, const std::vector<int>& reducedTurns) {
    const MoveTables& t = moveTables();
    const Geometry& g = geometry();
    std::vector<CanonicalTurn> out;
    for (int m : reducedTurns) {
        out.push_back(g.turns[t.turnInFrame[frame][m]]);
        frame = t.rotationProduct[frame][t.reframe[m]];
    }
    return out;
}

// Reduced-frame turns from game turns, following the frame from `frame`.
std::vector<int> reducedTurns(int frame, const std::vector<CanonicalTurn>& turns) {
    const MoveTables& t = moveTables();
    const Geometry& g = geometry();
    std::vector<int> out;
    for (const CanonicalTurn& turn : turns) {
        int h = 0;
        while (h < kHalfTurns && !(g.turns[h] == turn)) ++h;
        int m = 0;
        while (t.turnInFrame[frame][m] != h) ++m;
        out.push_back(m);
        frame = t.rotationProduct[frame][t.reframe[m]];
    }
    return out;
}

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

std::chrono::steady_clock::time_point after(double s) { return std::chrono::steady_clock::now() + seconds(s); }

// The two-phase search needs its 134 MB table from the cache: without one, every process
// would build it again (seconds) for a half-second answer, and the beams answer instead.
bool twoPhaseWanted(const SolveOptions& options) {
    const std::string& dir = options.tables.cacheDirectory;
    return options.twoPhase && dir != "-" && !(dir.empty() && tableCacheDirectory().empty());
}

struct BeamOutcome {
    std::vector<int> turns;  // empty: none found (cancelled, or every beam lost its way)
    std::uint64_t nodes = 0;
};

// The fast mode's beams: ever wider while the budget lasts (or while nothing is found), each
// asked for fewer turns than the best so far, or than `shorterThan` (an answer found before:
// then nothing is waited for past `end`, and an empty outcome means none shorter was found);
// only the widths above `widerThan`.
BeamOutcome fastBeams(const PruningTables& tables, const Coordinates& start, int ruledOut,
                      std::chrono::steady_clock::time_point end, const SolveOptions& options, int shorterThan = 0,
                      int widerThan = 0) {
    BeamOutcome out;
    for (int width : kBeamWidths) {
        if (width <= widerThan) continue;
        const int best = out.turns.empty() ? shorterThan : static_cast<int>(out.turns.size());
        const bool haveOne = best > 0;
        if (haveOne && std::chrono::steady_clock::now() > end) break;
        BeamLimits beam;
        beam.width = width;
        beam.maxLength = haveOne ? best - 2 : kBeamMaxLength;
        if (beam.maxLength <= ruledOut) break;  // the best is proven
        // The first answer is always waited for: a hint must show something.
        beam.deadline = haveOne ? end : std::chrono::steady_clock::time_point{};
        beam.cancel = options.cancel;
        const BeamResult r = beamSearch(tables, start, beam);
        out.nodes += r.nodes;
        if (options.cancel && options.cancel->load()) return {{}, out.nodes};
        if (r.found && (!haveOne || static_cast<int>(r.turns.size()) < best)) {
            ShortcutLimits shortcut;
            shortcut.deadline = end;
            shortcut.cancel = options.cancel;
            out.turns = shortenSolution(tables, start, r.turns, shortcut, &out.nodes);
            if (options.progress) options.progress({ruledOut, static_cast<int>(out.turns.size())});
        }
    }
    return out;
}

bool reachable(const PruningTables& tables, const Coordinates& c) {
    return tables.corners.get(cornerIndex(c)) != kUnreached && moveTables().reachableSignature[paritySignature(c)];
}

// The tables of a proof, with the corner class table when the options ask for it: mapped, or
// built when missing beside the full tables (never for the small ones, which serve hints at
// once); null when that was cancelled.
const PruningTables* withClassTable(const PruningTables* tables, const SolveOptions& options, PruningTables& storage) {
    if (!tables || !options.cornerClassTable) return tables;
    if (tables->triples.empty() && !cornerOrbitClassTableAvailable(options.tables)) return tables;
    storage = *tables;
    storage.cornerOrbitClasses = cornerOrbitClassTable(options.tables);
    return storage.cornerOrbitClasses.empty() ? nullptr : &storage;
}

// Undercuts an answer from above: the proof's search at the one length two turns below it
// (lengths keep the corner permutation's parity), again below each shorter answer found, until
// the limits' deadline or cancel or a length searched in vain. Never longer than `best`.
std::vector<int> undercut(const PruningTables& tables, const Coordinates& start, std::vector<int> best,
                          const IdaLimits& limits, std::uint64_t* nodes) {
    for (;;) {
        IdaLimits depth = limits;
        depth.firstLength = depth.maxLength = static_cast<int>(best.size()) - 2;
        if (depth.firstLength < 0) return best;
        const IdaResult r = idaSearch(tables, start, depth);
        *nodes += r.nodes;
        if (!r.found || r.turns.size() >= best.size()) return best;
        best = r.turns;
    }
}

}  // namespace

bool isReachable(const CubeFacets& facets) {
    const auto reduced = reduce(facets);
    if (!reduced) return false;
    const PruningTables* tables = pruningTables(TableLevel::Small);
    return tables && reachable(*tables, reduced->coords);
}

Solution solve(const CubeFacets& facets, const SolveOptions& options) {
    Solution result;
    const auto reduced = reduce(facets);
    const PruningTables* small = pruningTables(TableLevel::Small, options.tables);
    if (!small) return result;
    if (!reduced || !reachable(*small, reduced->coords)) {
        result.status = SolveStatus::Unreachable;
        return result;
    }
    IdaLimits limits;
    limits.cancel = options.cancel;
    limits.maxLength = 60;
    limits.threads = options.threads;
    IdaResult search;
    if (options.mode == SolveMode::Fast) {
        const auto end = after(options.fastBudgetSeconds);
        ShortcutLimits shortcut;
        shortcut.deadline = end;
        shortcut.cancel = options.cancel;
        // The two-phase search within `phases` (its deadline and lengths set by the caller),
        // each improvement told as progress: its answer in the reduced frame, shortened (empty:
        // none found).
        const auto twoPhaseShortened = [&](const TwoPhaseTables& twoPhase, TwoPhaseLimits phases) {
            phases.cancel = options.cancel;
            phases.improved = [&](const std::vector<CanonicalTurn>& best) {
                if (options.progress) options.progress({result.ruledOut, static_cast<int>(best.size())});
            };
            const TwoPhaseResult found = twoPhaseSolve(twoPhase, facets, phases);
            result.nodes += found.nodes;
            if (found.turns.empty()) return std::vector<int>{};
            return shortenSolution(*small, reduced->coords, reducedTurns(reduced->frame, found.turns), shortcut,
                                   &result.nodes);
        };
        // One narrow beam tells a deep position from a shallow one (the small tables' bound
        // does not: it is 10 to 12 on both kinds). The two-phase search takes the deep ones at
        // once: the proof's share would only be spent on them. On the shallow ones (most game
        // scrambles) the proof comes first, then the beams' answers and the two-phase search's.
        std::optional<BeamResult> narrow;
        if (twoPhaseWanted(options)) {
            BeamLimits beam;
            beam.width = kBeamWidths[0];
            beam.maxLength = kShallowBeamAnswer;
            beam.cancel = options.cancel;
            narrow = beamSearch(*small, reduced->coords, beam);
            result.nodes += narrow->nodes;
            if (options.cancel && options.cancel->load()) return result;
        }
        if (!narrow || narrow->found) {
            limits.deadline = after(options.fastBudgetSeconds * kFastProofShare);
            if (options.progress)
                limits.depthDone = [&](int ruledOut) { options.progress({ruledOut, -1}); };
            search = idaSearch(*small, reduced->coords, limits);
            result.ruledOut = search.ruledOut;
            result.nodes += search.nodes;
            result.proven = search.found;
        } else {
            // What the proof would have ruled out first, without it: the lengths below the bound.
            result.ruledOut = lowerBound(*small, reduced->coords) - 1;
            if (options.progress) options.progress({result.ruledOut, -1});
        }
        if (!search.found && !search.cancelled && narrow && narrow->found) {
            const BeamResult& r = *narrow;
            if (options.progress) options.progress({result.ruledOut, static_cast<int>(r.turns.size())});
            search.turns = shortenSolution(*small, reduced->coords, r.turns, shortcut, &result.nodes);
            // The two-phase search, when its table is at hand, tries to beat that first:
            // measured, it finds the shortest length where the wider beams do not.
            if (static_cast<int>(search.turns.size()) > result.ruledOut + 2 && twoPhaseTablesAvailable(options.tables)) {
                const TwoPhaseTables* twoPhase = twoPhaseTables(options.tables);
                if (!twoPhase) return result;  // cancelled while loading
                TwoPhaseLimits phases;
                phases.deadline = end - seconds(options.fastBudgetSeconds * (1 - kTwoPhaseEnd));
                phases.maxLength = static_cast<int>(search.turns.size()) - 2;
                phases.enoughLength = result.ruledOut + 2;  // proven: nothing shorter to look for
                phases.enoughBy = std::chrono::steady_clock::now();
                const std::vector<int> shorter = twoPhaseShortened(*twoPhase, phases);
                if (!shorter.empty() && shorter.size() < search.turns.size()) search.turns = shorter;
            }
            const BeamOutcome wider = fastBeams(*small, reduced->coords, result.ruledOut, end, options,
                                                static_cast<int>(search.turns.size()), kBeamWidths[0]);
            result.nodes += wider.nodes;
            if (!wider.turns.empty()) search.turns = wider.turns;
            search.found = true;
            result.proven = static_cast<int>(search.turns.size()) <= result.ruledOut + 2;
        }
        if (!search.found && !search.cancelled && twoPhaseWanted(options)) {
            const TwoPhaseTables* twoPhase = twoPhaseTables(options.tables);
            if (!twoPhase) return result;  // cancelled while loading
            TwoPhaseLimits phases;
            // Its share ends at the same moment of the budget however long the beam took, but
            // it always gets a little time of its own.
            const auto began = end - seconds(options.fastBudgetSeconds);
            phases.deadline = std::max(began + seconds(options.fastBudgetSeconds * kTwoPhaseEnd),
                                       after(options.fastBudgetSeconds * kTwoPhaseLeast));
            phases.enoughLength = kShallowAnswer;
            phases.enoughBy = began + seconds(options.fastBudgetSeconds * kShallowCheck);
            search.turns = twoPhaseShortened(*twoPhase, phases);
            if (!search.turns.empty()) {
                search.found = true;
                if (static_cast<int>(search.turns.size()) > kShallowAnswer && options.undercutSeconds > 0) {
                    PruningTables classStorage;
                    const PruningTables* tables = withClassTable(small, options, classStorage);
                    if (!tables) return result;  // cancelled while loading
                    IdaLimits below = limits;
                    below.deadline = std::max(end, std::chrono::steady_clock::now()) + seconds(options.undercutSeconds);
                    below.depthDone = nullptr;
                    search.turns = undercut(*tables, reduced->coords, search.turns, below, &result.nodes);
                } else if (static_cast<int>(search.turns.size()) <= kShallowAnswer) {
                    IdaLimits shorter = limits;
                    shorter.maxLength = static_cast<int>(search.turns.size()) - 2;
                    shorter.deadline = end;
                    shorter.depthDone = nullptr;
                    const IdaResult proof = idaSearch(*small, reduced->coords, shorter);
                    result.nodes += proof.nodes;
                    result.ruledOut = std::max(result.ruledOut, proof.ruledOut);
                    if (proof.found) search.turns = proof.turns;
                }
            }
            result.proven = search.found && static_cast<int>(search.turns.size()) <= result.ruledOut + 2;
        }
        if (!search.found && !search.cancelled && !(options.cancel && options.cancel->load())) {
            // The two-phase search found nothing in its share: the beams always answer.
            const BeamOutcome beams = fastBeams(*small, reduced->coords, result.ruledOut, end, options);
            result.nodes += beams.nodes;
            if (beams.turns.empty()) {
                if (options.cancel && options.cancel->load()) return result;
                // Every beam lost its way: the proof search, which always ends, finishes the job.
                limits.deadline = {};
                search = idaSearch(*small, reduced->coords, limits);
                result.nodes += search.nodes;
                result.proven = search.found;
            } else {
                search.found = true;
                search.turns = beams.turns;
                result.proven = static_cast<int>(search.turns.size()) <= result.ruledOut + 2;
            }
        }
    } else {
        std::vector<CanonicalTurn> bestFound;
        const bool cancelled = options.cancel && options.cancel->load();
        if (twoPhaseWanted(options) && !cancelled && lowerBound(*small, reduced->coords) >= kWarmupBound) {
            const TwoPhaseTables* twoPhase = twoPhaseTables(options.tables);
            if (!twoPhase) return result;
            TwoPhaseLimits phases;
            phases.deadline = after(kProofWarmupSeconds);
            phases.cancel = options.cancel;
            phases.improved = [&](const std::vector<CanonicalTurn>& best) {
                if (options.progress) options.progress({-1, static_cast<int>(best.size())});
            };
            bestFound = twoPhaseSolve(*twoPhase, facets, phases).turns;
        }
        if (options.progress)
            limits.depthDone = [&](int ruledOut) { options.progress({ruledOut, -1}); };
        limits.frames = options.lookupFrames >= 0 ? options.lookupFrames : kDefaultLookupFrames;
        // The proof runs on the tables that will prove the position. Only when the big table
        // is missing or not loaded yet do the small ones try first, for shallow positions: a
        // few milliseconds before a load, a longer budget before a build.
        const bool full = options.provenTables == TableLevel::Full;
        const bool loaded = full && tablesLoaded(TableLevel::Full);
        PruningTables smallStorage, fullStorage;
        small = withClassTable(small, options, smallStorage);
        if (!small) return result;
        if (full && !loaded) {
            IdaLimits quick = limits;
            if (tablesAvailable(TableLevel::Full, options.tables))
                quick.deadline = after(kQuickProofSeconds);
            else
                quick.nodeBudget = kSmallTableNodes;
            search = idaSearch(*small, reduced->coords, quick);
        }
        if (!full) {
            search = idaSearch(*small, reduced->coords, limits);
        } else if (loaded || search.outOfBudget) {
            const PruningTables* full =
                withClassTable(pruningTables(TableLevel::Full, options.tables), options, fullStorage);
            if (!full) return result;
            search = idaSearch(*full, reduced->coords, limits);
        }
        result.ruledOut = search.ruledOut;
        result.nodes = search.nodes;
        result.proven = search.found;
        if (!search.found) result.turns = std::move(bestFound);  // cancelled: the best found
    }
    if (!search.found) return result;  // cancelled
    result.status = SolveStatus::Solved;
    result.turns = gameTurns(reduced->frame, search.turns);
    if (result.proven) result.ruledOut = static_cast<int>(result.turns.size()) - 1;
    if (options.progress) options.progress({result.ruledOut, static_cast<int>(result.turns.size())});
    return result;
}

CubeFacets randomReachablePosition(std::uint64_t seed) {
    // mt19937_64 is defined exactly by the C++ standard; draws below n are made by rejection,
    // so neither depends on the library's distributions.
    std::mt19937_64 generator(seed);
    auto below = [&](std::uint64_t n) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % n + 1) % n;
        for (;;) {
            const std::uint64_t x = generator();
            if (x <= limit) return x % n;
        }
    };
    const PruningTables* tables = pruningTables(TableLevel::Small);
    Coordinates c;
    do {
        c.cornerPerm = static_cast<std::uint16_t>(below(kCornerPerms));
        c.cornerTwist = static_cast<std::uint16_t>(below(kCornerTwists));
    } while (tables->corners.get(cornerIndex(c)) == kUnreached);
    do {
        for (auto& o : c.orbit) o = static_cast<std::uint16_t>(below(kOrbitArrangements));
    } while (!moveTables().reachableSignature[paritySignature(c)]);
    return expand(c);
}

std::vector<CanonicalTurn> turnsFromSolved(const CubeFacets& target, const SolveOptions& options) {
    const auto reduced = reduce(target);
    const Solution s = solve(target, options);
    if (s.status != SolveStatus::Solved || !reduced) return {};
    // The solution ends on the solved cube seen through its final frame; played backwards
    // from the reset cube, each turn is seen through the inverse of that frame.
    const MoveTables& t = moveTables();
    const Geometry& g = geometry();
    std::vector<int> indices;
    for (const CanonicalTurn& turn : s.turns)
        for (int h = 0; h < kHalfTurns; ++h)
            if (g.turns[h] == turn) indices.push_back(h);
    int frame = reduced->frame;  // follow the frame along the game turns
    for (int h : indices) {
        int m = 0;
        while (t.turnInFrame[frame][m] != h) ++m;
        frame = t.rotationProduct[frame][t.reframe[m]];
    }
    int inverse = 0;
    while (t.rotationProduct[frame][inverse] != 0) ++inverse;
    std::vector<CanonicalTurn> out;
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) out.push_back(g.turns[t.turnInFrame[inverse][*it]]);
    return out;
}

}  // namespace search
