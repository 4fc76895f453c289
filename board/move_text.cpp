#include "board/move_text.h"

#include "board/board.h"
#include "board/names.h"

namespace zel {

namespace {

bool isFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
bool isRankDigit(char c) {
    return c >= '1' && c <= '8';
}

// The square named by a file letter and a rank digit.
int squareOf(char file, char rank) {
    return (file - 'a') + 8 * (rank - '1');
}

// Lower-case letter of the piece a promotion makes, or the empty text for a
// move that does not promote.
std::string promotionSuffix(Move move) {
    if (!isPromotion(move)) return "";
    return PROMOTION_LETTERS[PROMOTION_PIECES[promotionField(move) +
                                              4 * PIECE_COLOR[movingPiece(move)]]];
}

// Promotion field of a piece letter "N", "B", "R", "Q"; -1 for any other.
int promotionFieldOf(char letter) {
    switch (letter) {
    case 'N':
        return PROMOTE_KNIGHT;
    case 'B':
        return PROMOTE_BISHOP;
    case 'R':
        return PROMOTE_ROOK;
    case 'Q':
        return PROMOTE_QUEEN;
    default:
        return -1;
    }
}

const char PROMOTION_FIELD_LETTERS[4] = {'n', 'b', 'r', 'q'};

} // namespace

std::string moveToText(Move move) {
    return std::string(SQUARE_NAMES[moveFrom(move)]) + SQUARE_NAMES[moveTo(move)] +
           promotionSuffix(move);
}

Move textToMove(const int *squares, const std::string &input) {
    // 1. A carriage return and everything after it, then trailing blanks and tabs, are cut.
    std::string text = input.substr(0, input.find('\r'));
    const std::size_t last = text.find_last_not_of(" \t");
    text.erase(last == std::string::npos ? 0 : last + 1);

    // 2. Two squares, and perhaps a promotion letter.
    if (text.size() != 4 && text.size() != 5) return 0;
    if (!isFileLetter(text[0]) || !isRankDigit(text[1]) || !isFileLetter(text[2]) ||
        !isRankDigit(text[3]))
        return 0;
    const int from = squareOf(text[0], text[1]);
    const int to = squareOf(text[2], text[3]);

    // 3. Mover and captured man as the board has them.
    const int mover = squares[from];
    int captured = squares[to];
    const bool isPawn = mover == W_PAWN || mover == B_PAWN;

    // 4. A pawn reaching the last rank becomes a queen unless a letter says otherwise.
    int promotion = PROMOTE_KNIGHT;
    if ((mover == W_PAWN && SQUARE_RANK[to] == 8) || (mover == B_PAWN && SQUARE_RANK[to] == 1))
        promotion = PROMOTE_QUEEN;
    if (text.size() == 5 && isPawn) {
        for (int field = PROMOTE_KNIGHT; field <= PROMOTE_QUEEN; ++field)
            if (text[4] == PROMOTION_FIELD_LETTERS[field]) promotion = field;
    }

    // 5. A pawn moving sideways onto an empty square takes en passant.
    bool enPassant = false;
    if (mover == W_PAWN && to != from + 8 && to != from + 16 && squares[to] == NO_PIECE) {
        captured = B_PAWN;
        enPassant = true;
    } else if (mover == B_PAWN && to != from - 8 && to != from - 16 && squares[to] == NO_PIECE) {
        captured = W_PAWN;
        enPassant = true;
    }

    // 6. The word.
    return encodeMove(mover, from, to, captured, promotion, enPassant);
}

std::string sanToMoveText(const Board &board, const std::string &text) {
    if (text.empty()) return "";
    const bool black = board.sideToMove == BLACK;

    // Castling, by either spelling; rights and path are not tested.
    if (text.find("0-0-0") != std::string::npos || text.find("O-O-O") != std::string::npos)
        return black ? "e8c8" : "e1c1";
    if (text.find("0-0") != std::string::npos || text.find("O-O") != std::string::npos)
        return black ? "e8g8" : "e1g1";

    // The piece by its letter; anything else is a pawn.
    int kind = 1;
    switch (text[0]) {
    case 'N':
        kind = 2;
        break;
    case 'B':
        kind = 3;
        break;
    case 'R':
        kind = 4;
        break;
    case 'Q':
        kind = 5;
        break;
    case 'K':
        kind = 6;
        break;
    default:
        break;
    }
    const int piece = PIECE_KIND_CODES[board.sideToMove][kind];

    // The coordinate characters in order; the last two are the target square.
    std::string coordinates;
    std::size_t targetEnd = 0; // position in the text just after the target square
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isFileLetter(text[i]) || isRankDigit(text[i])) {
            coordinates += text[i];
            targetEnd = i + 1;
        }
    }
    const std::size_t count = coordinates.size();
    if (count < 2) return "";
    if (!isFileLetter(coordinates[count - 2]) || !isRankDigit(coordinates[count - 1])) return "";
    const int target = squareOf(coordinates[count - 2], coordinates[count - 1]);

    // Squares from which the piece could come.
    const AttackTables &tables = board.attackTables;
    Bitboard candidates = 0;
    if (kind == 1) {
        const bool push = text.size() > 1 && text[1] >= '0' && text[1] <= '9';
        if (push) {
            // The pawn just behind the target, or one two behind over an empty
            // square from its home rank; nothing behind the first rank.
            const int step = black ? 8 : -8;
            const int behind = target + step;
            if (behind >= 0 && behind < 64) {
                candidates |= SQUARE_BITS[behind];
                const int doubleRank = black ? 6 : 3;
                if (SQUARE_RANK[behind] == doubleRank && board.squares[behind] == NO_PIECE)
                    candidates |= SQUARE_BITS[behind + step];
            }
        } else {
            // The squares from which a pawn of the side attacks the target.
            candidates = tables.pawnAttacks[black ? WHITE : BLACK][target];
        }
    } else if (kind == 2) {
        candidates = tables.knightAttacks[target];
    } else if (kind == 6) {
        candidates = tables.kingAttacks[target];
    } else {
        if (kind == 3 || kind == 5)
            candidates |= board.bishopAttacks(target, board.occupiedSquares);
        if (kind == 4 || kind == 5) candidates |= board.rookAttacks(target, board.occupiedSquares);
    }

    // Disambiguation: one extra character names the file or rank, two extra
    // characters name the from-square itself.
    if (count == 3) {
        const char hint = coordinates[0];
        candidates &= isFileLetter(hint) ? FILE_MASK[hint - 'a' + 1] : RANK_MASK[hint - '0'];
    } else if (count == 4) {
        const bool named = isFileLetter(coordinates[0]) && isRankDigit(coordinates[1]);
        candidates = named ? SQUARE_BITS[squareOf(coordinates[0], coordinates[1])] : 0;
    }

    // The lowest square on which the piece stands.
    candidates &= board.pieceBoards[piece];
    if (!candidates) return "";
    std::string result = std::string(SQUARE_NAMES[lsbIndex(candidates)]) + SQUARE_NAMES[target];

    // The promotion piece, written "=Q" or directly after the square ("e8Q").
    int promotion = -1;
    for (int field = PROMOTE_KNIGHT; field <= PROMOTE_QUEEN; ++field) {
        const char equalsForm[3] = {'=', "NBRQ"[field], '\0'};
        if (text.find(equalsForm) != std::string::npos) promotion = field;
    }
    const bool reachesLastRank = SQUARE_RANK[target] == (black ? 1 : 8);
    if (promotion < 0 && kind == 1 && reachesLastRank && targetEnd < text.size())
        promotion = promotionFieldOf(text[targetEnd]);
    if (promotion >= 0) result += PROMOTION_FIELD_LETTERS[promotion];
    return result;
}

