/*
 * Solves king and rook against king and one Black man by retrograde analysis over every placement
 * of the four men with either side to move. Each position maps to a dense index: pawnless endings
 * fold the White king into a ten-square triangle under the eight board symmetries, while pawn
 * endings use only the left-right mirror and keep the White king on files a-d. solve() first
 * judges each index by its own moves through forEachMove, reading captures from three-man bitbases
 * and promotions from other solvers. It then carries wins and losses backward through
 * predecessors, counting down openMoves, and calls whatever is left a draw. Because the
 * constructor runs the whole analysis, the promotion solvers given to a pawn ending must already
 * be built.
 */
#include "tools/endgame_generator/four_man_solver.h"

#include "board/bitboard.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace zel {

namespace {

// The eight symmetries of the board (a pawnless ending keeps its result
// under each): identity, mirrors, rotations and the diagonal reflections.
constexpr std::array<std::array<int, 64>, 8> SYMMETRIES = [] {
    // f is the file and r the rank; entries 0 to 3 keep them apart, entries 4 to 7 swap them. For
    // example, c2 (square 10, f = 2, r = 1) goes to b3 (square 17) under entry 4.
    std::array<std::array<int, 64>, 8> table{};
    for (int square = 0; square < 64; ++square) {
        const int f = square & 7, r = square >> 3;
        table[0][square] = r * 8 + f;
        table[1][square] = r * 8 + (7 - f);
        table[2][square] = (7 - r) * 8 + f;
        table[3][square] = (7 - r) * 8 + (7 - f);
        table[4][square] = f * 8 + r;
        table[5][square] = f * 8 + (7 - r);
        table[6][square] = (7 - f) * 8 + r;
        table[7][square] = (7 - f) * 8 + (7 - r);
    }
    return table;
}();

// The White king's canonical squares of a pawnless ending: a1, b1, c1, d1,
// b2, c2, d2, c3, d3, d4 (file a-d, rank not above the file).
constexpr int TRIANGLE[10] = {0, 1, 2, 3, 9, 10, 11, 18, 19, 27};
// -1 marks a square outside the triangle; indexOf skips any symmetry that lands the White king
// there.
constexpr std::array<int, 64> TRIANGLE_INDEX = [] {
    std::array<int, 64> table{};
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table[TRIANGLE[i]] = i;
    return table;
}();

// Room for the other three men at 64 squares each, so a pawnless table holds 2 * 10 * 262144 =
// 5,242,880 slots and a pawn table 2 * 32 * 262144 = 16,777,216.
constexpr int SQUARES3 = 64 * 64 * 64;
constexpr int PAWNLESS_KINGS = 10;
constexpr int PAWN_KINGS = 32; // files a-d
// A Black pawn stands on ranks 2 to 7 (squares 8 to 55) and moves by -8.
constexpr int FIRST_PAWN = 8, LAST_PAWN = 55;
// The number of solvers promotionEndings points at, read in the order queen, rook, bishop, knight.
constexpr int PROMOTION_ENDINGS = 4;

constexpr Bitboard bit(int square) {
    return Bitboard{1} << square;
}

// The result for the side to move of a bitbase value.
Wdl resultOfValue(int value) {
    // Only settled values reach here; the sign alone gives the result.
    assert(value != BB_INVALID && value != BB_UNDECIDED);
    return value > 0 ? Wdl::WIN : value < 0 ? Wdl::LOSS : Wdl::DRAW;
}

// Sorts a short list and drops repeats; the new length.
int uniqueIndexes(int *list, int count) {
    // std::unique drops only adjacent repeats, so the sort must come first.
    std::sort(list, list + count);
    return static_cast<int>(std::unique(list, list + count) - list);
}

} // namespace

FourManSolver::FourManSolver(BlackMan blackMan, const AttackTables &attackTables,
                             const ThreeManTables &tables, const FourManSolver *const *promotions)
    : man(blackMan), attacks(attackTables), threeMen(tables), promotionEndings(promotions) {
    // The promotion solvers are read only during solve(), which runs here, so they must be fully
    // solved before this one is built.
    assert(man != BlackMan::PAWN || promotionEndings);
    solve();
}

