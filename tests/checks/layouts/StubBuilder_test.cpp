// The stub builder, through the naira layout that carries it: checks of posted weeks with their sums to
// the cent and their stamps, the direct-deposit transfer, the union fringes, a stamp that fails, copies,
// voucher numbers and the alignment sample.
#include "tests/checks/layouts/StubLayoutFixture.h"

#include <thread>

#include "platform/data/File.h"

namespace tespr {

namespace {

// Where the naira page puts things at the "Higher" height: the face at the top, the stubs below it.
constexpr int kNairaStub = kStubTop + 3333;
constexpr int kNairaSlotY[12] = {521, 677, 833, 990, 1146, 1302, 1458, 1615, 1771, 1927, 2083, 2240};
constexpr int kDedName = kStubLeft + 4333, kDedAmount = kStubLeft + 4906 + 1125;
constexpr int kPayType = kStubLeft + 458, kPayAmount = kStubLeft + 2448 + 1323;
constexpr int kStubNet = kStubLeft + 6354 + 1635;

using StubBuilderRun = StubLayoutFixture;

std::string stubMoney(const Decimal& v) { return trim(format(v, "@n-21.2")); }

// The deduction column of the first stub, name and amount per printed slot.
std::vector<std::pair<std::string, std::string>> deductionColumn(const report::PageMetafile& p)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (int y : kNairaSlotY)
        if (auto name = StubLayoutFixture::at(p, kDedName, kNairaStub + y))
            out.emplace_back(*name, StubLayoutFixture::at(p, kDedAmount, kNairaStub + y).value_or(""));
    return out;
}

TEST_F(StubBuilderRun, PostedWeeksPrintOneCheckPerEmployeeWithTheirSumsAndAreStamped)
{
    postWeek(1, weekEnd);
    postWeek(2, Date::fromYmd(2026, 1, 17), false);
    payEveryone();
    m.CHECKPASS = "Checks";

    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 1u);   // the manager is paid by voucher, in the other pass

    // The carpenter's two posted checks make one check under one number.
    Decimal net, deductions, lines;
    std::vector<long> carpenterChecks;
    for (const PRTRANS& t : rows<PRTRANS>()) {
        if (t.EmployeeID != 1)
            continue;
        carpenterChecks.push_back(t.TransID);
        net += t.NetPay;
        EXPECT_EQ(t.Paid, 2);
        EXPECT_EQ(clip(t.CheckNo.view()), "1001");
        EXPECT_EQ(t.CheckDate, checkDate);
    }
    ASSERT_EQ(carpenterChecks.size(), 2u);
    for (const PRTDED& x : rows<PRTDED>())
        if (std::find(carpenterChecks.begin(), carpenterChecks.end(), x.TransID) != carpenterChecks.end())
            deductions += x.AMOUNT;
    int lineCount = 0;
    for (const PRDETAIL& l : rows<PRDETAIL>())
        if (std::find(carpenterChecks.begin(), carpenterChecks.end(), l.TransID) != carpenterChecks.end()) {
            deductions += l.WCEmple.value() + l.AddWCEmple.value() + l.StateUnempWith.value() + l.LBEmple.value() +
                          l.SDIWithheld.value();
            lines += l.Amount;
            ++lineCount;
        }
    const report::PageMetafile& p = pages[0];
    EXPECT_EQ(at(p, kStubNet, kNairaStub + 583), stubMoney(net));
    const auto column = deductionColumn(p);
    ASSERT_FALSE(column.empty());
    EXPECT_EQ(column.back(), std::pair(std::string("Total:"), stubMoney(deductions)));
    ASSERT_LE(lineCount, 11);
    EXPECT_EQ(at(p, kPayType, kNairaStub + kNairaSlotY[lineCount]), "Total:");
    // A zero amount is left blank.
    EXPECT_EQ(at(p, kPayAmount, kNairaStub + kNairaSlotY[lineCount]).value_or(""), lines.isZero() ? "" : stubMoney(lines));
    EXPECT_TRUE(has(p, "(1) Ada Carpenter  123-45-6789"));
    EXPECT_TRUE(has(p, AmountToWords(net, true)));

    // The manager's check waits for the voucher pass; the run moved on one number and keeps the last.
    EXPECT_EQ(transactionOf(2).Paid, 0);
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1002));
    EXPECT_EQ(m.numbers.lastCheck, Decimal(1001));
    EXPECT_EQ(m.pay[0].EMPID == 1 ? m.pay[0].CHECKNO : m.pay[1].CHECKNO, "1001");
}

