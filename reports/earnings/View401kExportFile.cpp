// The 401(k) rows of a deduction definition of the export kind: per selected employee the year's and the
// period's pay and hours from the posted checks, the 401(k) and Roth deferrals with their rates, the
// employer's match and one loan's repayments; shown in their window and exported, on request, as a comma
// file of 42 quoted columns for the plan's administrator, then opened in the text viewer.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Messages.h"
#include "platform/session/ClerkFiles.h"
#include "reports/earnings/DeductionReports.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// In a namespace of its own: the folder builds as one unit.
namespace plan401k {

constexpr const char* kCaption = "401k Information";

std::string digitsOf(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

std::string amount(const Decimal& v) { return trim(format(v, "@n-20.2")); }
std::string date(Date d) { return d ? trim(format(d, "@d02")) : std::string(); }

// The file's columns, in order: the header the administrator reads, the window's caption (blank: not shown
// there), and how the value is written.
enum class Kind { Text, Date, Amount, Rate, Ssn, Loan };
struct FileColumn {
    const char* header;
    const char* caption;
    Kind kind;
    std::function<std::string(const PlanRow&)> text = {};
    std::function<Date(const PlanRow&)> day = {};
    std::function<Decimal(const PlanRow&)> number = {};
};

const std::vector<FileColumn>& columns()
{
    using R = const PlanRow&;
    static const std::vector<FileColumn> c = {
        {"Plan Number", "Plan Number", Kind::Text, [](R r) { return r.PQPLANNO; }},
        {"Social Security Number", "SSN", Kind::Ssn, [](R r) { return r.PQSSN; }},
        {"Pay Date", "Pay Date", Kind::Date, {}, [](R r) { return r.PQPAYDATE; }},
        {"Employee Last Name", "Last Name", Kind::Text, [](R r) { return r.PQLASTNAME; }},
        {"Employee First Name", "First Name", Kind::Text, [](R r) { return r.PQFIRSTNAME; }},
        {"Gender", "Gender", Kind::Text, [](R r) { return r.PQGENDER; }},
        {"Birth Date", "Birth Date", Kind::Date, {}, [](R r) { return r.PQBIRTHDATE; }},
        {"Original Hire Date", "Hire Date", Kind::Date, {}, [](R r) { return r.PQHIREDATE; }},
        {"Termination Date", "Termination Date", Kind::Date, {}, [](R r) { return r.PQTERMINATIONDATE; }},
        {"Rehire Date", "Rehire Date", Kind::Date, {}, [](R r) { return r.PQREHIREDATE; }},
        {"Address Line 1", "Address 1", Kind::Text, [](R r) { return r.PQADDRESS1; }},
        {"Address Line 2", "Address 2", Kind::Text, [](R r) { return r.PQADDRESS2; }},
        {"City", "City", Kind::Text, [](R r) { return r.PQCITY; }},
        {"State Code", "State", Kind::Text, [](R r) { return r.PQSTATE; }},
        {"Zip Code", "Zip", Kind::Text, [](R r) { return r.PQZIP; }},
        {"Marital Status", "Marital Status", Kind::Text, [](R r) { return r.PQMARITALSTATUS; }},
        {"Division", "", Kind::Text, [](R r) { return r.PQDIVISION; }},
        {"Statement Language Indicator", "", Kind::Text, [](R r) { return r.PQSTATEMENTLAGUAGEINDICATOR; }},
        {"Excluded Class", "", Kind::Text, [](R r) { return r.PQEXCLUDEDCLASS; }},
        {"Excluded Class Effective Date", "", Kind::Date, {}, [](R r) { return r.PQEXCLUDEDCLASSEFFECTIVEDATE; }},
        {"Union Member", "", Kind::Text, [](R r) { return r.PQUNIONMEMBER; }},
        {"Union Member Effective Date", "", Kind::Date, {}, [](R r) { return r.PQUNIONMEMBEREFFECTIVEDATE; }},
        {"Home/Cellular Telephone Number", "Phone", Kind::Text, [](R r) { return r.PQPHONE; }},
        {"Work Telephone Number", "", Kind::Text, [](R r) { return r.PQWORKPHONE; }},
        {"Email Address", "Email", Kind::Text, [](R r) { return r.PQEMAIL; }},
        {"Worksite Web Access Indicator", "", Kind::Text, [](R r) { return r.PQWORKSITEWEBACCESSINDICATOR; }},
        {"Period Plan Compensation", "Period Plan Comp", Kind::Amount, {}, {}, [](R r) { return r.PQPLANCOMP; }},
        {"Period Gross Compensation", "Period Gross", Kind::Amount, {}, {}, [](R r) { return r.PQGROSSWAGES; }},
        {"Period Taxable Compensation", "", Kind::Amount, {}, {}, [](R r) { return r.PQPERIODTAXABLECOMPENSATION; }},
        {"Period Plan Hours", "Period Hours", Kind::Amount, {}, {}, [](R r) { return r.PQHOURS; }},
        {"YTD Plan Compensation", "YTD Plan Comp", Kind::Amount, {}, {}, [](R r) { return r.PQYTDPLANCOMP; }},
        {"YTD Gross Compensation", "YTD Gross", Kind::Amount, {}, {}, [](R r) { return r.PQYTDGROSS; }},
        // Kept blank, and so written as nought.
        {"YTD Taxable Compensation", "", Kind::Amount, {}, {},
         [](R r) { return Decimal::parse(r.PQYTDTAXABLECOMPENSATION).value_or(Decimal()); }},
        {"YTD Plan Hours", "YTD Hours", Kind::Amount, {}, {}, [](R r) { return r.PQYTDHOURS; }},
        {"EE Pre-tax Deferral Rate", "401k Rate", Kind::Rate, {}, {}, [](R r) { return r.PQ401KRATE; }},
        {"EE Pre-tax Deferral Amount", "401k Amount", Kind::Amount, {}, {}, [](R r) { return r.PQ401KAMOUNT; }},
        {"EE Roth(k) After-tax Deferral Rate", "Roth 401k Rate", Kind::Rate, {}, {}, [](R r) { return r.PQROTH401KRATE; }},
        {"EE Roth(k) After-tax Deferral Amount", "Roth 401k Amount", Kind::Amount, {}, {},
         [](R r) { return r.PQROTH401KAMOUNT; }},
        {"ER Safe Harbor Match", "Employer Match", Kind::Amount, {}, {}, [](R r) { return r.PQEMPLOYERMATCH; }},
        {"ER Profit Sharing Amount", "Profit Sharing", Kind::Amount, {}, {}, [](R r) { return r.PQPROFITSHARING; }},
        {"Loan Number", "", Kind::Loan, {}, {}, [](R r) { return Decimal(static_cast<long long>(r.PQLOANNUMBER)); }},
        {"Loan Repayments", "Loan Repayments", Kind::Amount, {}, {}, [](R r) { return r.PQLOANREPAYMENTS; }},
    };
    return c;
}

// A column's value as the file holds it; the window shows the same, its rates with a per-cent sign.
std::string exported(const FileColumn& c, const PlanRow& r)
{
    switch (c.kind) {
    case Kind::Text:
    case Kind::Ssn: return c.text(r);
    case Kind::Date: return date(c.day(r));
    case Kind::Amount: return amount(c.number(r));
    case Kind::Rate: return c.number(r).isZero() ? std::string() : amount(c.number(r));
    case Kind::Loan: return c.number(r).isZero() ? std::string() : c.number(r).toString();
    }
    return {};
}

// The year the definition covers, and whether a check of it is in the definition's period.
bool inYear(const PRLIMITS& d, const PRTRANS& t)
{
    switch (d.QUARTER) {
    case PeriodEndRange: return t.PeriodEndDate.year() == d.DATETO.year();
    case CheckDateRange: return t.CheckDate.year() == d.DATETO.year();
    default: return t.CheckDate.year() == d.W2YEAR;
    }
}

bool inPeriod(const PRLIMITS& d, const PRTRANS& t)
{
    if (d.QUARTER == EntireYear)
        return true;
    if (d.QUARTER >= 1 && d.QUARTER <= 4) {
        const int first = (d.QUARTER - 1) * 3 + 1;
        const Date from = Date::fromYmd(d.W2YEAR, first, 1);
        const Date to = Date::fromYmd(d.W2YEAR, first + 2, daysInMonth(d.W2YEAR, first + 2));
        return t.CheckDate >= from && t.CheckDate <= to;
    }
    return inDateRange(d, t);
}

class PlanRows {
public:
    PlanRows(Session& s, const PRLIMITS& d) : s_(s), d_(d)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) == err::None)
            workPhone_ = digitsOf(sys.PHONE.view());
    }

    std::vector<PlanRow> gather()
    {
        std::vector<PlanRow> rows;
        eachSelectedEmployee(s_, d_, true, [&](const PREMP& e) { rows.push_back(employeeRow(e)); });
        std::erase_if(rows, [](const PlanRow& r) { return r.PQYTDHOURS.isZero(); });
        std::stable_sort(rows.begin(), rows.end(), [](const PlanRow& a, const PlanRow& b) {
            const auto ka = std::pair(upper(a.PQLASTNAME), upper(a.PQFIRSTNAME));
            const auto kb = std::pair(upper(b.PQLASTNAME), upper(b.PQFIRSTNAME));
            return ka < kb;
        });
        return rows;
    }

