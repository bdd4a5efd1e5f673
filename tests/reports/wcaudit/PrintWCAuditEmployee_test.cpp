// The WC audits by employee (weekly and monthly columns) on a copy of the audit company (fourteen months of
// posted pay, two states, a void): every employee's five rows, the subtotals of each code and state and the
// grand totals checked column by column against the posted lines read with SQL; an employee working one
// code in two states appears under each state with that state's lines; the monthly report's lines after
// its twelfth month are told under the grand totals; the monthly columns end on the months' last days.
#include <map>
#include <tuple>

#include "reports/wcaudit/EmployeeAudit.h"
#include "suite/tesdata/PRWC.h"
#include "tests/reports/wcaudit/EmployeeAuditFixture.h"
#include "tests/support/AuditCompany.h"

namespace tespr::wcaudittest {
namespace {

using Figures = std::array<std::vector<Decimal>, 5>;   // the five rows, each its columns then its total

// The report's text lines read back: the code groups in print order, each with its heading, its
// employees ("Name (id)") with their five rows and its subtotals; the grand totals.
struct AuditExport {
    struct Group {
        std::string heading;
        std::map<std::string, Figures> employees;
        Figures subtotals;
    };
    std::vector<Date> columns;
    std::vector<Group> groups;
    Figures grand;

    static int rowOf(const std::string& label)
    {
        static const std::map<std::string, int> rows{{"Regular Hours:", 0}, {"Overtime Hours:", 1}, {"Total Hours:", 2},
                                                     {"Total Gross:", 3},   {"W Comp Gross:", 4}};
        const auto it = rows.find(label);
        return it == rows.end() ? -1 : it->second;
    }

    AuditExport(const std::vector<std::vector<std::string>>& rows, int columnCount)
    {
        EXPECT_GE(rows.size(), 5u);
        EXPECT_EQ(rows[1], std::vector<std::string>{"Workers Compensation Audit by Employee"});
        EXPECT_EQ(rows[4].size(), std::size_t(columnCount + 2));
        for (int k = 1; k <= columnCount; ++k) {
            const std::string& d = rows[4][std::size_t(k)];
            columns.push_back(Date::fromMdy(std::stoi(d.substr(0, 2)), std::stoi(d.substr(3, 2)), 2000 + std::stoi(d.substr(6, 2))));
        }
        std::string employee;
        enum { None, Employee, Sub, Grand } where = None;
        for (std::size_t i = 5; i < rows.size(); ++i) {
            const auto& r = rows[i];
            if (r.size() == 7 && r[6] == "Subtotals") {
                where = Sub;
            } else if (r.size() == 7 && r[6] == "Grand Totals") {
                where = Grand;
            } else if (r.size() == 7) {
                groups.push_back({r[6], {}, {}});
                where = None;
            } else if (r.size() == 1 && !r[0].empty() && r[0] != "Report Parameters:" && where != Grand) {
                employee = r[0];
                where = Employee;
            } else if (const int row = rowOf(r[0]); row >= 0) {
                EXPECT_EQ(r.size(), std::size_t(columnCount + 2)) << r[0];
                std::vector<Decimal> values;
                for (std::size_t k = 1; k < r.size(); ++k)
                    values.push_back(exported(r[k]));
                if (where != Grand && groups.empty())
                    continue;
                Figures& f = where == Employee ? groups.back().employees[employee] : where == Sub ? groups.back().subtotals : grand;
                f[std::size_t(row)] = values;
            }
        }
    }
};

struct EmployeeAudit : AuditClerk {
    EmployeeAudit() : AuditClerk(testing::audit::copyOfAuditCompany()) {}

