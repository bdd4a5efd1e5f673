// The Paychex export: the tagged timesheet batches as Paychex's fixed-width time file and the three
// employee conversion files (employees, their deductions, direct-deposit accounts).
#include "interfaces/exports/Exports.h"

#include <cstdio>
#include <optional>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// Builds four fixed-width texts in memory from the tagged batches and writes them to the clerk's
// folder as one set. paychexFiles goes over the timesheets first, filling the time file and noting
// each employee once, then over those employees for the other three files. The small cell helpers
// keep every field at its width, and those that can't throw TooWide or Unfolded, which
// paychexFiles turns into an error text. ExportPaychex tests that text before touching any file,
// and saves the settings when its window ends.
constexpr const char* kPaychexSection = "Norvane Tessaro";

// A value too wide for its field: the run stops and names the employee rather than cut a figure.
struct TooWide {
    // The field's name and its value, such as "rate 123456.789", which at ten characters does not
    // fit the nine of the time file's rate.
    std::string what;
};
// A name with a character no upper-case ASCII letter writes: the run stops and names the employee.
struct Unfolded {
    // Starts the error sentence: the field's name, then " holds " and what could not be written in
    // capitals.
    std::string what;
};

// Trailing blanks stay, because callers either pad the text to a cell or clip it themselves.
std::string trimmedLeft(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}
// Text cut or padded with blanks to `width`.
std::string cell(std::string_view text, std::size_t width) { return fixedField(text, width); }
// Trimming before cutting keeps leading blanks from using up the width: "  Main St" in five
// characters gives "Main ".
std::string leftCell(std::string_view text, std::size_t width) { return cell(trimmedLeft(text), width); }
// A name in upper-case ASCII, its accented letters as their base letters.
std::string nameCell(std::string_view text, std::size_t width, const char* field)
{
    // The letters are folded before the cut, so the width counts the characters really written.
    // The check covers the whole name, so a letter that can't be written stops the run even when
    // it lies beyond the width.
    AsciiText a = asciiCapitals(trimmedLeft(text));
    if (!a.unfolded.empty())
        throw Unfolded{std::string(field) + " holds " + a.unfolded};
    return cell(a.text, width);
}

// n_W.P: right-aligned in `width` with `places` decimals.
std::string num(const Decimal& value, int width, int places, const char* field)
{
    // With width 9 and 3 places, 12.5 is filled up to "12.500" and then gets three blanks in
    // front. The rescale limits the decimals to `places`, which keeps the count of added zeros
    // from going below zero.
    const Decimal v = value.rescale(places);
    std::string text = v.toString();
    if (places > 0) {
        const auto point = text.find('.');
        if (point == std::string::npos)
            text.append(".").append(std::size_t(places), '0');
        else
            text.append(places - (text.size() - point - 1), '0');
    }
    // Must come before the padding: with a longer text the subtraction below would go negative and
    // ask for an enormous string.
    if (text.size() > static_cast<std::size_t>(width))
        throw TooWide{std::string(field) + " " + text};
    return std::string(width - text.size(), ' ') + text;
}
std::string num(double value, int width, int places, const char* field)
{
    // The double becomes a Decimal with the same number of places, so both overloads share one
    // layout and one width check.
    return num(Decimal::fromDouble(value, places), width, places, field);
}
std::string two(const Decimal& value, const char* field)
{
    // The cast drops any fraction, so 2.9 is written as "02". The range test then keeps the cell
    // at two digits.
    const long long n = static_cast<long long>(value.toDouble());
    if (n < 0 || n > 99)
        throw TooWide{std::string(field) + " " + value.toString()};
    char out[8];
    std::snprintf(out, sizeof out, "%02lld", n);
    return out;
}
std::string mdy(Date d)
{
    // A missing date still fills its eight characters, so the fields after it stay in position. A
    // set one reads like "03/05/24" for 5 March 2024.
    if (!d)
        return std::string(8, ' ');
    char out[16];
    std::snprintf(out, sizeof out, "%02d/%02d/%02d", d.month(), d.day(), d.year() % 100);
    return out;
}
std::string ssn(std::int32_t value)
{
    char out[16];
    // Leading zeros are restored before the dashes go in: 1234567 becomes "001234567" and then
    // "001-23-4567". A negative value is written as all zeros.
    std::snprintf(out, sizeof out, "%09d", value < 0 ? 0 : value);
    const std::string d(out);
    return d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5, 4);
}
std::string ethnic(std::string_view text)
{
    // The descriptions must match exactly, including case. A blank or any other text falls through
    // to "1".
    const std::string t = clip(text);
    if (t == "American Indian") return "5";
    if (t == "Asian") return "4";
    if (t == "African American") return "2";
    if (t == "Hispanic") return "3";
    if (t == "Pacific") return "6";
    if (t == "Mixed") return "7";
    return "1";
}
// A line's account or cost code names the vacation or sick pay one only when both are given: a line
// without one is plain pay, also where the company set none up.
bool same(std::string_view a, std::string_view b) { return !clip(a).empty() && clip(a) == clip(b); }

} // namespace