private:
    PlanRow employeeRow(const PREMP& e)
    {
        PlanRow r;
        r.PQPLANNO = clip(d_.JobFrom.view());
        r.PQSSN = ssnDigits(e.SSN);
        r.PQPAYDATE = d_.DATETO;
        r.PQLASTNAME = clip(e.LastName.view());
        r.PQFIRSTNAME = clip(e.FirstName.view());
        r.PQGENDER = trim(e.Sex.view()).substr(0, 1);
        r.PQBIRTHDATE = e.BirthDate;
        r.PQHIREDATE = e.HireDate;
        r.PQTERMINATIONDATE = e.TerminationDate;
        r.PQREHIREDATE = e.ReHireDate;
        r.PQADDRESS1 = clip(utf8Left(e.Address1.view(), 40));
        r.PQADDRESS2 = clip(utf8Left(e.Address2.view(), 40));
        r.PQCITY = clip(utf8Left(e.City.view(), 28));
        r.PQSTATE = clip(e.State.view());
        r.PQZIP = clip(e.Zip.view());
        r.PQMARITALSTATUS = e.MaritalStatus == 1 ? "M" : "S";
        r.PQDIVISION = "0001";
        r.PQPHONE = digitsOf(e.Phone2.view());
        r.PQWORKPHONE = workPhone_;
        r.PQEMAIL = clip(e.Email.view());
        r.PQWORKSITEWEBACCESSINDICATOR = "Y";
        r.PQEMPLOYEEID = e.EmployeeID;
        r.PQEMPLOYEENAME = clip(e.FullName.view());
        eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) { addCheck(r, t); }, e.EmployeeID);
        return r;
    }

    // One posted check of the employee, whatever its paid or void state: a void's reversal, dated as the
    // check it reverses, takes back in the same period all that check added.
    void addCheck(PlanRow& r, const PRTRANS& t)
    {
        if (!inYear(d_, t))
            return;
        const Decimal hours = Decimal(t.RegHours) + t.OvtHours + t.PremiumHours;
        r.PQYTDHOURS += hours;
        // The check's gross holds its non-taxable pay, which is neither gross wages nor plan compensation.
        const Decimal gross = grossBeforeNonTaxable(t);
        r.PQYTDPLANCOMP += gross;
        r.PQYTDGROSS += gross;
        const bool period = inPeriod(d_, t);
        if (period) {
            r.PQPLANCOMP += gross;
            r.PQGROSSWAGES += gross;
            r.PQHOURS += hours;
            // Fringes paid into the non-participants' table count as the employer's contributions.
            if (const long table = long(d_.REFFROM.value().toInt()); table != 0)
                eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& line) {
                    if (line.FRTable == table && !line.FRTotal.value().isZero())
                        r.PQEMPLOYERMATCH += line.FRTotal;
                }, t.TransID);
        }
        const long loan = long(d_.REFTO.value().toInt());
        eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& row) {
            const PRDED* setup = deduction(row.DedNumber);
            if (!setup)
                return;
            const std::string code = upper(clip(setup->BOX12CODE.view()));
            if (code == "D" || code == "AA") {
                if (!period)
                    return;
                const bool roth = code == "AA";
                (roth ? r.PQROTH401KAMOUNT : r.PQ401KAMOUNT) += row.AMOUNT;
                Decimal& rate = roth ? r.PQROTH401KRATE : r.PQ401KRATE;
                if (rate.isZero())
                    rate = deferralRate(*setup, t.EmployeeID);
                r.PQEMPLOYERMATCH += row.MatchAmount;
            } else if (period && row.DedNumber == loan) {
                r.PQLOANREPAYMENTS += row.AMOUNT;
            }
        }, t.TransID);
    }

    // The employee's own rate of a percent-of-gross deferral (none without his deduction row); any other
    // kind of deferral shows 99.99.
    Decimal deferralRate(const PRDED& setup, std::uint16_t employee)
    {
        if (deductionMethod(setup) != DeductionMethod::PercentOfGross)
            return *Decimal::parse("99.99");
        Alias<PREMPD> own(s_);
        own.EmployeeID = employee;
        own.DedNumber = setup.DEDNUMBER;
        if (get(own, PRED::KEYEMPLOYEEDED) != err::None)
            return Decimal();
        return Decimal::fromDouble(own.RATE, 2);
    }

    // A deduction's set-up, or none for a number no longer set up.
    const PRDED* deduction(UShort number)
    {
        auto [it, fresh] = deductions_.try_emplace(number);
        if (fresh) {
            Alias<PRDED> d(s_);
            d.DEDNUMBER = number;
            if (get(d, PRD::KEYDEDNUMBER) == err::None)
                it->second = static_cast<PRDED&>(d);
        }
        return it->second ? &*it->second : nullptr;
    }

    Session& s_;
    const PRLIMITS& d_;
    std::string workPhone_;
    std::map<UShort, std::optional<PRDED>> deductions_;
};

