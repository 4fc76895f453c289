// The one position object of the engine: the position as a square array and
// as bitboards, counts, attack tables, hash keys, the history of the game and
// search path, the endgame-id map and the move lists of the search plies.
#pragma once

#include "board/attack_tables.h"
#include "board/bitboard.h"
#include "board/endgame_id.h"
#include "board/hash_keys.h"
#include "board/move.h"
#include "board/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zel {

// Indexes of pieceCounts: officers (knights, bishops, rooks, queens) of each
// side, then PIECE_COUNT_BASE + piece code for each code, and all men on the board.
constexpr int OFFICER_WHITE = 0;
constexpr int OFFICER_BLACK = 1;
constexpr int PIECE_COUNT_BASE = 2;
constexpr int MEN_COUNT = 15;

constexpr int ALL_CASTLING = 15;

// Colour of each piece code 0..13; NO_COLOR for an empty square.
inline constexpr int PIECE_COLOR[14] = {2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
// 1 for knights, bishops, rooks and queens of either colour.
inline constexpr int IS_OFFICER[14] = {0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0};
// The same piece of the other colour.
inline constexpr int PIECE_COLOR_SWAP[14] = {0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 0};
// The piece a pawn becomes, by promotion field + 4 x colour.
inline constexpr int PROMOTION_PIECES[8] = {2, 3, 4, 5, 8, 9, 10, 11};
// Piece code by colour and kind (0 none, then KIND_PAWN .. KIND_KING).
inline constexpr int PIECE_KIND_CODES[2][7] = {{0, 1, 2, 3, 4, 5, 6}, {0, 7, 8, 9, 10, 11, 12}};

// A position given as lists of men (the passed-pawn self-test builds these).
struct PieceListSetup {
    int side;     // 0 White to move, any other value Black
    int epSquare; // NO_SQUARE for none
    int castlingRights;
    int whiteSquares[17]; // ended early by NO_SQUARE
    int blackSquares[17];
    std::uint8_t whiteKinds[17]; // piece kind 0..6 of each listed man
    std::uint8_t blackKinds[17];
};

class Board {
  public:
    // Builds the keys, the attack tables and the endgame-id map, then sets up
    // the start position.
    Board();
    ~Board();
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;

    int squares[64]; // PieceCode on each square
    Bitboard colorBoards[2];
    Bitboard pieceBoards[14]; // by piece code 1..12; 0 and 13 not kept
    int pieceCounts[16];      // OFFICER_WHITE, OFFICER_BLACK, -, base + code, MEN_COUNT
    Bitboard emptySquares;
    Bitboard occupiedSquares;
    int kingSquares[2];
    AttackTables attackTables;
    int sideToMove; // 0 White, 1 Black
    int gamePly;    // half-moves since the game start
    std::unique_ptr<StateStack> stateStack;
    ZobristKeys zobristKeys;
    std::map<std::int64_t, int> endgameIdMap;          // material key -> EndgameId
    std::unique_ptr<MoveList> plyMoveLists[PLY_LISTS]; // one per search ply

    // --- set-up ---

    // Rebuilds piece, colour, occupied and empty boards from the square array.
    void rebuildBitboards();
    // Number of men in a square array.
    static int countPieces(const int *squareArray);
    // Number of officers of a side (codes 2..5 for White, 8..11 for Black).
    static int countMajors(const int *squareArray, int side);
    // Completes a set-up whose squares, side to move and game ply are written:
    // bitboards, counts, a fresh history of one entry, keys, check flag and
    // endgame id, which is returned.
    int initFromSquares(int castlingRights, int epSquare, int halfmoveClock);
    // The initial position, White to move, all castling rights.
    void setStartPosition();
    // True when each side has one king and the side not to move is not in check.
    bool isValidPosition() const;
    // Colour flip: men swapped between the halves with their colours swapped.
    bool flipBoard();
    // Left-right mirror; false (and no change) when castling rights stand in the way.
    bool mirrorBoard(bool allowCastling, bool squaresAlreadySwapped);
    // Set-up from lists of men.
    void setFromPieceList(const PieceListSetup &setup);

    static bool hasWhiteKingside(int rights) { return (rights & CASTLE_WHITE_KING) != 0; }
    static bool hasWhiteQueenside(int rights) { return (rights & CASTLE_WHITE_QUEEN) != 0; }
    static bool hasBlackKingside(int rights) { return (rights & CASTLE_BLACK_KING) != 0; }
    static bool hasBlackQueenside(int rights) { return (rights & CASTLE_BLACK_QUEEN) != 0; }

    // --- piece counts ---

    // Men of one piece code on the board.
    int countOf(int code) const { return pieceCounts[PIECE_COUNT_BASE + code]; }
    // One side's counts, indexed by kind KIND_PAWN .. KIND_KING.
    const int *sideCounts(int side) const { return pieceCounts + PIECE_COUNT_BASE + 6 * side; }

    // --- attack lookups ---

    // Rook attacks from the square through the occupancy.
    Bitboard rookAttacks(int square, Bitboard occupancy) const {
        return attackTables.rookAttacks(square, occupancy);
    }
    // Bishop attacks from the square through the occupancy.
    Bitboard bishopAttacks(int square, Bitboard occupancy) const {
        return attackTables.bishopAttacks(square, occupancy);
    }

    // --- keys and history ---

    // Current history entry.
    StateEntry &currentState() { return stateStack->entries[stateStack->top]; }
    const StateEntry &currentState() const { return stateStack->entries[stateStack->top]; }
    // Position key of the current position from scratch.
    std::uint64_t computePositionKey() const;
    // Pawn-and-king key from scratch.
    std::uint64_t computePawnKingKey() const;
    // Material key from scratch: depends only on the counts of each piece code.
    std::uint64_t computeMaterialKey() const;
    // A fresh history: every entry and count zeroed; a set-up follows.
    void resetHistory();

    // --- endgame id ---

    // Material key of the men a signature text such as "KRPKR" names.
    std::uint64_t signatureKey(const std::string &text) const;
    // Fills the map from the 40 signatures and their colour-swapped forms.
    void buildEndgameIdMap();
    // EndgameId of the current material (UNKNOWN beyond five men).
    int lookupEndgameId() const;

    // --- attack, check and exposure tests ---

    // 1 when the king of the side to move is attacked (the enemy king not counted).
    int isInCheck() const;
    // True when White attacks the square; a Black king on the line does not block.
    bool isAttackedByWhite(int square) const;
    // True when Black attacks the square; a White king on the line does not block.
    bool isAttackedByBlack(int square) const;
    // True when a non-capturing move from-to opens a White slider line onto the king square.
    bool isExposedToWhiteSliders(int kingSquare, int from, int to) const;
    // True when a non-capturing move from-to opens a Black slider line onto the king square.
    bool isExposedToBlackSliders(int kingSquare, int from, int to) const;
    // 0, 1 for a direct check, 2 for a discovered check by a White move not yet made.
    int givesCheckWhite(Move move) const;
    // The same for a Black move.
    int givesCheckBlack(Move move) const;
    // True when the moved piece attacks the square from its to-square, or its
    // leaving opens a slider line onto it.
    bool moveAttacksSquare(Move move, int square) const;

    // --- moves: make/unmake, generation, legality, move text, exchange (declared by the move code)
    // ---

    // Making and unmaking moves (make_move.cpp). Moves are legal words of
    // the side to move; everything is updated incrementally.

    // Plays the move: men, bitboards, counts, keys, rights, en-passant
    // square, clock, endgame id, check flag and repetition data.
    void makeMove(Move move);
    // Takes back the move last made, given the same word.
    void unmakeMove(Move move);
    // Moves one man from-to (a pawn reaching the last rank becomes the
    // promotion piece) with counts and keys of the current history entry.
    void movePiece(Move move);
    // Reverse of movePiece for the men and counts only; no keys.
    void unmovePiece(Move move);
    // Passes the turn: a new history entry with the side key toggled.
    void makeNullMove();
    // Takes the null move back.
    void unmakeNullMove();
    // Moves are taken into the game's history only up to this game ply, so
    // the search path always finds room on the state stack and mate scores,
    // which count from the game ply, stay mate scores.
    static constexpr int MAX_GAME_PLY = 880;
    // True while one more move of the game fits below MAX_GAME_PLY.
    bool canRecordMove() const { return gamePly < MAX_GAME_PLY; }

    // Move lists (move_list.cpp). The search and the move counters use the
    // board's own list of each ply, which keeps its count until its user
    // empties it; a caller that wants a list of its own gets one by value.

    // The board's list of the ply (0..PLY_LISTS - 1), which the generators append to.
    MoveList &moveListFor(int ply);
    // The ply's list after the side to move's captures and promotions are appended.
    MoveList &generateCaptureList(int ply);
    // The ply's list after the side to move's quiet moves are appended.
    MoveList &generateQuietList(int ply);
    // The ply's list after the side to move's check evasions are appended.
    MoveList &generateEvasionList(int ply);
    // The ply's list after the one given move is appended.
    MoveList &singleMoveList(Move move, int ply);
    // The ply's list after all legal moves are appended: the evasions in
    // check, else captures then quiet moves.
    MoveList &generateLegalMoves(int ply);
    // A list of its own with all legal moves, in the same order.
    MoveList legalMoveList() const;
    // Appends the side to move's captures and promotions.
    void appendCaptures(MoveList &list) const;
    // Appends the side to move's quiet moves.
    void appendQuiets(MoveList &list) const;
    // Appends the side to move's check evasions.
    void appendEvasions(MoveList &list) const;
    // Appends all legal moves: the evasions in check, else captures then quiet moves.
    void appendLegalMoves(MoveList &list) const;
    // True when the whole word equals one of the legal moves of the position.
    bool isAmongLegalMoves(Move move) const;
    // Position key without the en-passant and side-to-move keys (kept inline:
    // the evaluation asks for it at every node).
    std::uint64_t sideFreeKey() const {
        const StateEntry &state = currentState();
        std::uint64_t key = state.positionKey ^ zobristKeys[EP_KEYS + state.epSquare];
        if (sideToMove == WHITE) key ^= zobristKeys[SIDE_KEY];
        return key;
    }
    // Stable insertion sort, descending by the unsigned word (score bits first).
    static void sortMoveList(MoveList &list);

    // Legal move generation by stage (movegen_*.cpp). Each appends at the
    // list's count in the fixed order that move ordering and "divide" see.

    // True when no own piece can be pinned and no en-passant capture can
    // empty the king's rank: moves other than king moves need no test then.
    bool noPinPossible(int side) const;
    // Captures (en passant included) and all promotions of White.
    void generateCapturesWhite(MoveList &list) const;
    // Captures and promotions of Black.
    void generateCapturesBlack(MoveList &list) const;
    // King steps, castling, pawn pushes and piece moves to empty squares of White.
    void generateQuietsWhite(MoveList &list) const;
    // The quiet moves of Black.
    void generateQuietsBlack(MoveList &list) const;
    // Every legal move of White in check.
    void generateEvasionsWhite(MoveList &list) const;
    // Every legal move of Black in check.
    void generateEvasionsBlack(MoveList &list) const;

    // Legality and validity tests (legality.cpp).

    // True when a move of a piece other than the king leaves the own king
    // (on kingSquare) unattacked; in check or not.
    bool isLegalNonKingMove(int kingSquare, Move move) const;
    // A White capture by a piece other than the king, not en passant, not in check.
    bool isLegalCaptureWhite(Move move) const;
    // The same for Black.
    bool isLegalCaptureBlack(Move move) const;
    // A White non-capture by a piece other than the king, not in check.
    bool isLegalQuietWhite(Move move) const;
    // The same for Black.
    bool isLegalQuietBlack(Move move) const;
    // A White en-passant capture, not in check.
    bool isLegalEnPassantWhite(Move move) const;
    // The same for Black.
    bool isLegalEnPassantBlack(Move move) const;
    // The word itself when it is a legal move of this position, else 0.
    Move isMoveValid(Move move) const;

    // Static exchange (see.cpp): the codes of the pieces that capture on the
    // move's to-square in turn after the move, the other side first; the
    // list needs room for 32. 0 for a king move.
    int exchangeAttackers(Move move, int *attackers) const;

    // Move counting (perft_count.cpp): leaf nodes of the legal move tree of the
    // given depth, using the ply list of the remaining depth (1..127).
    std::uint64_t perftCount(int depth);
    // One level of a move count of depth 1 or more: the number of legal moves
    // at depth 1, else the sum of countBelow (depth - 1) over the legal
    // moves, each made and taken back around it.
    template <typename CountBelow>
    std::uint64_t sumOverLegalMoves(int depth, CountBelow countBelow);
};

template <typename CountBelow>
std::uint64_t Board::sumOverLegalMoves(int depth, CountBelow countBelow) {
    // The list of the remaining depth; in check it holds the evasions.
    MoveList &list = generateLegalMoves(depth);
    std::uint64_t nodes = 0;
    if (depth == 1) {
        nodes = static_cast<std::uint64_t>(list.count);
    } else {
        for (int i = 0; i < list.count; ++i) {
            const Move move = list.moves[i];
            makeMove(move);
            nodes += countBelow(depth - 1);
            unmakeMove(move);
        }
    }
    list.count = 0;
    return nodes;
}

// Attack tests used by king moves and evasions in generation: kept inline.

inline bool Board::isAttackedByBlack(int square) const {
    const AttackTables &t = attackTables;
    if (t.kingAttacks[square] & pieceBoards[B_KING]) return true;
    if (t.knightAttacks[square] & pieceBoards[B_KNIGHT]) return true;
    if (t.pawnAttacks[WHITE][square] & pieceBoards[B_PAWN]) return true;
    // The White king does not shield the squares behind it from a slider.
    const Bitboard occupancy = occupiedSquares & SQUARE_CLEAR_MASKS[kingSquares[WHITE]];
    if (t.rookAttacks(square, occupancy) & (pieceBoards[B_ROOK] | pieceBoards[B_QUEEN]))
        return true;
    return (t.bishopAttacks(square, occupancy) & (pieceBoards[B_BISHOP] | pieceBoards[B_QUEEN])) !=
           0;
}

inline bool Board::isAttackedByWhite(int square) const {
    const AttackTables &t = attackTables;
    if (t.kingAttacks[square] & pieceBoards[W_KING]) return true;
    if (t.knightAttacks[square] & pieceBoards[W_KNIGHT]) return true;
    if (t.pawnAttacks[BLACK][square] & pieceBoards[W_PAWN]) return true;
    const Bitboard occupancy = occupiedSquares & SQUARE_CLEAR_MASKS[kingSquares[BLACK]];
    if (t.rookAttacks(square, occupancy) & (pieceBoards[W_ROOK] | pieceBoards[W_QUEEN]))
        return true;
    return (t.bishopAttacks(square, occupancy) & (pieceBoards[W_BISHOP] | pieceBoards[W_QUEEN])) !=
           0;
}

inline bool Board::isExposedToBlackSliders(int kingSquare, int from, int to) const {
    const Bitboard occupancy = (occupiedSquares & SQUARE_CLEAR_MASKS[from]) | SQUARE_BITS[to];
    const Bitboard notOnTo = SQUARE_CLEAR_MASKS[to];
    const Bitboard diagonal = (pieceBoards[B_BISHOP] | pieceBoards[B_QUEEN]) & notOnTo;
    const Bitboard straight = (pieceBoards[B_ROOK] | pieceBoards[B_QUEEN]) & notOnTo;
    return (attackTables.bishopAttacks(kingSquare, occupancy) & diagonal) ||
           (attackTables.rookAttacks(kingSquare, occupancy) & straight);
}

inline bool Board::isExposedToWhiteSliders(int kingSquare, int from, int to) const {
    const Bitboard occupancy = (occupiedSquares & SQUARE_CLEAR_MASKS[from]) | SQUARE_BITS[to];
    const Bitboard notOnTo = SQUARE_CLEAR_MASKS[to];
    const Bitboard diagonal = (pieceBoards[W_BISHOP] | pieceBoards[W_QUEEN]) & notOnTo;
    const Bitboard straight = (pieceBoards[W_ROOK] | pieceBoards[W_QUEEN]) & notOnTo;
    return (attackTables.bishopAttacks(kingSquare, occupancy) & diagonal) ||
           (attackTables.rookAttacks(kingSquare, occupancy) & straight);
}

} // namespace zel
