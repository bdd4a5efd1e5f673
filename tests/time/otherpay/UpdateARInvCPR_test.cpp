// The plain commission form: OK on a change writes the row in the buffer back as it is; a view (which OK
// closes) and Cancel write nothing.
#include <functional>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {
namespace {

struct UpdateARInvCPRTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    const ARINVC seeded{.CommissionID = 1, .EMPLOYEEID = 70000, .INVOICEID = 501, .INVOICEPOSTED = 1,
                        .COMMISSIONABLE = Decimal("1000.00"), .COMMISSIONPERCENT = Decimal("5.5"), .filler7 = "abc",
                        .COMMISSIONAMOUNT = Decimal("55.00"), .TIMHDID = 100, .RECONCILEDAMOUNT = Decimal("5.00"),
                        .AMOUNTTOPAY = Decimal("50.00"), .TIMDETID = 11, .JOBID = "J1"};

    UpdateARInvCPRTest()
    {
        s.setUi(ui);
        c.add(seeded);
    }
    ARINVC stored()
    {
        Alias<ARINVC> a(s);
        a.CommissionID = 1;
        EXPECT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        return a;
    }
    // Opens the form on the stored row; `edit` changes the buffer first (as a caller could).
    int open(int request, const std::function<void(ARINVC&)>& edit = {})
    {
        auto& ARIC = s.buffer<ARINVC>();
        ARIC.CommissionID = 1;
        EXPECT_EQ(get(s, ARIC::KEYCOMMISSIONID), err::None);
        if (edit)
            edit(ARIC);
        s.GLOBALREQUEST = request;
        UpdateARInvCPR(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    void expectSeeded()
    {
        const ARINVC r = stored();
        EXPECT_EQ(r.EMPLOYEEID, 70000u);   // a 32-bit employee id survives
        EXPECT_EQ(Decimal(r.COMMISSIONABLE), Decimal("1000.00"));
        EXPECT_EQ(Decimal(r.COMMISSIONPERCENT), Decimal("5.5"));
        EXPECT_EQ(std::string(r.filler7.view()), "abc");
        EXPECT_EQ(r.TIMHDID, 100u);
        EXPECT_EQ(r.TIMDETID, 11u);
        EXPECT_EQ(Decimal(r.AMOUNTTOPAY), Decimal("50.00"));
        EXPECT_EQ(std::string(r.JOBID.view()), "J1");
        EXPECT_EQ(c.count<ARINVC>(), 1);
    }
};

TEST_F(UpdateARInvCPRTest, ChangeOkRewritesTheRowUnchanged)
{
    ui.on("UpdateARInvCPR")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Commission"); })
        .press("&OK");
    EXPECT_EQ(open(ChangeRecord), RequestCompleted);
    expectSeeded();

    // What it writes is the buffer as the caller left it.
    ui.on("UpdateARInvCPR").press("&OK");
    EXPECT_EQ(open(ChangeRecord, [](ARINVC& r) { r.AMOUNTTOPAY = Decimal("1.00"); }), RequestCompleted);
    EXPECT_EQ(Decimal(stored().AMOUNTTOPAY), Decimal("1.00"));
    EXPECT_EQ(stored().TIMHDID, 100u);
}

// Opened to view, OK closes the form as Cancel does; neither writes.
TEST_F(UpdateARInvCPRTest, ViewAndCancelWriteNothing)
{
    auto edited = [](ARINVC& r) { r.AMOUNTTOPAY = Decimal("1.00"); };
    for (const char* button : {"&OK", "Cancel"}) {
        ui.on("UpdateARInvCPR")
            .check([](Window& w) {
                EXPECT_EQ(w.caption, "View Record");
                EXPECT_TRUE(w.reachable(w.control("?OK")));
            })
            .press(button);
        EXPECT_EQ(open(ViewRecord, edited), RequestCancelled) << button;
        expectSeeded();
    }

    ui.on("UpdateARInvCPR").press("Cancel");
    EXPECT_EQ(open(ChangeRecord, edited), RequestCancelled);
    expectSeeded();
}

} // namespace
} // namespace tespr
