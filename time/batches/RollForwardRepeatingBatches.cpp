// After a posting: the timesheets of the posted repeating batches move on to their next pay period, dates
// only, ready to be posted again. Handwritten checks and voids are paid once: they leave the batch.
#include <chrono>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchWork.h"

namespace tespr {

namespace {

// Asks for day 0 of the following month and relies on fromMdy to carry it back one day: February
// becomes March 0, which is the 28th or 29th. December relies on month 13 being carried into the
// next year in the same way.
Date lastDayOfMonth(int month, int year) { return Date::fromMdy(month + 1, 0, year); }

// The period end after `d` for a batch paid every N days (0), twice a month (1) or monthly (any other).
Date nextPeriodEnd(Date d, int frequencyType, int frequency)
{
    // Type 0 just adds the days; the other types work from the day of the month and ignore the
    // frequency.
    const int day = d.day(), month = d.month(), year = d.year();
    if (frequencyType == 0)
        return d + frequency;
    if (frequencyType == 1) {
        // Mid-month and month end alternate: March 15 gives March 31, and March 31 gives April 15.
        // Other days keep a distance of 15: March 10 gives March 25, and March 25 gives April 10.
        if (day == 14 || day == 15)
            return lastDayOfMonth(month, year);
        if (day <= 13)
            return d + 15;
        if (day >= 28 && d == lastDayOfMonth(month, year))
            return Date::fromMdy(month + 1, 15, year);
        return Date::fromMdy(month + 1, day - 15, year);
    }
    // Days up to 27 exist in every month and are kept. Later days are treated as month end, so
    // January 31 gives the last day of February and that gives March 31, not the 28th.
    if (day <= 27)
        return Date::fromMdy(month + 1, day, year);
    return lastDayOfMonth(month + 1, year);
}

// Called only for entries whose type is not T, so anything other than H is worded as a void.
const char* entryKind(std::string_view type)
{
    return clip(type) == "H" ? "handwritten check" : "void";
}

} // namespace

void RollForwardRepeatingBatches(Session& s)
{
    s.ui().setCursor(Cursor::Wait);
    Transaction t(*s.database());
    const bool begun = t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<PRTIMHDJ>().table},
                               std::chrono::seconds(5)) == err::None;
    std::vector<std::string> paidOnce;

    for (std::uint32_t tag : postingGlobals(s).TAGQUE) {
        Alias<PRBATCH> b(s);
        // The low 16 bits of a tag are the batch number: 0x1000C stands for batch 12.
        b.BatchID = static_cast<UShort>(tag & 0xFFFF);
        if (get(b, PRB::KEYBATCHID) != err::None)
            continue;
        const int type = b.FREQUENCYTYPE;
        const int frequency = static_cast<int>(b.FREQUENCY.value().toInt());
        // A day count of zero or less would leave the dates standing still or move them back, so
        // such a batch is not rolled. The other frequency types do not need the count.
        if (b.REPEATING != 1 || (type == 0 && frequency <= 0))
            continue;
        const std::string batch = std::to_string(b.BatchID);

        // The numbers are collected first, so that the walk through the batch is over before
        // headers are deleted or saved with new dates.
        std::vector<std::uint32_t> headers;
        {
            Alias<PRTIMHD> h(s);
            h.fileBuffer().prefix = {batch};
            set(h, PRTH::KEYBATCHID);
            while (next(h) == err::None)
                headers.push_back(h.TimesheetID);
        }
        for (std::uint32_t id : headers) {
            Alias<PRTIMHD> h(s);
            h.TimesheetID = id;
            if (get(h, PRTH::KEYTIMESHEETID) != err::None)
                continue;
            if (clip(h.TYPE.view()) != "T") {
                Alias<PREMP> e(s);
                e.EmployeeID = h.EmployeeID;
                get(e, PRE::KEYEMPLOYEEID);
                paidOnce.push_back("Batch " + batch + ": the " + entryKind(h.TYPE.view()) + " of employee " +
                                   std::to_string(h.EmployeeID) + " (" + clip(e.FullName.view()) + ")");
                if (del(h) != err::None)
                    FileErrorMessage(s, " Deleting PRTimHd");
                continue;
            }
            const Date end = nextPeriodEnd(h.ENDDATE, type, frequency);
            // Every dated line moves by as many days as the period end does, which keeps its place
            // relative to that end: from March 15 to March 31 the shift is 16.
            const int shift = type == 0 ? frequency : end - h.ENDDATE;
            Alias<PRTIMDET> l(s);
            l.fileBuffer().prefix = {std::int64_t(id)};
            set(l, PRTD::KEYTIMESHEETID);
            while (next(l) == err::None) {
                // A line without a date stays without one.
                if (l.Date_.isNull())
                    continue;
                l.Date_ += shift;
                if (put(l) != err::None)
                    FileErrorMessage(s, " Saving PRTimDet");
            }
            h.ENDDATE = end;
            if (put(h) != err::None)
                FileErrorMessage(s, " Saving PRTimHd");
        }

        Alias<PRTIMHDJ> j(s);
        j.fileBuffer().prefix = {batch};
        set(j, PRTHJ::KEYBATCHID);
        while (next(j) == err::None) {
            const Date end = nextPeriodEnd(j.ENDDATE, type, frequency);
            // The shift is taken from the old end date, so this must come before ENDDATE is
            // overwritten; afterwards the difference would be zero.
            if (!j.LastTimesheetDate.isNull())
                j.LastTimesheetDate += end - j.ENDDATE;
            j.ENDDATE = end;
            if (put(j) != err::None)
                FileErrorMessage(s, " Saving PRTimHdJ");
        }
    }
    if (begun)
        t.commit();
    s.ui().setCursor(Cursor::Arrow);

    if (!paidOnce.empty()) {
        std::string text = "A repeating batch posts its timesheets again each period, but a handwritten check or "
                           "void|is paid once. These were posted now and have been taken out of their batch:|";
        for (auto& line : paidOnce)
            text += "|" + line;
        // The text is captured by value, so the message keeps its own copy even when it is shown
        // after this function has returned.
        tellAfterPosting(s, [&s, text] { message(s, text, "Repeating Batch", Icon::Exclamation); });
    }
}

} // namespace tespr
