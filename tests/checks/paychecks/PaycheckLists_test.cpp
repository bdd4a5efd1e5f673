// The unpaid list built from a posted week, the sort names, the gray rule of the year-end months, the
// moves and tags between the lists and the counts of checks.
#include "tests/checks/paychecks/PaycheckOptionsFixture.h"

namespace tespr::testing {
namespace {

TEST(PaycheckLists, OneRowPerEmployeeWithUnpaidPayAndTheirMarks)
{
    PaycheckCompany co({{"Ann", "", "Zed"},
                        {"John", "Albert", "Smith Jr."},
                        {"Ann", "", "Van Dyke", "III", 1},
                        {"Eve", "", "Boss", "", 0, 1}});
    // A second and third unpaid transaction for Ann Zed, and one of an employee no longer on file.
    Alias<PRTRANS> t(co.s);
    set(t.fileBuffer(), PRTR::KEYTRANSID.index);
    ASSERT_EQ(next(t), err::None);
    PRTRANS extra = t;
    for (Long id : {9001, 9002}) {
        extra.TransID = id;
        extra.EmployeeID = 1;
        co.c.add(extra);
    }
    extra.TransID = 9003;
    extra.EmployeeID = 99;
    co.c.add(extra);

    buildUnpaidList(co.s);
    auto& m = checkModule(co.s);
    // Paper checks first, then the voucher, each by sort name; the executive left out for a clerk without
    // the executive right.
    EXPECT_EQ(co.names(m.unpaid),
              (std::vector<std::string>{"John A. Smith Jr.  (Check)", "Ann Zed  (Check)", "Ann Van Dyke, III  (Direct)"}));
    std::vector<std::string> sortNames;
    for (auto& r : m.unpaid)
        sortNames.push_back(r.SORTNAME);
    EXPECT_EQ(sortNames, (std::vector<std::string>{"SmithJohnAlbertJr.", "ZedAnn", "VanDykeAnn"}));
    EXPECT_EQ(m.unpaid[0].DISPLAYNAME, "John A. Smith Jr.");
    EXPECT_EQ(m.unpaid[2].DD, 1);
    EXPECT_TRUE(paycheckLists(co.s).executiveOmitted);
    for (UShort id : {1, 2, 3, 4})
        EXPECT_EQ(co.employee(id).PendingPayFlag, 1) << "employee " << id;
    // Shading: rows 1 and 3 take the green bar in the tag, id and name columns.
    EXPECT_EQ(m.unpaid[0].EMPIDColours.NBG, 0xE0FFE0);
    EXPECT_EQ(m.unpaid[1].EMPIDColours.NBG, -1);
    EXPECT_EQ(m.unpaid[2].TAGGEDColours.NBG, 0xE0FFE0);

    // The executive is listed for a clerk who may see executives; with paper checks forced no name is marked.
    userRights(co.s).EXECPR = 1;
    checkModule(co.s).FORCEPAYCHECKS = 1;
    buildUnpaidList(co.s);
    EXPECT_EQ(co.names(m.unpaid),
              (std::vector<std::string>{"Eve Boss", "John A. Smith Jr.", "Ann Van Dyke, III", "Ann Zed"}));
    EXPECT_FALSE(paycheckLists(co.s).executiveOmitted);
    for (auto& r : m.unpaid)
        EXPECT_EQ(r.DD, 0);
}

TEST(PaycheckLists, NoDirectDepositEmployeeMeansNoPaymentMarks)
{
    PaycheckCompany co({{"Ann", "", "Lee"}, {"Bo", "", "Chan"}});
    buildUnpaidList(co.s);
    EXPECT_EQ(co.names(checkModule(co.s).unpaid), (std::vector<std::string>{"Bo Chan", "Ann Lee"}));
}

TEST(PaycheckLists, CountsFollowTheListThatPrints)
{
    PaycheckCompany co({{"A", "", "A"}, {"B", "", "B"}, {"C", "", "C"}, {"D", "", "D"}, {"E", "", "E"},
                        {"F", "", "F", "", 1}, {"G", "", "G", "", 1}});
    buildUnpaidList(co.s);
    auto& m = checkModule(co.s);
    auto& l = paycheckLists(co.s);
    struct Case {
        int firstCheck;
        std::uint8_t vouchers;
        std::uint8_t selected;
        std::uint32_t total, highest;
    } cases[] = {
        {1001, 0, 0, 5, 1005},
        {1001, 1, 0, 7, 1007},
        {1001, 1, 1, 0, 1001},   // nothing on the pay list yet: the first check is the highest
        {0, 0, 0, 5, 4},
    };
    for (auto& k : cases) {
        m.FIRSTCHECK = Decimal(k.firstCheck);
        l.INCLUDEVOUCHERSINCOUNT = k.vouchers;
        m.SELECTEMPLOYEES = k.selected;
        recomputeCounts(co.s);
        EXPECT_EQ(l.TOTALCHECKS, k.total) << k.firstCheck << " " << int(k.vouchers) << " " << int(k.selected);
        EXPECT_EQ(l.HIGHESTNUMBER, k.highest) << k.firstCheck << " " << int(k.vouchers) << " " << int(k.selected);
    }
    // Selected employees: only the pay list counts.
    m.FIRSTCHECK = Decimal(1001);
    l.INCLUDEVOUCHERSINCOUNT = 0;
    m.SELECTEMPLOYEES = 1;
    ASSERT_TRUE(addToPayList(co.s, 0));
    ASSERT_TRUE(addToPayList(co.s, 0));
    EXPECT_EQ(l.TOTALCHECKS, 2u);
    EXPECT_EQ(l.HIGHESTNUMBER, 1002u);
}

TEST(PaycheckLists, YearEndMonthGraysRowsAndBlocksTheirMoves)
{
    PaycheckCompany co({{"Ann", "", "Able"}, {"Bo", "", "Baker"}, {"Cy", "", "Cole"}});
    co.markPayMonth(2, "J");
    co.addPeriod(12, Date::fromYmd(2025, 12, 31), "December 2025");
    co.addPeriod(6, Date::fromYmd(2025, 6, 30), "June 2025");
    auto& m = checkModule(co.s);
    buildUnpaidList(co.s);
    ASSERT_EQ(co.names(m.unpaid), (std::vector<std::string>{"Ann Able", "Bo Baker", "Cy Cole"}));
    // Ann on the pay list and tagged before the month changes.
    tagAll(co.s, true);
    ASSERT_TRUE(addToPayList(co.s, 0));

    m.POSTINGFP = 12;
    applyPostingMonth(co.s);
    EXPECT_EQ(m.POSTINGFPDESC, "December 2025");
    const auto& bo = m.unpaid[0];
    ASSERT_EQ(bo.EMPID, 2);
    EXPECT_EQ(bo.EMPIDColours.NFG, 8421504);
    EXPECT_EQ(bo.FULLNAMEColours.SFG, 12632256);
    EXPECT_EQ(bo.FULLNAMEColours.SBG, -1);
    EXPECT_EQ(m.unpaid[1].FULLNAMEColours.NFG, -1);

    const std::string rest = "be posted to the selected fiscal period. Please either change the|fiscal period to "
                             "January or void the timesheets and re-post them|with the proper tax setting.";
    co.ui.expectMessage("Check Must Be Posted to January",
                        "Taxes for this employee were calculated based on YOUR INDICATION|that the check was to be "
                        "posted to January. The check CANNOT |be posted to the selected fiscal period. Please either "
                        "change the|fiscal period to January or void the timesheet and re-post it|with the proper tax "
                        "setting.");
    co.ui.expectMessage("Some Checks Must Be Posted to January",
                        "Taxes for some employees were calculated based on YOUR INDICATION|that the checks were to be "
                        "posted to January. These checks CANNOT|" + rest);
    co.ui.expectMessage("Checks Must Be Posted to January",
                        "Taxes for all employees were calculated based on YOUR INDICATION|that the checks were to be "
                        "posted to January. The checks CANNOT |" + rest);
    // Add on the gray row tells why and moves nothing.
    EXPECT_FALSE(addToPayList(co.s, 0));
    EXPECT_EQ(co.ui.messages.size(), 1u);
    // Add All moves the others and names the month; the tags go along.
    addAllToPayList(co.s);
    EXPECT_EQ(co.names(m.pay), (std::vector<std::string>{"Ann Able", "Cy Cole"}));
    EXPECT_EQ(co.names(m.unpaid), (std::vector<std::string>{"Bo Baker"}));
    EXPECT_EQ(co.ui.messages.size(), 2u);
    for (auto& r : m.pay)
        EXPECT_EQ(r.TAGGED, 1);
    // With only gray rows left, Add All says all of them are held.
    addAllToPayList(co.s);
    EXPECT_EQ(co.ui.messages.size(), 3u);

    // June takes the gray away; back in December a 'J' row already on the pay list returns.
    m.POSTINGFP = 6;
    applyPostingMonth(co.s);
    EXPECT_EQ(m.unpaid[0].EMPIDColours.NFG, -1);
    ASSERT_TRUE(addToPayList(co.s, 0));
    EXPECT_EQ(m.pay.size(), 3u);
    m.POSTINGFP = 12;
    applyPostingMonth(co.s);
    EXPECT_EQ(co.names(m.unpaid), (std::vector<std::string>{"Bo Baker"}));
    // A missing period blocks nothing.
    m.POSTINGFP = 77;
    applyPostingMonth(co.s);
    EXPECT_EQ(m.POSTINGFPDESC, "");
    EXPECT_EQ(paycheckLists(co.s).postingMonth, 0);
    EXPECT_TRUE(addToPayList(co.s, 0));
    // Add All on an empty unpaid list says nothing.
    addAllToPayList(co.s);
    EXPECT_EQ(co.ui.messages.size(), 3u);
    co.ui.done();
}

TEST(PaycheckLists, RebuildDropsTagsAndMovesCarryEveryField)
{
    PaycheckCompany co({{"Ann", "", "Able"}, {"Bo", "", "Baker"}});
    auto& m = checkModule(co.s);
    buildUnpaidList(co.s);
    toggleTag(co.s, 1);
    EXPECT_EQ(m.unpaid[1].TAGGED, 1);
    EXPECT_EQ(m.unpaid[1].TAGICON, 2);
    changeMessage(co.s, 1, "Safety first");
    const PaycheckRow bo = m.unpaid[1];
    auto at = addToPayList(co.s, 1);
    ASSERT_TRUE(at);
    EXPECT_EQ(m.pay[*at].MESSAGE, "Safety first");
    EXPECT_EQ(m.pay[*at].TAGGED, 1);
    EXPECT_EQ(m.pay[*at].SORTNAME, bo.SORTNAME);
    auto back = removeFromPayList(co.s, *at);
    ASSERT_TRUE(back);
    EXPECT_EQ(m.unpaid[*back].EMPID, 2);
    EXPECT_TRUE(m.pay.empty());
    toggleTag(co.s, *back);
    EXPECT_EQ(m.unpaid[*back].TAGICON, 1);

    tagAll(co.s, true);
    buildUnpaidList(co.s);
    for (auto& r : m.unpaid) {
        EXPECT_EQ(r.TAGGED, 0);
        EXPECT_EQ(r.TAGICON, 0);
    }
}

} // namespace
} // namespace tespr::testing
