// The attack maps the piece terms leave for the later terms, and the file
// folds of the pawn structure, each against a from-scratch computation: the
// sliders walked ray by ray, the files looked at one by one.
#include "board/bitboard.h"
#include "board/board.h"
#include "board/fen.h"
#include "eval/evaluator.h"
#include "eval/pawn_structure.h"
#include "eval/weights.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// Middlegames with batteries and x-rays, three rooks and three knights of a
// side (promotions), lone queens, endings without officers.
const char *const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r2q1rk1/1b1nbppp/p2ppn2/1p6/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 3 11",
    "2rr2k1/1b3ppp/p7/1p1qp3/3Q4/1B3N2/PP3PPP/2RR2K1 w - - 0 1",
    "1k1r4/1bq2ppp/8/8/2B5/2Q5/5PPP/3RR1K1 w - - 0 1",
    "k7/8/8/2RNR3/3N4/2RNB3/8/4K3 w - - 0 1",
    "4k3/1n1n1n2/8/1r2r2r/8/8/8/K7 b - - 0 1",
    "8/5pk1/6p1/3Q4/7P/6P1/3q1PK1/8 w - - 0 1",
    "8/pp3k2/2p5/5p2/5P2/2P5/PP3K2/8 w - - 0 1",
    "3r2k1/5ppp/8/8/8/8/5PPP/2R3K1 w - - 0 1",
    "q3k3/8/8/8/3Bb3/8/8/4K2Q w - - 0 1",
};

// The attacks of one side's pieces, built afresh square by square.
struct ExpectedMaps {
    Bitboard pieceAttacks[4] = {};
    Bitboard knightSlots[2] = {};
    Bitboard rookSlots[2] = {};
    Bitboard all = 0;
};

ExpectedMaps expectedMaps(const Board &board, int color) {
    const AttackTables &at = board.attackTables;
    const int base = color == WHITE ? 0 : 6;
    const Bitboard knights = board.pieceBoards[W_KNIGHT + base];
    const Bitboard bishops = board.pieceBoards[W_BISHOP + base];
    const Bitboard rooks = board.pieceBoards[W_ROOK + base];
    const Bitboard queens = board.pieceBoards[W_QUEEN + base];
    const Bitboard occupied = board.occupiedSquares;
    ExpectedMaps maps;
    int knightIndex = 0;
    int rookIndex = 0;
    for (int square = 0; square < 64; ++square) {
        const Bitboard bit = Bitboard{1} << square;
        if (knights & bit) {
            maps.pieceAttacks[KNIGHT_ATTACKS] |= at.knightAttacks[square];
            maps.knightSlots[knightIndex++ % 2] |= at.knightAttacks[square];
        }
        // Bishops look through the own queens, rooks through the own queens
        // and rooks, queens through the own bishops (diagonally) and rooks
        // (straight).
        if (bishops & bit)
            maps.pieceAttacks[BISHOP_ATTACKS] |= at.bishopAttacksByRays(square, occupied & ~queens);
        if (rooks & bit) {
            const Bitboard attacks = at.rookAttacksByRays(square, occupied & ~(queens | rooks));
            maps.pieceAttacks[ROOK_ATTACKS] |= attacks;
            maps.rookSlots[rookIndex++ % 2] |= attacks;
        }
        if (queens & bit)
            maps.pieceAttacks[QUEEN_ATTACKS] |=
                at.bishopAttacksByRays(square, occupied & ~bishops) |
                at.rookAttacksByRays(square, occupied & ~rooks);
    }
    const Bitboard pawns = board.pieceBoards[W_PAWN + base];
    Bitboard pawnAttacks = 0;
    for (int square = 0; square < 64; ++square)
        if (pawns & (Bitboard{1} << square)) pawnAttacks |= at.pawnAttacks[color][square];
    maps.all = at.kingAttacks[board.kingSquares[color]] | pawnAttacks;
    for (const Bitboard map : maps.pieceAttacks)
        maps.all |= map;
    return maps;
}

TEST(EvalAttackMaps, PieceMapsSlotsAndWholeSetsMatchARayWalk) {
    initEvalParameters();
    Board board;
    Evaluator evaluator(&board, nullptr);
    for (const char *fen : POSITIONS) {
        ASSERT_EQ(setFen(board, fen), 0) << fen;
        // Earlier positions' maps must not leak into this one.
        evaluator.prepareEvaluation();
        evaluator.evalMaterial();
        evaluator.evalPiecesWhite();
        evaluator.evalPiecesBlack();
        for (const int color : {WHITE, BLACK}) {
            const ExpectedMaps expected = expectedMaps(board, color);
            const SideAttacks &side = evaluator.sideAttacks[color];
            for (int map = KNIGHT_ATTACKS; map <= QUEEN_ATTACKS; ++map)
                EXPECT_EQ(side.pieceAttacks[map], expected.pieceAttacks[map])
                    << fen << " colour " << color << " map " << map;
            for (int slot = 0; slot < 2; ++slot) {
                EXPECT_EQ(evaluator.attacksBySlot[KNIGHT_SLOTS + color][slot],
                          expected.knightSlots[slot])
                    << fen << " colour " << color << " knight slot " << slot;
                EXPECT_EQ(evaluator.attacksBySlot[ROOK_SLOTS + color][slot],
                          expected.rookSlots[slot])
                    << fen << " colour " << color << " rook slot " << slot;
            }
            EXPECT_EQ(evaluator.allAttacks[color], expected.all) << fen << " colour " << color;
        }
    }
}

TEST(PawnFileFolds, OccupiedFilesAndIslandsMatchAFileByFileCount) {
    // Pawn sets of the test positions plus edge files, gaps and full ranks.
    const Bitboard sets[] = {
        0,
        RANK_MASK[2],
        RANK_MASK[7] | RANK_MASK[2],
        FILE_MASK[1],
        FILE_MASK[8],
        FILE_MASK[1] | FILE_MASK[8],
        SQUARE_BITS[8] | SQUARE_BITS[18] | SQUARE_BITS[28] | SQUARE_BITS[46] | SQUARE_BITS[55],
        SQUARE_BITS[9] | SQUARE_BITS[17] | SQUARE_BITS[25] | SQUARE_BITS[63],
        SQUARE_BITS[0] | SQUARE_BITS[2] | SQUARE_BITS[4] | SQUARE_BITS[6],
        SQUARE_BITS[57] | SQUARE_BITS[59] | SQUARE_BITS[61] | SQUARE_BITS[63],
        0x00AA550000A55A00ULL,
        0x0081420000244200ULL,
    };
    for (const Bitboard pawns : sets) {
        unsigned files = 0;
        int islands = 0;
        bool previous = false;
        for (int file = 1; file <= 8; ++file) {
            const bool has = (pawns & FILE_MASK[file]) != 0;
            if (has) files |= 1u << (file - 1);
            if (has && !previous) ++islands;
            previous = has;
        }
        EXPECT_EQ(occupiedFiles(pawns), files) << std::hex << pawns;
        EXPECT_EQ(islandCount(pawns), islands) << std::hex << pawns;
    }
}

} // namespace
} // namespace zel
