// The payroll check register with its saved definitions (GLLIMITS rows), and the filing of a check run's
// PDFs on its ledger checks.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;

void registerRegisterExports(ExportTable& table);

// The register of the definition whose id is REPORTFILTER: every paid check of its checking account within
// its limits, three lines a check, the totals and a tab-separated copy in RXQUEUE. A clerk without the
// right to view pay amounts is refused.
void PrintPRCkRegister(Session& s);
// The check register definitions: the list (add, change, delete, duplicate, favourites, print) and the form.
void BrowsePRCheckRegisterLimits(Session& s);
void UpdatePRCheckRegisterLimits(Session& s);
// The register's family of saved definitions: the "PR Check Register" rows of GLLIMITS on the shared
// definitions frame.
const DefinitionFamily& checkRegisterFamily();
// Files the PDF of each check of the last paycheck posting's journal as an attachment of its ledger row.
void AttachPaycheckPDFs(Session& s);
// How a filed voucher's caption begins (a paycheck's begins "Check #"): the voucher e-mail lists a journal's
// vouchers by it.
inline constexpr std::string_view filedVoucherCaption = "Voucher #";

// Whether the session's user may see pay amounts (USERFILE's ViewPayAmounts); told when not.
bool mayViewPay(Session& s, const std::string& caption);

} // namespace tespr
