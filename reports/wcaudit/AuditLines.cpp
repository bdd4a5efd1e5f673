// The narrow walk over the posted lines the audits by employee and the overtime reports share.
#include "reports/wcaudit/AuditLines.h"

#include "platform/data/File.h"
#include "platform/session/Session.h"

namespace tespr::wcaudit {

void walkAuditLines(Session& s, KeyRef<PRDETAIL> key, Date PRDETAIL::*dateField, std::optional<Date> from,
                    std::optional<Date> to, const std::function<bool(const PRDETAIL&)>& f)
{
    using D = PRDETAIL;
    Alias<PRDETAIL> a(s);
    FileBuffer& b = a.fileBuffer();
    // Wide records, a few fields each: only these are moved (the selection's, the figures', the key's).
    b.columns = sortedColumns(columnsOf(&D::TransID, &D::EmployeeID, &D::RecordType, &D::Date_, &D::PeriodEndDate,
                                        &D::DetailType, &D::GLAccount, &D::JobID, &D::CostCode, &D::RegHours, &D::RegRate,
                                        &D::OvtHours, &D::PremiumHours, &D::WCID, &D::LiabID, &D::WCState, &D::LBState,
                                        &D::WCGross, &D::RegEarnings, &D::OvtEarnings, &D::PremiumEarnings, &D::Amount));
    const int column = columnOf(dateField);
    if (from)
        b.where.push_back({column, Condition::Ge, Value(std::int64_t(from->dayNumber()))});
    if (to)
        b.where.push_back({column, Condition::Le, Value(std::int64_t(to->dayNumber()))});
    set(b, key.index);
    expectRows(b, 512);
    while (next(a) == err::None)
        if (!f(a))
            return;
}

Decimal linePay(const PRDETAIL& line)
{
    return Decimal(line.RegEarnings) + line.OvtEarnings + line.PremiumEarnings + line.Amount;
}

} // namespace tespr::wcaudit
