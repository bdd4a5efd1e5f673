// The paycheck options window on a posted week: who may open it, what it sets up as it opens, the clerk's
// path through the lists, the messages kept in the company's "Print Paychecks" row and the employees'
// stub messages offered for saving as it closes.
#include "tests/checks/paychecks/PaycheckOptionsFixture.h"

#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "platform/runtime/IniFile.h"

namespace tespr::testing {
namespace {

PRLIMITS paycheckRow(Session& s)
{
    Alias<PRLIMITS> row(s);
    row.Report = "Print Paychecks";
    get(row, PRLIM::KEYREPORT, 1);
    return row;
}

NETUSER netRow(Session& s, const char* user)
{
    Alias<NETUSER> n(s);
    n.UserID = user;
    n.CompanyID = "DEMO";
    get(n, NET::KEYUSERCOMPANY);
    return n;
}

TEST(PaycheckOptions, OpensOnlyForAClerkWithThePrintRight)
{
    struct Case {
        const char* what;
        bool userRow;
        Byte right;
    } cases[] = {{"no user row", false, 0}, {"right withheld", true, 0}};
    for (auto& k : cases) {
        PaycheckCompany co({{"Ann", "", "Lee"}});
        Alias<USERFILE> u(co.s);
        u.USERID = "JQ";
        get(u, USR::KEYUSERID);
        if (k.userRow) {
            u.PrintChecks = k.right;
            put(u);
        } else {
            del(u);
        }
        co.ui.expectMessage("Access Denied", "User JQ is not authorized to print paychecks.");
        PaycheckOptions(co.s);   // the script fails on any window that opens
        co.ui.done();
        EXPECT_EQ(co.s.GLOBALRESPONSE, RequestCancelled) << k.what;
        EXPECT_EQ(co.c.count<PRLIMITS>(), 0) << k.what;
        EXPECT_EQ(co.employee(1).PendingPayFlag, 0) << k.what;
    }
}

TEST(PaycheckOptions, OpeningSetsTheRunFromTheCompany)
{
    PaycheckCompany co({{"Ann", "", "Able"}, {"Bo", "", "Baker"}});
    Alias<SYSTEMS> sys(co.s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.PRChecking = "1000";
    sys.DDCashAccount = "1010";
    sys.PRCheckFormat = "9209";
    sys.PRCheckFilename = "company.frm";
    sys.LaserPrintHeight = 2;
    put(sys);
    co.c.add(GLMASTER{.Account = "1000", .NextCheckNo = 1001});
    co.c.add(GLMASTER{.Account = "1010", .NextDepositNo = 77});
    co.c.add(GLMASTER{.Account = "1020", .NextCheckNo = 5001});
    co.c.add(GLBANK{.Account = "1000"});
    co.c.add(GLBANK{.Account = "1020", .CheckFormat = "9000", .CheckFormFile = "bank.frm"});
    auto& m = checkModule(co.s);

    co.ui.on("PaycheckOptions")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Paycheck Printing");
            EXPECT_EQ(m.POSTINGFP, 1);
            EXPECT_EQ(m.PAYPERIODEND, Date::fromYmd(2026, 1, 10));   // the posted week's end
            EXPECT_EQ(m.CHECKDATE, Date::fromYmd(2025, 1, 15));
            EXPECT_EQ(postingGlobals(co.s).OFFSETDATE, Date::fromYmd(2025, 1, 15));
            EXPECT_EQ(m.FIRSTCHECK, Decimal(1001));
            EXPECT_EQ(m.VOUCHERNUMBER, Decimal(77));
            EXPECT_EQ(m.DDCASHACCOUNT, "1010");
            // A blank bank format becomes "Default" and the company's format stands, with its print height.
            EXPECT_EQ(m.CHECKFORMAT, "9209");
            EXPECT_EQ(m.CHECKFORMFILE, "company.frm");
            EXPECT_FALSE(w.control("?PRINTHEIGHT").hidden);
            EXPECT_EQ(m.PRINTHEIGHT, "Lower");
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able", "Bo Baker"}));
            EXPECT_EQ(w.control("?AVMESSAGE:Prompt").text, "Message for Ann Able");
            EXPECT_TRUE(w.control("?PAYLIST").hidden);
            EXPECT_EQ(w.control("?TOTALCHECKS").display(), "2");
            EXPECT_EQ(w.control("?HIGHESTNUMBER").display(), "1002");
        })
        // Another checking account: its bank's format, no print height, its next check number.
        .type("?LOC:CheckingAccount", "1020")
        .check([&](Window& w) {
            EXPECT_EQ(m.CHECKFORMAT, "9000");
            EXPECT_EQ(m.CHECKFORMFILE, "bank.frm");
            EXPECT_TRUE(w.control("?PRINTHEIGHT").hidden);
            EXPECT_EQ(m.FIRSTCHECK, Decimal(5001));
            EXPECT_EQ(w.control("?HIGHESTNUMBER").display(), "5002");
        })
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    co.ui.done();
    Alias<GLBANK> bank(co.s);
    bank.Account = "1000";
    ASSERT_EQ(get(bank, GLBK::KEYACCOUNT), err::None);
    EXPECT_EQ(clip(bank.CheckFormat.view()), "Default");
    // The clerk's activity is shown to the others only while the window is open.
    Alias<NETUSER> net(co.s);
    net.UserID = "JQ";
    net.CompanyID = "DEMO";
    get(net, NET::KEYUSERCOMPANY);
    EXPECT_EQ(clip(net.Activity.view()), "");
    EXPECT_EQ(m.SELECTEMPLOYEES, 0);
}

TEST(PaycheckOptions, PickersForAccountsAndThePostingPeriod)
{
    PaycheckCompany co({{"Ann", "", "Able"}});
    co.c.add(GLMASTER{.Account = "1000", .NextCheckNo = 1001});
    co.c.add(GLMASTER{.Account = "1010", .NextDepositNo = 40});
    co.addPeriod(12, Date::fromYmd(2025, 12, 31), "December 2025");
    auto& m = checkModule(co.s);
    co.ui.on("PaycheckOptions")
        // An account not on file opens the picker; giving it up keeps the focus on the field.
        .type("?LOC:CheckingAccount", "9")
        .expectFocus("?LOC:CheckingAccount")
        .type("?LOC:CheckingAccount", "8")
        .check([&](Window&) { EXPECT_EQ(m.FIRSTCHECK, Decimal(1001)); })
        .press("?CALLLOOKUP:3")
        .check([&](Window&) {
            EXPECT_EQ(m.DDCASHACCOUNT, "1010");
            EXPECT_EQ(m.VOUCHERNUMBER, Decimal(40));
        })
        .press("?CALLLOOKUP:2")
        .check([&](Window& w) {
            EXPECT_EQ(m.POSTINGFP, 12);
            EXPECT_EQ(clip(w.control("?POSTINGFPDESC").display()), "December 2025");
        })
        .press("?CANCELBUTTON");
    co.ui.on("BROWSEGLMASTER").press("Close");
    co.ui.on("BROWSEGLMASTER").pick("1000").press("&Select");
    co.ui.on("BROWSEGLMASTER").pick("1010").press("&Select");
    co.ui.on("BROWSEGLFISCAL").pick("December 2025").press("&Select");
    PaycheckOptions(co.s);
    co.ui.done();
}

TEST(PaycheckOptions, AlreadyPostedFirstCheckIsAskedAbout)
{
    for (int answer : {1, 2}) {
        PaycheckCompany co({{"Ann", "", "Able"}});
        Alias<SYSTEMS> sys(co.s);
        set(sys.fileBuffer(), -1);
        next(sys);
        sys.PRChecking = "1000";
        put(sys);
        co.c.add(GLMASTER{.Account = "1000", .NextCheckNo = 1001});
        co.c.add(GLTRANS{.Account = "1000", .CheckNo = "1001"});
        co.c.add(GLTRANS{.Account = "1999", .CheckNo = "1002"});
        auto& m = checkModule(co.s);
        co.ui.on("PaycheckOptions")
            .type("?FIRSTCHECK", "1002")     // posted for another account only: no question
            .type("?FIRSTCHECK", "1001")
            .check([&, answer](Window& w) {
                EXPECT_EQ(m.FIRSTCHECK, Decimal(answer == 1 ? 1001 : 0));
                if (answer == 2) {
                    EXPECT_EQ(w.focus(), "?FIRSTCHECK");
                }
            })
            .press("?CANCELBUTTON");
        co.ui.expectMessage("Duplicate Check Number Warning",
                            "Check Number 1001 for account 1000|has already been posted.  Are you sure you want|"
                            "to use this check number?",
                            answer);
        PaycheckOptions(co.s);
        co.ui.done();
        EXPECT_EQ(co.ui.messages.at(0).defaultButton, 2);
    }
}

TEST(PaycheckOptions, MessagesAreKeptInTheCompanyRow)
{
    PaycheckCompany co({{"Ann", "", "Able"}});
    const std::string all = std::string(99, 'a') + " " + std::string(100, 'b') + std::string(55, 'c');   // 255
    const std::string tagged = std::string(60, 't');
    co.ui.on("PaycheckOptions")
        .check([](Window& w) {
            // Only the 60 characters that are kept can be typed.
            EXPECT_FALSE(w.control("?TAGGEDPAYCHECKMESSAGE").accept(std::string(61, 'x')));
            EXPECT_FALSE(w.control("?USERMESSAGE").accept(std::string(256, 'x')));
        })
        .type("?USERMESSAGE", all)
        .type("?TAGGEDPAYCHECKMESSAGE", tagged)
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    const PRLIMITS row = paycheckRow(co.s);
    EXPECT_EQ(clip(row.USERID.view()), "JQ");
    EXPECT_EQ(clip(row.ReportTitle.view()), "Print Paychecks");
    EXPECT_EQ(row.FieldList.str(), all.substr(0, 99));
    EXPECT_EQ(clip(row.Filename.view()), all.substr(100, 100));
    EXPECT_EQ(clip(row.NameTo.view()), all.substr(250));
    EXPECT_EQ(co.c.count<PRLIMITS>(), 1);

    // The next opening joins them again (the blank at the 100th character kept) and keeps to one row.
    auto& m = checkModule(co.s);
    m.USERMESSAGE.clear();
    m.TAGGEDPAYCHECKMESSAGE.clear();
    co.ui.on("PaycheckOptions")
        .check([&](Window&) {
            EXPECT_EQ(m.USERMESSAGE, all);
            EXPECT_EQ(m.TAGGEDPAYCHECKMESSAGE, tagged);
        })
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    co.ui.done();
    EXPECT_EQ(co.c.count<PRLIMITS>(), 1);
}

TEST(PaycheckOptions, ClerksPathThroughTheLists)
{
    PaycheckCompany co({{"Ann", "", "Able"}, {"Bo", "", "Baker"}, {"Cy", "", "Cole"}});
    auto& m = checkModule(co.s);
    co.ui.on("PaycheckOptions")
        .type("?SELECTEMPLOYEES", "1")
        .check([&](Window& w) {
            EXPECT_FALSE(w.control("?PAYLIST").hidden);
            EXPECT_EQ(w.control("?AVLIST").at.width, 148);
            EXPECT_EQ(w.control("?TOTALCHECKS").display(), "0");
        })
        .pick("Bo Baker")
        .press("?ADD")
        // The highlight stays in place (on Cy now); a double click on it adds him too.
        .click("?AVLIST", Key::MouseLeft2)
        .check([&](Window& w) {
            EXPECT_EQ(co.shown(w, "?PAYLIST"), (std::vector<std::string>{"Bo Baker", "Cy Cole"}));
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able"}));
            EXPECT_EQ(w.control("?TOTALCHECKS").display(), "2");
        })
        .press("?TAGALL")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?PAYLIST", .row = 1})
        .press("?DELETE")
        .check([&](Window& w) {
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able", "Bo Baker"}));
            EXPECT_EQ(w.control("?AVLIST").rows[1][0].icon, "~Checkon.ico");
            EXPECT_EQ(w.control("?AVMESSAGE:Prompt").text, "Message for Bo Baker");
        })
        .press("?TAG")
        .check([&](Window& w) { EXPECT_EQ(w.control("?AVLIST").rows[1][0].icon, "~Checkoff.ico"); })
        .press("?ADDALL")
        .press("?UNTAGALL")
        .type("?SELECTEMPLOYEES", "0")   // every pay row returns
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?PAYLIST").hidden);
            EXPECT_EQ(w.control("?AVLIST").at.width, 325);
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able", "Bo Baker", "Cy Cole"}));
            for (auto& row : w.control("?AVLIST").rows)
                EXPECT_EQ(row[0].icon, "~Checkoff.ico");
        })
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    co.ui.done();
    EXPECT_TRUE(co.ui.refusals.empty());
    EXPECT_TRUE(m.pay.empty());
}

