// The transaction distribution's company: a copy of the posted company (tests/support/PostedCompany.h) or
// of the reporting company made from it (tests/support/ReportingCompany.h), clerk DEM, a recording printer and the PDF writer. Helpers make definitions, run the report through the
// previewer's export, its printer or its PDF, read the export back with a checker written from the
// report's column lists, and sum the posted rows with SQL on a connection of their own.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Picture.h"
#include "reports/earnings/Distribution.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"
#include "tests/support/SqlText.h"

namespace tespr {

using namespace testing::posted;

// The ten figures of a line of the export or of a sum made here, in the report's column order.
struct Figures {
    Decimal hours, gross, fica, futa, suta, wcomp, other, nonTax, total;
    friend bool operator==(const Figures&, const Figures&) = default;
    friend auto operator<=>(const Figures& a, const Figures& b)
    {
        return std::tie(a.hours, a.gross, a.fica, a.futa, a.suta, a.wcomp, a.other, a.nonTax, a.total) <=>
               std::tie(b.hours, b.gross, b.fica, b.futa, b.suta, b.wcomp, b.other, b.nonTax, b.total);
    }
};
inline std::ostream& operator<<(std::ostream& o, const Figures& f)
{
    return o << "{hours " << f.hours.toString() << " gross " << f.gross.toString() << " fica " << f.fica.toString()
             << " futa " << f.futa.toString() << " suta " << f.suta.toString() << " wcomp " << f.wcomp.toString()
             << " other " << f.other.toString() << " non-tax " << f.nonTax.toString() << " total "
             << f.total.toString() << "}";
}

// ---- The export as the report's column lists give it ------------------------------------------------------

// Where a line stands: the section, account, unit and group of the headings above it.
struct Place {
    std::string section;    // "ledger", "job", "equipment"
    std::string account, unit, group;
    friend auto operator<=>(const Place&, const Place&) = default;
};

struct ExportLine {
    enum Kind { Blank, Heading, Detail, Totals } kind;
    std::vector<std::string> cells;
    Place place;
    Figures figures;        // Detail and Totals
};

struct ExportReading {
    std::vector<std::string> head;          // the four heading lines
    std::vector<ExportLine> lines;          // the report's own lines
    std::vector<std::string> parameters;    // after "Report Parameters:"
    std::vector<std::string> problems;      // what broke the column lists

    std::vector<const ExportLine*> of(ExportLine::Kind k) const
    {
        std::vector<const ExportLine*> out;
        for (auto& l : lines)
            if (l.kind == k)
                out.push_back(&l);
        return out;
    }
    const ExportLine* totals(const std::string& label) const
    {
        for (auto& l : lines)
            if (l.kind == ExportLine::Totals && l.cells[0] == label)
                return &l;
        return nullptr;
    }
    std::vector<std::string> labels() const
    {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.kind == ExportLine::Heading || l.kind == ExportLine::Totals)
                out.push_back(l.cells[0]);
        return out;
    }
};

// A number as a picture with a minus sign and grouping commas writes it: "-1,234.56".
inline std::optional<Decimal> exportedNumber(const std::string& text)
{
    static const std::regex shape(R"(-?\d{1,3}(,\d{3})*\.\d\d)");
    if (!std::regex_match(text, shape))
        return std::nullopt;
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return Decimal(digits);
}