int FourManSolver::indexOf(const FourMan &p) const {
    if (man == BlackMan::PAWN) {
        // Only the left-right mirror keeps a pawn ending's result.
        const int m = (p.whiteKing & 7) >= 4 ? 7 : 0;
        const int wk = p.whiteKing ^ m;
        const int k = (wk >> 3) * 4 + (wk & 7);
        // Side is outermost, then the White king, the Black king, the rook and the man; positionAt
        // takes them apart in reverse order.
        return (((p.side * PAWN_KINGS + k) * 64 + (p.blackKing ^ m)) * 64 + (p.whiteRook ^ m)) *
                   64 +
               (p.blackMan ^ m);
    }
    // Of the symmetries taking the White king into the triangle, the one
    // giving the smallest index (two of them for a king on the diagonal).
    int best = -1;
    // The triangle is a fundamental region of the eight symmetries, so at least one of them always
    // lands the king there and best never stays -1. Keeping the smallest index gives every
    // symmetric arrangement the same slot.
    for (const auto &s : SYMMETRIES) {
        const int k = TRIANGLE_INDEX[s[p.whiteKing]];
        if (k < 0) continue;
        const int index = ((k * 64 + s[p.blackKing]) * 64 + s[p.whiteRook]) * 64 + s[p.blackMan];
        if (best < 0 || index < best) best = index;
    }
    // 10 * SQUARES3 equals 10 << 18, so positionAt recovers side * 10 + k from index >> 18.
    return p.side * PAWNLESS_KINGS * SQUARES3 + best;
}

// A decoded pawnless position may not be canonical. solve() detects this by comparing
// indexOf(positionAt(i)) with i.
FourMan FourManSolver::positionAt(int index) const {
    FourMan p{};
    p.blackMan = index & 63;
    p.whiteRook = (index >> 6) & 63;
    p.blackKing = (index >> 12) & 63;
    const int rest = index >> 18;
    const int kings = man == BlackMan::PAWN ? PAWN_KINGS : PAWNLESS_KINGS;
    const int k = rest % kings;
    p.side = rest / kings;
    // A pawn-ending king k sits on rank k / 4 and file k % 4; k = 9 gives square 17.
    p.whiteKing = man == BlackMan::PAWN ? (k / 4) * 8 + k % 4 : TRIANGLE[k];
    return p;
}

// The pawn case gives only the capture squares of a Black pawn; pushes are generated separately in
// forEachMove.
Bitboard FourManSolver::blackManAttacks(int square, Bitboard occupancy) const {
    switch (man) {
    case BlackMan::QUEEN:
        return attacks.rookAttacks(square, occupancy) | attacks.bishopAttacks(square, occupancy);
    case BlackMan::ROOK:
        return attacks.rookAttacks(square, occupancy);
    case BlackMan::BISHOP:
        return attacks.bishopAttacks(square, occupancy);
    case BlackMan::KNIGHT:
        return attacks.knightAttacks[square];
    case BlackMan::PAWN:
        return attacks.pawnAttacks[BLACK][square];
    }
    return 0;
}

// The caller supplies the occupancy, so a test made after a move sees the rook's lines as they
// stand after that move.
bool FourManSolver::whiteAttacks(const FourMan &p, int square, Bitboard occupancy) const {
    return ((attacks.kingAttacks[p.whiteKing] | attacks.rookAttacks(p.whiteRook, occupancy)) &
            bit(square)) != 0;
}

bool FourManSolver::blackAttacks(const FourMan &p, int square, Bitboard occupancy) const {
    return ((attacks.kingAttacks[p.blackKing] | blackManAttacks(p.blackMan, occupancy)) &
            bit(square)) != 0;
}

bool FourManSolver::inCheck(const FourMan &p) const {
    const Bitboard occupancy =
        bit(p.whiteKing) | bit(p.whiteRook) | bit(p.blackKing) | bit(p.blackMan);
    return p.side == WHITE ? blackAttacks(p, p.whiteKing, occupancy)
                           : whiteAttacks(p, p.blackKing, occupancy);
}

// Checking only the White king's reach is enough to keep the kings apart, since adjacency is
// symmetric.
bool FourManSolver::isLegal(const FourMan &p) const {
    const Bitboard occupancy =
        bit(p.whiteKing) | bit(p.whiteRook) | bit(p.blackKing) | bit(p.blackMan);
    if (popCount(occupancy) != 4) return false;
    if (man == BlackMan::PAWN && (p.blackMan < FIRST_PAWN || p.blackMan > LAST_PAWN)) return false;
    if (attacks.kingAttacks[p.whiteKing] & bit(p.blackKing)) return false;
    return p.side == WHITE ? !whiteAttacks(p, p.blackKing, occupancy)
                           : !blackAttacks(p, p.whiteKing, occupancy);
}

