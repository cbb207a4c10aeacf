#pragma once
// The engine tests' table rows: a term and the text it must give.

#include <gtest/gtest.h>

#include <span>

#include "abacor/engine.h"

namespace abacor::test {

struct Case {
    const char* term;
    const char* expected;
};

// Every row through Calculate of the full edition, with the professional level on or off.
inline void ExpectResults(std::span<const Case> cases, bool basicOnly = false) {
    for (const auto& [term, expected] : cases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, basicOnly), expected);
    }
}

}  // namespace abacor::test
