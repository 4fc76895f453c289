// The evaluator: static evaluation of the board's position in centipawns from
// the side to move's view, with its evaluation cache, pawn table and material
// table, and the scratch fields the evaluation terms share.
#pragma once

#include "board/table_block.h"
#include "board/types.h"
#include "eval/eval_tables.h"
#include "eval/material.h"
#include "eval/pawn_structure.h"

#include <cstdint>
#include <span>

namespace zel {

class Board;
class EndgameTables;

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