Wdl FourManSolver::resultOf(const FourMan &position) const {
    // Legality is tested first because indexOf would still produce an index for a position that
    // cannot occur.
    if (!isLegal(position)) return Wdl::ILLEGAL;
    return results[indexOf(position)];
}

long FourManSolver::countOf(Wdl result) const {
    // Non-canonical slots are stored as ILLEGAL, so a count of ILLEGAL includes them.
    return std::count(results.begin(), results.end(), result);
}

template <typename Inside, typename Leave>
void FourManSolver::forEachMove(const FourMan &p, Inside inside, Leave leave) const {
    const Bitboard occupancy =
        bit(p.whiteKing) | bit(p.whiteRook) | bit(p.blackKing) | bit(p.blackMan);
    // A three-man position after a capture, its lone king to move: the
    // mover's result is the other side of the table's.
    auto leaveTo = [&](const Bitbase *table, int strongKing, int loneKing, int piece) {
        // The bitbase scores the position for its lone king, who is to move after the capture;
        // opposite() turns that into the result for the side that captured.
        const int value = table->valueOf(
            makeBitbaseCode(strongKing, loneKing, piece, BB_LONE_TO_MOVE, table->pieceKind));
        leave(opposite(resultOfValue(value)));
    };

    if (p.side == WHITE) {
        Bitboard steps = attacks.kingAttacks[p.whiteKing] & ~bit(p.whiteRook);
        while (steps) {
            const int to = popLsb(steps);
            FourMan next = p;
            next.whiteKing = to;
            next.side = BLACK;
            // The White king may not take a man the Black king guards. An unguarded capture leaves
            // KRK with the White king on the captured square.
            if (to == p.blackMan) {
                if (attacks.kingAttacks[p.blackKing] & bit(to)) continue; // guarded
                leaveTo(threeMen.krk, to, p.blackKing, p.whiteRook);
                continue;
            }
            // XOR lifts the king from its old square and sets it on the new one, so the line
            // pieces are tested through the position after the move.
            const Bitboard after = occupancy ^ bit(p.whiteKing) ^ bit(to);
            if (blackAttacks(next, to, after)) continue;
            inside(indexOf(next));
        }
        Bitboard lines = attacks.rookAttacks(p.whiteRook, occupancy) & ~bit(p.whiteKing);
        while (lines) {
            const int to = popLsb(lines);
            // When White is to move the Black king is never in check, so the rook can never reach
            // it.
            assert(to != p.blackKing);
            // No guard test is needed here, since a rook may stand beside the enemy king; whether
            // it gets taken is decided inside the three-man table.
            if (to == p.blackMan) {
                leaveTo(threeMen.krk, p.whiteKing, p.blackKing, to);
                continue;
            }
            FourMan next = p;
            next.whiteRook = to;
            next.side = BLACK;
            const Bitboard after = occupancy ^ bit(p.whiteRook) ^ bit(to);
            // A rook move can open a line from a Black queen, rook or bishop to the White king, so
            // it is checked after the move.
            if (blackAttacks(next, p.whiteKing, after)) continue;
            inside(indexOf(next));
        }
        return;
    }

    // Black to move: the king, then its man. Taking the rook leaves Black a
    // queen or rook (a bitbase) or a minor piece, which cannot mate.
    const bool minor = man == BlackMan::BISHOP || man == BlackMan::KNIGHT;
    // manTable serves only the queen and rook cases; pawn endings go through kpk instead.
    const Bitbase *manTable = man == BlackMan::QUEEN ? threeMen.kqk : threeMen.krk;
    Bitboard steps = attacks.kingAttacks[p.blackKing] & ~bit(p.blackMan);
    while (steps) {
        const int to = popLsb(steps);
        if (to == p.whiteRook) {
            if (attacks.kingAttacks[p.whiteKing] & bit(to)) continue; // guarded
            // KPK is kept from White's view, so XOR 56 flips each rank to 7 - r. For example, a
            // Black king taking on e2 (12) is read as standing on e7 (52).
            if (man == BlackMan::PAWN)
                leaveTo(threeMen.kpk, to ^ 56, p.whiteKing ^ 56, p.blackMan ^ 56);
            else if (minor)
                leave(Wdl::DRAW);
            else
                leaveTo(manTable, to, p.whiteKing, p.blackMan);
            continue;
        }
        FourMan next = p;
        next.blackKing = to;
        next.side = WHITE;
        const Bitboard after = occupancy ^ bit(p.blackKing) ^ bit(to);
        // A Black king may not step onto a square White attacks after the move.
        if (whiteAttacks(next, to, after)) continue;
        inside(indexOf(next));
    }

    if (man != BlackMan::PAWN) {
        Bitboard lines = blackManAttacks(p.blackMan, occupancy) & ~bit(p.blackKing);
        while (lines) {
            const int to = popLsb(lines);
            assert(to != p.whiteKing);
            // Taking the rook leaves the Black king as the strong king with its man on the rook's
            // square.
            if (to == p.whiteRook) {
                if (minor)
                    leave(Wdl::DRAW);
                else
                    leaveTo(manTable, p.blackKing, p.whiteKing, to);
                continue;
            }
            FourMan next = p;
            next.blackMan = to;
            next.side = WHITE;
            const Bitboard after = occupancy ^ bit(p.blackMan) ^ bit(to);
            // Moving the man can uncover a line from the rook to the Black king.
            if (whiteAttacks(next, p.blackKing, after)) continue;
            inside(indexOf(next));
        }
        return;
    }

    // The pawn: captures of the rook, then pushes. A pawn reaching rank 1
    // becomes a queen or a rook.
    if (attacks.pawnAttacks[BLACK][p.blackMan] & bit(p.whiteRook)) {
        const int to = p.whiteRook;
        // A capture onto rank 1 promotes, and each choice of piece becomes a separate exit.
        // Because solve() treats any winning exit as a win, the mover gets its best choice.
        if ((to >> 3) == 0) {
            leaveTo(threeMen.kqk, p.blackKing, p.whiteKing, to);
            leaveTo(threeMen.krk, p.blackKing, p.whiteKing, to);
            leave(Wdl::DRAW); // a bishop or a knight
        } else {
            leaveTo(threeMen.kpk, p.blackKing ^ 56, p.whiteKing ^ 56, to ^ 56);
        }
    }
    const int to = p.blackMan - 8;
    // A blocked single step also rules out the double step.
    if (occupancy & bit(to)) return;
    FourMan next = p;
    next.blackMan = to;
    next.side = WHITE;
    const Bitboard after = occupancy ^ bit(p.blackMan) ^ bit(to);
    // The pawn may not leave its king to the rook.
    if (attacks.rookAttacks(p.whiteRook, after) & bit(p.blackKing)) return;
    // The promoted position, with White to move, is looked up in each of the four promotion
    // solvers, and each result is turned around for Black.
    if ((to >> 3) == 0) {
        for (int piece = 0; piece < PROMOTION_ENDINGS; ++piece)
            leave(opposite(promotionEndings[piece]->resultOf(next)));
        return;
    }
    inside(indexOf(next));
    // Rank index 6 is rank 7; next is already set to White to move.
    if ((p.blackMan >> 3) == 6 && !(occupancy & bit(to - 8))) {
        next.blackMan = to - 8;
        const Bitboard twoSteps = occupancy ^ bit(p.blackMan) ^ bit(to - 8);
        if (attacks.rookAttacks(p.whiteRook, twoSteps) & bit(p.blackKing)) return;
        inside(indexOf(next));
    }
}

