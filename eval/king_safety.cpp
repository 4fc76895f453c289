// King safety: the king shelter from the pawn table against the danger of
// the enemy's attacks on the king's neighbourhood.
//
// Not written yet: both kings count as safe (0) until it is.
#include "eval/evaluator.h"

namespace zel {

// Mid-game safety of the White king; 0 for now.
int Evaluator::evalKingSafetyWhite() { return 0; }

// Mid-game safety of the Black king; 0 for now.
int Evaluator::evalKingSafetyBlack() { return 0; }

} // namespace zel