std::string moveToShortSan(Move move) {
    const int piece = movingPiece(move);
    const std::string to = SQUARE_NAMES[moveTo(move)];
    std::string text = SAN_PIECE_LETTERS[piece];
    if (piece == W_PAWN || piece == B_PAWN) {
        if (isCapture(move)) {
            text += static_cast<char>('a' + moveFrom(move) % 8);
            text += static_cast<char>('a' + moveTo(move) % 8);
        } else {
            text += to;
        }
    } else {
        if (isCapture(move)) text += "x";
        text += to;
    }
    return text + promotionSuffix(move);
}

std::string moveToLongAlgebraic(Move move) {
    if (isCastling(move)) return moveTo(move) > moveFrom(move) ? "O-O" : "O-O-O";
    return std::string(SAN_PIECE_LETTERS[movingPiece(move)]) + SQUARE_NAMES[moveFrom(move)] +
           (isCapture(move) ? "x" : " ") + SQUARE_NAMES[moveTo(move)] + promotionSuffix(move);
}

std::string playedMovesText(const Board &board) {
    std::string text;
    for (int entry = 1; entry <= board.stateStack->top; ++entry) {
        if (entry > 1) text += ' ';
        text += moveToText(board.stateStack->entries[entry].lastMove);
    }
    return text;
}

} // namespace zel
