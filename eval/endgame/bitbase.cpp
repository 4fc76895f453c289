#include "eval/endgame/bitbase.h"

#include "board/bitboard.h"
#include "board/board.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>

namespace zel {

namespace {

// The eight symmetries of the board, in the order a strong king's symmetry is
// chosen: identity, the rotations by 90, 180 and 270 degrees, the left-right
// and top-bottom mirrors, the mirrors in the a1-h8 and h1-a8 diagonals.
constexpr int SYMMETRY_COUNT = 8;
constexpr int SYMMETRY_LEFT_RIGHT = 4;

// The square a symmetry sends a square to.
constexpr int applySymmetry(int symmetry, int square) {
    const int file = square % 8;
    const int rank = square / 8;
    switch (symmetry) {
    case 0:
        return square;
    case 1:
        return (7 - file) * 8 + rank; // a1 -> a8 -> h8 -> h1
    case 2:
        return square ^ 63;
    case 3:
        return file * 8 + 7 - rank;
    case 4:
        return square ^ 7;
    case 5:
        return square ^ 56;
    case 6:
        return file * 8 + rank;
    default:
        return (7 - file) * 8 + 7 - rank;
    }
}

// The canonical squares of the strong king beside a rook or queen: the
// triangle a1-d1-d4, in index order.
constexpr int TRIANGLE_SQUARE_COUNT = 10;
constexpr int TRIANGLE_SQUARES[TRIANGLE_SQUARE_COUNT] = {0, 1, 2, 3, 9, 10, 11, 18, 19, 27};

// Place of a square in the triangle list; -1 outside it.
constexpr std::array<int, 64> TRIANGLE_INDEX = [] {
    std::array<int, 64> table{};
    table.fill(-1);
    for (int i = 0; i < TRIANGLE_SQUARE_COUNT; ++i)
        table[TRIANGLE_SQUARES[i]] = i;
    return table;
}();

// The symmetry that brings a strong king on the square into the triangle:
// the first of the list that does. A square whose image lies on the diagonal
// a1-d4 has two; the rotation comes first.
constexpr std::array<int, 64> KING_SYMMETRY = [] {
    std::array<int, 64> table{};
    for (int square = 0; square < 64; ++square) {
        int symmetry = 0;
        while (TRIANGLE_INDEX[applySymmetry(symmetry, square)] < 0)
            ++symmetry;
        table[square] = symmetry;
    }
    return table;
}();

// Each symmetry as a square map.
constexpr std::array<std::array<int, 64>, SYMMETRY_COUNT> SYMMETRY_SQUARES = [] {
    std::array<std::array<int, 64>, SYMMETRY_COUNT> table{};
    for (int symmetry = 0; symmetry < SYMMETRY_COUNT; ++symmetry)
        for (int square = 0; square < 64; ++square)
            table[symmetry][square] = applySymmetry(symmetry, square);
    return table;
}();

// Canonical squares of the strong king beside a pawn: files a-d, a1..d1,
// a2..d2, ... a8..d8.
constexpr int PAWN_KING_SQUARE_COUNT = 32;
constexpr int FILE_E = 4;

// A pawn never stands on rank 1; on rank 8 it has just promoted. Ranks are
// counted 0..7 here.
constexpr int RANK_2_FIRST = 8;
constexpr int RANK_8_FIRST = 56;
constexpr int PAWN_START_RANK = 1;

// Strong-king squares next to the diagonal b2-d4 outside the triangle (file e
// excluded): a loss found there folds onto a diagonal-adjacent canonical
// square, and the un-moves of that mirrored position must be visited too.
constexpr std::array<int, 7> DIAGONAL_SCAN_SQUARES = [] {
    std::array<int, 7> squares{};
    int count = 0;
    for (int square = 0; square < 64; ++square) {
        bool nextToDiagonal = false;
        for (const int centre : {9, 18, 27})
            if (squareDistance(square, centre) == 1) nextToDiagonal = true;
        if (nextToDiagonal && TRIANGLE_INDEX[square] < 0 && square % 8 != FILE_E)
            squares[count++] = square;
    }
    return squares;
}();
static_assert(DIAGONAL_SCAN_SQUARES[0] == 8 && DIAGONAL_SCAN_SQUARES[6] == 35,
              "a2, a3, b3, b4, c4, c5, d5");

// The loss and win levels of the first cycle: the first losses are mated
// after one more own move, the first wins found by the win pass mate in two.
constexpr int FIRST_LOSS_LEVEL = BB_MATED + 1;
constexpr int FIRST_WIN_LEVEL = BB_MATE_IN_ONE - 1;

// Milliseconds of a steady clock.
long long tickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A code with other squares, the side and kind kept.
BitbaseCode withSquares(BitbaseCode code, int strongKing, int loneKing, int piece) {
    return makeBitbaseCode(strongKing, loneKing, piece, codeSide(code), codePieceKind(code));
}

// The same position with the other side to move.
BitbaseCode switchSide(BitbaseCode code) {
    return code ^ (BitbaseCode{1} << 18);
}

// True for a square where the strong king is stored without a symmetry.
[[maybe_unused]] bool isCanonicalKingSquare(int pieceKind, int square) {
    return pieceKind == BB_PIECE_PAWN ? square % 8 < FILE_E : TRIANGLE_INDEX[square] >= 0;
}

} // namespace

int bitbaseIndex(BitbaseCode code) {
    return storageIndex(canonicalCode(code));
}

BitbaseCode canonicalCode(BitbaseCode code) {
    const int strongKing = codeStrongKing(code);
    int symmetry = 0;
    if (codePieceKind(code) == BB_PIECE_PAWN)
        symmetry = strongKing % 8 >= FILE_E ? SYMMETRY_LEFT_RIGHT : 0;
    else
        symmetry = KING_SYMMETRY[strongKing];
    if (symmetry == 0) return code;
    const std::array<int, 64> &map = SYMMETRY_SQUARES[symmetry];
    return withSquares(code, map[strongKing], map[codeLoneKing(code)], map[codePiece(code)]);
}

int storageIndex(BitbaseCode code) {
    const int strongKing = codeStrongKing(code);
    assert(isCanonicalKingSquare(codePieceKind(code), strongKing));
    const int king = codePieceKind(code) == BB_PIECE_PAWN ? strongKing / 8 * 4 + strongKing % 8
                                                          : TRIANGLE_INDEX[strongKing];
    return ((king * 2 + codeSide(code)) * 64 + codeLoneKing(code)) * 64 + codePiece(code);
}

Bitbase::Bitbase(int kind_, const Board *board_)
    : kind(kind_), board(board_), pieceKind(kind_ == BITBASE_KRK ? BB_PIECE_ROOK : BB_PIECE_QUEEN) {
    assert(kind == BITBASE_KRK || kind == BITBASE_KQK);
    allocateAndBuild();
}

Bitbase::Bitbase(const Board *board_, const Bitbase *rookBitbase, const Bitbase *queenBitbase)
    : kind(BITBASE_KPK), board(board_), promotionRookBitbase(rookBitbase),
      promotionQueenBitbase(queenBitbase), pieceKind(BB_PIECE_PAWN) {
    assert(rookBitbase != nullptr && queenBitbase != nullptr);
    allocateAndBuild();
}

void Bitbase::allocateAndBuild() {
    values.assign(pieceKind == BB_PIECE_PAWN ? BITBASE_PAWN_ENTRIES : BITBASE_PIECE_ENTRIES,
                  static_cast<std::int8_t>(BB_INVALID));
    generateBitbase();
}

template <typename Visit> void Bitbase::forEachBitbaseCode(Visit visit) const {
    const int kingCount =
        pieceKind == BB_PIECE_PAWN ? PAWN_KING_SQUARE_COUNT : TRIANGLE_SQUARE_COUNT;
    for (int side = BB_STRONG_TO_MOVE; side <= BB_LONE_TO_MOVE; ++side)
        for (int king = 0; king < kingCount; ++king) {
            const int strongKing =
                pieceKind == BB_PIECE_PAWN ? king / 4 * 8 + king % 4 : TRIANGLE_SQUARES[king];
            for (int loneKing = 0; loneKing < 64; ++loneKing)
                for (int piece = 0; piece < 64; ++piece)
                    visit(makeBitbaseCode(strongKing, loneKing, piece, side, pieceKind));
        }
}

void Bitbase::generateBitbase() {
    const long long start = tickMs();
    classifyAllCodes();

    // Each cycle finds the losses one move slower than the last, then the
    // wins that reach them; it ends when no new loss turns up.
    int lossLevel = FIRST_LOSS_LEVEL;
    int winLevel = FIRST_WIN_LEVEL;
    int found = 0;
    do {
        ++cycleCount;
        found = markLosses(lossLevel);
        if (found > 0) found += markWins(winLevel);
        ++lossLevel;
        --winLevel;
    } while (found > 0);

    // A pawn that can neither queen by force nor be won is a draw.
    if (pieceKind == BB_PIECE_PAWN)
        for (std::int8_t &value : values)
            if (value == BB_UNDECIDED) value = 0;

    buildMs = static_cast<int>(tickMs() - start);
}

bool Bitbase::isLegalBitbaseCode(BitbaseCode code) const {
    const int strongKing = codeStrongKing(code);
    const int loneKing = codeLoneKing(code);
    const int piece = codePiece(code);
    if (strongKing == loneKing || strongKing == piece || loneKing == piece) return false;
    if (squareDistance(strongKing, loneKing) <= 1) return false;
    if (codePieceKind(code) == BB_PIECE_PAWN) {
        if (piece < RANK_2_FIRST) return false;
        if (piece >= RANK_8_FIRST && codeSide(code) != BB_LONE_TO_MOVE) return false;
    }
    if (codeSide(code) == BB_STRONG_TO_MOVE) {
        const Bitboard occupancy =
            SQUARE_BITS[strongKing] | SQUARE_BITS[loneKing] | SQUARE_BITS[piece];
        if (strongSideAttacks(code, occupancy) & SQUARE_BITS[loneKing]) return false;
    }
    return true;
}

Bitboard Bitbase::strongSideAttacks(BitbaseCode code, Bitboard occupancy) const {
    const AttackTables &tables = board->attackTables;
    const int piece = codePiece(code);
    Bitboard attacks = tables.kingAttacks[codeStrongKing(code)];
    switch (codePieceKind(code)) {
    case BB_PIECE_PAWN:
        attacks |= tables.pawnAttacks[WHITE][piece];
        break;
    case BB_PIECE_ROOK:
        attacks |= tables.rookAttacks(piece, occupancy);
        break;
    default:
        attacks |= tables.rookAttacks(piece, occupancy) | tables.bishopAttacks(piece, occupancy);
        break;
    }
    return attacks;
}

int Bitbase::classifyBitbaseCode(BitbaseCode code) const {
    if (codeSide(code) == BB_STRONG_TO_MOVE) return 0;
    const int piece = codePiece(code);
    if (codePieceKind(code) == BB_PIECE_PAWN && piece >= RANK_8_FIRST) return 4;
    // With the lone king off the board a line through it also covers the
    // square behind it, where the king cannot step either.
    const int loneKing = codeLoneKing(code);
    const Bitboard occupancy = SQUARE_BITS[codeStrongKing(code)] | SQUARE_BITS[piece];
    const Bitboard attacks = strongSideAttacks(code, occupancy);
    const bool inCheck = (attacks & SQUARE_BITS[loneKing]) != 0;
    // An unguarded piece next to the king is a free square too.
    const bool hasFreeSquare = (board->attackTables.kingAttacks[loneKing] & ~attacks) != 0;
    if (hasFreeSquare) return inCheck ? 1 : 0;
    return inCheck ? 3 : 2;
}

void Bitbase::classifyAllCodes() {
    const AttackTables &tables = board->attackTables;
    forEachBitbaseCode([&](BitbaseCode code) {
        if (!isLegalBitbaseCode(code)) return;
        const int index = storageIndex(code);
        const int piece = codePiece(code);
        // The lone king to move takes a piece next to it that its king does not guard.
        const bool pieceHangs = codeSide(code) == BB_LONE_TO_MOVE &&
                                (tables.kingAttacks[codeLoneKing(code)] & SQUARE_BITS[piece]) &&
                                !(tables.kingAttacks[codeStrongKing(code)] & SQUARE_BITS[piece]);
        switch (classifyBitbaseCode(code)) {
        case 0:
        case 1:
            values[index] = static_cast<std::int8_t>(pieceHangs ? 0 : BB_UNDECIDED);
            break;
        case 2:
            values[index] = 0;
            break;
        case 3:
            // Checkmate: every position the strong side mated from is a mate in one.
            values[index] = BB_MATED;
            generateCodeMoves(code, 0, moveBuffer);
            for (int i = 0; i < moveBuffer.count; ++i) {
                const BitbaseCode previous = moveBuffer.codes[i];
                if (!isLegalBitbaseCode(previous)) continue;
                values[storageIndex(previous)] = BB_MATE_IN_ONE;
                winList.push_back(previous);
            }
            break;
        default: {
            // A pawn just queened: the better of a queen and a rook for the
            // strong side (the queen on a tie, the rook where the queen stalemates).
            if (pieceHangs) {
                values[index] = 0;
                break;
            }
            const BitbaseCode asQueen = (code & ~(BitbaseCode{7} << 19)) | BB_PIECE_QUEEN << 19;
            const BitbaseCode asRook = (code & ~(BitbaseCode{7} << 19)) | BB_PIECE_ROOK << 19;
            const int queenValue = promotionQueenBitbase->valueOf(asQueen);
            const int rookValue = promotionRookBitbase->valueOf(asRook);
            assert(queenValue != BB_INVALID && rookValue != BB_INVALID);
            const int best = rookValue < queenValue ? rookValue : queenValue;
            values[index] = static_cast<std::int8_t>(best);
            if (best < 0) {
                // One move earlier the pawn on rank 7 promotes with this win.
                const BitbaseCode beforePromotion =
                    makeBitbaseCode(codeStrongKing(code), codeLoneKing(code), piece - 8,
                                    BB_STRONG_TO_MOVE, BB_PIECE_PAWN);
                if (isLegalBitbaseCode(beforePromotion)) {
                    values[storageIndex(beforePromotion)] = static_cast<std::int8_t>(-best - 1);
                    promotionWinList.push_back(beforePromotion);
                }
            }
            break;
        }
        }
    });
}

void Bitbase::generateCodeMoves(BitbaseCode code, int mode, BitbaseMoveList &list) const {
    list.count = 0;
    const bool loneToMove = codeSide(code) == BB_LONE_TO_MOVE;
    // Moves of the lone king's position and un-moves into the strong side's
    // position are the lone king's.
    if ((mode == 1) == loneToMove)
        addLoneKingMoves(code, mode == 1, list);
    else
        addStrongSideMoves(code, mode == 1, true, list);
}

void Bitbase::generateStrongUnmoves(BitbaseCode code, BitbaseMoveList &list) const {
    list.count = 0;
    addStrongSideMoves(code, false, false, list);
}

void Bitbase::addLoneKingMoves(BitbaseCode code, bool forward, BitbaseMoveList &list) const {
    const AttackTables &tables = board->attackTables;
    const int strongKing = codeStrongKing(code);
    const int loneKing = codeLoneKing(code);
    const int piece = codePiece(code);
    const Bitboard occupied = SQUARE_BITS[strongKing] | SQUARE_BITS[loneKing] | SQUARE_BITS[piece];
    Bitboard targets = tables.kingAttacks[loneKing] & ~occupied;
    if (forward)
        targets &= ~strongSideAttacks(code, occupied & ~SQUARE_BITS[loneKing]);
    else
        targets &= ~tables.kingAttacks[strongKing];
    while (targets) {
        assert(list.count < BITBASE_MAX_MOVES);
        list.codes[list.count++] =
            switchSide(withSquares(code, strongKing, popLsb(targets), piece));
    }
}

void Bitbase::addStrongSideMoves(BitbaseCode code, bool forward, bool fold,
                                 BitbaseMoveList &list) const {
    const AttackTables &tables = board->attackTables;
    const int strongKing = codeStrongKing(code);
    const int loneKing = codeLoneKing(code);
    const int piece = codePiece(code);
    const Bitboard occupied = SQUARE_BITS[strongKing] | SQUARE_BITS[loneKing] | SQUARE_BITS[piece];
    auto add = [&](BitbaseCode next) {
        assert(list.count < BITBASE_MAX_MOVES);
        list.codes[list.count++] = switchSide(next);
    };

    // The king: to or from the empty squares next to it that the lone king
    // does not touch.
    Bitboard kingSquares =
        tables.kingAttacks[strongKing] & ~occupied & ~tables.kingAttacks[loneKing];
    while (kingSquares) {
        const BitbaseCode next = withSquares(code, popLsb(kingSquares), loneKing, piece);
        add(fold ? canonicalCode(next) : next);
    }

    // A rook or queen along its lines, the first man met included (that code
    // is illegal and filtered by its users).
    if (pieceKind != BB_PIECE_PAWN) {
        Bitboard lines = tables.rookAttacks(piece, occupied);
        if (pieceKind == BB_PIECE_QUEEN) lines |= tables.bishopAttacks(piece, occupied);
        while (lines)
            add(withSquares(code, strongKing, loneKing, popLsb(lines)));
        return;
    }

    // The pawn: one square forward (back), or two from (back to) rank 2.
    const int step = forward ? 8 : -8;
    const int single = piece + step;
    if (single < 0 || single >= 64 || (occupied & SQUARE_BITS[single])) return;
    add(withSquares(code, strongKing, loneKing, single));
    const int twoStepRank = forward ? PAWN_START_RANK : PAWN_START_RANK + 2;
    const int twice = single + step;
    if (piece / 8 == twoStepRank && !(occupied & SQUARE_BITS[twice]))
        add(withSquares(code, strongKing, loneKing, twice));
}

int Bitbase::markLosses(int level) {
    lossList.clear();
    // Promotion wins have no predecessor in this table's own passes, so they
    // are offered again at every level.
    winList.insert(winList.end(), promotionWinList.begin(), promotionWinList.end());
    BitbaseMoveList replies;
    int found = 0;
    for (const BitbaseCode win : winList) {
        if (values[storageIndex(win)] != -level) continue;
        generateCodeMoves(win, 0, moveBuffer);
        for (int i = 0; i < moveBuffer.count; ++i) {
            const BitbaseCode previous = moveBuffer.codes[i];
            const int index = storageIndex(previous);
            if (values[index] != BB_UNDECIDED) continue;
            // Lost at this level when every king move walks into a win and
            // even the slowest of them is mated no later than here.
            generateCodeMoves(previous, 1, replies);
            int slowest = level;
            bool allWin = true;
            for (int j = 0; j < replies.count && allWin; ++j) {
                const int value = values[storageIndex(replies.codes[j])];
                if (value == BB_INVALID) continue;
                if (value >= 1 && value <= BB_MATE_IN_ONE + 1)
                    slowest = std::max(slowest, -value);
                else
                    allWin = false;
            }
            if (!allWin || slowest != level) continue;
            values[index] = static_cast<std::int8_t>(level);
            lossList.push_back(previous);
            ++found;
        }
    }
    return found;
}

int Bitbase::markStrongUnmoves(BitbaseCode code, int level) {
    generateStrongUnmoves(code, moveBuffer);
    int found = 0;
    for (int i = 0; i < moveBuffer.count; ++i) {
        const BitbaseCode previous = moveBuffer.codes[i];
        const int index = bitbaseIndex(previous);
        const int value = values[index];
        if (value == BB_UNDECIDED || (value >= 1 && value < level)) {
            values[index] = static_cast<std::int8_t>(level);
            winList.push_back(canonicalCode(previous));
            ++found;
        }
    }
    return found;
}

int Bitbase::markWins(int level) {
    winList.clear();
    int found = 0;
    if (pieceKind != BB_PIECE_PAWN) {
        // A strong king on the diagonal a1-d4 has two entries per position:
        // reach the mirrored one through the non-canonical twin of each new loss.
        for (const int strongKing : DIAGONAL_SCAN_SQUARES)
            for (int loneKing = 0; loneKing < 64; ++loneKing)
                for (int piece = 0; piece < 64; ++piece) {
                    const BitbaseCode code =
                        makeBitbaseCode(strongKing, loneKing, piece, BB_LONE_TO_MOVE, pieceKind);
                    if (values[bitbaseIndex(code)] == -level - 1)
                        found += markStrongUnmoves(code, level);
                }
    }
    for (const BitbaseCode loss : lossList)
        found += markStrongUnmoves(loss, level);
    return found;
}

} // namespace zel
