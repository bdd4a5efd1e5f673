// The five union, fringe and time-off families of saved definitions, and the parts their forms share:
// ranges of unions, tables and employees looked up in their files, date ranges, the orientation.
#include "reports/unions/UnionDefinitionForm.h"

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace unionforms {

// The colour of a new time-off definition's readability bars: light green.
constexpr Long kLightGreenBars = 14155735;

DefinitionFamily family(std::string report, std::string favourites, std::string browse, std::string caption,
                        std::string help, std::string form, std::string formCaption, std::string adding,
                        std::string changing, std::string formHelp, std::string print)
{
    DefinitionFamily d;
    d.report = std::move(report);
    d.favouritesName = std::move(favourites);
    d.browseProcedure = std::move(browse);
    d.browseCaption = std::move(caption);
    d.help = std::move(help);
    d.formProcedure = form;
    d.formCaption = std::move(formCaption);
    d.adding = std::move(adding);
    d.changing = std::move(changing);
    d.formHelp = std::move(formHelp);
    d.handOver = DefinitionFamily::HandOver::ReportFilter;
    d.print = std::move(print);
    // Through the procedure table: the forms are the families' own; a host without one says so.
    d.form = [name = upper(form) + "@F", caption = d.formCaption](Session& s) {
        if (procedureExists(s, name))
            return void(callProcedure(s, name));
        message(s, "This report's definitions cannot be edited here: its form is not installed.", caption,
                Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
    };
    d.uses.title = "?PRLIM:REPORTTITLE";
    d.uses.loadDefaults = "?DEFAULTS";
    d.uses.saveAndPrint = "?PRINT";
    d.uses.locator = "?LOC:LOCATOR";
    d.uses.favourite = "?MEMORIZE";
    d.uses.duplicate = "?DUPLICATE";
    d.uses.print = "?PRINT";
    return d;
}

DefinitionFamily make(UnionFamily which)
{
    switch (which) {
    case UnionFamily::MonthEnd: {
        auto d = family("Union Report", "P/R Month End Union Report", "BrowsePRUnionReportLimits",
                        "Month-End Union Report", "html/PR_Month_End_Union.htm", "UpdatePRUnionReportLimits",
                        "Update Limits for Month-End Union Report", "Adding a Union Report", "Changing a Union Report",
                        "html/PR_Month_End_Union.htm#insert_or_change_a_end_of_month_union_report_",
                        "PRINTPRUNIONSERVER@F");
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.REPORTTYPE = "S";
            r.PRINTORDER = "E";
            r.REPORTBASEDON = "N";
            r.Groups = "Period End Date";
            r.ORIENTATION = "P";
        });
        return d;
    }
    case UnionFamily::Weekly: {
        auto d = family("Weekly Union Report", "P/R Weekly Union Report", "BrowsePRWeeklyUnionReportLimits",
                        "Weekly Union Report", "html/PR_Weekly_Union_Report.htm", "UpdatePRWeeklyUnionReportLimits",
                        "Update Limits for Weekly Union Report", "Adding a Union Report", "Changing a Union Report",
                        "html/PR_Weekly_Union_Report.htm#pr_wur_insert_or_change_a_weekly_union_report",
                        "PRINTUNIONDEFINITION");
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.PRINTORDER = "E";
            r.ORIENTATION = "P";
        });
        return d;
    }
    case UnionFamily::TransactionList: {
        auto d = family("Union Transaction List", "P/R Union Transaction Listing", "BrowsePRUnTransListLimits",
                        "Union Transaction Listing", "html/PR_Union_Transaction_Listing.htm",
                        "UpdatePRUnTransListLimits", "Update Limits for Union Transaction Listing",
                        "Adding a Union Transaction Listing", "Changing a Union Transaction Listing",
                        "html/PR_Union_Transaction_Listing.htm#insert_or_change_a_union_transaction_listing_",
                        "PRINTUNIONDEFINITION");
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) { r.ORIENTATION = "P"; });
        return d;
    }
    case UnionFamily::FringeListing: {
        auto d = family("Fringe Benefit Listing", "P/R Fringe Benefit Listing", "BrowseFringeBenefitListingLimits",
                        "Fringe Benefit Listings", "html/PR_Month_End_Union.htm", "UpdateFringeBenefitListingLimits",
                        "Update Limits for Fringe Benefit Listing", "Adding a Fringe Benefit Listing",
                        "Changing a Fringe Benefit Listing",
                        "html/PR_Union_Transaction_Listing.htm#insert_or_change_a_union_transaction_listing_",
                        "PRINTUNIONDEFINITION");
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS&) {});
        return d;
    }
    case UnionFamily::TimeOff: break;
    }
    auto d = family("Vacation Report", "P/R Vacation Report", "BrowseVacationReportLimits", "Time Off Report",
                    "html/PR_Vacation_Report.htm", "UpdateVacationReportLimits", "Vacation Report",
                    "Adding a Time Off Report", "Changing a Time Off Report", "html/pr_vacation_report.htm#addchange",
                    "PRINTUNIONDEFINITION");
    d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
        r.INCLUDEFRINGES = 1;       // vacation
        r.INCLUDEOTHER = 1;         // sick pay
        r.INCLUDETAXDEFERRED = 1;   // pension
        r.BarColor = kLightGreenBars;
        r.ORIENTATION = "P";
    });
    return d;
}

