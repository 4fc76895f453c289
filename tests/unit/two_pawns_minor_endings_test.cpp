// The draw recognisers of two pawns against a knight and against a bishop:
// rule tables with the deciding rule (each position also checked through its
// colour-flipped twin, and through its mirror image where the pawns stand on
// different ranks), the readings of the rules that could be taken two ways,
// the bitbase probes of the knight list, and sweeps over random positions.
#include "recogniser_fixture.h"

namespace zel {
namespace {

class TwoPawnsMinorEndingsTest : public RecogniserTest {
  protected:
    static void expectKppkn(const RuleCase &c) { expectCase(c, KPPKN, &kppknVerdict); }
    static void expectKppkb(const RuleCase &c) { expectCase(c, KPPKB, &kppkbVerdict); }

    // As expectCase without the mirror, for two pawns on one rank: the
    // mirror changes their order.
    static void expectKppkbOnOneRank(const RuleCase &c) {
        const std::string fen = fenOf(c.men, c.side);
        load(fen);
        for (const char *form : {"as given", "colour-flipped"}) {
            if (form[0] == 'c') flip();
            int probes = 0;
            const DrawVerdict answer = verdictWithProbes(&kppkbVerdict, probes);
            EXPECT_EQ(answer.draw, c.draw) << fen << ", " << form;
            EXPECT_EQ(answer.rule, c.rule) << fen << ", " << form;
            EXPECT_EQ(probes, c.probes) << fen << ", " << form;
        }
    }
};

// Two pawns on different ranks, on one rank (the men: king, pawn, pawn, ...).
bool pawnsOnTwoRanks(const int *squares) {
    return squares[1] / 8 != squares[2] / 8;
}
bool pawnsOnOneRank(const int *squares) {
    return squares[1] / 8 == squares[2] / 8;
}

// --- KPPKN ---

TEST_F(TwoPawnsMinorEndingsTest, KppknRuleTable) {
    const RuleCase cases[] = {
        // 1. Not quiet: a pawn attacks the knight, the knight attacks a pawn.
        {"Ka1 Pe4 Ph2 kc1 nd5", 'w', false, 1, 0},
        {"Ka1 Pe4 Ph2 kc1 nd2", 'b', false, 1, 0},
        // 2. and 3. The king in its corner behind its own pawn.
        {"Ka1 Pa2 Ph4 kc1 na3", 'w', false, 2, 0},
        {"Kh1 Pd7 Ph2 kh4 nc8", 'b', false, 31, 0},
        {"Ka8 Pa4 Pb4 kc6 nb5", 'b', false, 33, 0},
        // 4. The king on a8 over its a-pawn, no pawn on the b-, d-, e- or g-file.
        {"Ka8 Pa3 Pf3 ka6 nh5", 'b', false, 4, 0},
        // 5. The knight behind the pawns (h5 over g3); a pawn on the seventh.
        {"Kf5 Pb3 Pg3 kf7 nh5", 'w', false, 51, 0},
        {"Kh7 Pc3 Pe7 kg4 na8", 'w', false, 52, 0},
        // 7. The knight next to the king.
        {"Ka6 Pe4 Pe6 kd1 na7", 'b', false, 7, 0},
        // 8.3 Every knight step is next to the king, attacked, or over an
        // attacked square (a6 over a5, c6 over c5, d7 over d6).
        {"Ke4 Pb4 Pe5 kg5 nb8", 'w', false, 83, 0},
        // 9. The knight short of squares with its side to move.
        {"Kd7 Pa5 Pf5 kd2 na8", 'b', false, 91, 0},
        {"Ka5 Pb2 Pf4 kg6 na1", 'b', false, 95, 0},
        // 10.1 King h3 under its pawn h5, the knight on f5.
        {"Kh3 Pd5 Ph5 kb1 nf5", 'w', false, 101, 0},
        // 11.4 King on d3, the knight on the edge, a rook pawn.
        {"Kd3 Pe5 Ph5 kd1 nh7", 'b', false, 114, 0},
        // 12. to 15. The defending king or the knight in front.
        {"Kc1 Pb6 Pc4 kb8 nf5", 'b', true, 121, 0},
        {"Kd1 Pg3 Pg6 kg8 nc4", 'b', true, 13, 0},
        {"Ka5 Pf6 Ph2 kf4 nh6", 'b', true, 14, 0},
        {"Kg7 Pa3 Pa4 kc5 ne7", 'b', true, 15, 0},
        // 16. A drawn KPK ending of one pawn, the knight holding the other.
        {"Ke1 Pb2 Pf5 kd4 nh5", 'w', true, 161, 1},
        {"Kg2 Pb3 Pe5 kh7 nb7", 'w', true, 162, 2},
        // 17. and 18. Knight traps and mating nets.
        {"Kb8 Pa6 Pg4 kh6 na5", 'w', false, 177, 0},
        {"Kc3 Pb5 Ph4 kf5 nc1", 'b', false, 185, 2},
        // 19.2 The king on h8 over a pawn on the sixth.
        {"Kh8 Pa2 Ph6 kh1 na8", 'w', false, 192, 0},
    };
    for (const RuleCase &c : cases)
        expectKppkn(c);
}

// Readings of rules that could be taken two ways.
TEST_F(TwoPawnsMinorEndingsTest, KppknReadingsOfTheRules) {
    const RuleCase cases[] = {
        // A king step with no corner: every step of a3 not next to c3 holds a
        // pawn and the knight reaches b5, a knight's move from a3.
        {"Ka3 Pa2 Pa4 kc3 nd6", 'b', false, 32, 0},
        // Rank sums of 10 with a rook pawn count only for pawns on
        // neighbouring files: g5 and h5 lose, a5 and c5 go on.
        {"Kg6 Pg5 Ph5 kd1 nc1", 'b', false, 64, 0},
        {"Kg6 Pa5 Pc5 kd1 nc1", 'b', false, 203, 0},
        // The cover flags exist without the bitbase probes: the king on g6 is
        // too far up for them, and the knight on d6 holds the d-pawn.
        {"Kg6 Pb2 Pd4 kb8 nd6", 'w', true, 201, 0},
        // Any pawn below the knight on b8 counts, not only one on b7.
        {"Ke6 Pb2 Pg6 ka2 nb8", 'w', false, 173, 0},
    };
    for (const RuleCase &c : cases)
        expectKppkn(c);
}

// A knight step on rank 1 has no square below it, so nothing attacks that
// square: c1 keeps the knight on a2 free (b4 is attacked by the a-pawn, c3 by
// the b-pawn), and the list goes on to its end.
TEST_F(TwoPawnsMinorEndingsTest, KppknKnightStepOnTheFirstRankIsFree) {
    expectKppkn({"Kh5 Pa3 Pb2 ke8 na2", 'w', false, 203, 0});
}

// The probes take the side to move: with the knight side to move its king
// reaches the g-pawn and the knight holds the b-pawn; with the pawns to move
// the g-pawn runs.
TEST_F(TwoPawnsMinorEndingsTest, KppknProbesTakeTheSideToMove) {
    const RuleCase cases[] = {
        {"Ke1 Pb5 Pg6 kd5 nb8", 'b', true, 162, 2},
        {"Ke1 Pb5 Pg6 kd5 nb8", 'w', false, 203, 2},
    };
    for (const RuleCase &c : cases)
        expectKppkn(c);
}

// --- KPPKB ---

TEST_F(TwoPawnsMinorEndingsTest, KppkbRuleTable) {
    const RuleCase cases[] = {
        // Only the pawn side to move, and only a quiet position.
        {"Kd7 Pc2 Pe2 kc3 bg5", 'b', false, 0, 0},
        {"Kd7 Pc2 Pe2 kc3 bf3", 'w', false, 0, 0},
        // 1. Doubled h-pawns, the king on h8 of the bishop's colour.
        {"Ke1 Ph6 Ph7 kh8 ba1", 'w', false, 1, 0},
        // 3. Pawns on neighbouring files.
        {"Ka4 Pd5 Pe3 kc5 bd6", 'w', true, 32, 0},
        {"Ka4 Pd5 Pe3 kc5 bh2", 'w', false, 33, 0},
        {"Ka2 Pe5 Pf4 kg1 bf5", 'w', true, 35, 0},
        {"Kd7 Pe3 Pf2 kf3 ba8", 'w', true, 36, 0},
        {"Kc2 Pd4 Pe3 kg6 bc6", 'w', false, 371, 0},
        {"Kc2 Pd4 Pe3 ke4 bc6", 'w', true, 375, 0},
        // 4. Pawns on one file or further apart.
        {"Kd7 Pa6 Pe3 kd5 bb8", 'w', false, 42, 0},
        {"Kd6 Pa6 Pc5 kh8 ba7", 'w', false, 43, 0},
        {"Kf2 Pc7 Pf5 kc8 bb3", 'w', true, 441, 0},
        {"Kh5 Pa3 Pe5 ka7 ba2", 'w', true, 45, 0},
    };
    for (const RuleCase &c : cases)
        expectKppkb(c);

    // Pawns on one rank: the mirror image may order them differently.
    const RuleCase oneRank[] = {
        {"Kf4 Pa2 Pc2 kd8 be8", 'w', true, 41, 0},
        {"Ke1 Pa2 Pc2 kd4 bb2", 'w', true, 461, 0},
        {"Kd7 Pc2 Pe2 kc3 bg5", 'w', false, 47, 0},
    };
    for (const RuleCase &c : oneRank)
        expectKppkbOnOneRank(c);
}

// On one rank the rear pawn is the one nearer the a-file, so a position and
// its mirror image can differ: with c2 as the rear pawn nothing holds, with
// d2 (the mirror of e2) the bishop on b5 stops it and the king catches f2.
TEST_F(TwoPawnsMinorEndingsTest, KppkbRearPawnOfOneRankIsNearerTheAFile) {
    expectKppkbOnOneRank({"Kd7 Pc2 Pe2 kc3 bg5", 'w', false, 47, 0});
    expectKppkbOnOneRank({"Ke7 Pd2 Pf2 kf3 bb5", 'w', true, 441, 0});
}

// --- both ---

// Random positions of each ending (fixed seed), both sides to move, the
// pawns on two ranks: each answers as its colour-flipped twin and the mirror
// of that twin, by the same rule; the known-draw test agrees and a draw
// evaluates to 0. Run under the sanitizers too.
TEST_F(TwoPawnsMinorEndingsTest, SymmetrySweep) {
    const int knightDraws = sweepSymmetry({{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_KNIGHT}},
                                          KPPKN, &kppknVerdict, 20000, 39, pawnsOnTwoRanks);
    const int bishopDraws = sweepSymmetry({{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_BISHOP}},
                                          KPPKB, &kppkbVerdict, 20000, 40, pawnsOnTwoRanks);
    EXPECT_GT(knightDraws, 500);
    EXPECT_GT(bishopDraws, 500);
}

// The pawns on one rank: the knight list treats its two pawns alike, so its
// mirror image keeps the answer (the twin of the deciding rule may decide);
// the bishop list takes the pawn nearer the a-file as the rear one, so some
// mirror images answer differently.
TEST_F(TwoPawnsMinorEndingsTest, SymmetrySweepWithPawnsOnOneRank) {
    int knightChanges = 0, bishopChanges = 0;
    const int knightDraws =
        sweepSymmetry({{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_KNIGHT}}, KPPKN, &kppknVerdict,
                      5000, 41, pawnsOnOneRank, MirrorCheck::SAME_ANSWER, &knightChanges);
    const int bishopDraws =
        sweepSymmetry({{W_KING}, {W_PAWN}, {W_PAWN}, {B_KING}, {B_BISHOP}}, KPPKB, &kppkbVerdict,
                      5000, 42, pawnsOnOneRank, MirrorCheck::ANY, &bishopChanges);
    EXPECT_EQ(knightChanges, 0);
    EXPECT_GT(knightDraws, 100);
    EXPECT_GT(bishopDraws, 100);
    EXPECT_LT(bishopChanges, bishopDraws);
}

} // namespace
} // namespace zel
