#pragma once
// The maker's addresses, as every program, edition and catalogue shows them. One definition
// each, so the console, the Info page and the window's link cannot drift apart.

#include <string_view>

namespace abacor {

inline constexpr std::string_view kHomepage = "https://abacor.example.org";
inline constexpr std::string_view kEmail = "abacor-team@example.org";

}  // namespace abacor
