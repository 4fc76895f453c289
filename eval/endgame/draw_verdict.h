// The answer of a draw recogniser together with the rule of its list that
// gave it, for the tests and for reading a verdict by hand; the searches and
// the evaluation use only the answer.
#pragma once

namespace zel {

struct DrawVerdict {
    bool draw;        // true = a known draw
    const char *rule; // the deciding rule, numbered as in the rule list ("7.11.6.3")
};

// A verdict of draw by the named rule.
constexpr DrawVerdict drawBy(const char *rule) {
    return {true, rule};
}

// A verdict of no known draw by the named rule.
constexpr DrawVerdict noDrawBy(const char *rule) {
    return {false, rule};
}

} // namespace zel
