// The form of one union transaction of a posted check: its union table, craft, date, fringe, hours, rates
// and amount, each code looked up in its file. Nothing is computed: the amount is typed. A new transaction
// takes its check's employee and period end date, so that the reports find it under them.
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FileSource.h"
#include "reports/unions/UnionTransactions.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace uniontransactionform {

// The fringe a transaction's text names: its digits read as a number.
std::optional<ULong> fringeNumber(const Str<5>& id)
{
    const std::string text = trim(id.view());
    if (text.empty() || !numeric(text) || val(text).sign() < 0)
        return std::nullopt;
    return static_cast<ULong>(val(text).toInt());
}

std::string tableDescription(Session& s, UShort table)
{
    Alias<PRUNTABL> t(s);
    t.TABLEID = table;
    return table != 0 && get(t, PRUT::KEYTABLEID) == err::None ? clip(t.Description.view()) : std::string();
}
std::string craftDescription(Session& s, const Str<8>& craft)
{
    Alias<PRCERT> c(s);
    c.CertifiedID = craft.view();
    return !clip(craft.view()).empty() && get(c, PRC::KEYCERTIFIEDID) == err::None ? clip(c.Description.view())
                                                                                    : std::string();
}
std::string fringeDescription(Session& s, const Str<5>& id)
{
    const auto number = fringeNumber(id);
    Alias<PRFRINGE> f(s);
    f.FRINGEID = number.value_or(0);
    return number && get(f, PRF::KEYFRINGEID) == err::None ? clip(f.Description.view()) : std::string();
}

// The check's employee and period end date, for a transaction that has none yet.
void fromCheck(Session& s, PRUNTRAN& u)
{
    Alias<PRTRANS> t(s);
    t.TransID = static_cast<Long>(u.TRANSID);
    if (u.TRANSID == 0 || get(t, PRTR::KEYTRANSID) != err::None)
        return;
    if (u.EMPLOYEEID == 0)
        u.EMPLOYEEID = t.EmployeeID;
    if (!u.POSTINGDATE)
        u.POSTINGDATE = t.PeriodEndDate;
}

} // namespace uniontransactionform

void UpdatePRUnTran(Session& s)
{
    using namespace uniontransactionform;
    auto& PRUNTR = s.buffer<PRUNTRAN>();
    const int request = s.GLOBALREQUEST;
    std::string caption = "Update the PRUnTran File";
    if (request == ViewRecord)
        caption = "View Record";
    else if (request == InsertRecord)
        caption = "Adding a Union Transaction  (New)";
    else if (request == ChangeRecord)
        caption = "Changing a Union Transaction  (" + clip(unionTransactions(s).PeriodEndingCaption) + ")";
    FormWindow w(s, "UpdatePRUnTran", caption);
    w.record(PRUNTR);
    w.help("html/PR_Union_Transactions.htm#pr_add_or_edit_union_transactions").keepsPlace();
    w.history();
    w.remembers({"?PRUNTR:UnionID", "?PRUNTR:CertifiedCraft", "?PRUNTR:FringeID"});
    // A new transaction belongs to the check the list shows.
    w.onPrime([&] {
        PRUNTR.TRANSID = static_cast<ULong>(s.buffer<PRTRANS>().TransID);
        fromCheck(s, PRUNTR);
    });
    // A transaction handed over without its employee or date takes its check's at the save.
    w.beforeSave([&] {
        if (w.request() == InsertRecord)
            fromCheck(s, PRUNTR);
        return Proceed;
    });

    w.prompt("Union Table");
    w.entry("?PRUNTR:UnionID", PRUNTR.UnionID, "@n_6b");
    w.add(ControlType::Text, "?UnionTableDescription");
    w.lookup(codeLookup(PRUNTR.UnionID, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, tableProcedure("BROWSEPRUNTABL@F"),
                        {.describeInto = "?UnionTableDescription",
                         .describe = [&] { return tableDescription(s, PRUNTR.UnionID); }})
                 .on("?PRUNTR:UnionID"));
    w.prompt("Craft");
    w.entry("?PRUNTR:CertifiedCraft", PRUNTR.CertifiedCraft, "@s8");
    w.add(ControlType::Text, "?CraftDescription");
    w.lookup(codeLookup(PRUNTR.CertifiedCraft, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, tableProcedure("BROWSEPRCERT@F"),
                        {.describeInto = "?CraftDescription",
                         .describe = [&] { return craftDescription(s, PRUNTR.CertifiedCraft); }})
                 .on("?PRUNTR:CertifiedCraft"));
    w.prompt("Date");
    w.entry("?PRUNTR:POSTINGDATE", PRUNTR.POSTINGDATE, "@d1b");
    calendarButton(w, "?PRUNTR:POSTINGDATE");
    lineDateKeys(w, "?PRUNTR:POSTINGDATE", PRUNTR.POSTINGDATE);
    w.prompt("Fringe ID");
    w.entry("?PRUNTR:FringeID", PRUNTR.FringeID, "@s5");
    w.add(ControlType::Text, "?FringeDescription");
    Lookup fringe = pickerLookup(
        "?PRUNTR:FringeID",
        [&PRUNTR](Session& x) {
            x.buffer<PRFRINGE>().FRINGEID = fringeNumber(PRUNTR.FringeID).value_or(0);
            callProcedure(x, "BROWSEPRFRINGE@F");
        },
        [&PRUNTR](Session& x) {
            const auto n = fringeNumber(PRUNTR.FringeID);
            return n && exists(x, PRF::KEYFRINGEID, *n);
        },
        [&PRUNTR](Session& x) { PRUNTR.FringeID = std::to_string(x.buffer<PRFRINGE>().FRINGEID); });
    fringe.description = "?FringeDescription";
    fringe.describe = [&] { return fringeDescription(s, PRUNTR.FringeID); };
    w.lookup(std::move(fringe));

    w.prompt("Hours", "?HoursHeading");
    w.prompt("Rate", "?RateHeading");
    w.prompt("Regular", "?RegularPrompt");
    w.entry("?PRUNTR:REGULARHOURS", PRUNTR.REGULARHOURS, "@n-7.2b");
    realEntry(w, "?PRUNTR:REGULARRATE", PRUNTR.REGULARRATE, "@n10.2b");
    w.prompt("Overtime", "?OvertimePrompt");
    w.entry("?PRUNTR:OVERTIMEHOURS", PRUNTR.OVERTIMEHOURS, "@n-7.2b");
    realEntry(w, "?PRUNTR:OVERTIMERATE", PRUNTR.OVERTIMERATE, "@n10.2b");
    // Premium hours have their row only where the company tracks them; hidden, they are kept as stored.
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    const bool premium = next(sys) == err::None && sys.TRACKPREMIUM == 1;
    w.prompt("Premium", "?PremiumPrompt").hide(!premium);
    w.entry("?PRUNTR:PREMIUMHOURS", PRUNTR.PREMIUMHOURS, "@n-7.2b").hide(!premium);
    realEntry(w, "?PRUNTR:PREMIUMRATE", PRUNTR.PREMIUMRATE, "@n10.2b").hide(!premium);
    w.prompt("Amount");
    w.entry("?PRUNTR:AMOUNT", PRUNTR.AMOUNT, "@n-10.2b");
    w.button("?Help", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    w.run();
}

} // namespace tespr
