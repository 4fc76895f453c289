// The evaluator: static evaluation of the board's position in centipawns from
// the side to move's view, with its evaluation cache, pawn table and material
// table, and the scratch fields the evaluation terms share.
#pragma once

#include "board/table_block.h"
#include "board/types.h"
#include "eval/endgame/draw_verdict.h"
#include "eval/endgame/krkp_table.h"
#include "eval/eval_tables.h"
#include "eval/material.h"
#include "eval/pawn_structure.h"

#include <cstdint>
#include <span>

namespace zel {

class Board;
class EndgameTables;
struct RuleVerdict;

constexpr int EVAL_CACHE_ENTRIES = 8388608; // 64 MB of packed entries
// An entry keeps the score (biased by SCORE_BIAS) in bits 0..16 and bits
// 17..63 of the key in the rest.
constexpr int EVAL_CACHE_SCORE_BITS = 17;
constexpr std::uint64_t EVAL_CACHE_SCORE_MASK = (std::uint64_t{1} << EVAL_CACHE_SCORE_BITS) - 1;

// Indexes of SideAttacks::pieceAttacks.
enum PieceAttackMap : int {
    KNIGHT_ATTACKS = 0,
    BISHOP_ATTACKS = 1,
    ROOK_ATTACKS = 2,
    QUEEN_ATTACKS = 3,
};

// First index of attacksBySlot for a piece kind; add the colour.
constexpr int KNIGHT_SLOTS = 0;
constexpr int ROOK_SLOTS = 2;

// The squares one side attacks, by attacker.
struct SideAttacks {
    Bitboard pawnAttacks;
    Bitboard pieceAttacks[4]; // knights, bishops, rooks, queens
    Bitboard kingArea;        // the king's steps
};

class Evaluator {
  public:
    // Builds the tables and empty caches; the board and the endgame tables
    // belong to the engine.
    Evaluator(Board *board, EndgameTables *endgameTables);
    Evaluator(const Evaluator &) = delete;
    Evaluator &operator=(const Evaluator &) = delete;

    // Static evaluation of the board's position, side to move's view.
    int evaluate();
    // The set-up part of evaluate: sums, key, attack maps, scale and the pawn
    // fields when the pawns or kings changed.
    void prepareEvaluation();
    // Starts loading the evaluation-cache slot and the pawn-table entry of the
    // board's position, so that a coming evaluation does not wait for memory.
    void prefetchCaches() const;
    // Empties the evaluation cache, the pawn table and the material table with
    // their counters (a new game).
    void clearCaches();
    // Clears EvalTables and fills it.
    void initEvalTables();

    // --- material (material table) ---

    // Material balance and imbalance terms into Black's sums, and the
    // per-evaluation material fields.
    void evalMaterial();
    // Imbalance rules of one side, added to that side's sums.
    void evalImbalanceWhite();
    void evalImbalanceBlack();

    // --- pawn structure (pawn table) ---

    // The pawn-table entry of the current pawns and kings, filled on a miss.
    PawnEntry *probePawnHash();
    // Pawn structure of one side, written into the entry.
    void evalPawnStructureWhite(PawnEntry &entry);
    void evalPawnStructureBlack(PawnEntry &entry);

    // --- terms of their own files ---

    // Piece-square values, mobility and the attack maps of one side.
    void evalPiecesWhite();
    void evalPiecesBlack();
    // The pawn entry's scores and the terms combining pawns and pieces.
    void evalPawnTermsWhite();
    void evalPawnTermsBlack();
    // Mid-game safety of one side's king.
    int evalKingSafetyWhite();
    int evalKingSafetyBlack();
    // Trapped and blocked pieces; sets the end-game scale.
    void evalPatterns();
    // Passed pawns of one side (its pawns in the pawn entry's passed mask).
    void evalPassedPawnsWhite(Bitboard passers);
    void evalPassedPawnsBlack(Bitboard passers);
    // Race bonus when a side has only king and pawns: positive when Black's
    // pawn promotes by force, negative for White's, 0 when neither.
    int evalUnstoppablePassers();
    // The race of candidate passers against the other side's race counts.
    int pawnRace(const int (&raceCounts)[2]);
    // The race analysis alone, with the attack maps and the pawn entry it needs.
    int detectUnstoppablePassers();
    // Draw recognisers and specialised scores by endgame id: true when they
    // decide the evaluation, which is then in score.
    bool probeEndgameKnowledge(int &score);

