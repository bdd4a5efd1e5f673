// The forms program's item codes and the lines of its data file: the seven state tax items and their codes,
// the value forms, the period of a definition, the control file, and the EMP and GEN lines.
#include <algorithm>
#include <array>
#include <cctype>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// The order is part of the data: a state's place here, counted from 1, is added to a base to form
// its item codes. AK is 1, CA is 5 and WY is 51, so inserting or moving an entry would change the
// codes of the states after it.
constexpr std::array<std::string_view, 51> kStates{
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
    "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV",
    "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// States without a withholding tax have no code of the program's own for it.
constexpr std::array<std::string_view, 9> kNoWithholding{"AK", "FL", "NH", "NV", "SD", "TN", "TX", "WA", "WY"};

// A state whose code for an item is listed outright instead of being worked out from its position.
struct OwnCode {
    std::string_view state;
    std::uint16_t code;
};

// Returns 0 when the state is not in the list, which the caller takes as "use the position
// instead"; 0 can therefore never be a listed code.
std::uint16_t ownCode(std::initializer_list<OwnCode> codes, std::string_view state)
{
    for (const OwnCode& c : codes)
        if (c.state == state)
            return c.code;
    return 0;
}

// An empty field still gets its tab, so each value keeps its column: 21 fields give 20 tabs
// however many are blank.
std::string join(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += '\t';
        line += recordText(fields[i]);
    }
    return line;
}

std::string number(long long v) { return std::to_string(v); }

} // namespace

// Reading, writing and the server's folder list go through this one path, so they agree on the
// file. Without a configured INIPATH it lies in the session's current folder.
std::filesystem::path taxFormsSettingsFile(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "Tessaro.ini";
}

// The third arguments stand in for keys that are not in the file yet. BrowseAatrix writes this
// result straight back, which is how the defaults get stored.
TaxFormsFolders readTaxFormsFolders(Session& s)
{
    const IniFile ini(taxFormsSettingsFile(s));
    return {clip(ini.getString("Norvane Tessaro", "AatrixPath", "c:\\Program Files\\Aatrix Software")),
            clip(ini.getString("Norvane Tessaro", "AatrixDataPath",
                               "c:\\Program Files\\Aatrix Software\\Aatrix Forms"))};
}

bool writeTaxFormsFolders(Session& s, const TaxFormsFolders& folders)
{
    IniFile ini(taxFormsSettingsFile(s));
    // Both writes are made before their results are combined, so a failure of the first does not
    // skip the second. False can therefore mean that one of the two was stored. The cut at 250
    // matches the width of the entries in the setup window.
    const bool a = ini.write("Norvane Tessaro", "AatrixPath", cutTo(folders.program, 250));
    const bool b = ini.write("Norvane Tessaro", "AatrixDataPath", cutTo(folders.data, 250));
    return a && b;
}

std::vector<std::filesystem::path> taxFormsServerFolders(Session& s)
{
    const IniFile ini(taxFormsSettingsFile(s));
    std::vector<std::filesystem::path> folders;
    const std::string named = ini.getString("Norvane Tessaro", "AatrixServerFolders", "");
    // Splits the setting at semicolons: "/a; b;/c" yields "/a" and "/c". When no semicolon is
    // left, find gives npos and min turns it into the end of the text; the step past that end then
    // stops the loop. An empty setting makes one pass and adds nothing.
    for (std::size_t from = 0; from <= named.size();) {
        const std::size_t end = std::min(named.find(';', from), named.size());
        // Only a whole path names a folder: a relative one would depend on where a session stands.
        if (const std::string folder = trim(named.substr(from, end - from)); !folder.empty() && folder[0] == '/')
            folders.emplace_back(folder);
        from = end + 1;
    }
    return folders;
}

// The setup window, the forms list and the export all resolve the data folder here, so a folder
// accepted on OK is judged by the same rule when the files are written. The result tests false on
// refusal and then carries the text to show.
ClerkPath taxFormsDataFolder(Session& s, std::string_view folder)
{
    return resolveClerkPath(s, folder, taxFormsServerFolders(s));
}

// Counts from 1 so that 0 can mean "not a listed state". The match is exact, so the caller has to
// clip the text first.
int statePosition(std::string_view state)
{
    for (std::size_t i = 0; i < kStates.size(); ++i)
        if (kStates[i] == state)
            return int(i) + 1;
    return 0;
}

