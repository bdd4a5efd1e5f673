// Forms 300, 300A and 301 on the cases the clerk entered through the history form: every printed value in
// the box the published form gives it, the log's lines and page totals and the summary's totals against
// the stored cases summed in SQL, the hours worked and the average number of employees against the posted
// pay summed in SQL, and the incident report's check boxes.
#include <numeric>

#include "OshaCompany.h"
#include "core/library/Library.h"
#include "suite/tesdata/LIMLIST.h"
#include "platform/runtime/NameReservation.h"
#include "platform/runtime/Picture.h"
#include "tests/reports/federal_returns/PrintedForms.h"

namespace tespr::testing::osha {
namespace {

using forms::inBox;

// ---- The boxes, in thousandths of an inch from the paper's top-left corner ----
constexpr int kArea = 250;   // the printable area starts a quarter inch in

// Form 300, landscape: the columns (A) to (M)(6) by their right edges on the legal page (13500 of
// printable width), the thirteen lines from 2150 down the area, 300 each, and the page totals below.
struct Column {
    const char* name;
    int right;
};
constexpr Column kColumns[] = {{"A", 600},    {"B", 2100},   {"C", 3300},   {"D", 4000},   {"E", 5400},
                               {"F", 8700},   {"G", 9250},   {"H", 9800},   {"I", 10350},  {"J", 10900},
                               {"K", 11500},  {"L", 12100},  {"1", 12333},  {"2", 12566},  {"3", 12800},
                               {"4", 13033},  {"5", 13266},  {"6", 13500}};
Box logCell(int width, const std::string& column, int line)
{
    int left = 0;
    for (const auto& c : kColumns) {
        const int right = int(static_cast<long long>(c.right) * width / 13500);
        if (column == c.name)
            return line < 13 ? Box{kArea + left, kArea + 2150 + line * 300, right - left, 300}
                             : Box{kArea + left, kArea + 2150 + 13 * 300 + 40, right - left, 300};
        left = right;
    }
    throw std::runtime_error("no column " + column);
}
Box pageTotal(int width, const std::string& column) { return logCell(width, column, 13); }

// Form 300A, portrait: the boxes of its items.
const std::map<std::string, Box>& summaryBox()
{
    static const std::map<std::string, Box> b = [] {
        std::map<std::string, Box> m;
        auto at = [](int x, int y, int w, int h) { return Box{kArea + x, kArea + y + 120, w, h - 120}; };   // below the caption
        m["G"] = at(0, 2850, 2200, 450);
        m["H"] = at(2400, 2850, 2200, 450);
        m["I"] = at(0, 3400, 2200, 450);
        m["J"] = at(2400, 3400, 2200, 450);
        m["K"] = at(0, 4250, 2200, 450);
        m["L"] = at(2400, 4250, 2200, 450);
        for (int i = 0; i < 6; ++i)
            m[std::to_string(i + 1)] = at((i % 2) * 2400, 5100 + (i / 2) * 550, 2200, 450);
        m["name"] = at(5000, 2300, 3000, 450);
        m["average"] = at(5000, 5700, 3000, 450);
        m["hours"] = at(5000, 6200, 3000, 450);
        m["year"] = Box{kArea + 6000, kArea + 900, 2000, 220};
        return m;
    }();
    return b;
}

// Form 301, portrait: the boxes of the fields checked here.
const std::map<std::string, Box>& incidentBox()
{
    static const std::map<std::string, Box> b = [] {
        std::map<std::string, Box> m;
        auto at = [](int x, int y, int w, int h) { return Box{kArea + x, kArea + y, w, h}; };
        // A captioned box's value stands below its caption line.
        auto value = [](int x, int y, int w, int h) { return Box{kArea + x, kArea + y + 120, w, h - 120}; };
        m["1 full name"] = value(0, 2000, 3800, 400);
        m["male"] = at(300, 4050, 200, 200);
        m["female"] = at(1500, 4050, 200, 200);
        m["6 physician"] = value(0, 5000, 3800, 400);
        m["7 facility"] = value(0, 5600, 3800, 400);
        m["8 yes"] = at(300, 7100, 200, 200);
        m["8 no"] = at(1500, 7100, 200, 200);
        m["10 case"] = value(4100, 2000, 3900, 400);
        m["11 date"] = value(4100, 2400, 3900, 400);
        m["13 no time"] = at(6600, 3300, 200, 200);
        m["completed by"] = value(0, 8400, 3800, 400);
        m["date"] = value(2400, 9200, 1400, 400);
        return m;
    }();
    return b;
}

std::string shortDate(long long day) { return day == 0 ? std::string() : trim(format(Date(std::int32_t(day)), "@d1b")); }

struct OshaForms : ::testing::Test, OshaCompany {
    const long long yearFrom = Date::fromYmd(2025, 1, 1).dayNumber(), yearTo = Date::fromYmd(2025, 12, 31).dayNumber();

