#include "board_fixture.h"

#include "board/names.h"

#include <string>

namespace zel {
namespace {

// Sets up the material of a signature: White king a1 and White's men from c2
// on, Black king h8 and Black's men from c7 on; White to move. Returns the id.
int idOfSignature(Board &board, const std::string &signature) {
    for (int &square : board.squares)
        square = NO_PIECE;
    int side = -1;
    int next[2] = {sq("c2"), sq("c7")};
    for (const char letter : signature) {
        const std::string kinds = " PNBRQK";
        const int kind = static_cast<int>(kinds.find(letter));
        if (kind == 6) {
            side = side < 0 ? WHITE : BLACK;
            board.squares[side == WHITE ? sq("a1") : sq("h8")] = PIECE_KIND_CODES[side][6];
        } else {
            board.squares[next[side]++] = PIECE_KIND_CODES[side][kind];
        }
    }
    board.sideToMove = WHITE;
    board.gamePly = 0;
    const int id = board.initFromSquares(0, NO_SQUARE, 0);
    EXPECT_TRUE(board.isValidPosition()) << signature;
    EXPECT_EQ(id, board.currentState().endgameId);
    return id;
}

TEST(EndgameId, EverySignatureIsFoundForEitherColour) {
    Board &board = sharedBoard();
    for (int id = 1; id < ENDGAME_ID_COUNT; ++id) {
        const std::string name = ENDGAME_ID_NAMES[id];
        EXPECT_EQ(idOfSignature(board, name), id) << name;
        EXPECT_EQ(board.lookupEndgameId(), id) << name;
        // The colour-swapped material names the same endgame.
        board.flipBoard();
        EXPECT_EQ(board.currentState().endgameId, id) << name << " flipped";
    }
    board.setStartPosition();
}

TEST(EndgameId, MapHoldsEachSignatureAndItsSwapOnce) {
    // 40 signatures, each in both colours; six are their own swap (KK, KNKN,
    // KPKP, KBKB, KRKR, KQKQ). Fewer keys would mean two signatures collide.
    EXPECT_EQ(sharedBoard().endgameIdMap.size(), 74u);
}

TEST(EndgameId, SignatureKeyEqualsTheMaterialKeyOfTheBoard) {
    Board &board = sharedBoard();
    idOfSignature(board, "KRPKR");
    EXPECT_EQ(board.signatureKey("KRPKR"), board.currentState().materialKey);
    EXPECT_EQ(board.signatureKey("xxKRPKR"), board.currentState().materialKey);
    EXPECT_NE(board.signatureKey("KRKRP"), board.currentState().materialKey);
    board.flipBoard();
    EXPECT_EQ(board.signatureKey("KRKRP"), board.currentState().materialKey);
    board.setStartPosition();
}

TEST(EndgameId, OtherMaterialIsUnknown) {
    const struct {
        const char *fen;
        int id;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", KRK},
        {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", KRK},
        {"4k3/4p3/8/8/8/8/2PP4/4K3 w - - 0 1", KPPKP},
        {"4k3/2pp4/8/8/8/8/4P3/4K3 w - - 0 1", KPPKP},
        {"8/8/8/8/8/8/8/K6k w - - 0 1", KK},
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", KBBK},   // bishops on squares of one colour
        {"4k3/8/8/8/8/8/8/3QKQ2 w - - 0 1", UNKNOWN}, // two queens: no signature
        {"4k3/8/8/8/8/8/8/3QK3 b - - 0 1", KQK},
        {"4k3/1p6/8/8/8/8/2PP4/1R2K3 w - - 0 1", UNKNOWN}, // six men: not looked up
        {"4k3/8/8/8/8/8/8/RRR1K3 w - - 0 1", UNKNOWN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(boardAt(c.fen).currentState().endgameId, c.id) << c.fen;
    sharedBoard().setStartPosition();
    EXPECT_EQ(sharedBoard().currentState().endgameId, UNKNOWN);
}

} // namespace
} // namespace zel