// The result is always six characters, right-aligned with blanks: employee 42 without an external
// number gives "    42". A longer external number keeps its first six characters.
std::string paychexEmployeeNumber(std::string_view externalId, std::uint32_t employeeId)
{
    std::string number = clip(externalId);
    if (clip(trimmedLeft(number)).empty())
        number = std::to_string(employeeId);
    if (number.size() >= 6)
        return number.substr(0, 6);
    return std::string(6 - number.size(), ' ') + number;
}

// When `error` is set, the texts may hold the rows built before the failure, so a caller must test
// it before using them.
PaychexFiles paychexFiles(Session& s, const std::vector<std::uint32_t>& batches, const PaychexSettings& p)
{
    PaychexFiles out;
    // Keeps the number worked out for the time file, so that all four files name an employee by
    // the same characters.
    struct Entry {
        UShort id;
        std::string number;
    };
    std::vector<Entry> employees;
    // The vacation and sick pay codes are taken from the session's SYSTEMS buffer as it stands.
    const SYSTEMS& sys = s.buffer<SYSTEMS>();
    // Declared outside the try so the handlers can name the employee. Both passes set it before
    // building that employee's cells.
    std::string who;
    try {
        for (const std::uint32_t batch : batches) {
            // Read through an alias: the caller's timesheet buffer is left as it was.
            std::vector<PRTIMHD> sheets;
            // The sheets are copied before the work on them starts, so no employee or detail row
            // is read during the walk over the batch.
            eachRow<PRTIMHD>(s, PRTH::KEYBATCHID,
                             [&](const PRTIMHD& r) { sheets.push_back(r); }, std::to_string(batch));
            for (const PRTIMHD& h : sheets) {
                if (h.TYPE.view() != "T")
                    continue;
                // Counts every sheet of type "T", also one without detail lines; the caller uses
                // zero to tell that the batches held none.
                ++out.timesheets;
                Alias<PREMP> e(s);
                e.EmployeeID = h.EmployeeID;
                // When no row is found, the buffer is reset to a blank employee with only the ID,
                // so no other field carries over from elsewhere.
                if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                    static_cast<PREMP&>(e) = PREMP{.EmployeeID = h.EmployeeID};
                who = std::to_string(h.EmployeeID);
                std::string number;
                // An employee with several sheets is listed once, in the order of first
                // appearance. An empty number can mean "not found" because paychexEmployeeNumber
                // never returns one.
                for (const auto& q : employees)
                    if (q.id == h.EmployeeID)
                        number = q.number;
                if (number.empty()) {
                    number = paychexEmployeeNumber(e.ExternalID.view(), h.EmployeeID);
                    employees.push_back({h.EmployeeID, number});
                }
                eachRow<PRTIMDET>(
                    s, PRTD::KEYTIMESHEETID,
                    [&](const PRTIMDET& l) {
                        // One row of the time file. Rows for hours carry a zero amount, and rows
                        // for an amount carry zero hours and rate.
                        struct Hours {
                            Decimal hours, rate, amount;
                            const char* code;
                        };
                        // A detail line gives up to three rows, one each for regular, overtime and
                        // premium hours.
                        std::vector<Hours> q;
                        // The job decides what is compared and written: with a job the cost code
                        // counts, without one the general ledger account.
                        const bool job = !clip(l.JobID.view()).empty();
                        if (!l.REGHOURS.isZero()) {
                            // Vacation is tested before sick pay, so it wins if both are set to
                            // the same code. Anything else stays "E01".
                            const char* code = "E01";
                            if (job ? same(l.CostCode.view(), sys.VacationPayCostCode.view())
                                    : same(l.GLAccount.view(), sys.VacationPay.view()))
                                code = "E V";
                            else if (job ? same(l.CostCode.view(), sys.SickPayCostCode.view())
                                         : same(l.GLAccount.view(), sys.SickPay.view()))
                                code = "E S";
                            // Three places match the rate cell written below.
                            q.push_back({l.REGHOURS, Decimal::fromDouble(l.REGRATE, 3), Decimal(0), code});
                        }
                        if (!l.OVTHOURS.isZero())
                            q.push_back({l.OVTHOURS, Decimal::fromDouble(l.OVTRATE, 3), Decimal(0), "E02"});
                        if (!l.PREMIUMHOURS.isZero())
                            q.push_back({l.PREMIUMHOURS, Decimal::fromDouble(l.PREMIUMRATE, 3), Decimal(0), "E03"});
                        // Reached without any hours: the record type then picks the code and the
                        // line's amount is written. Types other than 3 to 6 give no row.
                        if (q.empty()) {
                            const char* code = l.RecordType == 3   ? "E B"
                                               : l.RecordType == 4 ? "DRI"
                                               : l.RecordType == 5 ? "D M"
                                               : l.RecordType == 6 ? "E05"
                                                                   : nullptr;
                            if (code)
                                q.push_back({Decimal(0), Decimal(0), l.AMOUNT, code});
                        }
                        // Both branches fill 18 characters, 6 and 12, so the fields behind them
                        // start at the same position with or without a job.
                        const std::string d1 = job ? cell(l.JobID.view(), 6) : cell(l.GLAccount.view(), 6);
                        const std::string d2 = job ? cell(l.CostCode.view(), 12) : std::string(12, ' ');
                        char date[16];
                        // Year, month and day without separators, as in "20240305". The text is
                        // used only when the line has a date; otherwise eight blanks are written.
                        std::snprintf(date, sizeof date, "%04d%02d%02d", l.Date_.year(), l.Date_.month(),
                                      l.Date_.day());
                        // Every row is 159 characters long before the line end. The codes are all
                        // three characters, so a new one must be too, or everything after it
                        // shifts.
                        for (const Hours& x : q)
                            out.time += number + nameCell(e.FullName.view(), 25, "The name") + d1 + d2 + " " + x.code +
                                        num(x.rate, 9, 3, "rate") + num(x.hours, 8, 2, "hours") +
                                        (l.Date_ ? std::string(date) : std::string(8, ' ')) + std::string(4, ' ') +
                                        num(x.amount, 9, 2, "amount") + " " + std::string(26, ' ') + ssn(e.SSN) +
                                        std::string(30, ' ') + "\n";
                    },
                    static_cast<std::int32_t>(h.TimesheetID));
            }
        }
        const std::string company = cell(p.companyId, 4);
        // Runs after all sheets are done, so each employee gets one record in the employee file
        // however many timesheets were tagged.
        for (const auto& q : employees) {
            who = std::to_string(q.id);
            Alias<PREMP> e(s);
            e.EmployeeID = q.id;
            // The same fallback as in the first pass: an employee without a row is written with
            // blank fields under the number already used in the time file.
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                static_cast<PREMP&>(e) = PREMP{.EmployeeID = q.id};
            Alias<PRTAXTBL> t(s);
            t.TABLEID = e.TaxTable;
            // A table name starting with a capital S, after leading blanks, gives "S". Any other
            // name, or a tax table that isn't found, gives "M". The letter is written twice in the
            // record below.
            const std::string marital =
                get(t, PRTT::KEYTABLEID) == err::None && trimmedLeft(t.TableName.view()).starts_with("S") ? "S" : "M";
            // The "T" needs both status 0 and a termination date. The date itself is written below
            // whenever it is set, whatever the status.
            const bool terminated = e.Status == 0 && bool(e.TerminationDate);
            // Fields are told apart by position alone, so the order and the exact length of each
            // cell, blank run and constant matter. Changing one moves all that follow. The numeric
            // cells can throw, which ends the whole run.
            out.employees += company + q.number + cell(p.division, 6) + cell(p.branch, 6) +
                             cell(e.Classification.view(), 6) + nameCell(e.LastName.view(), 30, "The last name") +
                             nameCell(e.FirstName.view(), 20, "The first name") + leftCell(e.Address1.view(), 30) +
                             leftCell(e.Address2.view(), 30) + leftCell(e.City.view(), 20) + cell(e.State.view(), 2) +
                             cell(e.Zip.view(), 10) + cell(e.Phone.view(), 20) + ssn(e.SSN) + mdy(e.BirthDate) +
                             mdy(e.HireDate) + std::string(44, ' ') + (terminated ? "T" : " ") +
                             mdy(e.TerminationDate) + cell(e.Sex.view(), 1) + two(e.FedExempt, "federal exemptions") +
                             two(e.StateExempt, "state exemptions") + marital + marital +
                             two(e.PayPeriods, "pay periods") + num(e.RegularRate, 10, 4, "regular rate") +
                             num(e.OvertimeRate, 10, 4, "overtime rate") + num(e.PremiumRate, 10, 4, "premium rate") +
                             "00000.000000000.0000" + num(e.YearlySalary, 10, 2, "yearly salary") + "N" +
                             std::string(3, ' ') + ethnic(e.EthnicCode.view()) + std::string(11, ' ') + "N" +
                             std::string(6, ' ') + cell(e.TaxState.view(), 2) + cell(e.UnempState.view(), 2) +
                             cell(e.UnempState.view(), 2) + std::string(23, 'N') +
                             num(e.AdditionalFederal, 10, 2, "additional federal") +
                             "0000000.00000000.000000000.0000000000.000000000.00000000.000000000.000" +
                             std::string(32, ' ') + "0000000.000000000.000000000.00" + "\n";
            eachRow<PREMPD>(
                s, PRED::KEYEMPLOYEEID,
                [&](const PREMPD& d) {
                    // The code is the first two characters of the description. A single letter
                    // gets a blank in front, "K" becoming " K", and an empty description gives two
                    // blanks.
                    std::string code = trimmedLeft(d.DEDDESCRIPTION.view()).substr(0, 2);
                    if (code.size() < 2)
                        code.insert(code.begin(), 2 - code.size(), ' ');
                    // Zeros of the field's full width stand unless all the tests below pass.
                    std::string limit = "0000000.00";
                    if (!d.LIMIT.isZero()) {
                        // The limit counts only when the deduction's own row is found, its limit
                        // base is "Deduction" and REDUCELIMIT is 0. Then 500 is formatted to ten
                        // characters, trimmed and padded again, which leaves "500.00" at the left
                        // of the cell.
                        Alias<PRDED> ded(s);
                        ded.DEDNUMBER = d.DedNumber;
                        if (get(ded, PRD::KEYDEDNUMBER) == err::None && same(ded.LIMITBASE.view(), "Deduction") &&
                            ded.REDUCELIMIT == 0)
                            limit = cell(trimmedLeft(num(d.LIMIT, 10, 2, "deduction limit")), 10);
                    }
                    // RATE goes out with four decimals and filler38 with two. An employee with
                    // several deductions gets a line for each, all under the same number.
                    out.deductions += company + q.number + "D" + code + " " + num(d.RATE, 10, 4, "deduction rate") +
                                      "000000.00" + "00000000.00" + std::string(9, ' ') + "01" + std::string(3, ' ') +
                                      "00000" + "0000000.00" + num(d.filler38, 10, 2, "deduction value") + limit +
                                      "\n";
                },
                q.id);
            // Zero means no direct deposit and no line. Of the other values, 1 writes "N" near the
            // end of the record and the rest write "Y".
            if (e.DirectDeposit != 0) {
                Alias<PRDDEP> a(s);
                // The employee's field holds the account row's number as text. Text without digits
                // turns into 0, and the lookup below then decides.
                a.RECORDID = static_cast<ULong>(std::strtoul(clip(e.DirectDepAccountNumber.view()).c_str(), nullptr, 10));
                // No account row found: no record, rather than another employee's account.
                if (get(a, PRDD::KEYRECORDID) == err::None)
                    out.deposits += company + q.number + "99" + leftCell(a.Routing.view(), 20) +
                                    leftCell(a.Account.view(), 20) + cell(a.TYPE.view(), 1) + "9" + " " + "0000000.00" +
                                    (e.DirectDeposit == 1 ? "N" : "Y") + "1" + "\n";
            }
        }
    } catch (const TooWide& wide) {
        // With a rate too wide for employee 42 the message reads "The value of rate 123456.789 of
        // employee 42 does not fit its field in the Paychex file."
        out.error = "The value of " + wide.what + " of employee " + who + " does not fit its field in the Paychex file.";
    } catch (const Unfolded& name) {
        out.error = name.what + " of employee " + who + ", which the Paychex file has no letter for.";
    }
    return out;
}

