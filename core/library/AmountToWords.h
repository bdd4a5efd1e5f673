// Amounts in words, as checks print them.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace tespr {

// The unit word of one digit with its leading blank (" One"), empty for 0 or anything else.
std::string UnitWord(int digit);
// One group of three digits with its scale word, left-justified ("Two Hundred Thirty Four Thousand ").
std::string HundredsGroupWords(int group, std::string_view threeDigits);
// A check amount in words, "and", the cents over 100, and " Dollars" when asked.
std::string AmountToWords(const Decimal& amount, bool withDollars);

} // namespace tespr
