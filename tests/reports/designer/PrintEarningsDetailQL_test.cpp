// The earnings detail through a designed form on the reporting company: one line for each detail line of
// each posted check (the void and its reversal both), its figures and sums against the posted rows read
// by SQL, and the progress counted over all detail lines of the file.
#include <algorithm>

#include "tests/reports/designer/DesignerFixture.h"

#include "reports/designer/DesignedEarnings.h"

namespace tespr {
namespace {

constexpr const char* kDetailForm = R"FORM(form type="PrintEarningsDetailQL" name="Earnings Detail" width=8500 height=11000 landscape=0
area x=500 y=500 width=7500 height=10000
filter value=""
order value="+PRTR:TransID"
band kind=detail height=200 newpage=0
  field x=0 y=0 width=700 height=167 font="Arial" size=8 value="PRTR:CheckNo"
  field x=800 y=0 width=600 height=167 font="Arial" size=8 value="PRTR:TransID"
  field x=1500 y=0 width=1500 height=167 font="Arial" size=8 value="PRE:LastName"
  field x=3100 y=0 width=300 height=167 font="Arial" size=8 value="PRDET:RecordType" picture="@n1"
  field x=3500 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRDET:RegEarnings" picture="@n-15.2"
  field x=4800 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRDET:Amount" picture="@n-15.2"
  field x=6100 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRTR:GrossPay" picture="@n-15.2"
)FORM";

using EarningsDetail = DesignerClerk;

TEST_F(EarningsDetail, EachDetailLineOfEachCheckPrintsWithItsCheckAndEmployee)
{
    form("Earnings Detail.frm", kDetailForm);
    const Lines joined = sql("SELECT t.CheckNo, t.TransID, e.LastName, IFNULL(d.RecordType, 0), IFNULL(d.RegEarnings, 0), "
                             "IFNULL(d.Amount, 0), t.GrossPay FROM PRTRANS t "
                             "LEFT JOIN PREMP e ON e.EmployeeID = t.EmployeeID "
                             "LEFT JOIN PRDETAIL d ON d.TransID = t.TransID");
    Lines rows;
    for (const auto& r : joined)
        rows.push_back({r[0], r[1], r[2], r[3], money(r[4]), money(r[5]), money(r[6])});
    Lines shown = lines(printed(PrintEarningsDetailQL));
    ASSERT_EQ(shown.size(), rows.size());
    // In check order; a check's lines in the order of its key.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(std::stoll(shown[i - 1][1]), std::stoll(shown[i][1]));
    auto sorted = [](Lines l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(sorted(shown), sorted(rows));

    long long earnings = 0, amounts = 0, voided = 0;
    for (const auto& l : shown) {
        earnings += hundredths(l[4]);
        amounts += hundredths(l[5]);
        if (l[0] == voidedCheckNumber)
            voided += hundredths(l[4]) + hundredths(l[5]);
    }
    const Lines sums = sql("SELECT SUM(RegEarnings), SUM(Amount) FROM PRDETAIL");
    EXPECT_EQ(earnings, std::stoll(sums[0][0]));
    EXPECT_EQ(amounts, std::stoll(sums[0][1]));
    // The handwritten check and its reversal are both there, and together add nothing.
    EXPECT_EQ(linesOf(shown, voidedCheckNumber).size() % 2, 0u);
    EXPECT_FALSE(linesOf(shown, voidedCheckNumber).empty());
    EXPECT_EQ(voided, 0);
}

TEST_F(EarningsDetail, TheProgressCountsEveryDetailLineOfTheFileWhateverTheFilterKeeps)
{
    std::string filtered = kDetailForm;
    filtered.replace(filtered.find("filter value=\"\""), 15, "filter value=\"PRTR:CheckNo = '" + std::string(executiveCheckNumber) + "'\"");
    form("Earnings Detail.frm", filtered);
    const long long lines = std::stoll(sql("SELECT COUNT(*) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID "
                                           "WHERE t.CheckNo = '" + std::string(executiveCheckNumber) + "'")[0][0]);
    const long long all = std::stoll(sql("SELECT COUNT(*) FROM PRDETAIL")[0][0]);
    ASSERT_GT(all, lines);
    EXPECT_EQ(linesOf(DesignerClerk::lines(printed(PrintEarningsDetailQL)), executiveCheckNumber).size(),
              std::size_t(lines));
    int last = 0;
    for (const auto& [title, percent] : ui.progressShown)
        if (percent >= 0)
            last = percent;
    EXPECT_EQ(last, int(lines * 100 / all));
}

} // namespace
} // namespace tespr