// The side that just moved is the opposite of p.side. Since a king, rook, bishop or queen could
// move back along the same line, attacks from the current square give the squares it came from.
// Un-captures are never generated, because a capture leaves this ending.
int FourManSolver::predecessors(const FourMan &p, int (&out)[64]) const {
    // Un-moves of the side that just moved, into empty squares; positions
    // that cannot occur are marked illegal in the table and skipped there.
    const Bitboard occupancy =
        bit(p.whiteKing) | bit(p.whiteRook) | bit(p.blackKing) | bit(p.blackMan);
    const Bitboard empty = ~occupancy;
    int count = 0;
    FourMan before = p;
    before.side = p.side ^ 1;
    if (p.side == BLACK) {
        Bitboard from = attacks.kingAttacks[p.whiteKing] & empty;
        while (from) {
            FourMan q = before;
            q.whiteKing = popLsb(from);
            if (isLegal(q)) out[count++] = indexOf(q);
        }
        from = attacks.rookAttacks(p.whiteRook, occupancy) & empty;
        while (from) {
            FourMan q = before;
            q.whiteRook = popLsb(from);
            if (isLegal(q)) out[count++] = indexOf(q);
        }
    } else {
        Bitboard from = attacks.kingAttacks[p.blackKing] & empty;
        while (from) {
            FourMan q = before;
            q.blackKing = popLsb(from);
            if (isLegal(q)) out[count++] = indexOf(q);
        }
        if (man != BlackMan::PAWN) {
            from = blackManAttacks(p.blackMan, occupancy) & empty;
        } else {
            from = 0;
            const int back = p.blackMan + 8;
            // back <= LAST_PAWN keeps a pawn on rank 7 from being un-pushed to rank 8. A pawn on
            // rank 5 (rank index 4) may also have come from rank 7 in one double step.
            if (back <= LAST_PAWN && (empty & bit(back))) {
                from |= bit(back);
                if ((p.blackMan >> 3) == 4 && (empty & bit(back + 8))) from |= bit(back + 8);
            }
        }
        while (from) {
            FourMan q = before;
            q.blackMan = popLsb(from);
            // isLegal drops any predecessor in which the side that just moved would have left the
            // other side in check.
            if (isLegal(q)) out[count++] = indexOf(q);
        }
    }
    // Two un-moves can give symmetric positions with the same index. Removing the repeats matches
    // the distinct count kept in openMoves, so a single successor never takes two moves off a
    // predecessor.
    return uniqueIndexes(out, count);
}