TEST_F(StubBuilderRun, AFailedStampLeavesThatCheckUnprintedAndUnstampedAndTheOthersGoOn)
{
    employee(7, "Ann", "Adams", 2);   // pre-notification: her direct deposit is paid by check
    employee(8, "Bob", "Baker");
    setupDeduction(40, "DDEP", true);
    setupDeduction(41, "LOAN");
    const long ann = posted(7, "500.00");
    deduction(ann, 40, "100.00");
    deduction(ann, 41, "7.00");
    const long bob = posted(8, "300.00");
    pay(7, "Adams Ann");
    pay(8, "Baker Bob");
    m.CHECKPASS = "All";

    // Another clerk holds the deductions of posted checks: Ann's transfer cannot be written.
    TestCompany other(c.folder(), false);
    Transaction held(*other.session().database());
    ASSERT_EQ(held.begin({schemaOf<PRTDED>().table}), err::None);
    s.database()->setLockWait(std::chrono::milliseconds(50));
    ui.expectMessage("Check Not Printed", "The posted checks of employee 7 Ann Adams could not be stamped with "
                                          "check number 1001 (" + err::text(err::FileLocked) +
                                          ").|That check was not printed.");
    const auto pages = print(PrintPRCkNigeria);

    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], "Bob Baker"));
    EXPECT_EQ(at(pages[0], kStubLeft + 6573, kStubTop + 552), "01001");
    const PRTRANS a = transaction(ann);
    EXPECT_EQ(a.Paid, 0);
    EXPECT_EQ(clip(a.CheckNo.view()), "");
    EXPECT_EQ(a.NetPay, testing::d("500.00"));
    EXPECT_EQ(transaction(bob).Paid, 2);
    EXPECT_EQ(clip(transaction(bob).CheckNo.view()), "1001");
    EXPECT_EQ(m.FIRSTCHECK, Decimal(1002));

    // Once the other clerk is done, Ann's check prints with the deposit moved into her net pay.
    held.rollback();
    m.pay.erase(m.pay.begin() + 1);
    const auto again = print(PrintPRCkNigeria);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(at(again[0], kStubNet, kNairaStub + 583), "600.00");
    EXPECT_EQ(transaction(ann).NetPay, testing::d("600.00"));
    EXPECT_EQ(clip(transaction(ann).CheckNo.view()), "1002");
    for (const PRTDED& x : rows<PRTDED>())
        if (x.DedNumber == 40) {
            EXPECT_TRUE(x.AMOUNT.isZero());
        }
    // The moved deposit is not printed: the loan and its total.
    EXPECT_EQ(deductionColumn(again[0]),
              (std::vector<std::pair<std::string, std::string>>{{"LOAN", "7.00"}, {"Total:", "7.00"}}));
}

TEST_F(StubBuilderRun, StampsInsideTheRunsTransactionGoWithIt)
{
    employee(8, "Bob", "Baker");
    const long bob = posted(8, "300.00");
    pay(8, "Baker Bob");
    Transaction run(*s.database());
    ASSERT_EQ(run.begin({schemaOf<PRTRANS>().table, schemaOf<PRTDED>().table}), err::None);
    ASSERT_EQ(print(PrintPRCkNigeria).size(), 1u);
    EXPECT_EQ(transaction(bob).Paid, 2);
    ASSERT_EQ(run.rollback(), err::None);
    EXPECT_EQ(transaction(bob).Paid, 0);
    EXPECT_EQ(clip(transaction(bob).CheckNo.view()), "");
}

TEST_F(StubBuilderRun, AUnionFringeMakesOneRowWhateverItsNumberAndTheLegendNamesBothKinds)
{
    employee(8, "Bob", "Baker");
    setupDeduction(41, "LOAN");
    c.add(PRFRINGE{.FRINGEID = 3, .PAIDBY = "Employer", .Description = "Health", .Abbreviation = "HLTH"});
    c.add(PRFRINGE{.FRINGEID = 4, .PAIDBY = "Employer", .Description = "Pension", .CHECKSTUB = 1,
                   .Abbreviation = "PENS"});
    const long bob = posted(8, "300.00");
    deduction(bob, 41, "30.00");
    // Two taxable rows of fringe 3 whose fringe number says 7.
    for (const char* amount : {"10.00", "15.00"})
        c.add(PRUNTRAN{.TRANSID = ULong(bob), .EMPLOYEEID = 8, .FringeID = "3", .AMOUNT = testing::d(amount),
                       .PAIDBY = "Employer", .Taxable = 1, .FringeNumber = 7});
    c.add(PRUNTRAN{.TRANSID = ULong(bob), .EMPLOYEEID = 8, .FringeID = "4", .AMOUNT = testing::d("20.00"),
                   .PAIDBY = "Employer", .Taxable = 0});
    pay(8, "Baker Bob");

    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 1u);
    // The "^" fringe prints but counts in no total.
    EXPECT_EQ(deductionColumn(pages[0]), (std::vector<std::pair<std::string, std::string>>{
                                             {"LOAN", "30.00"}, {"*HLTH", "25.00"}, {"^PENS", "20.00"}, {"Total:", "55.00"}}));
    EXPECT_TRUE(has(pages[0], "*Taxable Fringe  ^Non-Taxable Fringe"));
}