    // The year's cases as the test finds them: by the year of the date of injury, in its order.
    std::vector<std::vector<std::string>> yearCases(long long from, long long to)
    {
        return sql("SELECT h.CaseNo, h.Date, h.Classification, h.DAYSAWAY, h.DAYSRESTRICTED, h.InjuryType, "
                   "h.Location, h.Description, h.JobTitle, e.FullName FROM PREMPHST h JOIN PREMP e ON "
                   "e.EmployeeID = h.EMPLOYEEID WHERE TRIM(h.CaseNo) <> '' AND h.Date BETWEEN " +
                   std::to_string(from) + " AND " + std::to_string(to) + " ORDER BY h.Date");
    }
    long long count(const std::string& where)
    {
        return number("SELECT COUNT(*) FROM PREMPHST WHERE TRIM(CaseNo) <> '' AND Date BETWEEN " + std::to_string(yearFrom) +
                      " AND " + std::to_string(yearTo) + " AND " + where);
    }
    long long sum(const std::string& field)
    {
        return number("SELECT SUM(" + field + ") FROM PREMPHST WHERE TRIM(CaseNo) <> '' AND Date BETWEEN " +
                      std::to_string(yearFrom) + " AND " + std::to_string(yearTo));
    }
    // The year's hours worked in cents: per check, regular, overtime and premium less vacation, sick and
    // pension hours, never below nothing (a reversal never above).
    long long hoursCents()
    {
        return number("SELECT SUM(CASE WHEN w >= 0 THEN MAX(0, w - o) ELSE MIN(0, w - o) END) FROM (SELECT "
                      "RegHours + OvtHours + PremiumHours AS w, VacationHours + SickHours + PensionHours AS o "
                      "FROM PRTRANS WHERE PeriodEndDate BETWEEN " + std::to_string(yearFrom) + " AND " +
                      std::to_string(yearTo) + ")");
    }
    // Pay periods paid over periods per year, rounded up.
    long long averageEmployees()
    {
        const auto rows = sql("SELECT e.PayPeriods, COUNT(DISTINCT t.EmployeeID || '-' || t.PeriodEndDate) FROM PRTRANS t "
                              "JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE t.PeriodEndDate BETWEEN " +
                              std::to_string(yearFrom) + " AND " + std::to_string(yearTo) + " GROUP BY e.PayPeriods");
        long long num = 0, den = 1;
        for (auto& r : rows) {
            long long periods = std::stoll(r[0]);
            if (periods != 52 && periods != 26 && periods != 24 && periods != 12)
                continue;
            // num/den + pairs/periods
            num = num * periods + std::stoll(r[1]) * den;
            den *= periods;
            const long long g = std::gcd(num, den);
            num /= g, den /= g;
        }
        return (num + den - 1) / den;
    }
};

TEST_F(OshaForms, TheLogAndItsSummaryShowTheYearsCasesInTheirBoxes)
{
    const auto d = definition("300", 'W', 2025, true);
    const auto jobs = print([&] { printOshaDefinition(s, d); });
    ASSERT_EQ(jobs.size(), 2u);
    const auto rows = yearCases(yearFrom, yearTo);
    ASSERT_EQ(rows.size(), 8u);   // the case without a completion date is among them; December 2024's is not
    const auto& log = jobs[0];
    ASSERT_EQ(log.pages.size(), 1u);
    EXPECT_EQ(log.pages[0].width, 14000);   // legal, landscape
    const int width = 13500;
    const char* ticks[] = {"G", "H", "I", "J"};
    const std::string types = "ISRPHO";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const int line = int(i);
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "A", line)), r[0]) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "B", line)), r[9]) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "C", line)), r[8]) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "D", line)), shortDate(std::stoll(r[1]))) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "E", line)), r[6]) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "F", line)), r[7]) << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "K", line)), r[3] == "0" ? "" : r[3] + " days") << i;
        EXPECT_EQ(inBox(log.words, 1, logCell(width, "L", line)), r[4] == "0" ? "" : r[4] + " days") << i;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ticked(log.pages[0], logCell(width, ticks[c], line)), r[2] == std::to_string(c + 1)) << i << ticks[c];
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(ticked(log.pages[0], logCell(width, std::to_string(k + 1), line)), r[5] == std::string(1, types[k])) << i;
    }
    EXPECT_EQ(inBox(log.words, 1, logCell(width, "A", 8)), "");

    // The page totals and the summary's totals are the sums of the year's cases.
    const std::map<std::string, long long> expected = {
        {"G", count("Classification = 1")}, {"H", count("Classification = 2")}, {"I", count("Classification = 3")},
        {"J", count("Classification = 4")}, {"K", sum("DAYSAWAY")},          {"L", sum("DAYSRESTRICTED")},
        {"1", count("InjuryType = 'I'")},   {"2", count("InjuryType = 'S'")}, {"3", count("InjuryType = 'R'")},
        {"4", count("InjuryType = 'P'")},   {"5", count("InjuryType = 'H'")}, {"6", count("InjuryType = 'O'")},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(inBox(log.words, 1, pageTotal(width, column)), std::to_string(value)) << column;
    EXPECT_EQ(expected.at("G") + expected.at("H") + expected.at("I") + expected.at("J"), 8);

    const auto& summary = jobs[1];
    ASSERT_EQ(summary.pages.size(), 1u);
    EXPECT_EQ(summary.pages[0].height, 14000);
    for (const auto& [item, value] : expected)
        EXPECT_EQ(inBox(summary.words, 1, summaryBox().at(item)), std::to_string(value)) << item;
    EXPECT_EQ(inBox(summary.words, 1, summaryBox().at("year")), "Year 2025");
    // Legal: the hours in whole hours.
    const std::string hours = trim(format(Decimal::fromParts(hoursCents(), 2), "@n7b"));
    ASSERT_FALSE(hours.empty());
    EXPECT_EQ(inBox(summary.words, 1, summaryBox().at("hours")), hours);
    EXPECT_EQ(inBox(summary.words, 1, summaryBox().at("average")), std::to_string(averageEmployees()));
}

