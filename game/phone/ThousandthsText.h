#pragma once
// Whole thousandths written as a decimal in the Indonesian style ("0.###": decimal comma,
// trailing zeros dropped, no grouping): 1500 -> "1,5", 10000 -> "10", 1234 -> "1,234".

#include <cstdint>
#include <string>

namespace kv {

std::string ThousandthsText(std::int64_t thousandths);

}  // namespace kv