    // --- endgame knowledge by endgame id (eval/endgame/endgame_dispatch.cpp) ---

    // True when the current endgame id proves a draw: KNKN, KBKN and KBKB
    // always, the ids with a draw recogniser by its answer.
    bool isKnownDraw();
    // True when the side to move is not in check and none of its men attacks
    // a man of the other side.
    bool isQuietPosition() const;
    // The specialised score of the current endgame id, side to move's view;
    // false for an id evaluated normally.
    bool specialisedScore(int &score);

    // --- specialised endgame scores (eval/endgame/endgame_scores.cpp) ---
    // Each is the whole evaluation, side to move's view: a formula for the
    // side it names, negated when the other side is to move. The flag of
    // KBNK and KRNKR: 0 with White holding the two pieces means White is
    // the strong side, otherwise Black is.

    int scoreKBNK(int strongIsBlack);
    int scoreKRKN();
    int scoreKRKB();
    int scoreKBKP();
    int scoreKNKP();
    int scoreKQKP();
    int scoreKQKR();
    int scoreKNNKNOrKNNKB();
    int scoreKBNKN();
    int scoreKBNKB();
    int scoreKBBKN();
    int scoreKBBKB();
    int scoreTwoMinorsKR();
    int scoreKRNKR(int strongIsBlack);
    int scoreKRBKR();
    int scoreKRPKR();
    // KRPKR seen with the pawn side as White: true for the winning placements
    // of own king, defending king, own rook, pawn and defending rook; side 0
    // = the pawn side to move, 1 = the defence.
    bool testKRPKRPattern(int ownKing, int defendingKing, int ownRook, int pawn, int defendingRook,
                          int side) const;

    // --- KRKP knowledge (eval/endgame/krkp_knowledge.cpp) ---

    // True when the pawn side wins by the rules and the two win lists.
    bool isKRKPPawnWin();
    // The rules of isKRKPPawnWin up to its last lookup in the list of pawn
    // side to move wins, which the answer asks for instead of reading.
    KrkpVerdict krkpPawnWinVerdict();
    // The KRKP score, side to move's view.
    int scoreKRKP();

    // --- draw recognisers (eval/endgame/): true = a known draw, scored 0 ---

    bool recognizeKRKPDraw();
    bool recognizeKPPKPDraw();
    bool recognizeKBPKPDraw();
    bool recognizeKNKPDraw();
    bool recognizeKBKPDraw();
    bool recognizeKBPKOrKBPPKDraw();
    bool recognizeKQKPDraw();
    bool recognizeKQKQDraw();
    bool recognizeKBNKNDraw();
    bool recognizeKRKNDraw();
    bool recognizeKRKBDraw();
    bool recognizeKRKRDraw();
    bool recognizeKRPKRDraw();
    bool recognizeKRNKRDraw();
    bool recognizeKRBKRDraw();
    bool recognizeTwoMinorsKRDraw();
    bool recognizeKPPKNDraw();
    bool recognizeKPPKBDraw();
    bool recognizeKNNKDraw();
    bool recognizeKBNKBDraw();
    bool recognizeKBBKBDraw();
    bool recognizeKNNKNOrKNNKBDraw();

    // --- pawn endings and minor piece against pawns: the verdict with the
    // rule that gave it (eval/endgame/recognizer_kit.h), for the tests of the
    // rule lists; the recognisers above answer with its draw flag ---

    RuleVerdict kppkpVerdict();
    RuleVerdict kbpkpVerdict();
    RuleVerdict knkpVerdict();
    RuleVerdict kbkpVerdict();
    RuleVerdict kbpkVerdict();

