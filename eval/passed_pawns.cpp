// Passed pawns and pawn races.
//
// The pawn table knows which pawns are passed; what they are worth depends on
// the pieces around them, so they are scored on every evaluation: by rank, by
// the distance of both kings to the square in front, by what stops or guards
// the path to promotion and by rooks behind them. When one side has only king
// and pawns left, a race count decides whether a passed or candidate pawn
// promotes by force, which is worth a large end-game bonus.
#include "board/bitboard.h"
#include "board/board.h"
#include "eval/eval_tables.h"
#include "eval/evaluator.h"
#include "eval/term_constants.h"
#include "eval/weights.h"

#include <algorithm>

namespace zel {
namespace {

// Ranks 6 and 7 as seen by each side.
constexpr Bitboard RELATIVE_RANKS_6_7[2] = {0x00FFFF0000000000ULL, 0x0000000000FFFF00ULL};

// One step ahead in the side's direction of play.
inline int stepAhead(int side, int square) {
    return side == WHITE ? square + 8 : square - 8;
}

// The square on which a pawn of the side on this square's file promotes.
inline int promotionSquare(int side, int square) {
    return side == WHITE ? 56 + square % 8 : square % 8;
}

// The squares ahead of a pawn on its file up to the promotion square.
inline Bitboard pawnPath(const AttackTables &at, int side, int square) {
    return at.rays[side == WHITE ? RAY_NORTH : RAY_SOUTH][square];
}

// The squares behind a pawn on its file.
inline Bitboard behindOnFile(const AttackTables &at, int side, int square) {
    return at.rays[side == WHITE ? RAY_SOUTH : RAY_NORTH][square];
}

inline bool isRookOrQueen(int piece, int side) {
    return piece == PIECE_KIND_CODES[side][KIND_ROOK] ||
           piece == PIECE_KIND_CODES[side][KIND_QUEEN];
}

// The most advanced pawn of a set for the side: the highest square for
// White, the lowest for Black.
inline int mostAdvanced(int side, Bitboard pawns) {
    return side == WHITE ? msbIndex(pawns) : lsbIndex(pawns);
}

// Scores the side's passed pawns (lowest square first) into its sums.
template <int Us> void evalPassed(Evaluator &ev, Bitboard passers) {
    constexpr int Them = 1 - Us;
    const Board &board = *ev.board;
    const AttackTables &at = board.attackTables;
    const EvalTables &tables = ev.tables;
    const Bitboard occupied = board.occupiedSquares;
    const int ownKing = board.kingSquares[Us];
    const int enemyKing = board.kingSquares[Them];
    const int enemyKnight = PIECE_KIND_CODES[Them][KIND_KNIGHT];
    const int enemyBishop = PIECE_KIND_CODES[Them][KIND_BISHOP];

    int mg = 0;
    int eg = 0;
    for (Bitboard bits = passers; bits;) {
        const int square = popLsb(bits);
        const int rank = relativeRank(Us, square);

        // The bonus grows with the square of the distance covered; ranks 2
        // and 3 get only the small linear part.
        const int factor = (rank - 3) * (rank - 2);
        mg += weight(PASSED_RANK_MG) * factor;
        eg += weight(PASSED_RANK_EG) * (factor + rank - 1);

        if (factor > 0) {
            // Kings: the enemy king wants to stand in front of the pawn, the
            // own king beside its next squares.
            const int stop = stepAhead(Us, square);
            eg += factor *
                  ((tables.distanceTable[stop][enemyKing] - 1) * weight(PASSED_ENEMY_KING_EG) -
                   tables.distanceTable[stop][ownKing] * weight(PASSED_OWN_KING_EG));
            if (relativeRank(Us, stop) != 8)
                eg -= factor * tables.distanceTable[stepAhead(Us, stop)][ownKing];

            // The men on the pawn's file as a rook on its square would see them.
            const Bitboard fileLine = at.rookAttacks(square, occupied) & tables.fileSquares[square];
            const Bitboard path = pawnPath(at, Us, square);
            const int blocker = board.squares[stop];

            if (blocker != NO_PIECE) {
                // A blockading knight is the best stopper, a bishop the next.
                if (blocker == enemyKnight) {
                    mg -= 2 * weight(PASSED_BLOCKADE_MG);
                    eg -= 2 * weight(PASSED_BLOCKADE_EG);
                } else if (blocker == enemyBishop) {
                    mg -= weight(PASSED_BLOCKADE_MG);
                    eg -= weight(PASSED_BLOCKADE_EG);
                }
            } else {
                // The path is contested where the enemy stands or attacks,
                // covered where the own side attacks.
                Bitboard blocked = path & (board.colorBoards[Them] | ev.allAttacks[Them]);
                Bitboard covered = path & ev.allAttacks[Us];
                // A rook or queen behind the pawn controls the whole path
                // through it, whichever side it belongs to.
                const Bitboard behind = fileLine & behindOnFile(at, Us, square) & occupied;
                if (behind) {
                    const int piece = board.squares[lsbIndex(behind)];
                    if (isRookOrQueen(piece, Us)) {
                        covered |= fileLine & path;
                        eg += weight(PASSED_ROOK_BEHIND_EG);
                    } else if (isRookOrQueen(piece, Them)) {
                        blocked |= fileLine & path;
                        eg -= weight(PASSED_ROOK_BEHIND_EG);
                    }
                }
                if (blocked) {
                    const bool uncovered = (blocked & ~covered) != 0;
                    eg += factor * (uncovered ? weight(PASSED_CONTESTED_EG) - 2
                                              : weight(PASSED_CONTESTED_EG));
                } else {
                    const bool uncovered = (path & ~covered) != 0;
                    eg +=
                        factor * (uncovered ? weight(PASSED_FREE_EG) - 1 : weight(PASSED_FREE_EG));
                }
            }

            // An own rook or queen in front of the pawn is in its way.
            const Bitboard ahead = fileLine & path & occupied;
            if (ahead && isRookOrQueen(board.squares[lsbIndex(ahead)], Us)) {
                eg -= (ev.allAttacks[Them] & SQUARE_BITS[square])
                          ? weight(PASSED_ROOK_IN_FRONT_EG)
                          : weight(PASSED_ROOK_IN_FRONT_EG) / 2;
            }
        }

        // A passer guarded by a pawn.
        if (ev.sideAttacks[Us].pawnAttacks & SQUARE_BITS[square]) eg += 4 * rank - 8;
    }
    ev.mgScore[Us] += mg;
    ev.egScore[Us] += eg;
}

} // namespace

// White's passed pawns.
void Evaluator::evalPassedPawnsWhite(Bitboard passers) {
    evalPassed<WHITE>(*this, passers);
}

// Black's passed pawns.
void Evaluator::evalPassedPawnsBlack(Bitboard passers) {
    evalPassed<BLACK>(*this, passers);
}

// Whether a passed pawn promotes by force against a side that has only its
// king left (or a bare king and pawns), counted in plies; positive when Black
// wins the race, negative when White does, 0 when neither.
int Evaluator::evalUnstoppablePassers() {
    const Board &b = *board;
    const AttackTables &at = b.attackTables;
    const Bitboard occupied = b.occupiedSquares;

    // certain[side]: plies to a promotion nothing can stop; race[side]: plies
    // to promote in a plain race, used to judge the other side's chances.
    int certain[2] = {NO_RACE, NO_RACE};
    int race[2] = {NO_RACE, NO_RACE};

    for (int side = WHITE; side <= BLACK; ++side) {
        const int enemy = 1 - side;
        if (b.pieceCounts[enemy == WHITE ? OFFICER_WHITE : OFFICER_BLACK] != 0) continue;
        const Bitboard passers =
            b.pieceBoards[PIECE_KIND_CODES[side][KIND_PAWN]] & pawnEntry->passed;
        if (!passers) continue;
        const int ownKing = b.kingSquares[side];
        const int enemyKing = b.kingSquares[enemy];
        const int toMove = b.sideToMove == side ? 1 : 0;

        for (Bitboard bits = passers; bits;) {
            const int square = popLsb(bits);
            // A pawn on its second rank can step two squares at once.
            const int rank = std::max(relativeRank(side, square), 3);
            const int stop = stepAhead(side, square);
            const int promotion = promotionSquare(side, square);
            const Bitboard path = pawnPath(at, side, square);
            const Bitboard stopBit = SQUARE_BITS[stop];

            // A tempo lost when the enemy alone controls the next square,
            // unless another passer is already close to promotion.
            const int tempo = ((allAttacks[enemy] & stopBit) && !(allAttacks[side] & stopBit) &&
                               !(passers & ~SQUARE_BITS[square] & RELATIVE_RANKS_6_7[side]))
                                  ? 1
                                  : 0;
            // A promotion with check against the enemy king wins a tempo.
            const int check =
                ((at.queenAttacksEmpty[promotion] & SQUARE_BITS[enemyKing]) &&
                 !(at.betweenSquares[promotion][enemyKing] & occupied & ~SQUARE_BITS[square]))
                    ? 1
                    : 0;

            race[side] =
                std::min(race[side], 2 * (8 - rank + ((path & occupied) ? 1 : 0) + tempo) - toMove);

            const int ownOnPath = popCount(path & b.colorBoards[side]);
            // Every square on the way is covered: nothing can stop it.
            if (!(path & ~(SQUARE_BITS[ownKing] | allAttacks[side]))) {
                certain[side] =
                    std::min(certain[side], 2 * (8 - rank + ownOnPath) - toMove - check);
                continue;
            }
            // The rule of the square: the enemy king is too far away.
            if (ownOnPath == 0 &&
                2 * (8 - rank) - toMove < 2 * tables.distanceTable[enemyKing][promotion] - 2) {
                certain[side] = std::min(certain[side], 2 * (8 - rank) - toMove - check);
                continue;
            }
            // The own king escorts an advanced pawn home.
            if (rank > 4 && !(at.kingAttacks[enemyKing] & path) &&
                (at.kingAttacks[ownKing] & at.kingAttacks[promotion] &
                 ~at.kingAttacks[enemyKing])) {
                const int detour = (ownKing % 8 != square % 8) ? 1 : 0;
                certain[side] =
                    std::min(certain[side], 2 * (8 - rank + ownOnPath + detour) - toMove - check);
            }
        }
    }

    // The faster unstoppable pawn; a tie goes to Black.
    const int winner = certain[WHITE] >= certain[BLACK] ? BLACK : WHITE;
    const int loser = 1 - winner;
    race[loser] = std::min(race[loser], certain[loser]);
    if (certain[winner] > race[loser] - 2) return pawnRace(race);

    // Can the losing side's pawns make a passer in time, by a capture or by
    // breaking through the winner's pawns?
    const Bitboard winnerPawns = b.pieceBoards[PIECE_KIND_CODES[winner][KIND_PAWN]];
    const Bitboard loserPawns = b.pieceBoards[PIECE_KIND_CODES[loser][KIND_PAWN]];
    const int loserToMove = b.sideToMove == loser ? 1 : 0;
    const int loserKing = b.kingSquares[loser];
    for (Bitboard bits = loserPawns; bits;) {
        const int pawn = popLsb(bits);
        const int plies = 2 * (8 - relativeRank(loser, pawn)) - loserToMove;

        // A capture of an unguarded pawn that leaves a passer behind.
        for (Bitboard targets = at.pawnAttacks[loser][pawn] & winnerPawns & ~allAttacks[winner];
             targets;) {
            const int target = popLsb(targets);
            if (!(tables.passedSpan[loser][target] & winnerPawns) && certain[winner] > plies - 2)
                return pawnRace(race);
        }

        if (plies <= certain[winner]) {
            const Bitboard stoppers = tables.passedSpan[loser][pawn] & winnerPawns;
            if (!stoppers) return pawnRace(race);
            int kingPlies = NO_RACE;
            int count = 0;
            int breakPlies = 0;
            bool unsupported = false;
            for (Bitboard rest = stoppers; rest;) {
                const int stopper = popLsb(rest);
                ++count;
                kingPlies =
                    std::min(kingPlies, tables.distanceTable[loserKing][stopper]) - loserToMove;
                // The loser's pawns beside the stopper that can break it open.
                Bitboard helpers =
                    loserPawns & tables.adjacentFiles[stopper] & tables.passedSpan[winner][stopper];
                if (stopper % 8 != pawn % 8) helpers &= ~tables.fileSquares[pawn];
                if (!helpers) {
                    unsupported = true;
                } else {
                    const int helper = mostAdvanced(loser, helpers);
                    const int gap =
                        2 * (relativeRank(winner, helper) - relativeRank(winner, stopper)) - 4;
                    if (gap >= loserToMove) breakPlies += gap - loserToMove;
                }
            }
            if (kingPlies + 2 * count + plies - 2 < certain[winner] + 4 ||
                (!unsupported && breakPlies + plies < certain[winner] + 4))
                return pawnRace(race);
        }
    }

    const int bonus =
        std::max(UNSTOPPABLE_BONUS - RACE_PLY_STEP * certain[winner], UNSTOPPABLE_MIN);
    return winner == BLACK ? bonus : -bonus;
}

// The race of candidate passers against the other side's race counts:
// positive when a Black candidate wins, negative for a White one, else 0.
int Evaluator::pawnRace(const int (&raceCounts)[2]) {
    const Board &b = *board;
    const AttackTables &at = b.attackTables;
    int best[2] = {NO_RACE, NO_RACE};

    for (int side = WHITE; side <= BLACK; ++side) {
        const int enemy = 1 - side;
        if (b.pieceCounts[enemy == WHITE ? OFFICER_WHITE : OFFICER_BLACK] != 0) continue;
        const Bitboard ownPawns = b.pieceBoards[PIECE_KIND_CODES[side][KIND_PAWN]];
        const Bitboard enemyPawns = b.pieceBoards[PIECE_KIND_CODES[enemy][KIND_PAWN]];
        const int enemyKing = b.kingSquares[enemy];
        const int toMove = b.sideToMove == side ? 1 : 0;

        for (Bitboard bits = ownPawns & pawnEntry->candidates; bits;) {
            const int square = popLsb(bits);
            const int rank = std::max(relativeRank(side, square), 3);
            const Bitboard path = pawnPath(at, side, square);
            int plies = 2 * (8 - rank + popCount(path & b.colorBoards[side])) - toMove;
            if (plies > raceCounts[enemy]) continue;

            // Each enemy pawn in the way is traded against the most advanced
            // neighbour; a far one costs the moves to come close.
            Bitboard partners = ownPawns & tables.adjacentFiles[square];
            for (Bitboard opponents = tables.passedSpan[side][square] & enemyPawns; opponents;) {
                const int opponent = popLsb(opponents);
                // A candidate has at least as many neighbours as enemy pawns
                // ahead of it; the test only guards against a stale entry.
                if (!partners) break;
                const int partner = mostAdvanced(side, partners);
                partners &= ~SQUARE_BITS[partner];
                plies += 2 * std::max(tables.distanceTable[opponent][partner] - 2, 0);
            }
            if (2 * tables.distanceTable[enemyKing][promotionSquare(side, square)] - 2 > plies)
                best[side] = std::min(best[side], plies);
        }
    }

    const int winner = best[WHITE] >= best[BLACK] ? BLACK : WHITE;
    if (best[winner] <= raceCounts[1 - winner] - 2) {
        const int bonus =
            std::max(CANDIDATE_RACE_BONUS - RACE_PLY_STEP * best[winner], CANDIDATE_RACE_MIN);
        return winner == BLACK ? bonus : -bonus;
    }
    return 0;
}

// The race analysis on its own, for the passed-pawn self-test: the attack
// maps and the pawn entry are built first.
int Evaluator::detectUnstoppablePassers() {
    prepareEvaluation();
    evalPiecesWhite();
    evalPiecesBlack();
    pawnEntry = probePawnHash();
    return evalUnstoppablePassers();
}

} // namespace zel
