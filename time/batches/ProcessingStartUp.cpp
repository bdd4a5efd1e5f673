// What opening and closing the processing window do to the data and to the values the forms it opens read:
// the two basic other-pay kinds, the active employee list, a company option for the line forms, stale
// commission links, and a backup of the unposted timesheet files.
#include <algorithm>
#include <tuple>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/posting/Posting.h"
#include "time/batches/ActiveEmployees.h"
#include "time/batches/BatchWork.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

std::vector<ActiveEmployee>& activeEmployeeQueue(Session& s) { return s.slot<std::vector<ActiveEmployee>>(); }

namespace {

void addOtherPayKind(Session& s, const char* description, Byte kind, Byte exempt)
{
    Alias<PROTHER> o(s);
    clear(o);
    o.Description = description;
    o.TIMESHEETTYPE = kind;
    for (Byte* flag : {&o.EXEMPTFEDTAX, &o.EXEMPTSTATETAX, &o.EXEMPTLOCALTAX, &o.EXEMPTSOCIALSECURITY, &o.EXEMPTMEDICARE,
                       &o.EXEMPTFUTA, &o.EXEMPTSUTA, &o.EXEMPTSDI, &o.EXEMPTWCOMP, &o.EXEMPTLIABILITY})
        *flag = exempt;
    if (add(o) != err::None)
        FileErrorMessage(s, " Inserting PROther");
}

void ensureOtherPayKinds(Session& s)
{
    bool taxable = false, nonTaxable = false;
    for (auto& o : walk<PROTHER>(s, PRO::KEYRECORDID)) {
        const std::string d = clip(o.Description.view());
        taxable = taxable || d == "Taxable Other Pay";
        nonTaxable = nonTaxable || d == "Non-Taxable Other Pay";
    }
    if (!taxable)
        addOtherPayKind(s, "Taxable Other Pay", 3, 0);
    if (!nonTaxable)
        addOtherPayKind(s, "Non-Taxable Other Pay", 4, 1);
}

void loadActiveEmployees(Session& s)
{
    s.ui().setCursor(Cursor::Wait);
    auto& q = activeEmployeeQueue(s);
    q.clear();
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID))
        if (e.Status != 0)
            q.push_back({e.FullName.str(), e.EmployeeID, e.FirstName.str(), e.Middle.str(), e.LastName.str()});
    q.push_back({});
    std::stable_sort(q.begin(), q.end(), [](const ActiveEmployee& a, const ActiveEmployee& b) {
        return std::tie(a.EQLAST, a.EQFIRST, a.EQMIDDLE) < std::tie(b.EQLAST, b.EQFIRST, b.EQMIDDLE);
    });
    s.ui().setCursor(Cursor::Arrow);
}

void companyOptions(Session& s)
{
    Alias<SYSTEMS> SYS(s);
    clear(SYS);
    setStored(On<SYSTEMS>(SYS));
    if (next(SYS) != err::None)
        return;
    timesheetModule(s).ignoreDefaultCertified = SYS.PRFORCECERTIFIEDDEFAULTS != 0;
    // The federal unemployment rate of the second half of 2011.
    const Date today = s.clock().today();
    const Decimal rate(6);
    if (today > Date::fromYmd(2011, 6, 30) && today < Date::fromYmd(2011, 12, 31) && SYS.FEDUNEMPRATE.value() != rate) {
        SYS.FEDUNEMPRATE = rate;
        put(SYS);
    }
}

bool invoiceOnFile(Session& s, const ARINVC& c)
{
    if (c.INVOICEPOSTED != 0)
        return exists(s, ARI::KEYINVOICEID, std::int64_t(c.INVOICEID));
    return exists(s, ARIB::KEYINVOICEID, std::int64_t(c.INVOICEID));
}

// Commission rows whose timesheet line is gone, or whose invoice is gone from both invoice files, are
// unlinked from payroll. The rows themselves belong to receivables and stay.
void unlinkStaleCommissions(Session& s)
{
    Transaction t(*s.database());
    const bool began = t.begin({schemaOf<ARINVC>().table}) == err::None;
    std::vector<std::uint32_t> ids;
    for (auto& c : walk<ARINVC>(s, ARIC::KEYCOMMISSIONID))
        ids.push_back(c.CommissionID);
    for (std::uint32_t id : ids) {
        Alias<ARINVC> c(s);
        c.CommissionID = id;
        if (get(c, ARIC::KEYCOMMISSIONID) != err::None)
            continue;
        if (c.TIMHDID == 0 && c.TIMDETID == 0)
            continue;   // paid by no timesheet: nothing to unlink
        const bool lineGone = !exists(s, PRTD::KEYDETAILID, std::int64_t(c.TIMDETID));
        if (!lineGone && invoiceOnFile(s, c))
            continue;
        c.TIMHDID = 0;
        c.TIMDETID = 0;
        if (put(c) != err::None)
            FileErrorMessage(s, " Saving ARInvC");
    }
    if (began)
        t.commit();
}

// A copy of the unposted timesheet files as they stand at one moment, taken under their lock so that no
// clerk's save lands half way through; when another clerk holds them, this opening takes none.
void backUpUnpostedTimesheets(Session& s)
{
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<PRHCKDET>().table, "PRTimHdBak",
                 "PRTimDetBak", "PRHcDetBak"},
                std::chrono::milliseconds(0)) != err::None)
        return;
    const bool copied = copyFile<PRTIMHD>(s, "PRTimHdBak") == err::None &&
                        copyFile<PRTIMDET>(s, "PRTimDetBak") == err::None &&
                        copyFile<PRHCKDET>(s, "PRHcDetBak") == err::None;
    if (copied)
        t.commit();
    else
        t.rollback();
}

} // namespace

void StartProcessingWindow(Session& s)
{
    postingGlobals(s).TAGQUE.clear();
    ensureOtherPayKinds(s);
    loadActiveEmployees(s);
    companyOptions(s);
    unlinkStaleCommissions(s);
    backUpUnpostedTimesheets(s);
}

void CloseProcessingWindow(Session& s)
{
    ReleaseTaggedBatches(s);
    postingGlobals(s).TAGQUE.clear();
    activeEmployeeQueue(s).clear();
    auto& m = timesheetModule(s);
    m.lastJob.clear();
    m.lastJobAndCostCode.clear();
}

} // namespace tespr