TEST(PaycheckOptions, ARunRefusedBeforeItBeganLeavesTheWindowOpen)
{
    PaycheckCompany co({{"Ann", "", "Able"}});
    co.ui.on("PaycheckOptions")
        .type("?SELECTEMPLOYEES", "1")
        .press("?PRINT")
        .check([&](Window& w) {
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able"}));
            EXPECT_TRUE(w.control("?PAYLIST").rows.empty());
        })
        .press("?CANCELBUTTON");
    co.ui.expectMessage("No Employees Selected", "No employees have been selected |for paycheck printing.");
    PaycheckOptions(co.s);
    co.ui.done();
    EXPECT_EQ(co.s.GLOBALRESPONSE, RequestCancelled);
}

TEST(PaycheckOptions, ChangedStubMessagesAreOfferedAsTheWindowCloses)
{
    struct Case {
        const char* typed;
        int answer;
        const char* line;
        const char* stored;
    } cases[] = {
        {"Safety week", 1, "Bo Baker: Safety week|", "Safety week"},
        {"", 1, "Bo Baker: Existing Message Removed|", ""},
        {"Not kept", 2, "Bo Baker: Not kept|", "Old note"},
    };
    for (auto& k : cases) {
        PaycheckCompany co({{"Ann", "", "Able"}, {"Bo", "", "Baker"}});
        Alias<PREMP> e(co.s);
        e.EmployeeID = 2;
        get(e, PRE::KEYEMPLOYEEID);
        e.PaycheckMessage = "Old note";
        put(e);
        co.ui.on("PaycheckOptions")
            .pick("Bo Baker")
            .check([](Window& w) { EXPECT_EQ(clip(w.control("?AVMESSAGE").display()), "Old note"); })
            .type("?AVMESSAGE", k.typed)
            .press("?CANCELBUTTON");
        co.ui.expectMessage("Save Changed Messages?",
                            std::string("The following employee specific check stub messages have been changed|during "
                                        "this session:||") +
                                k.line + "|Do you wish to save these changes to the Employee Record file?",
                            k.answer);
        PaycheckOptions(co.s);
        co.ui.done();
        EXPECT_EQ(clip(co.employee(2).PaycheckMessage.view()), k.stored) << k.typed;
        EXPECT_EQ(clip(co.employee(1).PaycheckMessage.view()), "") << k.typed;
    }
}