// The lines of the file: the header when asked for, then one line per row in the window's order.
std::vector<std::string> fileLines(const std::vector<PlanRow>& rows, bool header)
{
    std::vector<std::string> lines;
    std::vector<std::string> fields;
    if (header) {
        for (const FileColumn& c : columns())
            fields.push_back(c.header);
        lines.push_back(quotedCsvRecord(fields));
    }
    for (const PlanRow& r : rows) {
        fields.clear();
        for (const FileColumn& c : columns())
            fields.push_back(exported(c, r));
        lines.push_back(quotedCsvRecord(fields));
    }
    return lines;
}

// Writes the file to the definition's path (or one the clerk names when it has none), asking before it
// replaces a file; a file that cannot be written is told and nothing is opened. The written file goes to the
// text viewer, started with the file as its one argument.
void exportFile(Session& s, const std::string& kept, const std::vector<PlanRow>& rows, bool header)
{
    std::string named = kept;
    if (named.empty()) {
        auto chosen = chooseFile(s, {.title = "Select a Filename", .fileName = "401k.csv",
                                     .filter = "Text Files|*.txt;*.csv|All Files|*.*", .save = true, .keepFolder = true});
        if (!chosen)
            return;
        named = *chosen;
    }
    const ClerkPath where = resolveClerkPath(s, named);
    if (!where) {
        message(s, where.refusal, "File Not Allowed", Icon::Exclamation);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(where.path, ec) &&
        message(s, "The file " + named + " already exists.|Do you want to replace it?", "Replace File?",
                Icon::Question, "&Yes|&No", 2) != 1)
        return;
    if (!mayReplaceFile(s, where.path))
        return;
    if (const int failed = writeClerkTextFile(s, where.path, fileLines(rows, header))) {
        message(s, std::string(std::strerror(failed)) + " Creating File", "", Icon::Exclamation);
        return;
    }
    const IniFile settings(suiteSettingsFile(s, "ZWSetup.ini"));
    std::string viewer = clip(settings.getString("Norvane Tessaro", "TextViewer", ""));
    s.shell().run(viewer.empty() ? "xdg-open" : viewer, {where.path.string()}, false);
}

