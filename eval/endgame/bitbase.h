// A three-man bitbase: king and rook, queen or pawn against the lone king,
// every position solved by retrograde analysis when the engine starts.
//
// A position is packed into a BitbaseCode with the side of the piece always
// White (the pawn runs toward rank 8). Each table entry is one signed byte
// from the side to move's view: 0 a draw, 126 - n a mate in n moves, -126 + n
// mated after n more own moves, -127 an illegal position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zel {

class Board;

// bits 0-5 piece, 6-11 lone king, 12-17 strong king, 18 side to move (1 = the
// lone king), 19-21 piece kind.
using BitbaseCode = std::uint32_t;

// Kinds of bitbase, by the piece beside the strong king.
constexpr int BITBASE_KRK = 4;
constexpr int BITBASE_KQK = 5;
constexpr int BITBASE_KPK = 6;

// Piece kinds as stored in a code.
constexpr int BB_PIECE_PAWN = 1;
constexpr int BB_PIECE_ROOK = 4;
constexpr int BB_PIECE_QUEEN = 5;

// Side-to-move bit of a code.
constexpr int BB_STRONG_TO_MOVE = 0;
constexpr int BB_LONE_TO_MOVE = 1;

// Special values of an entry.
constexpr int BB_MATE_IN_ONE = 125;
constexpr int BB_MATED = -126;
constexpr int BB_UNDECIDED = 127; // only during the build
constexpr int BB_INVALID = -127;  // an illegal position

// Entries of the tables: 10 (rook, queen) or 32 (pawn) strong-king squares,
// two sides to move, 64 x 64 squares of the lone king and the piece.
constexpr int BITBASE_PIECE_ENTRIES = 10 * 2 * 64 * 64;
constexpr int BITBASE_PAWN_ENTRIES = 32 * 2 * 64 * 64;

// Room of a move list of one code: a queen's 27 moves and the king's 8.
constexpr int BITBASE_MAX_MOVES = 35;

// A list of codes reached from (or leading into) one code.
struct BitbaseMoveList {
    int count = 0;
    BitbaseCode codes[BITBASE_MAX_MOVES];
};

// Packs the squares, side and piece kind into a code.
constexpr BitbaseCode makeBitbaseCode(int strongKing, int loneKing, int piece, int side,
                                      int pieceKind) {
    return static_cast<BitbaseCode>(piece | loneKing << 6 | strongKing << 12 | side << 18 |
                                    pieceKind << 19);
}
constexpr int codePiece(BitbaseCode code) {
    return static_cast<int>(code & 63);
}
constexpr int codeLoneKing(BitbaseCode code) {
    return static_cast<int>((code >> 6) & 63);
}
constexpr int codeStrongKing(BitbaseCode code) {
    return static_cast<int>((code >> 12) & 63);
}
constexpr int codeSide(BitbaseCode code) {
    return static_cast<int>((code >> 18) & 1);
}
constexpr int codePieceKind(BitbaseCode code) {
    return static_cast<int>((code >> 19) & 7);
}

// Table index of any code: the board symmetry that brings the strong king to
// its canonical squares is applied first.
int bitbaseIndex(BitbaseCode code);
// The code with that symmetry applied to all three squares.
BitbaseCode canonicalCode(BitbaseCode code);
// Table index of a code whose strong king already stands on a canonical square.
int storageIndex(BitbaseCode code);

class Bitbase {
  public:
    // Builds the KRK (kind 4) or KQK (kind 5) table.
    Bitbase(int kind, const Board *board);
    // Builds the KPK table, which reads the rook and queen tables for promotions.
    Bitbase(const Board *board, const Bitbase *rookBitbase, const Bitbase *queenBitbase);
    Bitbase(const Bitbase &) = delete;
    Bitbase &operator=(const Bitbase &) = delete;

    // The entry of a position given as a code.
    int valueOf(BitbaseCode code) const { return values[bitbaseIndex(code)]; }
    // Number of entries.
    int entryCount() const { return static_cast<int>(values.size()); }

    int kind;
    const Board *board;                             // lends its attack tables
    int buildMs = 0;                                // milliseconds the build took
    const Bitbase *promotionRookBitbase = nullptr;  // KPK only
    const Bitbase *promotionQueenBitbase = nullptr; // KPK only
    std::vector<BitbaseCode> winList;
    std::vector<BitbaseCode> promotionWinList;
    std::vector<BitbaseCode> lossList;
    std::vector<std::int8_t> values;
    int cycleCount = 0;
    BitbaseMoveList moveBuffer;
    int pieceKind;

    // --- the build, in the order generateBitbase runs it ---

    // The whole retrograde analysis.
    void generateBitbase();
    // Initial pass: mates, stalemates, hanging pieces and promotions.
    void classifyAllCodes();
    // Positions of the lone king to move that lose at level c; their count.
    int markLosses(int level);
    // Positions of the strong side to move that win at level b; their count.
    int markWins(int level);

    // --- position tests ---

    // True for a position that can occur in a game with this material.
    bool isLegalBitbaseCode(BitbaseCode code) const;
    // The squares the strong side attacks through the occupancy.
    std::uint64_t strongSideAttacks(BitbaseCode code, std::uint64_t occupancy) const;
    // 0 strong side to move (or lone king free and not in check), 1 lone king
    // in check with a free square, 2 stalemate, 3 checkmate, 4 a pawn just
    // promoted.
    int classifyBitbaseCode(BitbaseCode code) const;
    // Calls visit(code) for every code of the table in the build's order:
    // the strong side to move first, then the lone king; within a side the
    // strong king over its canonical squares, the lone king over 0..63, the
    // piece over 0..63.
    template <typename Visit> void forEachBitbaseCode(Visit visit) const;

    // --- move lists ---

    // Moves of the side to move (mode 1) or un-moves leading into the code
    // (mode 0), each with the side to move switched.
    void generateCodeMoves(BitbaseCode code, int mode, BitbaseMoveList &list) const;
    // The strong side's un-moves into a code, not folded onto canonical squares.
    void generateStrongUnmoves(BitbaseCode code, BitbaseMoveList &list) const;

  private:
    // Fills the value table with BB_INVALID and runs the build.
    void allocateAndBuild();
    // Strong-side moves or un-moves; folded onto canonical squares on request.
    void addStrongSideMoves(BitbaseCode code, bool forward, bool fold, BitbaseMoveList &list) const;
    // The lone king's moves (forward) or un-moves.
    void addLoneKingMoves(BitbaseCode code, bool forward, BitbaseMoveList &list) const;
    // Sets the un-moves of a win-level code's predecessors (win pass step 3).
    int markStrongUnmoves(BitbaseCode code, int level);
};

} // namespace zel
