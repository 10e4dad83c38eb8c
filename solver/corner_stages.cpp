#include "solver/corner_stages.h"

#include <span>

#include "solver/solver_turns.h"

int findCorner(const Puzzle& p, std::initializer_list<int> colours, int needed, int skipSlot) {
    for (int slot = 0; slot < static_cast<int>(cornerSlots.size()); ++slot) {
        if (slot == skipSlot) continue;
        int count = 0;
        for (const FacetAt& f : cornerSlots[slot]) {
            const int colour = colourAt(p, f.face, f.position);
            for (int wanted : colours) {
                if (colour == wanted) {
                    ++count;
                    break;
                }
            }
            if (count >= needed) return slot;
        }
    }
    return kNoSlot;
}

namespace {

constexpr int kReferenceSlot = 3;

using TurnList = std::span<const SolverMove>;

// Stages 1 to 3 each bring one piece, named by the colours of two facets of the slot-3
// piece, into its slot by a list chosen from the slot it sits in, then twist it.
struct ReferenceStage {
    FacetAt first, second;                  // the facets whose colours name the piece
    std::array<TurnList, 8> bringFromSlot;  // empty: the piece is there or cannot be
    FacetAt placed;                         // shows `first`'s colour once twisted right
    FacetAt twistTest;                      // shows it when `twistWhenShown` twists right
    TurnList twistWhenShown, twistOtherwise;
};

// Stage 1: slot 7 (faces 0, 2, 3).
constexpr SolverMove kSlot0ToSlot7[] = {{4, 1, kLeft}, {4, 1, kUp}, {2, 1, kUp}};
constexpr SolverMove kSlot1ToSlot7[] = {{2, 1, kLeft}, {2, 1, kUp}};
constexpr SolverMove kSlot2ToSlot7[] = {{0, 0, kLeft}, {0, 1, kDown}};
constexpr SolverMove kSlot4ToSlot7[] = {{4, 1, kUp}, {2, 1, kUp}};
constexpr SolverMove kSlot5ToSlot7[] = {{2, 1, kUp}};
constexpr SolverMove kSlot6ToSlot7[] = {{0, 1, kDown}};
constexpr SolverMove kSlot7TwistWhen20Shows[] = {{3, 3, kRight}, {3, 0, kDown}, {3, 1, kLeft}, {3, 2, kUp}};
constexpr SolverMove kSlot7TwistOtherwise[] = {{3, 3, kDown}, {3, 2, kRight}, {3, 1, kUp}, {3, 0, kLeft}};

// Stage 2: slot 1 (faces 1, 2, 4).
constexpr SolverMove kSlot0ToSlot1[] = {{4, 2, kUp}};
constexpr SolverMove kSlot2ToSlot1[] = {{5, 2, kUp}, {4, 2, kUp}};
constexpr SolverMove kSlot4ToSlot1[] = {{4, 1, kUp}, {2, 1, kLeft}};
constexpr SolverMove kSlot5ToSlot1[] = {{2, 1, kLeft}};
constexpr SolverMove kSlot6ToSlot1[] = {{5, 1, kUp}, {4, 1, kUp}, {2, 1, kLeft}};
constexpr SolverMove kSlot1TwistWhen11Shows[] = {{4, 3, kRight}, {4, 0, kDown}, {4, 1, kLeft}, {4, 2, kUp}};
constexpr SolverMove kSlot1TwistOtherwise[] = {{4, 3, kDown}, {4, 2, kRight}, {4, 1, kUp}, {4, 0, kLeft}};

// Stage 3: slot 2 (faces 0, 1, 5).
constexpr SolverMove kSlot0ToSlot2[] = {{5, 3, kDown}};
constexpr SolverMove kSlot4ToSlot2[] = {{5, 0, kLeft}, {5, 3, kDown}};
constexpr SolverMove kSlot5ToSlot2[] = {{4, 0, kDown}, {5, 0, kLeft}, {5, 3, kDown}};
constexpr SolverMove kSlot6ToSlot2[] = {{5, 1, kUp}, {5, 0, kLeft}, {5, 3, kDown}};
constexpr SolverMove kSlot2TwistWhen13Shows[] = {{5, 2, kRight}, {5, 1, kUp}, {5, 0, kLeft}, {5, 3, kDown}};
constexpr SolverMove kSlot2TwistOtherwise[] = {{5, 2, kUp}, {5, 3, kRight}, {5, 0, kDown}, {5, 1, kLeft}};

const std::array<ReferenceStage, 3> kReferenceStages{{
    {{0, 2}, {2, 3},
     {kSlot0ToSlot7, kSlot1ToSlot7, kSlot2ToSlot7, {}, kSlot4ToSlot7, kSlot5ToSlot7, kSlot6ToSlot7, {}},
     {0, 1}, {2, 0}, kSlot7TwistWhen20Shows, kSlot7TwistOtherwise},
    {{2, 3}, {1, 0},
     {kSlot0ToSlot1, {}, kSlot2ToSlot1, {}, kSlot4ToSlot1, kSlot5ToSlot1, kSlot6ToSlot1, {}},
     {2, 2}, {1, 1}, kSlot1TwistWhen11Shows, kSlot1TwistOtherwise},
    {{0, 2}, {1, 0},
     {kSlot0ToSlot2, {}, {}, {}, kSlot4ToSlot2, kSlot5ToSlot2, kSlot6ToSlot2, {}},
     {0, 3}, {1, 3}, kSlot2TwistWhen13Shows, kSlot2TwistOtherwise},
}};

// Stages 4 to 6 each place a piece named by all three colours of a slot; where it sits and
// which colour a test facet shows choose one list that both moves and twists it.
struct PlacedCase {
    int slot;                       // where the piece sits
    FacetAt test;                   // the facet looked at
    int first, second;              // which of the stage's colours it is compared with
    std::array<TurnList, 3> turns;  // it shows the first, the second, or neither colour
};
struct CompletingStage {
    std::array<FacetAt, 3> piece;  // the facets whose colours name the piece
    std::span<const PlacedCase> cases;  // a slot not listed needs no turn
};

// Stage 4: slot 7 again, with the piece named by 0.0, 3.0 and 2.1 (colours e, f, g).
constexpr SolverMove kFourthFromSlot1ShowingE[] = {{2, 2, kUp}, {0, 2, kRight}};
constexpr SolverMove kFourthFromSlot1ShowingF[] = {{2, 2, kUp}, {0, 2, kUp}, {0, 3, kRight}, {0, 0, kDown}, {0, 3, kRight}};
constexpr SolverMove kFourthFromSlot1ShowingG[] = {{2, 2, kRight}, {2, 1, kUp}, {2, 2, kRight}};
constexpr SolverMove kFourthFromSlot2ShowingE[] = {{0, 3, kDown}, {0, 2, kRight}};
constexpr SolverMove kFourthFromSlot2ShowingG[] = {{0, 3, kDown}, {2, 3, kDown}, {2, 2, kRight}, {2, 1, kUp}, {2, 2, kRight}};
constexpr SolverMove kFourthFromSlot2ShowingF[] = {{0, 3, kRight}, {0, 0, kDown}, {0, 3, kRight}};
constexpr SolverMove kFourthFromSlot3ShowingE[] = {{0, 2, kLeft}};
constexpr SolverMove kFourthFromSlot3ShowingF[] = {{0, 2, kUp}, {0, 3, kRight}, {0, 0, kDown}, {0, 3, kRight}};
constexpr SolverMove kFourthFromSlot3ShowingG[] = {{2, 3, kDown}, {2, 2, kLeft}, {2, 1, kUp}, {2, 2, kLeft}};
constexpr SolverMove kFourthInSlot7ShowingE[] = {{2, 0, kDown}, {2, 1, kLeft}, {2, 0, kDown}, {2, 2, kUp}, {2, 3, kRight}};
constexpr SolverMove kFourthInSlot7ShowingF[] = {{0, 1, kUp}, {0, 0, kLeft}, {0, 1, kUp}, {0, 3, kDown}, {0, 2, kRight}};
constexpr PlacedCase kFourthCases[] = {
    {1, {1, 1}, 0, 1, {kFourthFromSlot1ShowingE, kFourthFromSlot1ShowingF, kFourthFromSlot1ShowingG}},
    {2, {5, 2}, 0, 2, {kFourthFromSlot2ShowingE, kFourthFromSlot2ShowingG, kFourthFromSlot2ShowingF}},
    {3, {2, 3}, 0, 1, {kFourthFromSlot3ShowingE, kFourthFromSlot3ShowingF, kFourthFromSlot3ShowingG}},
    {7, {2, 0}, 0, 1, {kFourthInSlot7ShowingE, kFourthInSlot7ShowingF, {}}},  // neither: twisted right
};

// Stage 5: slot 1 again, with the piece named by 2.1, 4.0 and 1.2 (colours g, t, u). Two
// lists of face 2 recur in it, P and Q, after other turns.
template <std::size_t N, std::size_t M>
constexpr std::array<SolverMove, N + M> joined(const SolverMove (&first)[N], const SolverMove (&then)[M]) {
    std::array<SolverMove, N + M> turns{};
    for (std::size_t i = 0; i < N; ++i) turns[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) turns[N + i] = then[i];
    return turns;
}
constexpr SolverMove kFifthP[] = {{2, 3, kRight}, {2, 0, kDown}, {2, 1, kLeft}, {2, 0, kDown}, {2, 3, kRight}};
constexpr SolverMove kFifthQ[] = {{2, 2, kRight}, {2, 1, kUp}, {2, 0, kLeft}, {2, 1, kUp}, {2, 2, kRight}, {2, 3, kDown}};
constexpr SolverMove kFifthSlot1Lead[] = {{2, 2, kUp}};
constexpr SolverMove kFifthSlot2Lead[] = {{0, 3, kDown}};
constexpr SolverMove kFifthFromSlot2ShowingG[] = {{0, 3, kDown}, {2, 3, kDown}};
constexpr SolverMove kFifthFromSlot3ShowingG[] = {{2, 3, kDown}};
constexpr SolverMove kFifthFromSlot3ShowingU[] = {{0, 2, kRight}, {0, 1, kUp}, {0, 0, kLeft}, {0, 1, kUp}, {0, 2, kRight}, {0, 3, kDown}, {2, 3, kDown}};
constexpr auto kFifthFromSlot1ShowingG = joined(kFifthSlot1Lead, kFifthP);
constexpr auto kFifthFromSlot2ShowingT = joined(kFifthSlot2Lead, kFifthP);
constexpr auto kFifthFromSlot2ShowingU = joined(kFifthFromSlot2ShowingG, kFifthQ);
constexpr PlacedCase kFifthCases[] = {
    {1, {1, 1}, 0, 1, {kFifthFromSlot1ShowingG, kFifthQ, {}}},  // neither: in place
    {2, {0, 3}, 0, 1, {kFifthFromSlot2ShowingG, kFifthFromSlot2ShowingT, kFifthFromSlot2ShowingU}},
    {3, {1, 0}, 0, 1, {kFifthFromSlot3ShowingG, kFifthP, kFifthFromSlot3ShowingU}},
};

// Stage 6: slot 2 again, with the piece named by 0.0, 1.2 and 5.1 (colours e, u, w).
constexpr SolverMove kSixthInSlot2ShowingE[] = {{1, 3, kDown}, {1, 0, kDown}, {1, 1, kLeft}, {1, 2, kUp}, {1, 1, kUp}, {1, 0, kLeft}};
constexpr SolverMove kSixthInSlot2ShowingW[] = {{0, 2, kRight}, {0, 3, kRight}, {0, 1, kUp}, {0, 1, kLeft}, {0, 0, kLeft}, {0, 3, kDown}};
constexpr SolverMove kSixthFromSlot3ShowingE[] = {{0, 2, kUp}};
constexpr SolverMove kSixthFromSlot3ShowingU[] = {{1, 3, kDown}, {1, 0, kDown}, {1, 1, kLeft}, {1, 2, kUp}, {1, 1, kUp}};
constexpr SolverMove kSixthFromSlot3ShowingW[] = {{0, 2, kRight}, {0, 3, kRight}, {0, 1, kUp}, {0, 1, kLeft}, {0, 0, kLeft}};
constexpr PlacedCase kSixthCases[] = {
    {2, {1, 3}, 0, 2, {kSixthInSlot2ShowingE, kSixthInSlot2ShowingW, {}}},  // neither: twisted right
    {3, {1, 0}, 0, 1, {kSixthFromSlot3ShowingE, kSixthFromSlot3ShowingU, kSixthFromSlot3ShowingW}},
};

const std::array<CompletingStage, 3> kCompletingStages{{
    {{{{0, 0}, {3, 0}, {2, 1}}}, kFourthCases},
    {{{{2, 1}, {4, 0}, {1, 2}}}, kFifthCases},
    {{{{0, 0}, {1, 2}, {5, 1}}}, kSixthCases},
}};

int colourOf(const Puzzle& p, FacetAt facet) { return colourAt(p, facet.face, facet.position); }

void playReferenceStage(Puzzle& p, const ReferenceStage& stage) {
    const int a = colourOf(p, stage.first), b = colourOf(p, stage.second);
    const int slot = findCorner(p, {a, b}, 2, kReferenceSlot);
    if (slot != kNoSlot) playTurns(p, stage.bringFromSlot[static_cast<std::size_t>(slot)]);
    if (colourOf(p, stage.placed) == a) return;
    playTurns(p, colourOf(p, stage.twistTest) == a ? stage.twistWhenShown : stage.twistOtherwise);
}

void playCompletingStage(Puzzle& p, const CompletingStage& stage) {
    const std::array<int, 3> colours{colourOf(p, stage.piece[0]), colourOf(p, stage.piece[1]),
                                     colourOf(p, stage.piece[2])};
    const int slot = findCorner(p, {colours[0], colours[1], colours[2]}, 3);
    for (const PlacedCase& c : stage.cases) {
        if (c.slot != slot) continue;
        const int shown = colourOf(p, c.test);
        const std::size_t which = shown == colours[static_cast<std::size_t>(c.first)]    ? 0
                                  : shown == colours[static_cast<std::size_t>(c.second)] ? 1
                                                                                         : 2;
        playTurns(p, c.turns[which]);
        return;
    }
}

}  // namespace

void solveReferenceCorners(Puzzle& p) {
    for (const ReferenceStage& stage : kReferenceStages) playReferenceStage(p, stage);
}

void turnSolvedCornersAway(Puzzle& p) {
    playCubeTurn(p, 0, 0, kDown);
    playCubeTurn(p, 0, 0, kDown);
    playCubeTurn(p, 0, 0, kLeft);
}

void solveRemainingCorners(Puzzle& p) {
    for (const CompletingStage& stage : kCompletingStages) playCompletingStage(p, stage);
}

void solveCorners(Puzzle& p) {
    solveReferenceCorners(p);
    turnSolvedCornersAway(p);
    solveRemainingCorners(p);
}
