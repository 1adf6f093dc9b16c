// Names the cases of a parameterised test after what GoogleTest prints for
// them (the case's PrintTo), in the letters, digits and underscores a test
// name may hold: "let go at 0.97" becomes let_go_at_0_97, "-0.29" m0_29.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace crease::testing {

inline std::string CaseNameOf(const std::string& printed) {
    std::string out;
    for (const char ch : printed) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out += ch;
        } else if (ch == '-') {
            out += 'm';
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "case" : out;
}

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& c) const {
        return CaseNameOf(::testing::PrintToString(c.param));
    }
};

}  // namespace crease::testing