void run(Session& s)
{
    if (!maySeeDeductionFigures(s))
        return;
    Alias<PRLIMITS> d(s);
    d.LimitID = static_cast<ULong>(wholeNumber(clip(s.REPORTFILTER)).value_or(0));
    if (get(d, PRLIM::KEYLIMITID) != err::None)
        clear(d);
    const PRLIMITS definition = d;
    // A definition keeps a file inside the company relative to it.
    const std::string path = clip(definition.W2Filename.view()).empty() ? std::string()
                                                                          : storedPath(s, definition.W2Filename.view()).string();
    s.ui().setCursor(Cursor::Wait);
    const std::vector<PlanRow> rows = PlanRows(s, definition).gather();
    s.ui().setCursor(Cursor::Arrow);

    WindowManager w(s, "View401kExportFile", kCaption);
    w.keepsPlace();
    // The columns the administrator's file holds that the window shows (the others are kept, not shown).
    std::vector<ListRows::Column> shown;
    std::vector<const FileColumn*> shownColumns;
    for (const FileColumn& c : columns())
        if (*c.caption) {
            shown.push_back({.header = c.caption});
            shownColumns.push_back(&c);
        }
    ListRows list(w, "?List", shown);
    for (const PlanRow& r : rows) {
        ListRows::Row row;
        for (const FileColumn* c : shownColumns) {
            std::string text = exported(*c, r);
            if (c->kind == Kind::Rate && !text.empty())
                text += "%";
            row.values.emplace_back(text);
        }
        list.add(std::move(row));
    }
    list.show();
    list.selectFirst();
    bool header = true;
    w.check("?ExportHeader", "Export a Header Record", header);
    w.button("?Export", "&Export", [&] { exportFile(s, path, rows, header); });
    w.button("?Close", "&Close", [&w] { w.close(RequestCompleted); });
    w.run();
}

} // namespace plan401k

void View401kExportFile(Session& s) { plan401k::run(s); }

} // namespace tespr