    // --- rook endings (KRKR, KRPKR, KRNKR, KRBKR): the verdict with the rule
    // that gave it, for the tests of the rule lists ---

    RuleVerdict krkrVerdict();
    RuleVerdict krpkrVerdict();
    RuleVerdict krnkrVerdict();
    RuleVerdict krbkrVerdict();
    // --- the same recognisers with the rule that decided ---

    // King, bishop and knight against king and knight.
    DrawVerdict kbnknVerdict();
    // King and queen against king and pawn; the list of known wins can be
    // left out to see what the general rule alone would say.
    DrawVerdict kqkpVerdict(bool useExceptionList);
    // King and queen against king and queen.
    DrawVerdict kqkqVerdict();
    // --- rook against knight or bishop, two pawns against knight or bishop:
    // the verdict with the rule that gave it, for the tests of the rule
    // lists; the recognisers above answer with its draw flag ---

    RuleVerdict krknVerdict();
    RuleVerdict krkbVerdict();
    RuleVerdict kppknVerdict();
    RuleVerdict kppkbVerdict();
    // --- two minors against a rook and the minor-piece endings: the verdict
    // with the rule that gave it, for the tests of the rule lists ---

    // Two minor pieces against a rook (two knights, bishop and knight, two bishops).
    RuleVerdict twoMinorsKRVerdict();
    // Two knights against a bare king.
    RuleVerdict knnkVerdict();
    // King, bishop and knight against king and bishop.
    RuleVerdict kbnkbVerdict();
    // Two bishops against a bishop.
    RuleVerdict kbbkbVerdict();
    // Two knights against a knight or a bishop.
    RuleVerdict knnknOrKnnkbVerdict();

    // --- fields ---

    EvalTables tables;
    Board *board;
    EndgameTables *endgameTables;

    // Scratch of one evaluation.
    std::uint64_t evaluatedKey;
    SideAttacks sideAttacks[2];
    Bitboard allAttacks[2];
    Bitboard attacksBySlot[4][2]; // knight slots of White, of Black, rook slots of White, of Black
    int pawnCount;
    int material[2];      // mid-game material, pawns included
    int pieceMaterial[2]; // the same without pawns
    PawnEntry *pawnEntry;
    MaterialEntry *materialEntry;
    int materialFlag;
    int scale; // end-game scale, SCALE_NORMAL = 1.0
    int phase; // 0..PHASE_MAX
    int mgScore[2];
    int egScore[2];

    PawnHash pawnHash;
    // The evaluation cache: EVAL_CACHE_ENTRIES packed entries, or a power of
    // two fewer when memory is short (down to one built-in entry).
    TableBlock evalCacheBlock;
    std::uint64_t evalCacheFallback = 0;
    std::span<std::uint64_t> evalCache;
    std::uint64_t evalCacheMask; // entries - 1
    std::uint64_t evalCacheProbes;
    std::uint64_t evalCacheHits;
    MaterialEntry materialHash[MATERIAL_HASH_ENTRIES];
    std::uint64_t materialProbes;
    std::uint64_t materialHits;

  private:
    // The evaluation without the endgame step and the cache, side to move's
    // view, given the position's side-free key.
    int computeEvaluation(std::uint64_t sideFreeKey);
    // prepareEvaluation with the side-free key already at hand.
    void prepareEvaluation(std::uint64_t sideFreeKey);
    // King tables, rooks on the seventh and pawn storm of one side.
    template <int Own> void evalKingAndSeventh();
    // Threats against the other side's men and the back-rank test of one side.
    template <int Own> void evalThreatsAndBackRank();
    // Pawn structure of one side.
    template <int Own> void evalPawnStructure(PawnEntry &entry);
    // Imbalance rules of one side.
    template <int Own> void evalImbalance();
    // Fills a pawn-table entry for the current pawns and kings.
    void fillPawnEntry(PawnEntry &entry, std::uint64_t key);
    // Key of the evaluation cache and whether the stored score is White's view.
    std::uint64_t cacheKey(bool &whiteView) const;
};

} // namespace zel