// What a range's file is to its entries: the picker, whether a number is on file, the number of the row
// the picker chose, the description of a number.
struct FileOfRange {
    const char* picker;
    bool (*onFile)(Session&, long);
    long (*picked)(Session&);
    void (*startAt)(Session&, long);
};

const FileOfRange& fileOf(RangeFile file)
{
    static const FileOfRange unions{
        "BROWSEPRUNHD@F", [](Session& s, long n) { return exists(s, PRUH::KEYUNIONID, UShort(n)); },
        [](Session& s) { return long(s.buffer<PRUNHD>().UNIONID); },
        [](Session& s, long n) { s.buffer<PRUNHD>().UNIONID = UShort(n); }};
    static const FileOfRange tables{
        "BROWSEPRUNTABL@F", [](Session& s, long n) { return exists(s, PRUT::KEYTABLEID, UShort(n)); },
        [](Session& s) { return long(s.buffer<PRUNTABL>().TABLEID); },
        [](Session& s, long n) { s.buffer<PRUNTABL>().TABLEID = UShort(n); }};
    static const FileOfRange employees{
        "BROWSEPREMP@F", [](Session& s, long n) { return exists(s, PRE::KEYEMPLOYEEID, UShort(n)); },
        [](Session& s) { return long(s.buffer<PREMP>().EmployeeID); },
        [](Session& s, long n) { s.buffer<PREMP>().EmployeeID = UShort(n); }};
    switch (file) {
    case RangeFile::Unions: return unions;
    case RangeFile::Tables: return tables;
    case RangeFile::Employees: break;
    }
    return employees;
}

// A number field of either kind, read and written as a whole number; numbers outside 16 bits are on no file.
long numberOf(const UShort& v) { return v; }
long numberOf(const Dec<15, 2>& v) { return long(v.value().toInt()); }
void setNumber(UShort& v, long n) { v = UShort(n); }
void setNumber(Dec<15, 2>& v, long n) { v = Decimal(static_cast<long long>(n)); }
bool fits(long n) { return n > 0 && n <= 65535; }

template <class N>
void numberEntry(DefinitionForm& f, RangeFile file, N& field, const std::string& use, const std::string& prompt,
                 const std::string& picture, const std::string& description)
{
    Session& s = f.session();
    const FileOfRange& k = fileOf(file);
    f.prompt(prompt, use + ":Prompt");
    f.entry(use, field, picture);
    if (!description.empty())
        f.add(ControlType::Text, description);
    const bool unions = file == RangeFile::Unions;
    Lookup l;
    l.field = use;
    l.picker = [&field, &k](Session& x) {
        k.startAt(x, fits(numberOf(field)) ? numberOf(field) : 0);
        callProcedure(x, k.picker);
    };
    // The unions' own check below runs in the OK pass too; the frame's runs only as the entry is accepted.
    l.exists = [&field, &k, unions](Session& x) {
        return unions || numberOf(field) == 0 || (fits(numberOf(field)) && k.onFile(x, numberOf(field)));
    };
    l.take = [&field, &k](Session& x) { setNumber(field, k.picked(x)); };
    l.description = description;
    if (!description.empty())
        l.describe = [&s, &field, file] { return rangeDescription(s, file, numberOf(field)); };
    f.lookup(std::move(l));
    if (unions)
        f.onAccepted(use, [&f, &s, &field, &k, description, file] {
            const long n = numberOf(field);
            if (n != 0 && !(fits(n) && k.onFile(s, n))) {
                k.startAt(s, fits(n) ? n : 0);
                if (!f.pick(k.picker))
                    return Refuse;
                setNumber(field, k.picked(s));
            }
            if (!description.empty())
                f.window().control(description).text = rangeDescription(s, file, numberOf(field));
            return Proceed;
        });
}

