// The narrow walk over the posted lines the audits by employee and the overtime reports share.
#include "reports/wcaudit/AuditLines.h"

#include <algorithm>

#include "platform/data/File.h"
#include "platform/session/Session.h"

namespace tespr::wcaudit {

void walkAuditLines(Session& s, KeyRef<PRDETAIL> key, Date PRDETAIL::*dateField, std::optional<Date> from,
                    std::optional<Date> to, const std::function<bool(const PRDETAIL&)>& f, bool overtime,
                    const std::vector<int>& extra)
{
    using D = PRDETAIL;
    Alias<PRDETAIL> a(s);
    clear(a);
    FileBuffer& b = a.fileBuffer();
    // Wide records, a few fields each: only these are moved (the selection's, the figures', the key's).
    b.columns = sortedColumns(columnsOf(&D::TransID, &D::EmployeeID, &D::RecordType, &D::DetailType, &D::JobID,
                                        &D::CostCode, &D::RegHours, &D::OvtHours, &D::PremiumHours, &D::WCID,
                                        &D::WCState, &D::WCGross, &D::RegEarnings, &D::OvtEarnings,
                                        &D::PremiumEarnings, &D::Amount));
    if (overtime)
        for (int c : columnsOf(&D::Date_, &D::GLAccount, &D::RegRate))
            b.columns.push_back(c);
    for (int c : extra)
        if (std::find(b.columns.begin(), b.columns.end(), c) == b.columns.end())
            b.columns.push_back(c);
    b.columns = sortedColumns(b.columns);
    // Positioned at the first date and ended at the first line past the last: a condition on the key's own
    // column would keep the database from seeking each page of the walk where the last one ended.
    if (from) {
        a.*dateField = *from;
        setAt(a, key);
    } else {
        set(b, key.index);
    }
    expectRows(b, 512);
    while (next(a) == err::None) {
        if (to && (a.*dateField).dayNumber() > to->dayNumber())
            return;
        if (!f(a))
            return;
    }
}

} // namespace tespr::wcaudit