TEST(PaycheckOptions, MessageOfAnEmployeeIsReadOnlyWithoutTheEditRight)
{
    PaycheckCompany co({{"Ann", "", "Able"}});
    Alias<USERFILE> u(co.s);
    u.USERID = "JQ";
    get(u, USR::KEYUSERID);
    u.EditEmployees = 0;
    put(u);
    co.ui.on("PaycheckOptions")
        .check([](Window& w) { EXPECT_TRUE(w.control("?AVMESSAGE").readOnly); })
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    co.ui.done();
}

TEST(PaycheckOptions, OpenedToViewWritesNothing)
{
    PaycheckCompany co({{"Ann", "", "Able"}});
    co.s.GLOBALREQUEST = ViewRecord;
    co.ui.on("PaycheckOptions")
        .check([&](Window& w) {
            EXPECT_EQ(co.shown(w, "?AVLIST"), (std::vector<std::string>{"Ann Able"}));
            EXPECT_TRUE(w.viewOnly);
            EXPECT_TRUE(w.control("?USERMESSAGE").readOnly);
        })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?PRINT"})
        .press("?CANCELBUTTON");
    PaycheckOptions(co.s);
    co.ui.done();
    EXPECT_EQ(co.ui.refusals.size(), 1u);
    EXPECT_EQ(co.c.count<PRLIMITS>(), 0);
    EXPECT_EQ(co.employee(1).PendingPayFlag, 0);
    EXPECT_EQ(clip(netRow(co.s, "JQ").Activity.view()), "");
}