// Reads an export file against the column lists of the transaction distribution: the heading lines, then
// detail lines of fifteen columns (employee, name, day, hours, gross, FICA, FUTA, SUTA, WComp, its state and
// code, other, non-tax, total, equipment), totals lines of fourteen (label, two empty, hours, five amounts,
// two empty, other, non-tax, total), headings of one column and empty lines; then the parameter block.
inline ExportReading readExport(const std::string& file)
{
    ExportReading r;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            r.problems.push_back("a line does not end in CR LF: " + line);
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            cells.push_back(line.substr(at, tab - at));
        cells.push_back(line.substr(at));
        rows.push_back(cells);
    }
    if (rows.size() < 4) {
        r.problems.push_back("fewer than four heading lines");
        return r;
    }
    for (std::size_t i = 0; i < 3; ++i)
        r.head.push_back(rows[i].size() == 1 ? rows[i][0] : "?");
    const std::vector<std::string> columns{"Employee", "", "Day", "Hours", "Gross", "FICA", "FUTA", "SUTA",
                                           "WComp", "State", "Code", "Other", "Non-Tax", "Total", "Equipment"};
    if (rows[3] != columns)
        r.problems.push_back("the column heading line differs");
    static const std::regex day(R"((\d{1,2}/\d\d/\d\d)?)");
    static const std::regex id(R"(\d+)");
    Place place;
    auto numbers = [&](const std::vector<std::string>& c, std::initializer_list<std::size_t> at, Figures& f) {
        Decimal* into[] = {&f.hours, &f.gross, &f.fica, &f.futa, &f.suta, &f.wcomp, &f.other, &f.nonTax, &f.total};
        std::size_t k = 0;
        for (std::size_t i : at) {
            auto v = exportedNumber(c[i]);
            if (!v)
                r.problems.push_back("not a figure: '" + c[i] + "'");
            *into[k++] = v.value_or(Decimal());
        }
    };
    std::size_t i = 4;
    for (; i < rows.size(); ++i) {
        const auto& c = rows[i];
        if (c.size() == 1 && c[0] == "Report Parameters:")
            break;
        ExportLine line{ExportLine::Blank, c, place, {}};
        if (c.size() == 1 && c[0].empty()) {
            line.kind = ExportLine::Blank;
        } else if (c.size() == 1) {
            line.kind = ExportLine::Heading;
            const std::string& h = c[0];
            auto word = [&](std::size_t from) {
                const auto end = h.find(' ', from);
                return h.substr(from, end == std::string::npos ? std::string::npos : end - from);
            };
            if (h.rfind("Account:", 0) == 0) {
                place = {"ledger", h.size() > 9 ? word(9) : std::string(), "", ""};
            } else if (h.rfind("Job: ", 0) == 0) {
                place = {"job", "", word(5), ""};
                if (auto at = h.find("  Cost Code: "); at != std::string::npos)
                    place.group = word(at + 13);
            } else if (h.rfind("Cost Code: ", 0) == 0) {
                place.group = word(11);
            } else if (h.rfind("Equipment: ", 0) == 0) {
                place = {"equipment", "", word(11), ""};
            } else if (h.rfind("Category: ", 0) == 0) {
                place.group = word(10);
            } else {
                r.problems.push_back("not a heading of the report: " + h);
            }
            line.place = place;
        } else if (c.size() == 15) {
            line.kind = ExportLine::Detail;
            if (!std::regex_match(c[0], id) || !std::regex_match(c[2], day) || c[9].size() > 2 || c[10].size() > 5 ||
                c[14].size() > 10)
                r.problems.push_back("a detail line out of its columns: " + c[0] + " " + c[2]);
            numbers(c, {3, 4, 5, 6, 7, 8, 11, 12, 13}, line.figures);
        } else if (c.size() == 14) {
            line.kind = ExportLine::Totals;
            static const std::regex label(R"((Account|Cost Code|Job|Category|Equipment) .* Totals:|Totals for All (GL Accounts|Jobs|Equipment):|Report Totals:)");
            if (!c[1].empty() || !c[2].empty() || !c[9].empty() || !c[10].empty() || !std::regex_match(c[0], label))
                r.problems.push_back("a totals line out of its columns: " + c[0]);
            numbers(c, {3, 4, 5, 6, 7, 8, 11, 12, 13}, line.figures);
        } else {
            r.problems.push_back("a line of " + std::to_string(c.size()) + " columns");
            continue;
        }
        r.lines.push_back(line);
    }
    if (i < rows.size()) {
        if (r.lines.empty() || r.lines.back().kind != ExportLine::Blank)
            r.problems.push_back("no empty line before the parameters");
        else
            r.lines.pop_back();
        for (++i; i < rows.size(); ++i)
            r.parameters.push_back(rows[i].size() == 1 ? rows[i][0] : "?");
    }
    return r;
}

// ---- The company --------------------------------------------------------------------------------------------

struct DistributionCompany : PostedClerk {
    TestCompany& c = company;

    explicit DistributionCompany(std::filesystem::path copy = copyOfPostedCompany()) : PostedClerk(std::move(copy))
    {
        report::reportState(s).pdfWriter = [](Session&, const report::Report&, const std::vector<std::string>& files,
                                              const report::PdfRequest& want) -> std::optional<std::string> {
            std::vector<report::PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*report::readMetafile(f));
            return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
        userRights(s).EXECPR = 1;
    }

    // An earnings definition of the distribution's format with the family's defaults, the ledger lines
    // printed, changed by `limits`.
    ULong definition(std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        d.Report = "Earnings Detail";
        d.ReportTitle = "Crew distribution";
        d.USERID = clerkUser;
        std::get<std::function<void(PRLIMITS&)>>(earningsFamily().defaults)(d);
        d.LABELFORMAT = "A";
        d.FieldList = "All";
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }
    void member(ULong id, const char* list, long number, std::string text = {}) { addListMember(c, id, list, number, text); }

    void start(ULong id, bool preview = true)
    {
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", preview ? 1 : 2);
    }

