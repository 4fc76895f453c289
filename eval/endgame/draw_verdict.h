// The answer of a draw recogniser together with the step of its rule list
// that gave it, for the tests and for reading a verdict by hand; the searches
// and the evaluation use only the answer.
#pragma once

#include <optional>
#include <string_view>

namespace zel {

// The step of a rule list that decided, named as the list's own outline
// names it: either a number whose digits are the step and its sub-steps (312
// is step 3, sub-step 1, sub-step 2; 0 a filter before the list), or, in the
// lists whose steps run past nine, the dotted text ("7.11.6.3").
class RuleLabel {
  public:
    constexpr RuleLabel(int number) : numbered(number), dotted(nullptr) {}
    constexpr RuleLabel(const char *text) : numbered(0), dotted(text) {}

    // The step's number; 0 for a dotted label.
    constexpr int number() const { return numbered; }
    // The dotted text, or null for a numbered label.
    constexpr const char *text() const { return dotted; }

    // Two labels name the same step: the same number, or the same text.
    friend constexpr bool operator==(const RuleLabel &a, const RuleLabel &b) {
        if (a.dotted == nullptr || b.dotted == nullptr)
            return a.dotted == b.dotted && a.numbered == b.numbered;
        return std::string_view(a.dotted) == std::string_view(b.dotted);
    }

  private:
    int numbered;
    const char *dotted;
};

struct DrawVerdict {
    bool draw;      // true = a known draw
    RuleLabel rule; // the deciding step
};

// A verdict of draw by the named step.
constexpr DrawVerdict drawBy(RuleLabel rule) {
    return {true, rule};
}

// A verdict of no known draw by the named step.
constexpr DrawVerdict noDrawBy(RuleLabel rule) {
    return {false, rule};
}

// The verdict of a block of steps, or none when the list goes on with the
// step after the block.
using MaybeVerdict = std::optional<DrawVerdict>;

} // namespace zel