// The handlers and entry fields share p, destination and fallback by reference, so these must
// outlive the window's run.
void ExportPaychex(Session& s)
{
    IniFile ini([&] {
        const std::string& folder = suiteSettings(s).INIPATH;
        return (folder.empty() ? s.currentFolder : fs::path(folder)) / "ZWSetup.ini";
    }());
    PaychexSettings p;
    p.companyId = ini.getString(kPaychexSection, "Paychex Company ID");
    // The Paychex folder falls back to the default transfer folder, and that to DATAPATH.
    const std::string fallback = ini.getString(kPaychexSection, "Default Transfer Folder", s.DATAPATH);
    std::string destination = ini.getString(kPaychexSection, "Paychex Transfer Folder", fallback);
    // The default transfer folder is made when missing, so a first export has somewhere to go.
    if (!clip(fallback).empty()) {
        // The error code takes up a failure without throwing and is not looked at. This runs each
        // time the window is opened, before the clerk presses anything.
        std::error_code ec;
        fs::create_directories(toLocalPath(clip(fallback), s.currentFolder), ec);
    }
    p.division = ini.getString(kPaychexSection, "Paychex Division");
    p.branch = ini.getString(kPaychexSection, "Paychex Branch");

    WindowManager w(s, "ExportPaychex", "Export Timesheets for transfer to Paychex");
    w.help("html/PR_Paychex_Export.htm");
    w.button("?PROCEED", "Export Timesheets from Tagged Batches", [&] {
        // Without an ID nothing is read or written, and the cursor goes to the field to fill in.
        if (clip(p.companyId).empty()) {
            message(s, "Please enter a Paychecx Company ID.", "Missing ID", Icon::Information);
            w.window().select("?LOC:PCCOMPANYID");
            return;
        }
        const std::string folder = clip(destination);
        const ClerkPath confined = resolveClerkPath(s, folder, {toLocalPath(clip(fallback), s.currentFolder)});
        if (!confined) {
            message(s, confined.refusal + "|No export file was created.", "Process Failed", Icon::Exclamation);
            return;
        }
        // All the text is built in memory first, so a value that doesn't fit stops the export with
        // the folder untouched.
        const PaychexFiles files = paychexFiles(s, postingGlobals(s).TAGQUE, p);
        // Tested before the count, because a failure can come after sheets were already counted.
        if (!files.error.empty()) {
            message(s, files.error + "|No export file was created.", "Process Failed", Icon::Exclamation);
            return;
        }
        if (files.timesheets == 0) {
            message(s, "The tagged batches hold no timesheets.|No export file was created.", "Process Failed",
                    Icon::Exclamation);
            return;
        }
        const fs::path& dir = confined.path;
        // The ID is cut or padded to four characters, so "1234" gives "1234_TA.TXT". It is typed
        // by the clerk, so the name goes through cleanFileName before it is joined to the folder.
        const std::string time = cleanFileName(cell(p.companyId, 4) + "_TA.TXT");
        // All four names are asked about before the first is written, so one refusal leaves every
        // file as it was.
        for (const std::string& name : {time, std::string("CVT1.TXT"), std::string("CVT1A.TXT"), std::string("CVT1B.TXT")})
            if (!mayReplaceFile(s, dir / name))
                return;
        // All four or none: the service must never take a time file with another run's employee files.
        const WrittenTogether written = writeExportFilesTogether(dir, {{time, &files.time},
                                                     {"CVT1.TXT", &files.employees},
                                                     {"CVT1A.TXT", &files.deductions},
                                                     {"CVT1B.TXT", &files.deposits}});
        // `notRestored` is empty when the earlier files were put back. Otherwise it names each
        // that wasn't, and it brings its own leading "|" for the line break, so it is appended as
        // it is.
        if (!written.failed.empty()) {
            message(s,
                    "The Paychex files were not exported: " + written.failed + "." +
                        (written.notRestored.empty()
                             ? "|The files in the " + folder + " folder were left as they were."
                             : written.notRestored),
                    "Process Failed", Icon::Exclamation);
            return;
        }
        message(s, "Timesheets have been exported to |the " + folder + " folder.", "Process Complete");
        // Each file is reported only after the whole set is in place, under the same names that
        // were written.
        for (const std::string& name : {time, std::string("CVT1.TXT"), std::string("CVT1A.TXT"), std::string("CVT1B.TXT")})
            clerkFileWritten(s, (dir / name).string());
    });
    w.prompt("This process will create export files necessary for connection with the Paychex payroll service. "
             "Clicking the Proceed button will create the following files in the following folder:",
             "?PROMPT1");
    w.prompt("Paychex Company ID", "?PCCOMPANYID:PROMPT");
    w.entry("?LOC:PCCOMPANYID", p.companyId);
    w.button("?CLOSE", "&Close", [&] { w.close(RequestCompleted); });
    w.button("?LOOKUPFOLDER", "...", [&] {
        if (auto chosen = s.ui().folderDialog("Select a Folder for Paychex Transfer", clip(destination)))
            destination = *chosen;
    });
    w.entry("?LOC:DESTINATION:2", destination);
    w.prompt("Division", "?LOC:DIVISION:PROMPT");
    w.entry("?LOC:DIVISION", p.division);
    w.prompt("Branch", "?LOC:BRANCH:PROMPT");
    w.entry("?LOC:BRANCH", p.branch);
    s.GLOBALRESPONSE = w.run();
    // Saved however the window was ended, also without an export. The cells cut to the widths used
    // in the files, so an ID typed as "ABCDEF" comes back as "ABCD".
    ini.write(kPaychexSection, "Paychex Company ID", cell(p.companyId, 4));
    ini.write(kPaychexSection, "Paychex Transfer Folder", clip(destination));
    ini.write(kPaychexSection, "Paychex Division", cell(p.division, 6));
    ini.write(kPaychexSection, "Paychex Branch", cell(p.branch, 6));
}

} // namespace tespr
