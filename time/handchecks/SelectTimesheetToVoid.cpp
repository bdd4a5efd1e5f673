// Voids of posted timesheets that no check has paid yet: the clerk tags posted transactions of any batch,
// and "Proceed" rewrites the open batch's 'S' headers as exactly the tagged ones, all or nothing, and only
// while they are as the window read them, so that another clerk's selection is never lost. A transaction
// another void already names, a voided one, or (without the executive right) an executive's is not
// offered, and is checked again inside the writing transaction; an executive's void already in the batch is
// left alone by a clerk without that right.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* tagOnIcon = "~checkon.ico";
constexpr const char* tagOffIcon = "~checkoff.ico";

struct PostedRow {
    PRTRANS trans;
    std::string name;
};

// The posted, unpaid transactions still open to a void; the 'S' headers of the open batch are this
// window's own selection and do not count against it.
std::vector<PostedRow> offered(Session& s, const std::string& openBatch)
{
    std::vector<PostedRow> out;
    const VoidClaims claims = voidClaims(s, 0, openBatch);
    Alias<PRTRANS> t(s);
    t.fileBuffer().prefix = {std::int64_t(0)};
    set(t.fileBuffer(), PRTR::KEYPAID.index);
    while (next(t) == err::None) {
        if (!clip(t.CheckNo.str()).empty() || !voidable(s, t, claims))
            continue;
        Alias<PREMP> e(s);
        e.EmployeeID = t.EmployeeID;
        const bool found = get(e, PRE::KEYEMPLOYEEID) == err::None;
        out.push_back({static_cast<PRTRANS&>(t), found ? clip(e.FullName.str()) : std::string()});
    }
    return out;
}

// The open batch's 'S' headers as stored, in key order: the selection the window shows and rewrites.
std::vector<PRTIMHD> batchVoids(Session& s, const std::string& openBatch)
{
    std::vector<PRTIMHD> out;
    Alias<PRTIMHD> h(s);
    h.fileBuffer().prefix = {openBatch};
    set(h.fileBuffer(), PRTH::KEYBATCHID.index);
    while (next(h) == err::None)
        if (h.TYPE == "S")
            out.push_back(h);
    return out;
}

bool sameHeaders(const std::vector<PRTIMHD>& a, const std::vector<PRTIMHD>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PRTIMHD& x, const PRTIMHD& y) { return toImage(x) == toImage(y); });
}

} // namespace