TEST_F(StubBuilderRun, SlotsShowTotalsOnlyWhereARowIsLeft)
{
    employee(8, "Bob", "Baker");
    struct Case {
        int deductions, lines;
        bool deductionTotal, lineTotal;
    } cases[] = {{10, 11, true, true}, {11, 12, false, false}, {13, 0, false, false}};
    for (const Case& k : cases) {
        const long bob = posted(8, "100.00");
        for (int i = 1; i <= k.deductions; ++i) {
            setupDeduction(std::uint16_t(100 * k.deductions + i), ("D" + std::to_string(i)).c_str());
            deduction(bob, std::uint16_t(100 * k.deductions + i), "1.00");
        }
        for (int i = 0; i < k.lines; ++i)
            line(bob, "5000", "2.00");
        m.pay.clear();
        pay(8, "Baker Bob");
        const auto pages = print(PrintPRCkNigeria);
        ASSERT_EQ(pages.size(), 1u);
        const auto column = deductionColumn(pages[0]);
        EXPECT_EQ(column.size(), std::size_t(std::min(k.deductions, 12) + (k.deductionTotal ? 1 : 0)));
        if (k.deductionTotal) {
            EXPECT_EQ(column.back(), std::pair(std::string("Total:"), stubMoney(Decimal(k.deductions))));
        }
        const int slot = std::min(k.lines, 11);
        EXPECT_EQ(at(pages[0], kPayType, kNairaStub + kNairaSlotY[slot]) == std::optional<std::string>("Total:"), k.lineTotal)
            << k.lines;
        // Printed once: the next case's check is another posted check.
        Alias<PRTRANS> t(s);
        t.TransID = Long(bob);
        ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        t.Paid = 1;
        ASSERT_EQ(put(t), err::None);
    }
}

TEST_F(StubBuilderRun, CopiesAndVoucherNumbers)
{
    employee(7, "Ann", "Adams");
    employee(8, "Bob", "Baker");
    posted(7, "100.00");
    posted(8, "200.00");
    struct Case {
        int copies;
        bool collate;
        const char* pass;
        std::vector<std::string> numbers;   // on the stubs, page by page
        const char* stamped;                // Bob's check number as stored
    } cases[] = {
        {2, false, "All", {"01001", "01001", "01002", "01002"}, "1002"},
        {2, true, "All", {"01001", "01002", "01001", "01002"}, "1002"},
        {1, false, "Vouchers", {"DD1001", "DD1002"}, "DD1002"},
    };
    for (const Case& k : cases) {
        company([&](SYSTEMS& sys) {
            sys.PRCheckCopies = std::uint8_t(k.copies);
            sys.PRCHECKCOLLATE = k.collate;
        });
        m.pay.clear();
        pay(7, "Adams Ann", std::string(k.pass) == "Vouchers");
        pay(8, "Baker Bob", std::string(k.pass) == "Vouchers");
        m.CHECKPASS = k.pass;
        m.VOUCHERNUMBERPREFIX = "DD";
        m.FIRSTCHECK = Decimal(1001);
        m.VOUCHERNUMBER = Decimal(1001);
        const auto pages = print(PrintPRCkNigeria);
        std::vector<std::string> numbers;
        for (const auto& p : pages)
            numbers.push_back(at(p, kStubLeft + 6104, kNairaStub + 42).value_or(""));
        EXPECT_EQ(numbers, k.numbers) << k.copies << k.collate << k.pass;
        // Vouchers on blank paper draw from the voucher numbers, checks from their own.
        const bool vouchers = std::string(k.pass) == "Vouchers";
        EXPECT_EQ(m.FIRSTCHECK, Decimal(vouchers ? 1001 : 1003));
        EXPECT_EQ(m.VOUCHERNUMBER, Decimal(vouchers ? 1003 : 1001));
        for (const PRTRANS& t : rows<PRTRANS>())
            if (t.EmployeeID == 8) {
                EXPECT_EQ(clip(t.CheckNo.view()), k.stamped);
            }
    }
    // Vouchers on blank paper are numbered from the deposit account.
    EXPECT_EQ(m.numbers.lastVoucher, Decimal(1002));
}

