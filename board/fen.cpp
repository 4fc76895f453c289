#include "board/fen.h"

#include "board/board.h"
#include "board/names.h"
#include "board/text_utils.h"

#include <climits>
#include <cstring>
#include <vector>

namespace zel {

namespace {

// The game ply a FEN's move number can set: with the deepest search path on
// top it stays inside the history, and mate scores counted from it stay
// beyond MATE_BOUND.
constexpr int MAX_FEN_GAME_PLY = 600;

// Piece code of a FEN letter, NO_PIECE for any other character.
int pieceOfLetter(char letter) {
    switch (letter) {
    case 'P':
        return W_PAWN;
    case 'N':
        return W_KNIGHT;
    case 'B':
        return W_BISHOP;
    case 'R':
        return W_ROOK;
    case 'Q':
        return W_QUEEN;
    case 'K':
        return W_KING;
    case 'p':
        return B_PAWN;
    case 'n':
        return B_KNIGHT;
    case 'b':
        return B_BISHOP;
    case 'r':
        return B_ROOK;
    case 'q':
        return B_QUEEN;
    case 'k':
        return B_KING;
    default:
        return NO_PIECE;
    }
}

// Walks the placement field from a8 along each rank down to h1. With a square
// array, puts the men on it. Returns the number of squares counted (at most
// 64 is looked at: the walk stops there), or -1 for a character that is not
// allowed or a "/" inside a rank.
int walkPlacement(const std::string &placement, int *squareArray) {
    int counted = 0;
    for (const char c : placement) {
        if (counted >= 64) break;
        if (c == '/') {
            if (counted % 8 != 0) return -1;
        } else if (c >= '1' && c <= '8') {
            counted += c - '0';
        } else {
            const int piece = pieceOfLetter(c);
            if (piece == NO_PIECE) return -1;
            if (squareArray) squareArray[8 * (7 - counted / 8) + counted % 8] = piece;
            ++counted;
        }
    }
    return counted;
}

// True when the men could stand on a board in a game: one king each, no pawn
// on the first or last rank, at most 16 men and 8 pawns a side, and no more
// promoted pieces than missing pawns.
bool isPossibleMaterial(const int *squareArray) {
    int counts[13] = {};
    for (int square = 0; square < 64; ++square) {
        const int piece = squareArray[square];
        ++counts[piece];
        if ((piece == W_PAWN || piece == B_PAWN) && (square < 8 || square >= 56)) return false;
    }
    for (const int side : {WHITE, BLACK}) {
        const int *kinds = PIECE_KIND_CODES[side];
        const int pawns = counts[kinds[1]];
        const int knights = counts[kinds[2]];
        const int bishops = counts[kinds[3]];
        const int rooks = counts[kinds[4]];
        const int queens = counts[kinds[5]];
        const int kings = counts[kinds[6]];
        if (kings != 1 || pawns > 8) return false;
        if (pawns + knights + bishops + rooks + queens + kings > 16) return false;
        const int promoted = (knights > 2 ? knights - 2 : 0) + (bishops > 2 ? bishops - 2 : 0) +
                             (rooks > 2 ? rooks - 2 : 0) + (queens > 1 ? queens - 1 : 0);
        if (promoted > 8 - pawns) return false;
    }
    return true;
}

// Castling rights of the letters, kept only where king and rook stand on
// their home squares: a right without its rook would move a rook that is not there.
int castlingRightsOf(const std::string &field, const int *squareArray) {
    int rights = 0;
    if (field.find('K') != std::string::npos && squareArray[4] == W_KING &&
        squareArray[7] == W_ROOK)
        rights |= CASTLE_WHITE_KING;
    if (field.find('Q') != std::string::npos && squareArray[4] == W_KING &&
        squareArray[0] == W_ROOK)
        rights |= CASTLE_WHITE_QUEEN;
    if (field.find('k') != std::string::npos && squareArray[60] == B_KING &&
        squareArray[63] == B_ROOK)
        rights |= CASTLE_BLACK_KING;
    if (field.find('q') != std::string::npos && squareArray[60] == B_KING &&
        squareArray[56] == B_ROOK)
        rights |= CASTLE_BLACK_QUEEN;
    return rights;
}

// True when a pawn of the side not to move can just have stepped two squares
// over the square and a pawn of the side to move stands beside it to take: the
// same rule as after a double step, so a position has one key however it was reached.
bool isUsableEpSquare(int square, int side, const int *squareArray) {
    const int forward = side == WHITE ? 8 : -8; // direction the side to move's pawns go
    const int targetRank = side == WHITE ? 6 : 3;
    if (SQUARE_RANK[square] != targetRank) return false;
    const int stepped = square - forward; // where the double-stepping pawn stands
    const int origin = square + forward;  // where it came from
    const int ownPawn = side == WHITE ? W_PAWN : B_PAWN;
    if (squareArray[square] != NO_PIECE || squareArray[origin] != NO_PIECE) return false;
    if (squareArray[stepped] != PIECE_COLOR_SWAP[ownPawn]) return false;
    const int file = SQUARE_FILE[stepped];
    return (file > 1 && squareArray[stepped - 1] == ownPawn) ||
           (file < 8 && squareArray[stepped + 1] == ownPawn);
}

// What a set-up needs to bring a position back: the men, the side, the ply
// and, of the history, what a set-up overwrites (its top, its first entry
// and the repetition counts), so that the moves played before and their
// repetitions survive a rejected text.
struct PositionSnapshot {
    int squares[64];
    int sideToMove;
    int gamePly;
    int castlingRights;
    int epSquare;
    int halfmoveClock;
    int historyTop;
    StateEntry firstEntry;
    std::uint8_t repetitionCounts[REPETITION_SLOTS];
};

void takeSnapshot(const Board &board, PositionSnapshot &snapshot) {
    std::memcpy(snapshot.squares, board.squares, sizeof snapshot.squares);
    snapshot.sideToMove = board.sideToMove;
    snapshot.gamePly = board.gamePly;
    const StateEntry &state = board.currentState();
    snapshot.castlingRights = state.castlingRights;
    snapshot.epSquare = state.epSquare;
    snapshot.halfmoveClock = state.halfmoveClock;
    const StateStack &stack = *board.stateStack;
    snapshot.historyTop = stack.top;
    snapshot.firstEntry = stack.entries[0];
    std::memcpy(snapshot.repetitionCounts, stack.repetitionCounts, sizeof stack.repetitionCounts);
}

// Sets the remembered position up again with its whole history; -1 for the caller.
int restoreSnapshot(Board &board, const PositionSnapshot &snapshot) {
    std::memcpy(board.squares, snapshot.squares, sizeof board.squares);
    board.sideToMove = snapshot.sideToMove;
    board.gamePly = snapshot.gamePly;
    board.initFromSquares(snapshot.castlingRights, snapshot.epSquare, snapshot.halfmoveClock);
    StateStack &stack = *board.stateStack;
    stack.entries[0] = snapshot.firstEntry;
    std::memcpy(stack.repetitionCounts, snapshot.repetitionCounts, sizeof stack.repetitionCounts);
    stack.top = snapshot.historyTop;
    return -1;
}

} // namespace

int checkFen(const std::string &text) {
    if (text.empty()) return -1;

    const std::string placementPart = text.substr(0, text.find(' '));
    int slashes = 0;
    int blackKings = 0;
    int whiteKings = 0;
    for (const char c : placementPart) {
        if (c == '/')
            ++slashes;
        else if (c == 'k')
            ++blackKings;
        else if (c == 'K')
            ++whiteKings;
    }
    if (slashes != 7 || blackKings + 64 * whiteKings != 65) return -1;

    std::string copy = text;
    std::vector<std::string> fields;
    splitText(fields, copy, " ");
    if (fields.size() < 2) return -1;
    if (walkPlacement(fields[0], nullptr) < 0) return -1;
    if (fields[1] != "w" && fields[1] != "b") return -1;
    return 0;
}

int setFen(Board &board, const std::string &text) {
    if (checkFen(text) != 0) return -1;

    std::string copy = text;
    std::vector<std::string> fields;
    splitText(fields, copy, " ");

    // Placement: every square must be counted, and the men must be possible
    // in a game before any table is read with them.
    // Until the men are written the board is untouched: a rejection changes nothing.
    int newSquares[64] = {};
    if (walkPlacement(fields[0], newSquares) < 64) return -1;
    if (!isPossibleMaterial(newSquares)) return -1;

    const int side = fields[1] == "w" ? WHITE : BLACK;
    const int rights = fields.size() > 2 ? castlingRightsOf(fields[2], newSquares) : 0;

    int epSquare = NO_SQUARE;
    if (fields.size() > 3 && fields[3].size() >= 2) {
        const char file = fields[3][0];
        const char rank = fields[3][1];
        if (file < 'a' || file > 'h' || (rank != '3' && rank != '6')) return -1;
        epSquare = (file - 'a') + 8 * (rank - '1');
        if (!isUsableEpSquare(epSquare, side, newSquares)) epSquare = NO_SQUARE;
    }

    // Game ply from the move number; a field that is not a number counts as absent.
    int gamePly = 0;
    if (fields.size() > 5) {
        int moveNumber = textToIntOr(fields[5], INT_MIN);
        if (moveNumber != INT_MIN) {
            if (moveNumber > MAX_FEN_GAME_PLY)
                moveNumber = MAX_FEN_GAME_PLY; // keeps 2 x n in range
            gamePly = moveNumber > 1 ? 2 * (moveNumber - 1) : 0;
            if (side == BLACK) ++gamePly;
            if (gamePly > MAX_FEN_GAME_PLY) gamePly = MAX_FEN_GAME_PLY;
        }
    }
    int halfmoveClock = 0;
    if (fields.size() > 4) {
        halfmoveClock = textToInt(fields[4]);
        if (halfmoveClock < 0) halfmoveClock = 0;
        if (halfmoveClock > gamePly) halfmoveClock = gamePly;
    }

    // The validity test needs the position set up; a rejected one brings the
    // previous position back with its history.
    PositionSnapshot snapshot;
    takeSnapshot(board, snapshot);
    std::memcpy(board.squares, newSquares, sizeof board.squares);
    board.sideToMove = side;
    board.gamePly = gamePly;
    board.initFromSquares(rights, epSquare, halfmoveClock);
    if (!board.isValidPosition()) return restoreSnapshot(board, snapshot);
    return 0;
}

std::string toFen(const Board &board) {
    static const char LETTERS[] = " PNBRQKpnbrqk";
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int emptyRun = 0;
        for (int file = 0; file < 8; ++file) {
            const int piece = board.squares[8 * rank + file];
            if (piece == NO_PIECE) {
                ++emptyRun;
                continue;
            }
            if (emptyRun) fen += static_cast<char>('0' + emptyRun);
            emptyRun = 0;
            fen += LETTERS[piece];
        }
        if (emptyRun) fen += static_cast<char>('0' + emptyRun);
        if (rank > 0) fen += '/';
    }
    fen += board.sideToMove == WHITE ? " w " : " b ";

    const StateEntry &state = board.currentState();
    const int rights = state.castlingRights;
    if (rights == 0) fen += '-';
    if (Board::hasWhiteKingside(rights)) fen += 'K';
    if (Board::hasWhiteQueenside(rights)) fen += 'Q';
    if (Board::hasBlackKingside(rights)) fen += 'k';
    if (Board::hasBlackQueenside(rights)) fen += 'q';

    if (state.epSquare != NO_SQUARE && state.epSquare != 0)
        fen += std::string(" ") + SQUARE_NAMES[state.epSquare] + " ";
    else
        fen += " - ";
    fen += intToText(state.halfmoveClock) + " " + intToText(board.gamePly / 2 + 1);
    return fen;
}

} // namespace zel