// Codes come from three sources: a listed own code, a base plus the state's position, or a base
// plus 99 for an unlisted state. Positions end at 51, so they never run into the 99. AatrixExport
// writes one PIM line per distinct code, so the code is what ties the item lines to their
// description.
std::uint16_t taxItemCode(TaxItem item, std::string_view stateText)
{
    const std::string state = clip(stateText);
    const int pos = statePosition(state);
    // For unemployment paid by the employee, base 9200, NJ has its own 1094, CA gets 9200 + 5 =
    // 9205 and an unlisted state 9299.
    auto code = [&](std::uint16_t own, int base) -> std::uint16_t {
        if (!pos)
            return std::uint16_t(base + 99);
        return own ? own : std::uint16_t(base + pos);
    };
    switch (item) {
    case TaxItem::StateWithholding: {
        if (!pos)
            return 9099;
        // Counts the withholding states up to and including this one, so their codes run without
        // gaps from 1001 to 1042. CA is fifth in the table, but AK is left out of the count, which
        // gives 1004. A state without the tax uses its plain position instead: FL is tenth and
        // gets 9010.
        int n = 0;
        for (int i = 0; i < pos; ++i)
            if (std::find(kNoWithholding.begin(), kNoWithholding.end(), kStates[i]) == kNoWithholding.end())
                ++n;
        const bool none = std::find(kNoWithholding.begin(), kNoWithholding.end(), state) != kNoWithholding.end();
        return none ? std::uint16_t(9000 + pos) : std::uint16_t(1000 + n);
    }
    case TaxItem::UnemploymentCo:
        // Continues where the 42 withholding codes end: AK is 1043 and WY 1093.
        return pos ? std::uint16_t(1042 + pos) : 9199;
    case TaxItem::UnemploymentEmp:
        return code(ownCode({{"AK", 1099}, {"AL", 1100}, {"NJ", 1094}, {"NY", 1102}, {"PA", 1101}}, state), 9200);
    case TaxItem::DisabilityCo:
        return code(ownCode({{"NJ", 1096}, {"NY", 1103}}, state), 9400);
    case TaxItem::DisabilityEmp:
        return code(ownCode({{"CA", 1095}, {"NJ", 1097}, {"NY", 1102}, {"RI", 1098}}, state), 9300);
    case TaxItem::CompCo:
        return code(ownCode({{"WY", 2043}}, state), 9500);
    case TaxItem::CompEmp:
        return code(0, 9600);
    }
    return 0;
}

TaxItemInfo taxItemInfo(Session& s, TaxItem item, std::string_view stateText)
{
    // Indexed by the numeric value of the item, so the texts have to stay in the order of the
    // TaxItem enumerators.
    static constexpr std::array<std::string_view, 7> texts{
        " State Withholding Emp",    " State Unemployment Co",  " State Unemployment Emp", " State Disability Ins Co",
        " State Disability Ins Emp", " State Workers Comp Co", " State Workers Comp Emp"};
    TaxItemInfo info;
    const bool withholding = item == TaxItem::StateWithholding;
    // Only withholding and unemployment have an account number looked up, each from its own field
    // of the state's row. The other items, and a state with no row, leave the account empty.
    if (withholding || item == TaxItem::UnemploymentCo || item == TaxItem::UnemploymentEmp) {
        Alias<PRSTATE> st(s);
        st.StateID = stateText;
        if (get(st, PRS::KEYSTATEID) == err::None)
            info.account = clip(withholding ? st.TaxID.view() : st.UnempAccountNumber.view());
    }
    info.code = taxItemCode(item, stateText);
    info.description = std::string(stateText) + std::string(texts[std::size_t(item)]);
    // Codes from 9000 up are the position and unlisted-state ones; they leave the tax code empty,
    // while 1004 is passed on as "1004".
    if (info.code < 9000) {
        info.taxCode = std::to_string(info.code);
        info.taxCode.insert(0, 4 - std::min<std::size_t>(4, info.taxCode.size()), '0');
    }
    return info;
}

std::string taxFormsDate(const Date& d)
{
    // A date that is not set becomes an empty field instead of a row of zeros.
    if (!d.dayNumber())
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month(), d.day(), d.year());
    return text;
}

