// Local earnings through a designed form on the reporting company: the executive's year in Portland with
// the locality's tax header, against the per-year row read by SQL; a figures row whose employee has no
// locality row still prints, with what would come through it blank.
#include "tests/reports/designer/DesignerFixture.h"

#include "reports/designer/DesignedEarnings.h"
#include "suite/tesdata/PREMPL.h"

namespace tespr {
namespace {

constexpr const char* kLocalForm = R"FORM(form type="PrintLocalEarningsQL" name="Local Earnings" width=8500 height=11000 landscape=0
area x=500 y=500 width=7500 height=10000
filter value=""
order value=""
band kind=detail height=200 newpage=0
  field x=0 y=0 width=600 height=167 font="Arial" size=8 value="PRPL:LocalityID"
  field x=700 y=0 width=1200 height=167 font="Arial" size=8 value="PRLO:LocalName"
  field x=2000 y=0 width=1800 height=167 font="Arial" size=8 value="PRE:FullName"
  field x=3900 y=0 width=1100 height=167 font="Arial" size=8 align=right value="PRPL:YTDLocalGross" picture="@n-15.2"
  field x=5100 y=0 width=1100 height=167 font="Arial" size=8 align=right value="PRPL:YTDLocalTax" picture="@n-15.2"
  field x=6300 y=0 width=1100 height=167 font="Arial" size=8 align=right value="PREL:YTDLocalTax" picture="@n-15.2"
)FORM";

struct LocalEarnings : DesignerClerk {
    LocalEarnings() { form("Local Earnings.frm", kLocalForm); }
    Lines expected()
    {
        Lines out;
        for (const auto& r : sql("SELECT p.LocalityID, lo.LocalName, e.FullName, p.YTDLocalGross, p.YTDLocalTax, el.YTDLocalTax "
                                 "FROM PRPRIORL p "
                                 "LEFT JOIN PREMPL el ON el.EmployeeID = p.EmployeeID AND el.LocalityID = p.LocalityID "
                                 "LEFT JOIN PRLOCAL lo ON lo.LocalID = el.LocalityID "
                                 "LEFT JOIN PREMP e ON e.EmployeeID = el.EmployeeID")) {
            out.emplace_back();
            for (std::size_t i = 0; i < r.size(); ++i)
                if (!r[i].empty() || i >= 3)
                    out.back().push_back(i >= 3 ? money(r[i]) : r[i]);
        }
        return out;
    }
};

TEST_F(LocalEarnings, TheYearInALocalityPrintsWithItsTaxHeaderAndTheEmployee)
{
    const Lines rows = expected();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], localityName);
    EXPECT_EQ(lines(printed(PrintLocalEarningsQL)), rows);
}

TEST_F(LocalEarnings, AYearWithoutTheEmployeesLocalityRowStillPrintsWithItsJoinsBlank)
{
    // The executive's locality row goes (set-up, not posted pay); his posted figures stay.
    Alias<PREMPL> row(s);
    row.EmployeeID = executive;
    row.LocalityID = locality;
    ASSERT_EQ(get(row, PREL::KEYEMPLOYEELOCALITY), err::None);
    ASSERT_EQ(del(row), err::None);
    const Lines rows = expected();
    ASSERT_EQ(rows.size(), 1u);
    // The locality's name and the employee's are not there; the locality row's tax shows as nothing.
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0], locality);
    EXPECT_EQ(rows[0][3], money("0"));
    EXPECT_EQ(lines(printed(PrintLocalEarningsQL)), rows);
}

TEST_F(LocalEarnings, AUserWithoutTheExecutiveRightFindsNoRecords)
{
    // The company's only local figures are the executive's.
    userRights(s).EXECPR = 0;
    ui.expectMessage("Report", "Local Earnings||No records found!");
    ui.expectMessage("NOTE...", "Nothing to Preview.");
    EXPECT_TRUE(ran(PrintLocalEarningsQL).empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr
