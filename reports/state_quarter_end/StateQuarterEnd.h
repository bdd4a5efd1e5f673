// The state quarter-end reports and the state wage-file export, as the procedure table enters them:
// the quarter-end dispatcher and form call them through the table; and the wages the state unemployment
// reports move between states.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/Decimal.h"

namespace tespr {

class ExportTable;
class Session;

// State formats 1 (standard) and 3 (unemployment quarterly tax, with the ICESA file).
void registerStateQuarterEndExports(ExportTable& table);
// State formats 2 (withholding earnings register), 4 (employer's quarterly wage report) and 5 (health
// insurance contribution).
void registerStateFormatExports(ExportTable& table);
// The state wage-file export window.
void registerStateWageFileExports(ExportTable& table);

// The state wages of the year's paid lines that were worked in one state and charged to another's
// unemployment, seen from `state`, by employee and quarter of the check date: those charged to it come in,
// those worked in it and charged elsewhere go out. The year row keeps the gross under the state worked in
// and only the capped unemployment wages under the unemployment state, so a report of the state's
// unemployment wages takes its gross from both.
class UnemploymentMoves {
public:
    UnemploymentMoves(Session& s, std::string_view state, int year);
    Decimal of(std::uint16_t employee, int quarter) const;

private:
    std::unordered_map<std::uint16_t, std::array<Decimal, 4>> moved_;
};

} // namespace tespr