    // What the posted lines give per code, state and employee, filed by the report's columns.
    struct Expected {
        std::map<std::tuple<std::string, std::string, int>, Figures> employees;
        std::map<std::pair<std::string, std::string>, Figures> groups;
        Figures grand;
    };
    static Figures zero(int columns)
    {
        Figures f;
        for (auto& row : f)
            row.assign(std::size_t(columns + 1), Decimal());
        return f;
    }
    static void add(Figures& f, int k, const Line& l, int columns)
    {
        const std::array<Decimal, 5> v{l.reg, l.ovt + l.prem, l.reg + l.ovt + l.prem,
                                       l.regEarnings + l.ovtEarnings + l.premEarnings + l.amount, l.wcGross};
        for (std::size_t row = 0; row < 5; ++row) {
            f[row][std::size_t(k)] += v[row];
            f[row][std::size_t(columns)] += v[row];
        }
    }
    Expected expected(Date from, Date to, int lead, const std::vector<Date>& wk, bool monthly)
    {
        const int columns = int(wk.size());
        Expected e;
        e.grand = zero(columns);
        for (const Line& l : postedWageLines(c.folder())) {
            if (l.periodEnd.dayNumber() < from.dayNumber() - lead || l.periodEnd.dayNumber() > to.dayNumber())
                continue;
            if (l.periodEnd.dayNumber() < from.dayNumber())
                continue;   // before the date limit: read by the walk's lead, then left out
            if (l.executive && executivesExcluded(s))
                continue;
            if (l.recordType == 6 && l.batch == "ZT4 v12.3")
                continue;
            int k = 0;
            while (k < columns && l.checkPeriodEnd.dayNumber() > wk[std::size_t(k)].dayNumber())
                ++k;
            if (k == columns) {
                if (monthly)
                    continue;
                k = columns - 1;
            }
            const std::string code = l.code.empty() ? "'  '" : l.code;
            auto& emp = e.employees.try_emplace({code, l.state, l.employee}, zero(columns)).first->second;
            auto& group = e.groups.try_emplace({code, l.state}, zero(columns)).first->second;
            add(emp, k, l, columns);
            add(group, k, l, columns);
            add(e.grand, k, l, columns);
        }
        return e;
    }

    void expectFigures(const Figures& got, const Figures& want, const std::string& what)
    {
        for (std::size_t row = 0; row < 5; ++row)
            EXPECT_EQ(got[row], want[row]) << what << ", row " << row;
    }

    void checkReport(bool monthly)
    {
        const Date from = Date::fromYmd(2025, 1, 1), to = Date::fromYmd(2026, 2, 28);
        const ULong id = definition(2, [&](PRLIMITS& d) {
            d.SELECTEDDATES = 1;
            d.DATEFROM = from;
            d.DATETO = to;
            d.DEFERREDCOMPENSATION = 1;
            d.INCLUDEEQUIPMENT = monthly ? 1 : 0;
        });
        const auto rows = print(id);
        const AuditExport x(rows, monthly ? 12 : 13);
        const auto want = expected(from, to, monthly ? 0 : 6, x.columns, monthly);
        if (monthly) {
            // Fourteen months of lines: those of January and February 2026 are in no column, and are told.
            EXPECT_EQ(x.columns.back(), Date::fromYmd(2025, 12, 31));
            Decimal hours, pay, wc;
            long count = 0;
            for (const Line& l : postedWageLines(c.folder()))
                if (l.periodEnd.dayNumber() >= from.dayNumber() && l.periodEnd.dayNumber() <= to.dayNumber() &&
                    l.checkPeriodEnd.dayNumber() > x.columns.back().dayNumber() && !(l.executive && executivesExcluded(s))) {
                    ++count;
                    hours += l.reg + l.ovt + l.prem;
                    pay += l.regEarnings + l.ovtEarnings + l.premEarnings + l.amount;
                    wc += l.wcGross;
                }
            ASSERT_GT(count, 0);
            const std::string note = std::to_string(count) + " lines after 12/31/25 not in the columns: Total Hours " +
                                     auditAmount(hours) + ", Total Gross " + auditAmount(pay) + ", W Comp Gross " +
                                     auditAmount(wc);
            EXPECT_EQ(rows.back(), std::vector<std::string>{note});
            EXPECT_TRUE(printed(note));
        }
        ASSERT_FALSE(want.employees.empty());
        // The groups the posted lines make, in code and state order; a group none of whose employees has
        // hours or pay prints nothing.
        auto printedGroup = x.groups.begin();
        for (const auto& [key, figures] : want.groups) {
            std::map<std::string, const Figures*> printedEmployees;
            for (const auto& [ekey, ef] : want.employees) {
                if (std::get<0>(ekey) != key.first || std::get<1>(ekey) != key.second)
                    continue;
                if (ef[2].back().isZero() && ef[3].back().isZero() && ef[4].back().isZero())
                    continue;
                Alias<PREMP> e(s);
                e.EmployeeID = UShort(std::get<2>(ekey));
                ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
                printedEmployees[clip(e.FullName.view()) + " (" + std::to_string(std::get<2>(ekey)) + ")"] = &ef;
            }
            if (printedEmployees.empty())
                continue;
            ASSERT_NE(printedGroup, x.groups.end()) << key.first << " " << key.second;
            Alias<PRSTWC> sw(s);
            sw.STATEID = key.second;
            sw.WCID = key.first;
            const std::string stateCode = get(sw, PRSW::KEYSTATEWCID) == err::None ? clip(sw.StateWCCode.view()) : "";
            const std::string& heading = printedGroup->heading;
            EXPECT_EQ(heading.rfind("'" + key.first + "'", 0), 0u) << heading;
            EXPECT_EQ(heading.find("State Code: " + stateCode) != std::string::npos, !stateCode.empty()) << heading;
            expectFigures(printedGroup->subtotals, figures, heading + " " + key.second);
            EXPECT_EQ(printedGroup->employees.size(), printedEmployees.size()) << heading << " " << key.second;
            for (const auto& [name, ef] : printedEmployees) {
                const auto got = printedGroup->employees.find(name);
                ASSERT_NE(got, printedGroup->employees.end()) << name << " under " << heading << " " << key.second;
                expectFigures(got->second, *ef, name + " " + key.first + " " + key.second);
            }
            ++printedGroup;
        }
        EXPECT_EQ(printedGroup, x.groups.end());
        expectFigures(x.grand, want.grand, "grand totals");
        // The carpenter worked 5403 in California and in Nevada: once under each state, with its own lines.
        int carpenterGroups = 0;
        for (const auto& [key, figures] : want.employees)
            carpenterGroups += std::get<2>(key) == testing::jobs::carpenter && std::get<0>(key) == "5403";
        EXPECT_EQ(carpenterGroups, 2);
        EXPECT_TRUE(printed("Grand Totals"));
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
    }
};

TEST_F(EmployeeAudit, WeeklyColumnsSubtotalsAndGrandTotalsAreThePostedLines) { checkReport(false); }

TEST_F(EmployeeAudit, MonthlyColumnsSubtotalsAndGrandTotalsAreThePostedLines) { checkReport(true); }

TEST_F(EmployeeAudit, LinesWhoseEmployeeOrCodeIsGoneShowUnknownNeverUnderAnother)
{
    const ULong id = definition(2, [](PRLIMITS& d) { d.DEFERREDCOMPENSATION = 1; });
    const AuditExport before(print(id), 13);
    // The laborer's employee row and the code 5606 are deleted after their pay was posted.
    Alias<PREMP> e(s);
    e.EmployeeID = testing::jobs::laborer;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    const std::string name = clip(e.FullName.view()) + " (" + std::to_string(testing::jobs::laborer) + ")";
    ASSERT_EQ(del(e), err::None);
    Alias<PRWC> code(s);
    code.WCID = "5606";
    ASSERT_EQ(get(code, PRWC_::KEYWCID), err::None);
    ASSERT_EQ(del(code), err::None);
    const AuditExport after(print(id), 13);
    ASSERT_EQ(after.groups.size(), before.groups.size());
    int laborerBlocks = 0;
    for (std::size_t g = 0; g < before.groups.size(); ++g) {
        const auto& was = before.groups[g];
        const auto& now = after.groups[g];
        if (was.heading.rfind("'5606'", 0) == 0)
            EXPECT_EQ(now.heading.rfind("'5606' ( ---No Name--- )", 0), 0u) << now.heading;
        else
            EXPECT_EQ(now.heading, was.heading);
        EXPECT_EQ(now.subtotals, was.subtotals) << was.heading;
        EXPECT_EQ(now.employees.size(), was.employees.size()) << was.heading;
        for (const auto& [who, figures] : was.employees) {
            const std::string shown = who == name ? "Unknown Employee (" + std::to_string(testing::jobs::laborer) + ")" : who;
            laborerBlocks += who == name;
            const auto it = now.employees.find(shown);
            ASSERT_NE(it, now.employees.end()) << shown << " under " << now.heading;
            EXPECT_EQ(it->second, figures) << shown;
        }
    }
    EXPECT_GT(laborerBlocks, 0);
    EXPECT_EQ(after.grand, before.grand);
}

TEST_F(EmployeeAudit, WeeklyColumnsStartOnTheStartDateWhenNoCheckFollowsIt)
{
    const ULong id = definition(2, [](PRLIMITS& d) {
        d.SELECTEDDATES = 1;
        d.DATEFROM = Date::fromYmd(2030, 1, 5);
        d.DATETO = Date::fromYmd(2030, 3, 30);
    });
    const AuditExport x(print(id), 13);
    ASSERT_EQ(x.columns.size(), 13u);
    EXPECT_EQ(x.columns[0], Date::fromYmd(2030, 1, 5));
    EXPECT_EQ(x.columns[12], Date::fromYmd(2030, 3, 30));
    // Nothing selected: the grand totals print, all zero, and the run still completes.
    EXPECT_EQ(x.grand[2], std::vector<Decimal>(14, Decimal()));
    EXPECT_TRUE(x.groups.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

TEST(MonthColumns, EndOnTheLastDayOfEachCalendarMonth)
{
    using wcemployee::monthColumn;
    using wcemployee::monthEnds;
    struct Case {
        Date start, first, second, last;
    };
    for (const Case& c : {Case{Date::fromYmd(2021, 3, 15), Date::fromYmd(2021, 3, 31), Date::fromYmd(2021, 4, 30),
                               Date::fromYmd(2022, 2, 28)},
                          Case{Date::fromYmd(2024, 1, 9), Date::fromYmd(2024, 1, 31), Date::fromYmd(2024, 2, 29),
                               Date::fromYmd(2024, 12, 31)},
                          Case{Date::fromYmd(2025, 11, 1), Date::fromYmd(2025, 11, 30), Date::fromYmd(2025, 12, 31),
                               Date::fromYmd(2026, 10, 31)}}) {
        const auto wk = monthEnds(c.start);
        ASSERT_EQ(wk.size(), 12u);
        EXPECT_EQ(wk[0], c.first);
        EXPECT_EQ(wk[1], c.second);
        EXPECT_EQ(wk[11], c.last);
    }
    const auto leap = monthEnds(Date::fromYmd(2024, 1, 9));
    EXPECT_EQ(monthColumn(leap, Date::fromYmd(2023, 12, 2)), 0);    // before the first month: the first column
    EXPECT_EQ(monthColumn(leap, Date::fromYmd(2024, 2, 29)), 1);
    EXPECT_EQ(monthColumn(leap, Date::fromYmd(2024, 3, 1)), 2);
    EXPECT_EQ(monthColumn(leap, Date::fromYmd(2025, 1, 1)), -1);    // after the twelfth month: none
    std::vector<Date> weeks;
    for (int k = 0; k < 13; ++k)
        weeks.push_back(Date::fromYmd(2025, 1, 4) + 7 * k);
    EXPECT_EQ(wcemployee::weeklyColumn(weeks, Date::fromYmd(2024, 12, 1)), 0);
    EXPECT_EQ(wcemployee::weeklyColumn(weeks, Date::fromYmd(2025, 1, 5)), 1);
    EXPECT_EQ(wcemployee::weeklyColumn(weeks, Date::fromYmd(2025, 1, 11)), 1);
    EXPECT_EQ(wcemployee::weeklyColumn(weeks, Date::fromYmd(2026, 1, 1)), 12);   // after the twelfth week: the last
}

} // namespace
} // namespace tespr::wcaudittest
