// The utilization report by employee on the EEO company's February: each employee's hours under each code in
// the cell of his sex and ethnic group against SQL sums; the SSN as the definition's choice and the clerk's
// rights allow; executives left out for a clerk without the executive right.
#include "tests/reports/eeo/EeoFixture.h"

#include "suite/tesdata/PREMP.h"

namespace tespr::eeotests {

TEST_F(EeoCompany, ByEmployeeCellsMatchThePostedHours)
{
    const Rows rows = exported(definition("E"));
    ASSERT_GT(rows.size(), 5u);
    EXPECT_EQ(rows[4].at(1), "Emp SSN");
    const char* codes[] = {"Caucasian", "African American", "Hispanic", "Asian", "American Indian"};
    std::size_t lines = 0;
    for (const CodeHours& h : februaryHours(*this)) {
        const std::string name = clip(sql("SELECT FullName FROM PREMP WHERE EmployeeID = " + std::to_string(h.employee)).at(0).at(0));
        const Rows::value_type* row = nullptr;
        for (const auto& r : rows)
            if (r.size() == 13 && r[0] == name && r[2] == h.code)
                row = &r;
        const bool shown = !h.sex.empty() && !h.ethnic.empty() && h.ethnic != "Other";
        ASSERT_EQ(row != nullptr, shown) << name << " " << h.code;
        if (!shown)
            continue;
        ++lines;
        int cell = -1;
        for (int i = 0; i < 5; ++i)
            if (h.ethnic == codes[i] && (h.sex == "Male" || h.sex == "Female"))
                cell = 2 * i + (h.sex == "Female" ? 1 : 0);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ((*row)[std::size_t(3 + i)],
                      i == cell ? trim(format(h.regular + h.overtime, "@n-20.2")) : std::string("0.00"))
                << name << " " << h.code << " cell " << i;
    }
    EXPECT_GE(lines, 6u);
}

// Full, masked, last four; without the wage-rate right a full SSN shows its last four only.
TEST_F(EeoCompany, SsnAsTheChoiceAndTheRightsAllow)
{
    struct Case {
        int choice;
        bool rights;
        const char* shown;
    };
    for (const Case k : {Case{0, true, "600-12-0108"}, Case{1, true, "###-##-0108"}, Case{2, true, "0108"},
                         Case{0, false, "###-##-0108"}}) {
        if (!k.rights)
            withoutRights();
        const Rows rows = exported(definition("E", [&](PRLIMITS& d) { d.INCLUDEPERSONALDATA = Byte(k.choice); }));
        bool found = false;
        for (const auto& r : rows)
            if (r.size() > 1 && r[0] == "Kenji Sato") {
                EXPECT_EQ(r[1], k.shown) << k.choice;
                found = true;
            }
        EXPECT_TRUE(found) << k.choice;
        for (const auto& r : rows)
            for (const auto& cell : r)
                if (k.choice != 0 || !k.rights) {
                    EXPECT_EQ(cell.find("600-12"), std::string::npos) << "no SSN beyond its last four";
                }
    }
}

TEST_F(EeoCompany, ExecutivesLeftOutWithoutTheRight)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 108;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Executive = 1;     // set-up data of the employee record: no posted figure changes
    ASSERT_EQ(put(e), err::None);
    withoutRights();
    const Rows rows = exported(definition("E"));
    for (const auto& r : rows)
        EXPECT_NE(r.empty() ? "" : r[0], "Kenji Sato");
    bool line = false;
    for (const auto& l : report::reportState(s).LIMIT)
        line = line || l == kExecutivesExcluded;
    EXPECT_TRUE(line);
}

} // namespace tespr::eeotests
