// The other-pay line form's own rules, apart from its window: what a pay type brings to the line and what
// OK makes of the amount. Private to the other-pay folder.
#pragma once

#include <cstdint>
#include <string_view>

namespace tespr {

class Session;
struct PROTHER;
struct PRTIMDET;

namespace otherpay {

inline constexpr std::string_view socialSecurityAdjustment = "Social Security Withholding Adjustment";
inline constexpr std::string_view retainedTips = "Retained Tips";

// The pay type the line names; false when it names none or one since removed.
bool readPayType(Session& s, std::uint32_t id, PROTHER& out);
bool isTipsType(const PROTHER& pro);

// The pay type the user chose: record type, its account (always for a tips type), its codes in place of
// the employee's (taxable types other than the two general ones), its exemptions and options. Answers
// whether the detail type was set to "G/L Account".
bool applyPayType(Session& s, PRTIMDET& line, const PROTHER& pro);

// OK after the checks: the record type from Taxable, a taxable line's earnings and rate from its amount
// on the chosen rate, the pay type's description when none was typed.
void finishOtherPayLine(PRTIMDET& line, const PROTHER* pro, bool taxable, char selectedRate);

} // namespace otherpay
} // namespace tespr