// Zero is written as an empty field, so a reader of the data file sees no difference between zero
// and absent.
std::string taxFormsAmount(const Decimal& v)
{
    const Decimal r = v.rescale(2);
    if (r.isZero())
        return {};
    // The digits are built from the whole number of cents. The sign is taken off first because the
    // remainder of a negative number is negative and would give wrong characters.
    auto m = r.mantissa();
    const bool negative = m < 0;
    if (negative)
        m = -m;
    std::string digits;
    for (; m > 0; m /= 10)
        digits.insert(digits.begin(), char('0' + int(m % 10)));
    // At least three digits are needed for one to stand before the point: 5 cents becomes "005"
    // and then "0.05", while 1234 becomes "12.34" without padding.
    digits.insert(0, std::max<int>(0, 3 - int(digits.size())), '0');
    digits.insert(digits.size() - 2, ".");
    return (negative ? "-" : "") + digits;
}

// The definition keeps the kind of period in AccountFrom, the quarter or month in JobFrom and the
// year in FPFROM. A branch that recognises its values assigns the whole result with set true; the
// export takes no check unless set is true. Both end dates belong to the period.
TaxFormsPeriod taxFormsPeriod(const PRLIMITS& d)
{
    TaxFormsPeriod p;
    const std::string type = clip(d.AccountFrom.view());
    const std::string period = clip(d.JobFrom.view());
    const int y = d.FPFROM;
    if (type == "One Year") {
        p = {true, Date::fromYmd(y, 1, 1), Date::fromYmd(y, 12, 31), "", ""};
    } else if (type == "One Quarter") {
        const int q = period.empty() ? 0 : period[0] - '0';
        if (q >= 1 && q <= 4) {
            const Date start = Date::fromYmd(y, 3 * q - 2, 1);
            // The last day is found as the day before the next quarter starts: quarter 2 starts in
            // month 3 * 2 - 2 = 4 and ends the day before July 1. Quarter 4 has to step into the
            // next year.
            const Date end = (q == 4 ? Date::fromYmd(y + 1, 1, 1) : Date::fromYmd(y, 3 * q + 1, 1)) - 1;
            p = {true, start, end, period.substr(0, 1), ""};
        }
    } else if (type == "One Month") {
        static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Three letters decide, with case, so "Feb" and "February" both match. Taking a day off
        // the first of the next month gets leap years right without a table of month lengths.
        for (int m = 1; m <= 12; ++m)
            if (period.substr(0, 3) == months[std::size_t(m - 1)]) {
                const Date end = (m == 12 ? Date::fromYmd(y + 1, 1, 1) : Date::fromYmd(y, m + 1, 1)) - 1;
                p = {true, Date::fromYmd(y, m, 1), end, "", std::to_string(m)};
            }
    } else if (type == "Daily") {
        p = {true, d.CHECKDATEFROM, d.CHECKDATEFROM, "", ""};
    } else if (type == "Date Range") {
        p = {true, d.DATEFROM, d.DATETO, "", ""};
    }
    return p;
}

std::vector<std::string> taxFormsConfigLines(const PRLIMITS& d, std::string_view fedTaxId,
                                             const std::string& dataFolder, std::string_view vendor)
{
    // The program reads its paths as they are configured: a folder given with backslashes keeps them, a
    // folder of this platform gets its separator.
    const std::string folder = clip(dataFolder);
    const std::string sep = folder.find('\\') != std::string::npos ? "\\" : "/";
    const char type = d.REPORTTYPE.view().empty() ? ' ' : d.REPORTTYPE.view()[0];
    std::vector<std::string> lines;
    // History and draft runs name neither a form nor a data file; any other type, a blank one
    // included, is a normal run.
    if (type == 'H' || type == 'P') {
        lines.push_back(std::string("MODE\t") + (type == 'H' ? "History" : "Draft"));
    } else {
        lines.push_back("MODE\tNormal");
        lines.push_back("FORM\t" + clip(d.NameFrom.view()));
        // The file name has to match the one AatrixExport writes, or the forms program would be
        // pointed at a file that is not there.
        lines.push_back("DATA\t" + folder + sep + "AtrxData.auf");
    }
    const std::string id = clip(fedTaxId);
    lines.push_back("COMPANY\t" + id);
    lines.push_back("COMPANYDIR\t" + folder + sep + "Companies" + sep + id);
    lines.push_back("VENDOR\t" + std::string(vendor));
    return lines;
}