TEST_F(OshaForms, ACaseIsLoggedByTheYearItsInjuryHappened)
{
    const auto d = definition("300", 'N', 2024);
    const auto jobs = print([&] { printOshaDefinition(s, d); });
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].pages[0].width, 11000);   // letter, landscape
    const int width = 10500;
    EXPECT_EQ(inBox(jobs[0].words, 1, logCell(width, "A", 0)), "2024-12");   // completed in January 2025
    EXPECT_EQ(inBox(jobs[0].words, 1, logCell(width, "A", 1)), "");
    EXPECT_EQ(inBox(jobs[0].words, 1, pageTotal(width, "H")), "1");
    EXPECT_EQ(inBox(jobs[0].words, 1, pageTotal(width, "K")), "4");
}

TEST_F(OshaForms, TheSummaryCountsItsOwnRunsCasesAndNeverTakesHoursBelowNothing)
{
    // A check paid for vacation alone (the posted company has none): its worked hours are nothing, not
    // minus the vacation.
    company.add(PRTRANS{.TransID = 900001, .EmployeeID = laborer, .PeriodEndDate = Date::fromYmd(2025, 3, 1),
                        .VacationHours = Dec<7, 2>(8)});
    // The log of another year ran last; the summary printed alone shows its own year's cases.
    print([&] { printOshaDefinition(s, definition("300", 'N', 2024)); });
    const auto d = definition("300", 'N', 2025);
    s.REPORTFILTER = std::to_string(d.LimitID);
    const auto jobs = print([&] { callProcedure(s, "PRINTOSHAFORM300A@F"); });
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].pages[0].height, 11000);
    const auto& words = jobs[0].words;
    EXPECT_EQ(inBox(words, 1, summaryBox().at("H")), std::to_string(count("Classification = 2")));
    EXPECT_EQ(inBox(words, 1, summaryBox().at("K")), std::to_string(sum("DAYSAWAY")));
    // Letter: two places.
    const long long cents = hoursCents();
    const long long raw = number("SELECT SUM(RegHours + OvtHours + PremiumHours - VacationHours - SickHours - PensionHours) "
                                 "FROM PRTRANS WHERE PeriodEndDate BETWEEN " + std::to_string(yearFrom) + " AND " +
                                 std::to_string(yearTo));
    ASSERT_NE(cents, raw);
    EXPECT_EQ(inBox(words, 1, summaryBox().at("hours")), trim(format(Decimal::fromParts(cents, 2), "@n15.2b")));
}