void SelectTimesheetToVoid(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    auto& tags = tagQueues(s).TAGQUE;
    auto& module = timesheetModule(s);
    s.GLOBALREQUEST = 0;

    std::string option = "N";
    UShort targetBatch = 0;
    std::string& reason = s.REPORTFILTER;

    // The open batch and the selection it already holds: the headers read are the ones "Proceed" replaces,
    // and only while they are still as read.
    const UShort openBatch = PRB.BatchID;
    const std::string openBatchText = std::to_string(openBatch);
    std::vector<PRTIMHD> read;
    std::string startOption, startReason;
    UShort startBatch = 0;
    bool tagsTouched = false;
    auto load = [&] {
        option = "N";
        targetBatch = 0;
        reason.clear();
        tags.clear();
        read = batchVoids(s, openBatchText);
        for (const PRTIMHD& h : read) {
            // An executive's void this clerk may not see stays as it is, outside the selection.
            if (!exists(s, PRTR::KEYTRANSID, Long(h.VoidTransID)) || hiddenExecutive(s, h.EmployeeID))
                continue;
            tags.insert(h.VoidTransID);
            option = clip(h.VOIDTYPE.str());
            if (option == "S")
                targetBatch = h.VOIDBATCH;
            reason = clip(h.VoidReason.str());
        }
        startOption = option;
        startReason = left(reason, 30);
        startBatch = targetBatch;
        tagsTouched = false;
    };
    load();
    module.BatchListRefresh = true;

    WindowManager w(s, "SelectTimesheetToVoid",
                    "Tagging Timesheets to be Voided in Batch (" + openBatchText + ") " + clip(PRB.Description.str()));
    w.keepsPlace();
    ListRows list(w, "?LIST",
                  {{.header = "", .sortable = false, .icon = true},
                   {.header = "Emp ID", .picture = "@n_7"},
                   {.header = "Name", .picture = "@s50"},
                   {.header = "Period End", .picture = "@d1b"},
                   {.header = "Gross Pay", .picture = "@n-14.2"},
                   {.header = "Reg Hours", .picture = "@n-10.2"},
                   {.header = "Ovt Hours", .picture = "@n-10.2"},
                   {.header = "Premium Hours", .picture = "@n-10.2"}});
    std::vector<PostedRow> rows;
    auto fill = [&] {
        const auto kept = list.selected();
        rows = offered(s, openBatchText);
        list.clear();
        for (auto& r : rows) {
            const bool tagged = tags.count(ULong(r.trans.TransID)) > 0;
            list.add({.values = {std::string(tagged ? "*" : ""), std::int64_t(r.trans.EmployeeID), r.name,
                                 std::int64_t(r.trans.PeriodEndDate.dayNumber()), Decimal(r.trans.GrossPay),
                                 Decimal(r.trans.RegHours), Decimal(r.trans.OvtHours), Decimal(r.trans.PremiumHours)},
                      .icons = {tagged ? tagOnIcon : tagOffIcon}});
        }
        list.show();
        if (kept && *kept < list.size())
            list.select(*kept);
        else
            list.selectFirst();
    };
    auto flipRow = [&](std::size_t n) {
        tagsTouched = true;
        if (n >= rows.size())
            return;
        const ULong id = ULong(rows[n].trans.TransID);
        if (!tags.erase(id))
            tags.insert(id);
        const bool tagged = tags.count(id) > 0;
        list.row(n).values[0] = std::string(tagged ? "*" : "");
        list.row(n).icons = {tagged ? tagOnIcon : tagOffIcon};
        list.show();
    };
    auto flip = [&] {
        if (auto n = list.selected())
            flipRow(*n);
        else
            tagsTouched = true;
    };
    list.onIconClick(flipRow);
    w.button("?Tag", "&Tag", flip);
    w.button("?TagAll", "Tag &All", [&] {
        tagsTouched = true;
        s.ui().setCursor(Cursor::Wait);
        tags.clear();
        for (auto& r : rows)
            tags.insert(ULong(r.trans.TransID));
        fill();
        s.ui().setCursor(Cursor::Arrow);
    });
    w.button("?UntagAll", "&Untag All", [&] {
        tagsTouched = true;
        s.ui().setCursor(Cursor::Wait);
        tags.clear();
        fill();
        s.ui().setCursor(Cursor::Arrow);
    });
    list.control().alert({charKey(' ')});
    w.onKey(charKey(' '), [&] {
        if (w.window().focus() == "?LIST")
            flip();
    });

    w.option("?BATCHOPTION", "For Each Timesheet Voided:", option,
             {{"Don't Create an Unposted Timesheet", "N"}, {"Create a Timesheet in the Original Batch", "O"},
              {"Create a Timesheet in Batch:", "S"}});
    w.entry("?LOC:TIMESHEETBATCH", targetBatch, "@n_6b");
    auto pickBatch = [&] {
        PRB.BatchID = targetBatch;
        s.GLOBALREQUEST = SelectRecord;
        callProcedure(s, "SELECTVOIDBATCH@F");
        if (s.GLOBALRESPONSE != RequestCompleted)
            return false;
        targetBatch = PRB.BatchID;
        return true;
    };
    w.button("?LookupBatch", "...", [&] { pickBatch(); });
    w.onAccepted("?LOC:TIMESHEETBATCH", [&] {
        if (w.inOkPass() || targetBatch == 0 || exists(s, PRB::KEYBATCHID, targetBatch))
            return Proceed;
        return pickBatch() ? Proceed : Refuse;
    });
    w.prompt("Reason for Void", "?ReportFilter:Prompt");
    w.entry("?ReportFilter", reason, "@s30");

    // The employees who already have a header in the batch their voided timesheet would go to.
    auto targetsTaken = [&] {
        std::string list;
        Alias<PRTRANS> t(s);
        t.fileBuffer().prefix = {std::int64_t(0)};
        set(t.fileBuffer(), PRTR::KEYPAID.index);
        while (next(t) == err::None) {
            if (!tags.count(ULong(t.TransID)))
                continue;
            const std::string batch = option == "O" ? clip(t.BatchID.str()) : std::to_string(targetBatch);
            if (!exists(s, PRTH::KEYBATCHEMPLOYEE, batch, t.EmployeeID))
                continue;
            Alias<PREMP> e(s);
            e.EmployeeID = t.EmployeeID;
            get(e, PRE::KEYEMPLOYEEID);
            list += "    (" + std::to_string(t.EmployeeID) + ") " + clip(e.FullName.str()) + "|";
        }
        return cutTo(list, 1000);
    };
    // Rewrites the open batch's 'S' headers in one transaction; false (rolled back) when anything failed.
    auto write = [&] {
        Transaction tx(*s.database());
        if (begin<PRTIMHD>(s, tx) != err::None) {
            message(s, "The timesheet voids cannot be saved now: another user is saving to this batch.  Please try "
                       "again.",
                    "Unable to Save", Icon::Exclamation);
            return false;
        }
        // Checked again under the lock: another clerk may have voided a tagged transaction meanwhile.
        const VoidClaims claims = voidClaims(s, 0, openBatchText);
        std::vector<PRTRANS> chosen;
        std::string lost;
        {
            Alias<PRTRANS> t(s);
            t.fileBuffer().prefix = {std::int64_t(0)};
            set(t.fileBuffer(), PRTR::KEYPAID.index);
            while (next(t) == err::None) {
                if (!tags.count(ULong(t.TransID)))
                    continue;
                if (voidable(s, t, claims))
                    chosen.push_back(t);
                else
                    lost += "    (" + std::to_string(t.EmployeeID) + ") " + format(t.PeriodEndDate, "@d1") + "|";
            }
        }
        if (!lost.empty()) {
            tx.rollback();
            message(s, "These timesheets can no longer be voided here: |" + lost +
                           "They were voided, or another void names them.",
                    "Unable to Void", Icon::Exclamation);
            for (auto it = tags.begin(); it != tags.end();)
                it = std::any_of(chosen.begin(), chosen.end(), [&](const PRTRANS& c) { return ULong(c.TransID) == *it; })
                         ? std::next(it)
                         : tags.erase(it);
            fill();
            return false;
        }
        // Another clerk who proceeded on this batch meanwhile keeps his selection: this one is shown it.
        if (!sameHeaders(batchVoids(s, openBatchText), read)) {
            tx.rollback();
            message(s, "The voided timesheets of this batch were changed by another user while this window was "
                       "open.  They are now shown as they stand; make your changes again.",
                    "Record Changed", Icon::Exclamation);
            load();
            fill();
            return false;
        }
        Alias<PRTIMHD> h(s);
        for (const PRTIMHD& old : read) {
            if (hiddenExecutive(s, old.EmployeeID))
                continue;
            h.TimesheetID = old.TimesheetID;
            if (get(h, PRTH::KEYTIMESHEETID) != err::None || del(h) != err::None) {
                message(s, errorText(s) + " Deleting PRTimHd", "");
                return false;
            }
        }
        for (const PRTRANS& t : chosen) {
            static_cast<PRTIMHD&>(h) = PRTIMHD{};
            h.EmployeeID = t.EmployeeID;
            h.BatchID = openBatchText;
            h.ENDDATE = t.PeriodEndDate;
            h.TYPE = "S";
            h.CheckNo = "Timesheet";
            h.VoidTransID = ULong(t.TransID);
            h.VOIDTYPE = option;
            h.VOIDBATCH = option == "S" ? targetBatch : 0;
            h.VoidReason = left(reason, 30);
            if (add(h) != err::None) {
                message(s, errorText(s) + " Inserting PRTimHd", "");
                return false;
            }
        }
        if (tx.commit() != err::None) {
            message(s, errorText(s) + " Saving PRTimHd", "");
            return false;
        }
        return true;
    };
    w.button("?Proceed", "Proceed", [&] {
        if (option == "S" && targetBatch == 0) {
            w.window().select("?LOC:TIMESHEETBATCH");
            return;
        }
        if (tags.empty()) {
            message(s, "Please tag at least one timesheet to be voided.", "No Timesheets Tagged", Icon::Information);
            return;
        }
        if (!tagsTouched && option == startOption && targetBatch == startBatch && left(reason, 30) == startReason) {
            tags.clear();
            w.close(RequestCompleted);
            return;
        }
        if (option == "O" || option == "S") {
            const std::string taken = targetsTaken();
            if (!taken.empty()) {
                message(s, std::string("Timesheets for the following employee(s) already |exist in the ") +
                               (option == "O" ? "original" : "selected") + " batch:|" + taken +
                               "Please select a different batch.",
                        "Invalid Timesheet Batch", Icon::Information);
                return;
            }
        }
        if (!write())
            return;
        tags.clear();
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    w.whenAbandoned([&] { tags.clear(); });

    fill();
    w.run();
    tags.clear();
}

} // namespace tespr