TEST(PaycheckOptions, PostingAlertTellsTheOtherClerksAndMayWaitForTheirLeave)
{
    for (std::uint8_t advise : {1, 2}) {
        PaycheckCompany co({{"Ann", "", "Able"}});
        co.c.add(NETUSER{.UserID = "BK", .CompanyID = "DEMO"});
        co.c.add(NETUSER{.UserID = "ZZ", .CompanyID = "OTHER"});
        checkModule(co.s).ADVISEPOSTING = advise;
        const IniFile alert(co.c.folder() / "NetNotify.ini");
        if (advise == 1) {
            co.ui.on("PaycheckOptions")
                .check([&](Window&) {
                    EXPECT_EQ(alert.getString("Posting Alert", "DEMO"), "1");
                    EXPECT_EQ(clip(netRow(co.s, "JQ").Activity.view()), "printing Paychecks");
                    EXPECT_EQ(netRow(co.s, "JQ").PostingFlag, 1);
                    EXPECT_EQ(netRow(co.s, "BK").AlertFlag, 1);
                })
                .press("?CANCELBUTTON");
        } else {
            // The other clerk has not agreed: the clerk gives up waiting and the window never shows.
            co.ui.on("GETPOSTINGCLEARANCE").check([&](Window&) {
                EXPECT_EQ(netRow(co.s, "JQ").PostingFlag, 9);
            }).press("?Cancel");
        }
        PaycheckOptions(co.s);
        co.ui.done();
        EXPECT_EQ(alert.getString("Posting Alert", "DEMO"), "0") << int(advise);
        EXPECT_EQ(netRow(co.s, "JQ").PostingFlag, 0) << int(advise);
        EXPECT_EQ(clip(netRow(co.s, "JQ").Activity.view()), "") << int(advise);
        Alias<NETUSER> other(co.s);
        other.UserID = "ZZ";
        other.CompanyID = "OTHER";
        get(other, NET::KEYUSERCOMPANY);
        EXPECT_EQ(other.AlertFlag, 0) << "another company's clerk was alerted";
    }
}

} // namespace
} // namespace tespr::testing