void FourManSolver::solve() {
    const int kings = man == BlackMan::PAWN ? PAWN_KINGS : PAWNLESS_KINGS;
    const int size = 2 * kings * SQUARES3;
    results.assign(size, Wdl::UNDECIDED);
    openMoves.assign(size, 0);
    std::vector<int> worklist;

    // 1. Every position by its own moves: mates, stalemates, winning
    //    captures and promotions; the rest count their moves inside.
    for (int index = 0; index < size; ++index) {
        const FourMan p = positionAt(index);
        // A slot whose decoded position indexes elsewhere is never used, because another symmetry
        // yields a smaller index.
        if (!isLegal(p) || indexOf(p) != index) {
            results[index] = Wdl::ILLEGAL;
            continue;
        }
        int inside[64];
        int count = 0;
        bool anyMove = false, winningExit = false, drawingExit = false;
        forEachMove(
            p,
            [&](int next) {
                inside[count++] = next;
                anyMove = true;
            },
            [&](Wdl result) {
                anyMove = true;
                winningExit |= result == Wdl::WIN;
                drawingExit |= result == Wdl::DRAW;
            });
        Wdl result = Wdl::UNDECIDED;
        // Exits count as moves, so a position is mate or stalemate only when neither inside moves
        // nor exits exist.
        if (!anyMove) {
            result = inCheck(p) ? Wdl::LOSS : Wdl::DRAW;
        } else if (winningExit) {
            result = Wdl::WIN;
        } else {
            count = uniqueIndexes(inside, count);
            // With no moves staying inside, only exits remain: any drawing exit draws, and
            // otherwise every exit loses.
            if (count == 0)
                result = drawingExit ? Wdl::DRAW : Wdl::LOSS;
            else // a drawing exit keeps the count from ever reaching 0
                openMoves[index] = static_cast<std::uint8_t>(count + (drawingExit ? 1 : 0));
        }
        results[index] = result;
        // Draws are not queued, since they decide nothing about earlier positions.
        if (result == Wdl::WIN || result == Wdl::LOSS) worklist.push_back(index);
    }

    // 2. A lost position wins for everything moving into it; a won one takes
    //    a move from each predecessor, which loses when none is left.
    for (std::size_t head = 0; head < worklist.size(); ++head) {
        const int index = worklist[head];
        const bool lost = results[index] == Wdl::LOSS;
        int before[64];
        // Every position on the worklist is canonical, and symmetric arrangements have
        // predecessors with the same indexes, so one pass covers all of them.
        const int count = predecessors(positionAt(index), before);
        for (int i = 0; i < count; ++i) {
            const int q = before[i];
            // Decided slots are skipped, including ILLEGAL and DRAW ones, so no position is queued
            // twice.
            if (results[q] != Wdl::UNDECIDED) continue;
            if (lost) {
                results[q] = Wdl::WIN;
                worklist.push_back(q);
            } else if (--openMoves[q] == 0) {
                results[q] = Wdl::LOSS;
                worklist.push_back(q);
            }
        }
    }

    // 3. What nobody can force is a draw.
    for (Wdl &result : results)
        if (result == Wdl::UNDECIDED) result = Wdl::DRAW;
    // Only results is read after solving.
    openMoves = {};
}

} // namespace zel