    // The report of definition `id` exported from the previewer, read back.
    ExportReading exported(ULong id)
    {
        const auto file = c.folder() / "distribution.txt";
        std::filesystem::remove(file);
        start(id);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintTransDistribution(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        return readExport(file.string());
    }

    // The report printed without a preview: its pages.
    std::vector<report::PageMetafile> printed(ULong id)
    {
        printer->jobs.clear();
        start(id, false);
        PrintTransDistribution(s);
        ui.done();
        return printer->jobs.empty() ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }

    // A run that prints nothing: it shows `note` and answers 2.
    void nothingToPrint(ULong id, const std::string& note)
    {
        start(id);
        ui.expectMessage("Nothing to Print...", note);
        PrintTransDistribution(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }

    // ---- Sums of the posted rows, made here with SQL ----

    std::vector<std::vector<std::string>> sql(const std::string& query)
    {
        sqlite3* db = nullptr;
        std::vector<std::vector<std::string>> out;
        if (sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open the company database";
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << query;
        } else {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto* text = sqlite3_column_text(st, i);
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
                out.push_back(row);
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    void sqlWrite(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The figures of a line in SQL over PRDETAIL d (amounts are stored in cents): its hours, its pay
    // (hour-class earnings and amount) as gross or, for non-taxable other pay, as non-tax, and the
    // employer amounts the posting stored on it.
    static constexpr const char* kFigures =
        "SUM(d.RegHours + d.OvtHours + d.PremiumHours), "
        "SUM(CASE WHEN d.RecordType <> 4 THEN d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount ELSE 0 END), "
        "SUM(d.SSAccrual + d.MCAccrual), SUM(d.FedUnempAccr), SUM(d.StateUnempAccr), SUM(d.WCEmplr), "
        "SUM(d.LBEmplr + d.FRTotal + d.MatchAmount), "
        "SUM(CASE WHEN d.RecordType = 4 THEN d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount ELSE 0 END), "
        "SUM(d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount + d.SSAccrual + d.MCAccrual + d.FedUnempAccr "
        "+ d.StateUnempAccr + d.WCEmplr + d.LBEmplr + d.FRTotal + d.MatchAmount)";

    static Decimal cents(const std::string& v) { return Decimal(v.empty() ? "0" : v) / Decimal(100); }
    static Figures figuresAt(const std::vector<std::string>& row, std::size_t from)
    {
        return {cents(row[from]), cents(row[from + 1]), cents(row[from + 2]), cents(row[from + 3]),
                cents(row[from + 4]), cents(row[from + 5]), cents(row[from + 6]), cents(row[from + 7]),
                cents(row[from + 8])};
    }

    // The sums over the lines of the checks and lines `where` chooses (besides deduction lines, which
    // never count).
    Figures sum(const std::string& where)
    {
        auto rows = sql(std::string("SELECT ") + kFigures +
                        " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE d.RecordType <> 5 AND (" +
                        where + ")");
        return rows.empty() ? Figures{} : figuresAt(rows[0], 0);
    }

    // One entry as the export shows it and the place it stands in.
    using Entry = std::tuple<Place, std::string, std::string, std::string, std::string, std::string, Figures>;

    // The entries the lines `where` chooses add up to, grouped here by the report's ten key fields.
    std::multiset<Entry> entries(const std::string& where)
    {
        std::multiset<Entry> out;
        const std::string query =
            "SELECT CASE d.DetailType WHEN 'Job' THEN 'job' WHEN 'Equipment' THEN 'equipment' ELSE 'ledger' END, "
            "CASE WHEN d.DetailType IN ('Job', 'Equipment') THEN '' ELSE substr(d.GLAccount, 1, 10) END, "
            "CASE d.DetailType WHEN 'Job' THEN d.JobID WHEN 'Equipment' THEN d.EquipmentID ELSE '' END, "
            "CASE d.DetailType WHEN 'Job' THEN d.CostCode WHEN 'Equipment' THEN d.CostCategory ELSE '' END, "
            "d.EmployeeID, e.FullName, d.Date, d.WCState, substr(d.WCID, 1, 5), " + std::string(kFigures) +
            " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID LEFT JOIN PREMP e ON e.EmployeeID = d.EmployeeID"
            " WHERE d.RecordType <> 5 AND (" + where + ")"
            " GROUP BY d.EmployeeID, 1, 2, 3, 4, substr(d.GLAccount, 1, 10), d.Date, d.UnempState, d.WCState, 9";
        for (auto& row : sql(query))
            out.insert({Place{row[0], row[1], row[2], row[3]}, row[4], row[5],
                        trim(format(Date(std::stoi(row[6])), "@d1b")), row[7], row[8], figuresAt(row, 9)});
        return out;
    }
    static std::multiset<Entry> entries(const ExportReading& r)
    {
        std::multiset<Entry> out;
        for (auto* l : r.of(ExportLine::Detail))
            out.insert({l->place, l->cells[0], l->cells[1], l->cells[2], l->cells[9], l->cells[10], l->figures});
        return out;
    }

    // ---- Pay posted here through the posting service ----

    // A week of the laborer's on equipment and on a second cost code of the job, entered as timesheet
    // lines of batch 3 and posted gross to net by the real posting service (not yet paid). Twice 5 hours
    // on the skid steer's operating category on one day; the loader with its own class code; and a job
    // line of 1,000.50 hours.
    void postEquipmentWeek()
    {
        c.add(EQCODE{.CategoryID = "OPER", .Description = "Operating"});
        c.add(EQCODE{.CategoryID = "FUEL", .Description = "Fuel"});
        c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Wheel loader", .USAGEUNIT = "Hour", .Active = 1,
                       .ClassCode = "HEAVY"});
        c.add(PRBATCH{.BatchID = 3, .UserID = clerkUser, .Description = "Equipment week"});
        const Date end = Date::fromYmd(2025, 2, 1);
        c.add(PRTIMHD{.EmployeeID = laborer, .BatchID = "3", .ENDDATE = end, .TimesheetID = 900, .TYPE = "T"});
        struct Line {
            int day;
            const char* kind;
            const char* target;
            const char* code;
            const char* hours;
        };
        for (const Line& l : {Line{27, "Equipment", "SKID1", "OPER", "5"}, {27, "Equipment", "SKID1", "OPER", "5"},
                              {28, "Equipment", "SKID1", "FUEL", "4"}, {28, "Equipment", "LOADER", "OPER", "6"},
                              {29, "Job", "CIVIC", "2000000000E", "3"}, {30, "Job", "CIVIC", "2000000000L", "1000.50"}}) {
            PRTIMDET d{};
            d.TIMESHEETID = 900;
            d.EMPLOYEEID = laborer;
            d.BatchID = 3;
            d.RecordType = 1;
            d.DETAILTYPE = l.kind;
            if (std::string_view(l.kind) == "Job") {
                d.JobID = l.target;
                d.CostCode = l.code;
            } else {
                d.EquipmentID = l.target;
                d.CostCategory = l.code;
            }
            d.REGHOURS = Decimal(l.hours);
            d.REGRATE = 24;
            d.Date_ = Date::fromYmd(2025, 1, l.day);
            c.add(d);
        }
        postingGlobals(s).TAGQUE = {3};
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99);
    }
};

struct DistributionTest : ::testing::Test, DistributionCompany {};

inline const char* kLedger = "d.DetailType NOT IN ('Job', 'Equipment')";

inline std::string quoted(const std::string& v) { return sqlText(v); }

// What a totals line adds up, in SQL over the posted lines, from its label and the place it stands in.
inline std::string scopeOf(const ExportLine& l)
{
    const std::string& label = l.cells[0];
    auto between = [&](std::size_t prefix) { return label.substr(prefix, label.size() - prefix - 8); };
    if (label == "Report Totals:")
        return "1";
    if (label == "Totals for All GL Accounts:")
        return kLedger;
    if (label == "Totals for All Jobs:")
        return "d.DetailType = 'Job'";
    if (label == "Totals for All Equipment:")
        return "d.DetailType = 'Equipment'";
    if (label.rfind("Account ", 0) == 0)
        return std::string(kLedger) + " AND substr(d.GLAccount, 1, 10) = " + quoted(between(8));
    if (label.rfind("Cost Code ", 0) == 0)
        return "d.DetailType = 'Job' AND d.JobID = " + quoted(l.place.unit) + " AND d.CostCode = " + quoted(between(10));
    if (label.rfind("Job ", 0) == 0)
        return "d.DetailType = 'Job' AND d.JobID = " + quoted(between(4));
    if (label.rfind("Category ", 0) == 0)
        return "d.DetailType = 'Equipment' AND d.EquipmentID = " + quoted(l.place.unit) +
               " AND d.CostCategory = " + quoted(between(9));
    if (label.rfind("Equipment ", 0) == 0)
        return "d.DetailType = 'Equipment' AND d.EquipmentID = " + quoted(between(10));
    ADD_FAILURE() << "no totals line of the report: " << label;
    return "0";
}

// The export holds the entries of exactly the lines `where` chooses, and each totals line their sum.
inline void agreesWithThePostedLines(DistributionCompany& c, const ExportReading& r, const std::string& where)
{
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    EXPECT_EQ(DistributionCompany::entries(r), c.entries(where));
    ASSERT_FALSE(r.of(ExportLine::Totals).empty());
    for (auto* l : r.of(ExportLine::Totals)) {
        SCOPED_TRACE(l->cells[0]);
        EXPECT_EQ(l->figures, c.sum("(" + scopeOf(*l) + ") AND (" + where + ")"));
    }
    EXPECT_EQ(r.lines.back().cells[0], "Report Totals:");
}


} // namespace tespr