std::string taxFormsEmpLine(Session& s, const PREMP& e, int w2Year)
{
    // The index is the column in the file, so values must not be shifted; fields not assigned
    // below go out empty.
    std::vector<std::string> f(50);
    f[0] = "EMP";
    f[1] = clip(e.FirstName.view());
    f[2] = clip(e.Middle.view());
    f[3] = clip(e.LastName.view());
    if (e.SSN) {
        // Stored as a number, the value has lost its leading zeros, so it is padded back to nine
        // digits: 1234567 becomes "001234567". Zero counts as none and leaves the field empty.
        std::string ssn = std::to_string(e.SSN < 0 ? -long(e.SSN) : long(e.SSN));
        ssn.insert(0, ssn.size() < 9 ? 9 - ssn.size() : 0, '0');
        f[5] = ssn;
    }
    f[6] = clip(e.Address1.view());
    f[7] = clip(e.City.view());
    f[10] = clip(e.State.view());
    f[11] = clip(e.Zip.view());
    f[22] = clip(e.Sex.view()) == "Female" ? "X" : "";
    f[24] = taxFormsDate(e.HireDate);
    f[25] = taxFormsDate(e.TerminationDate);
    f[27] = taxFormsDate(e.BirthDate);
    // Stored pay types are "Hourly" and "Salary": their first letter says which.
    const char pay = char(std::toupper(static_cast<unsigned char>(left(e.PayType.view()).empty() ? ' ' : left(e.PayType.view())[0])));
    // The amount in field 28 means an hourly rate or a yearly salary depending on the letter in
    // field 30, so the two are set together. Any other pay type leaves both empty.
    if (pay == 'H') {
        f[28] = taxFormsAmount(Decimal::fromDouble(e.RegularRate, 2));
        f[30] = "H";
    } else if (pay == 'S') {
        f[28] = taxFormsAmount(e.YearlySalary.value());
        f[30] = "S";
    }
    f[29] = e.FedExempt.value().truncate(0).toString();
    f[33] = clip(e.UnempState.view());
    f[37] = clip(e.Phone.view());
    f[39] = clip(e.WComp.view());
    f[41] = clip(e.UnempState.view());
    f[42] = e.TaxTable == 2 ? "Married" : "Single";
    f[43] = number(e.EmployeeID);
    Alias<PRPRIOR> prior(s);
    prior.EmployeeID = e.EmployeeID;
    prior.EarningsYear = UShort(w2Year);
    // The box flags are kept per employee and year; without a row for that year the three fields
    // stay empty.
    if (get(prior, PRP::KEYEMPLOYEEYEAR) == err::None) {
        f[44] = prior.W213a ? "X" : "";
        f[45] = prior.W213b ? "X" : "";
        f[46] = prior.W213c ? "X" : "";
    }
    f[47] = e.DirectDeposit ? "X" : "";
    f[48] = clip(e.Address2.view());
    return join(f);
}

std::string taxFormsGenLine(const PRTRANS& t)
{
    // One line per check, which the export follows with that check's tax item lines. As in the EMP
    // line, the index is the column, and FUTAWages fills both 11 and 18.
    std::vector<std::string> f(21);
    f[0] = "GEN";
    f[1] = taxFormsDate(t.CheckDate);
    f[2] = taxFormsAmount(t.GrossPay.value());
    f[4] = taxFormsAmount(t.NetPay.value());
    f[5] = taxFormsAmount(t.SSWages.value());
    f[6] = taxFormsAmount(t.SSWithheld.value());
    f[7] = taxFormsAmount(t.MCWages.value());
    f[8] = taxFormsAmount(t.MCWithheld.value());
    f[9] = taxFormsAmount(t.FedWages.value());
    f[10] = taxFormsAmount(t.Federal.value());
    f[11] = taxFormsAmount(t.FUTAWages.value());
    // The one further amount of the check: its state unemployment wages.
    f[16] = taxFormsAmount(t.SUTAWages.value());
    f[17] = taxFormsAmount(t.FedUnemp.value());
    f[18] = taxFormsAmount(t.FUTAWages.value());
    f[20] = taxFormsDate(t.PeriodEndDate);
    return join(f);
}

} // namespace tespr
