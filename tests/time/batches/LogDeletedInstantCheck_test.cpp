// The posting log row of a handcheck deleted after its instant check was printed.
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/POSTLOG.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/time/batches/BatchFixture.h"

namespace tespr {
namespace {

using LogDeletedInstantCheckTest = BatchFixture;

TEST_F(LogDeletedInstantCheckTest, NamesPayeeAmountCheckAndUserInOneRow)
{
    Alias<SYSTEMS> company(s);
    // The company's existing SYSTEMS row is read and rewritten, not added, so the log row has
    // known values to copy.
    setStored(On<SYSTEMS>(company));
    next(company);
    company.Revision = Decimal::parse("7.25").value();
    company.SystemsDate = Date::fromYmd(2024, 12, 1);
    put(company);
    c.add(CONTROL{.Installation = "North Yard"});
    // BOB signs on beside JQ, which accounts for the 2 users online expected below.
    logIn("BOB");
    c.add(PREMP{.EmployeeID = 17, .FirstName = "Jo", .LastName = "Park", .FullName = "Jo Park", .Status = 1});

    struct Case {
        UShort employee;
        const char* payee;
    };
    for (const Case k : {Case{7, "Ann M. Lee"}, Case{17, "Jo Park"}}) {
        // Emptied for each case, so that the count of 1 and the first row read belong to this call
        // alone.
        emptyFile<POSTLOG>(s);
        // The handcheck is only placed in the session's buffer, not stored, and that is all the
        // log row needs.
        s.buffer<PRTIMHD>() = PRTIMHD{.EmployeeID = k.employee, .CheckNo = "1201", .CHECKDATE = Date::fromYmd(2025, 1, 10),
                                      .NETPAY = Decimal::parse("1234.50").value(), .TYPE = "H", .TimesPrinted = 1};
        LogDeletedInstantCheck(s);
        ASSERT_EQ(c.count<POSTLOG>(), 1);
        Alias<POSTLOG> row(s);
        set(row, PLG::KEYLOGID);
        ASSERT_EQ(next(row), err::None);
        // The amount goes through EDITCURRENCY, so the check follows its format. The date is
        // padded to two places for the month, hence the two spaces before 1/10/25.
        EXPECT_EQ(clip(row.Text.view()),
                  "PR Handcheck With Printed Instant Check Deleted Without Posting!  Amount: " +
                      clip(EDITCURRENCY(Decimal::parse("1234.50").value(), "Amount", "")) + "  Payee: (" +
                      std::to_string(k.employee) + ")" + k.payee + "  Check No: 1201  Check Date:  1/10/25");
        EXPECT_EQ(row.Kind.str(), "D");
        EXPECT_EQ(row.UserID.str(), "JQ");
        EXPECT_EQ(row.SystemsValue.value(), Decimal::parse("7.25").value());
        EXPECT_EQ(clip(row.Installation.view()), "North Yard");
        EXPECT_EQ(row.SystemsDate, Date::fromYmd(2024, 12, 1));
        EXPECT_EQ(row.UsersOnline, 2);
        // The row carries 13 January, not the check's own date of 10 January, which appears only
        // in the text.
        EXPECT_EQ(row.Date_, Date::fromYmd(2025, 1, 13));
        EXPECT_NE(row.LogID, 0);
    }
}

} // namespace
} // namespace tespr