TEST_F(OshaForms, TheIncidentReportTicksWhatTheCaseSays)
{
    const auto d = definition("301", 'W');
    const auto jobs = print([&] { printOshaDefinition(s, d); });
    ASSERT_EQ(jobs.size(), 1u);
    const auto all = sql("SELECT COUNT(*) FROM PREMPHST WHERE TRIM(CaseNo) <> ''");
    ASSERT_EQ(jobs[0].pages.size(), std::size_t(std::stoll(all[0][0])));   // every case, the plain entry not
    const auto& b = incidentBox();
    std::map<std::string, int> pageOf;
    for (std::size_t p = 0; p < jobs[0].pages.size(); ++p)
        pageOf[inBox(jobs[0].words, int(p + 1), b.at("10 case"))] = int(p);
    for (auto [caseNo, male, female] : {std::tuple{"2025-03", false, true}, {"2025-05", true, false}, {"2025-01", false, false}}) {
        ASSERT_TRUE(pageOf.count(caseNo)) << caseNo;
        const int p = pageOf[caseNo];
        const auto& page = jobs[0].pages[std::size_t(p)];
        EXPECT_EQ(ticked(page, b.at("male")), male) << caseNo;
        EXPECT_EQ(ticked(page, b.at("female")), female) << caseNo;
        EXPECT_TRUE(ticked(page, b.at("8 no")));
        EXPECT_FALSE(ticked(page, b.at("8 yes")));
        EXPECT_TRUE(ticked(page, b.at("13 no time")));
        const auto row = sql(std::string("SELECT e.FullName, h.Date, h.COMPLETIONDATE FROM PREMPHST h JOIN PREMP e ON "
                                         "e.EmployeeID = h.EMPLOYEEID WHERE h.CaseNo = '") + caseNo + "'");
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("1 full name")), row[0][0]);
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("11 date")), shortDate(std::stoll(row[0][1])));
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("date")), shortDate(std::stoll(row[0][2])));
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("6 physician")), "Dr. Kim");
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("7 facility")), "Mercy Clinic");
        EXPECT_EQ(inBox(jobs[0].words, p + 1, b.at("completed by")), "Dana Whitfield");
    }
    // The case without a completion date prints its date blank.
    EXPECT_EQ(inBox(jobs[0].words, pageOf["2025-08"] + 1, b.at("date")), "");

    // "Blank Form" prints one empty page, whatever the definition selects.
    const auto blank = print([&] { printOshaDefinition(s, definition("301", 'N', 2025, false, true)); });
    ASSERT_EQ(blank.size(), 1u);
    ASSERT_EQ(blank[0].pages.size(), 1u);
    EXPECT_EQ(blank[0].pages[0].height, 11000);
    EXPECT_EQ(inBox(blank[0].words, 1, b.at("10 case")), "");
    EXPECT_FALSE(ticked(blank[0].pages[0], b.at("female")));
}

TEST_F(OshaForms, TheIncidentReportWalksTheSelectedCases)
{
    // The case numbers of the pages, in print order, for each selection.
    struct Selection {
        int employees;        // 0 all, 1 range, 2 list
        bool dates;
        std::vector<std::string> pages;
    };
    const Selection selections[] = {
        // A range takes the employees' cases whatever their dates, in employee order.
        {1, true, {}},
        // Dates alone: newest first, both ends included.
        {0, true, {"2025-05", "2025-04", "2025-03", "2025-02"}},
        // A list with dates: the listed employee's cases within the dates.
        {2, true, {"2025-02"}},
    };
    const std::string carpenterCases = "SELECT CaseNo FROM PREMPHST WHERE EMPLOYEEID = " + std::to_string(carpenter) +
                                       " AND TRIM(CaseNo) <> '' ORDER BY RECORDID";
    for (const auto& sel : selections) {
        auto d = definition("301", 'N');
        Alias<PRLIMITS> row(s);
        row.LimitID = d.LimitID;
        ASSERT_EQ(get(row, PRLIM::KEYLIMITID), err::None);
        row.SELECTEDEMPLOYEES = static_cast<Byte>(sel.employees);
        row.EMPLOYEEFROM = row.EMPLOYEETO = carpenter;
        row.SELECTEDDATES = sel.dates ? 1 : 0;
        row.DATEFROM = Date::fromYmd(2025, 2, 11);
        row.DATETO = Date::fromYmd(2025, 5, 2);
        ASSERT_EQ(put(row), err::None);
        if (sel.employees == 2)
            company.add(LIMLIST{.RecordID = 990001, .LimitFile = "PRLimits", .LimitID = d.LimitID, .ListName = "EmployeeID", .NumericValue = laborer});
        std::vector<std::string> expected = sel.pages;
        if (sel.employees == 1)
            for (auto& r : sql(carpenterCases))
                expected.push_back(r[0]);
        const auto jobs = print([&] { printOshaDefinition(s, static_cast<PRLIMITS&>(row)); });
        ASSERT_EQ(jobs.size(), 1u);
        std::vector<std::string> printed;
        for (std::size_t p = 0; p < jobs[0].pages.size(); ++p)
            printed.push_back(inBox(jobs[0].words, int(p + 1), incidentBox().at("10 case")));
        EXPECT_EQ(printed, expected) << sel.employees;
    }
}

TEST_F(OshaForms, TheHistoryFormPrintsItsCaseWithoutStoringADefinition)
{
    Alias<PREMPHST> h(s);
    setStored(On<PREMPHST>(h));
    while (next(h) == err::None && clip(h.CaseNo.view()) != "2025-05") {
    }
    ASSERT_EQ(clip(h.CaseNo.view()), "2025-05");
    s.buffer<PREMPHST>().RECORDID = h.RECORDID;
    ASSERT_EQ(get(s, PREH::KEYRECORDID), err::None);   // as the employee form's list loads it
    auto& e = s.buffer<PREMP>();
    e.EmployeeID = manager;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    const auto definitions = records<PRLIMITS>(s);
    std::int64_t seen = -1;
    ui.on("UpdatePREmpHst").press("Print OSHA Form 301").call([&] { seen = records<PRLIMITS>(s); }).press("Cancel");
    ui.expectMessage("Please Select Paper Size", "Print on Letter (8\u00bd x 11) or Legal (8\u00bd x 14)|paper size?", 1);
    s.GLOBALREQUEST = ChangeRecord;
    const auto jobs = print([&] {
        UpdatePREmpHst(s);
        ui.done();
    });
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    EXPECT_EQ(jobs[0].pages[0].height, 11000);
    EXPECT_EQ(inBox(jobs[0].words, 1, incidentBox().at("10 case")), "2025-05");
    EXPECT_TRUE(ticked(jobs[0].pages[0], incidentBox().at("male")));
    EXPECT_EQ(seen, definitions);
    EXPECT_EQ(records<PRLIMITS>(s), definitions);
}

TEST_F(OshaForms, EachRunNamesItsOwnPdfInTheClerksFolder)
{
    const auto d = definition("301", 'N', 2025, false, true);
    print([&] { printOshaDefinition(s, d); });
    const std::string first = s.PDFFILENAME;
    // No PDF was made: the name is given back, with nothing left that holds it.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(reservationOwnerFile(first)));
    // Another run while the first one's file is there gets a name of its own.
    std::filesystem::create_directories(std::filesystem::path(first).parent_path());
    { std::ofstream(first) << "%PDF"; }
    print([&] { printOshaDefinition(s, d); });
    EXPECT_NE(s.PDFFILENAME, first);
    EXPECT_EQ(std::filesystem::path(s.PDFFILENAME).parent_path(), std::filesystem::path(first).parent_path());
    std::filesystem::remove(first);
}

} // namespace
} // namespace tespr::testing::osha
