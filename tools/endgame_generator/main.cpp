// Writes the four-man endgame data of the engine from exact analyses:
//   zel_endgame_generator OUTPUT_FOLDER [--check-rules]
// OUTPUT_FOLDER receives kpkp_data.cpp and krkp_data.cpp (in the sources:
// eval/endgame). --check-rules also counts the KRKP positions where the
// engine's rules call a win or a draw that the analysis does not confirm.
#include "board/board.h"
#include "eval/endgame/endgame_tables.h"
#include "eval/evaluator.h"
#include "tools/endgame_generator/four_man_solver.h"
#include "tools/endgame_generator/kpkp_solver.h"
#include "tools/endgame_generator/krkp_lists.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace zel {
namespace {

// The command that makes the committed files, run from the source folder.
constexpr const char *COMMAND = "zel_endgame_generator eval/endgame";
constexpr int WORDS_PER_LINE = 10;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes one constant list with its length, WORDS_PER_LINE values a line.
template <typename Word>
void writeList(std::ostream &out, const char *type, const char *name,
               const std::vector<Word> &words, int digits) {
    out << "const int " << name << "_COUNT = " << words.size() << ";\n";
    out << "const " << type << " " << name << "[] = {\n";
    char text[16];
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::snprintf(text, sizeof text, "0x%0*x,", digits, static_cast<unsigned>(words[i]));
        out << (i % WORDS_PER_LINE == 0 ? "    " : " ") << text;
        if (i % WORDS_PER_LINE == WORDS_PER_LINE - 1 || i + 1 == words.size()) out << "\n";
    }
    out << "};\n";
}

// Opens an output file with the common head.
bool openData(std::ofstream &out, const std::string &path, const char *what) {
    out.open(path, std::ios::binary);
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    out << "// clang-format off\n// Made by: " << COMMAND << "\n// " << what
        << "\n#include \"eval/endgame/endgame_data.h\"\n\nnamespace zel {\n\n";
    return true;
}

int run(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << "usage: zel_endgame_generator OUTPUT_FOLDER [--check-rules]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const bool checkRules = argc > 2 && std::string(argv[2]) == "--check-rules";
    const auto start = std::chrono::steady_clock::now();

    auto board = std::make_unique<Board>();
    const AttackTables &attacks = board->attackTables;
    const Bitbase krk(BITBASE_KRK, board.get());
    const Bitbase kqk(BITBASE_KQK, board.get());
    const Bitbase kpk(board.get(), &krk, &kqk);
    const ThreeManTables threeMen{&krk, &kqk, &kpk};

    const std::vector<std::uint16_t> kpkp = solveKpkp(attacks, kpk);
    std::cout << "KPKP: " << kpkp.size() << " words, " << secondsSince(start) << " s\n";

    // The endings a promotion leads to, queen, rook, bishop and knight.
    const FourManSolver krkq(BlackMan::QUEEN, attacks, threeMen);
    const FourManSolver krkr(BlackMan::ROOK, attacks, threeMen);
    const FourManSolver krkb(BlackMan::BISHOP, attacks, threeMen);
    const FourManSolver krkn(BlackMan::KNIGHT, attacks, threeMen);
    std::cout << "KRKQ, KRKR, KRKB, KRKN: " << secondsSince(start) << " s\n";
    const FourManSolver *const promotions[] = {&krkq, &krkr, &krkb, &krkn};
    const FourManSolver krkp(BlackMan::PAWN, attacks, threeMen, promotions);
    std::cout << "KRKP: " << krkp.countOf(Wdl::WIN) << " wins, " << krkp.countOf(Wdl::LOSS)
              << " losses, " << krkp.countOf(Wdl::DRAW) << " draws, " << secondsSince(start)
              << " s\n";

    const std::vector<std::uint32_t> rookToMove = krkpRookToMoveWins(krkp);
    // On rank 2 the rules answer a pawn-side win before they read the draw
    // bit, so such a win leaves the placement drawn for the table.
    const std::vector<std::uint16_t> drawCodes = krkpDrawCodes(krkp, true);
    std::cout << "KRKP lists: " << rookToMove.size() << " rook-to-move wins, " << drawCodes.size()
              << " draw codes (" << krkpDrawCodes(krkp, false).size()
              << " when every rook square must draw)\n";

    // The engine's own rules, reading the fresh lists through its tables.
    const std::vector<std::uint32_t> noPawnList;
    EndgameTables tables(board.get(), EndgameData{kpkp, rookToMove, noPawnList, drawCodes});
    auto evaluator = std::make_unique<Evaluator>(board.get(), &tables);
    const std::vector<std::uint32_t> pawnToMove = krkpPawnToMoveWins(krkp, *board, *evaluator);
    std::cout << "KRKP lists: " << pawnToMove.size() << " pawn-to-move wins, "
              << secondsSince(start) << " s\n";

    std::ofstream out;
    if (!openData(out, folder + "/kpkp_data.cpp",
                  "KPKP with head-on pawns: distance to mate, White / Black to move."))
        return 1;
    writeList(out, "std::uint16_t", "KPKP_DATA", kpkp, 4);
    out << "\n} // namespace zel\n";
    out.close();
    if (!openData(out, folder + "/krkp_data.cpp",
                  "KRKP: pawn-side wins one step from promotion, drawn placements."))
        return 1;
    writeList(out, "std::uint32_t", "KRKP_WINS_ROOK_TO_MOVE", rookToMove, 6);
    out << "\n";
    writeList(out, "std::uint32_t", "KRKP_WINS_PAWN_TO_MOVE", pawnToMove, 6);
    out << "\n";
    writeList(out, "std::uint16_t", "KRKP_DRAW_CODES", drawCodes, 4);
    out << "\n} // namespace zel\n";
    out.close();

    if (checkRules) {
        EndgameTables fresh(board.get(), EndgameData{kpkp, rookToMove, pawnToMove, drawCodes});
        evaluator->endgameTables = &fresh;
        const KrkpRuleErrors errors = checkKrkpRules(krkp, *board, *evaluator);
        std::cout << "KRKP rules over " << errors.positions << " positions: " << errors.wrongWins
                  << " wins and " << errors.wrongDraws << " draws the analysis does not confirm\n";
    }
    std::cout << "done in " << secondsSince(start) << " s\n";
    return 0;
}

} // namespace
} // namespace zel

int main(int argc, char **argv) {
    return zel::run(argc, argv);
}