TEST_F(StubBuilderRun, TimeOffMessageAndMaskedSsn)
{
    PREMP e{};
    e.EmployeeID = 8;
    e.FirstName = "Bob";
    e.Middle = "quincy";
    e.LastName = "Baker";
    e.Suffix = "Jr";
    e.SSN = 12345678;
    e.VacEarned = 40;
    e.WTDVacHours = testing::d("8");
    e.SickEarned = 3;
    e.WTDSickHours = testing::d("3");   // nothing left: no sick text
    c.add(e);
    posted(8, "10.00");
    pay(8, "Baker Bob");
    company([](SYSTEMS& sys) {
        sys.SSONCHECK = 2;
        sys.PRVACATIONONSTUB = 1;
        sys.PRSICKPAYONSTUB = 1;
    });
    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(at(pages[0], kStubLeft + 2333, kNairaStub + 2771), "Vacation Hrs Remaining: 32");
    EXPECT_EQ(at(pages[0], kStubLeft + 2313, kNairaStub + 2552), "(8) Bob q. Baker, Jr  XXX-XX-5678");
    EXPECT_EQ(at(pages[0], kStubLeft + 688, kStubTop + 1563), "Bob q. Baker, Jr");
}

TEST_F(StubBuilderRun, TwoClerksPrintingAtOnceOnTheTwoLayoutsKeepTheirOwnPagesAndNumbers)
{
    employee(7, "Ann", "Adams");
    employee(8, "Bob", "Baker");
    const long ann = posted(7, "100.00");
    const long bob = posted(8, "200.00");
    pay(7, "Adams Ann");

    // The second clerk: a session of its own on the same company, paying Bob from 5001.
    TestCompany other(c.folder(), false);
    Session& s2 = other.session();
    ScriptUi ui2;
    s2.setUi(ui2);
    s2.USERID = "KB";
    auto printer2 = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(s2, printer2);
    s2.REPORTFILTER = "3";
    s2.DECIMALVARIABLE = Decimal(0);
    auto& m2 = checkModule(s2);
    m2.CHECKPASS = "All";
    m2.PRINTHEIGHT = "Higher";
    m2.FIRSTCHECK = Decimal(5001);
    m2.CHECKDATE = checkDate;
    m2.PAYPERIODEND = weekEnd;
    m2.POSTINGYEAR = Decimal(2026);
    PaycheckRow row;
    row.EMPID = 8;
    row.SORTNAME = "Baker Bob";
    m2.pay.push_back(row);

    std::thread second([&] { PrintPRCkCustomVK(s2); });
    PrintPRCkNigeria(s);
    second.join();

    ASSERT_EQ(printer->jobs.size(), 1u);
    ASSERT_EQ(printer2->jobs.size(), 1u);
    ASSERT_EQ(printer->jobs[0].pages.size(), 1u);
    ASSERT_EQ(printer2->jobs[0].pages.size(), 1u);
    const auto& mine = printer->jobs[0].pages[0];
    const auto& theirs = printer2->jobs[0].pages[0];
    EXPECT_TRUE(has(mine, "Ann Adams"));
    EXPECT_FALSE(has(mine, "Bob Baker"));
    EXPECT_TRUE(has(theirs, "Bob Baker"));
    EXPECT_FALSE(has(theirs, "Ann Adams"));
    EXPECT_EQ(clip(transaction(ann).CheckNo.view()), "1001");
    EXPECT_EQ(clip(transaction(bob).CheckNo.view()), "5001");
    EXPECT_EQ(m.numbers.lastCheck, Decimal(1001));
    EXPECT_EQ(m2.numbers.lastCheck, Decimal(5001));
}

TEST_F(StubBuilderRun, AlignmentSampleFillsEveryDeductionSlot)
{
    s.DECIMALVARIABLE = Decimal(1);
    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 1u);
    const auto column = deductionColumn(pages[0]);
    ASSERT_EQ(column.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(column[i], std::pair("Ded" + std::to_string(i + 1), std::string("99.99")));
    EXPECT_TRUE(has(pages[0], "Employee Name"));
    EXPECT_TRUE(has(pages[0], AmountToWords(Decimal("99999.99"), true)));
    EXPECT_EQ(rows<PRTRANS>().size(), 0u);
}

} // namespace

} // namespace tespr
