// Retrieve of the employee's standard deductions, worked by hand: flat, percent of net and of gross, per
// hour, the yearly limits ("reached or above" stops), the remaining balance, and rows passed over.
#include "tests/time/handchecks/HandCheckFixture.h"

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr {

namespace {

using Retrieve = HandCheckFixture;

const char* confirmRetrieve = "This process will retrieve standard deductions from| employee setup and place them in "
                              "the list box.  Is |this what you wish to do?";

struct StandardCase {
    UShort number;
    const char* method;
    double rate;
    const char* limit;
    const char* base;
    Byte reduce;
    const char* expected;    // nullptr: passed over
};

TEST_F(Retrieve, HandWorkedTable)
{
    // Check: distribution 1000.00 over 40 regular and 5 overtime hours; net pay typed 800.00.
    const ULong id = storedCheck("1000");
    for (auto& l : lines()) {
        Alias<PRTIMDET> d(s);
        d.DetailID = l.DetailID;
        ASSERT_EQ(get(d, PRTD::KEYDETAILID), err::None);
        d.REGHOURS = Decimal(40);
        d.OVTHOURS = Decimal(5);
        ASSERT_EQ(put(d), err::None);
    }
    PRPRIOR prior{.EmployeeID = 7, .EarningsYear = 2025};
    prior.YTDFedGrossUser = Decimal(1200);
    c.add(prior);
    PRPRIORD used{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = Decimal(10)};
    used.YEARUSER = Decimal(100);
    c.add(used);
    const StandardCase cases[] = {
        {1, "Flat Amount", 15, "0", "", 0, "15.00"},
        {2, "Percent of Net", 5, "0", "", 0, "40.00"},        // 5% of 800.00
        {3, "Percent of Gross", 10, "0", "", 0, "100.00"},    // 10% of the distribution 1000.00
        {4, "Amount per Hour", 0.5, "0", "", 0, "22.50"},     // 0.50 x 45 hours
        {5, "Flat Amount", 5, "1000", "Gross", 0, nullptr},   // 1200.00 gross is above the limit
        {6, "Flat Amount", 7, "1300", "Gross", 0, "7.00"},    // below it
        {7, "Flat Amount", 9, "1200", "Gross", 0, nullptr},   // reached
        {8, "Flat Amount", 50, "30", "Deduction", 1, "30.00"},   // a balance of 30.00 cuts 50.00
        {9, "Flat Amount", 50, "0", "Deduction", 1, nullptr},    // nothing left of the balance
        {10, "Flat Amount", 20, "100", "Deduction", 0, nullptr}, // 100.00 deducted this year: reached
        {11, "Flat Amount", 0, "0", "", 0, nullptr},             // no rate
    };
    for (auto& k : cases) {
        PRDED d{.DEDNUMBER = k.number, .DESCRIPTION = "Ded " + std::to_string(k.number), .TYPE = k.method,
                .LIMITBASE = k.base};
        d.REDUCELIMIT = k.reduce;
        c.add(d);
        PREMPD e{.EmployeeID = 7, .DedNumber = k.number};
        e.RATE = k.rate;
        e.LIMIT = Decimal(k.limit);
        c.add(e);
    }
    // A standard deduction whose deduction is gone is passed over.
    PREMPD orphan{.EmployeeID = 7, .DedNumber = 12};
    orphan.RATE = 3;
    c.add(orphan);

    // Retrieved twice in one opening of the form: the second time asks about each deduction listed already,
    // and No adds nothing.
    load(id);
    ui.expectMessage("Confirm Retrieve Standard Deductions", confirmRetrieve, 1);
    ui.expectMessage("Confirm Retrieve Standard Deductions", confirmRetrieve, 1);
    ui.expectMessage("Confirm Adding Deduction",
                     "Deduction number 1 (Ded 1) has already been added |to the list, are you sure you wish to add it "
                     "again?",
                     2);
    for (const char* n : {"2", "3", "4", "6", "8"})
        ui.expectMessage("Confirm Adding Deduction",
                         std::string("Deduction number ") + n + " (Ded " + n +
                             ") has already been added |to the list, are you sure you wish to add it again?",
                         2);
    std::vector<PRHCKDET> first, second;
    ui.on("UpdatePRHCheckHd")
        .type("?PRTH:NETPAY", "800")
        .press("?RETRIEVE")
        .call([&] { first = checkDeductions(); })
        .press("?RETRIEVE")
        .call([&] { second = checkDeductions(); })
        .press("?Cancel");
    run(ChangeRecord);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(checkDeductions().size(), first.size()) << "stored as retrieved, as a list stores its rows";
    std::map<UShort, Decimal> got;
    for (auto& r : first) {
        EXPECT_EQ(r.TIMESHEETID, Long(id));
        EXPECT_EQ(r.EmployeeID, 7);
        got[r.DEDNUMBER] = r.AMOUNT.value();
    }
    for (auto& k : cases) {
        SCOPED_TRACE(k.number);
        if (k.expected)
            EXPECT_EQ(got[k.number], Decimal(k.expected));
        else
            EXPECT_EQ(got.count(k.number), 0u);
    }
    EXPECT_EQ(got.count(12), 0u);
}

TEST_F(Retrieve, HoursAskedWhenTheCheckHasNone)
{
    const ULong id = storedCheck("100");
    c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Hourly fund", .TYPE = "Amount per Hour"});
    PREMPD e{.EmployeeID = 7, .DedNumber = 4};
    e.RATE = 2.0;
    c.add(e);
    load(id);
    ui.expectMessage("Confirm Retrieve Standard Deductions", confirmRetrieve, 1);
    std::vector<PRHCKDET> rows;
    ui.on("UpdatePRHCheckHd")
        .press("?RETRIEVE")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?DEDTOTAL"), "12.00"); })
        .call([&] { rows = checkDeductions(); })
        .press("?Cancel");
    ui.on("GetTotalHours")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Supply Total Number of Hours"); })
        .type("?MOD:TOTALHOURS", "6")
        .press("?OK");
    run(ChangeRecord);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].AMOUNT, Decimal(12));
    EXPECT_EQ(timesheetModule(s).TOTALHOURS, Decimal(6));
}

TEST_F(Retrieve, WithoutEmployeeNothingHappens)
{
    ui.expectMessage("No Employee Selected", "Please select an employee first.");
    ui.on("UpdatePRHCheckHd").press("?RETRIEVE").press("?Cancel");
    run(InsertRecord);
    EXPECT_TRUE(checkDeductions().empty());
    EXPECT_TRUE(headers().empty());
}

} // namespace

} // namespace tespr