template <class N>
void range(DefinitionForm& f, RangeFile file, N& from, N& to, const RangeControls& c)
{
    numberEntry(f, file, from, c.from, "From", c.picture, c.fromDescription);
    numberEntry(f, file, to, c.to, "To", c.picture, c.toDescription);
    auto toTakesFrom = [&from, &to](const UiEvent&) {
        if (numberOf(to) == 0)
            to = from;
        return Proceed;
    };
    f.before(EventKind::Selected, c.to, toTakesFrom);
    f.before(EventKind::Accepted, c.to + ":Lookup", toTakesFrom);
}

} // namespace unionforms

const DefinitionFamily& unionFamily(UnionFamily which)
{
    static const DefinitionFamily families[] = {
        unionforms::make(UnionFamily::MonthEnd), unionforms::make(UnionFamily::Weekly),
        unionforms::make(UnionFamily::TransactionList), unionforms::make(UnionFamily::FringeListing),
        unionforms::make(UnionFamily::TimeOff)};
    return families[static_cast<int>(which)];
}

void unionForm(DefinitionForm& f)
{
    f.history();
    auto& PRLIM = f.session().buffer<PRLIMITS>();
    f.onApply([&PRLIM] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
    });
}

void printUnionDefinition(Session& s)
{
    // The report of the definition's family, by its family text.
    static const std::pair<UnionFamily, const char*> reports[] = {
        {UnionFamily::Weekly, "PRINTPRWEEKLYUNIONSUMMARY@F"}, {UnionFamily::TransactionList, "PRINTPRUNTRAN@F"},
        {UnionFamily::FringeListing, "PRINTPRFRINGE@F"}, {UnionFamily::TimeOff, "PRINTVACATIONREPORT@F"},
        {UnionFamily::MonthEnd, "PRINTPRUNIONSERVER@F"}};
    const std::string kind = clip(s.buffer<PRLIMITS>().Report.view());
    for (const auto& [family, report] : reports) {
        if (unionFamily(family).report != kind)
            continue;
        if (procedureExists(s, report))
            callProcedure(s, report);
        else
            message(s, "This report is not installed.", unionFamily(family).browseCaption, Icon::Exclamation);
        return;
    }
}

std::vector<std::string> rangeUses(const std::string& from, const std::string& to)
{
    return {from + ":Prompt", from, from + ":Lookup", to + ":Prompt", to, to + ":Lookup"};
}

void numberRange(DefinitionForm& f, RangeFile file, UShort& from, UShort& to, const RangeControls& c)
{
    unionforms::range(f, file, from, to, c);
}

void numberRange(DefinitionForm& f, RangeFile file, Dec<15, 2>& from, Dec<15, 2>& to, const RangeControls& c)
{
    unionforms::range(f, file, from, to, c);
}

std::vector<std::string> dateRange(DefinitionForm& f, Date& from, Date& to, const std::string& fromUse,
                                   const std::string& toUse)
{
    for (auto [use, date, prompt] : {std::tuple{fromUse, &from, "From"}, std::tuple{toUse, &to, "To"}}) {
        f.prompt(prompt, use + ":Prompt");
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *date);
    }
    f.before(EventKind::Selected, toUse, [&from, &to](const UiEvent&) {
        if (to.dayNumber() == 0)
            to = from;
        return Proceed;
    });
    return {fromUse + ":Prompt", fromUse, fromUse + ":Calendar", toUse + ":Prompt", toUse, toUse + ":Calendar"};
}

void orientationOption(DefinitionForm& f, Str<1>& orientation)
{
    f.option("?PRLIM:ORIENTATION", "Orientation", orientation, {{"Portrait", "P"}, {"Landscape", "L"}});
}

std::string rangeDescription(Session& s, RangeFile file, long number)
{
    if (number <= 0 || number > 65535)
        return {};
    switch (file) {
    case RangeFile::Unions: {
        Alias<PRUNHD> u(s);
        u.UNIONID = UShort(number);
        return get(u, PRUH::KEYUNIONID) == err::None ? clip(u.Description.view()) : std::string();
    }
    case RangeFile::Tables: {
        Alias<PRUNTABL> t(s);
        t.TABLEID = UShort(number);
        return get(t, PRUT::KEYTABLEID) == err::None ? clip(t.Description.view()) : std::string();
    }
    case RangeFile::Employees: break;
    }
    Alias<PREMP> e(s);
    e.EmployeeID = UShort(number);
    return get(e, PRE::KEYEMPLOYEEID) == err::None ? clip(e.FullName.view()) : std::string();
}

} // namespace tespr
