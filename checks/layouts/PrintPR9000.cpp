// Paychecks on the 9000 form (and 9000M, its multi-rate stub): the stub on top, the check below it.
#include <array>
#include <functional>
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"

namespace tespr {

using report::Align;
using report::Band;

namespace {



// The report variables of the pay rows: six rows of hours, rates and earnings (the sixth kept only for
// the sums), their sums and the average rates.
struct PayRows {
    // Element i of each array belongs to pay line i + 1 of the check. The stub bands keep
    // references into this struct, so a new check has to overwrite it in place.
    std::array<Decimal, 6> REGEARNINGS{}, OVTEARNINGS{}, REGHOURS{}, OVTHOURS{}, RATE{};
    // REGRATE and OVTRATE are averages worked out from these sums and the hours of the check, not
    // rates read from the record. When one stays zero its box is blank, because the picture ends
    // in b.
    Decimal REGEARNINGS_SUM, OVTEARNINGS_SUM, REGRATE, OVTRATE;
    Decimal CONTROLNO;   // never given a value
};

// The constructor builds both stubs and the faces once; run then refills v_ for the current print
// record and prints one stub and one face. The bands fetch the pay figures from v_ through the
// lambdas that shown makes, so the object must stay where it was built for as long as the bands
// are in use.
class Layout9000 {
public:
    explicit Layout9000(Session& s) : f_(s, "PrintPR9000")
    {
        standardStub();
        multiRateStub();
        // The three faces differ only in where the amount in words stands: on the void face it is
        // 240 higher than on the others (823 against 1063), and on the check it is 11 further
        // right (1292 against 1281).
        f_.faces({.height = 3000,
                  .check = {.number = {6458, 635}, .date = {4365, 1469}, .words = {1292, 1063}, .amount = {6552, 1469},
                            .payeeX = {1281, 1281, 1281, 1281}, .payeeY = {1854, 2031, 2208, 2375}},
                  .voids = {.number = {6458, 635}, .date = {4365, 1469}, .words = {1281, 823}, .amount = {6552, 1469},
                            .payeeX = {1281, 1281, 1281, 1281}, .payeeY = {1854, 2031, 2208, 2375}},
                  .voucher = {.number = {6458, 635}, .date = {4365, 1469}, .words = {1281, 1063},
                              .amount = {6552, 1469}, .payeeX = {1281, 1281, 1281, 1281},
                              .payeeY = {1854, 2031, 2208, 2375}},
                  .coName = {0, 115},
                  .coLineX = 271,
                  .coLineY = {313, 448, 583, 719},
                  .nonNegotiable = {5333, 1875}});
    }

    void run()
    {
        f_.run(nullptr, [this](report::ReportFrame& f) {
            // payRows must come first: the stub reads v_ while it is printed, so in the other
            // order it would show the figures of the check before.
            payRows();
            // Only the exact code 9000M picks the multi-rate stub; clip takes off trailing blanks
            // that would spoil the comparison. Both stubs are 3500 high, so the face starts at the
            // same place under either.
            f.print(clip(f_.module().CHECKFORMAT) == "9000M" ? "MULTIRATESTUB" : "STUB");
            f.print(f_.faceFor());
        });
    }

private:
    void standardStub();
    void multiRateStub();
    void shared(Band& b, int employeeWidth);
    void payRows();
    std::function<std::string()> shown(const Decimal& v, std::string picture)
    {
        // The value is held by reference so that a lambda made once in the constructor shows the
        // new figure of each check; the picture is held by copy because the parameter is gone by
        // then. Pass members of v_ only, since a reference to a local would dangle.
        return [&v, picture] { return trim(format(v, picture)); };
    }

    SevenInchForm f_;
    PayRows v_;
};

// What both stubs carry at the same places.
void Layout9000::shared(Band& b, int employeeWidth)
{
    f_.field(b, "PRCP:CheckNumber", "@s15", {6833, 0}, kRight);
    const char* ded[4] = {"Ded. 1-3", "Ded. 4-6", "Ded. 7-9", "Ded. 10-12"};
    const int dedX[4] = {3563, 4583, 5583, 6458};
    for (int i = 0; i < 4; ++i)
        f_.caption(b, ded[i], {dedX[i], 1510}, kRight);
    const int taxX[3] = {365, 1344, 2333};
    const char* taxes[3] = {"Fica", "FedTax", "StateTax"};
    for (int i = 0; i < 3; ++i) {
        f_.field(b, std::string("PRCP:") + taxes[i] + "WTD", "@n-10.2", {taxX[i], 1698}, kRight);
        f_.field(b, std::string("PRCP:") + taxes[i] + "YTD", "@n-10.2", {taxX[i], 2260}, kRight);
    }
    const int columnX[4] = {3313, 4333, 5333, 6375};
    const int rowY[3] = {1698, 1885, 2073};
    // The twelve deductions run down the columns, three to a column, which is what the captions
    // above them say. Deduction 8 gives column 7 / 3 = 2 and row 7 % 3 = 1, so it lands at 5333,
    // 1885. Deduction 4 alone stands 21 lower than its row.
    for (int n = 1; n <= 12; ++n) {
        const int col = (n - 1) / 3, row = (n - 1) % 3;
        f_.field(b, "PRCP:Deduction" + std::to_string(n) + "WTD", "@n-10.2", {columnX[col], n == 4 ? 1719 : rowY[row]},
                 kRight);
    }
    f_.value(b, "?CONTROLNO", shown(v_.CONTROLNO, "@n_10B"), "@n_10B", {7250, 1698}, kRight);
    f_.rule(b, 365, 2135, 2698);
    f_.rule(b, 365, 2156, 2698);
    f_.caption(b, "Year-to-Date", {1344, 2073});
    f_.field(b, "PRCP:TotalDeductionsWTD", "@n-11.2", {7167, 2260}, kRight);
    f_.field(b, "PRCP:EmpNameNumberSSN", "@s60", {573, 2844, employeeWidth});
    f_.caption(b, "Local W/H:", {3542, 2844});
    f_.field(b, "PRCP:LocalTaxWTD", "@n-10.2", {4333, 2844}, kRight);
    f_.field(b, "PRCP:NetPayWTD", "@n12.2", {7083, 2844}, kRight);
    f_.field(b, "PRCP:PaycheckMessage", "@s200", {3542, 3031, 4573, 188});
}

void Layout9000::standardStub()
{
    Band& b = f_.stub("STUB", 3500);
    shared(b, 2604);
    f_.field(b, "PRCP:RegularHoursWTD", "@N9.2b", {52, 531}, kRight);
    f_.value(b, "?LOC:REGRATE", shown(v_.REGRATE, "@n9.2b"), "@n9.2b", {1427, 531}, kRight);
    f_.value(b, "?REGEARNINGS", shown(v_.REGEARNINGS_SUM, "@n12.2b"), "@n12.2b", {2063, 531}, kRight);
    f_.field(b, "PRCP:NonTaxableWTD", "@n-10.2", {5333, 531}, kRight);
    f_.field(b, "PRCP:TaxableWTD", "@n-10.2", {6375, 531}, kRight);
    f_.field(b, "PRCP:PeriodEndDate", "@d02", {7250, 531, 854}, kRight);
    f_.field(b, "PRCP:OvertimeHoursWTD", "@n9.2b", {740, 708}, kRight);
    f_.value(b, "?LOC:OVTRATE", shown(v_.OVTRATE, "@n9.2b"), "@n9.2b", {1427, 708}, kRight);
    f_.value(b, "?OVTEARNINGS", shown(v_.OVTEARNINGS_SUM, "@n12.2b"), "@n12.2b", {3042, 708});
    f_.caption(b, "YTD:", {4938, 708});
    f_.field(b, "PRCP:NonTaxableYTD", "@n-10.2", {5333, 708}, kRight);
    f_.field(b, "PRCP:TaxableYTD", "@n-10.2", {6375, 708}, kRight);
    f_.field(b, "PRCP:TotalPayWTD", "@n12.2", {7083, 1042}, kRight);
}

void Layout9000::multiRateStub()
{
    Band& b = f_.stub("MULTIRATESTUB", 3500);
    shared(b, 2906);
    const int rowY[5] = {531, 688, 854, 1021, 1188};
    for (int r = 0; r < 5; ++r) {
        const std::string n = std::to_string(r + 1);
        const int y = rowY[r];
        f_.value(b, "?REGHOURS" + n, shown(v_.REGHOURS[r], "@n-9.2B"), "@n-9.2B", {52, y}, kRight);
        f_.value(b, "?OVTHOURS" + n, shown(v_.OVTHOURS[r], "@n-9.2B"), "@n-9.2B",
                 r == 0 ? Spot{760, y, 583, 208} : Spot{740, y}, kRight);
        f_.value(b, "?RATE" + n, shown(v_.RATE[r], "@n9.2B"), "@n9.2B", {r == 0 ? 1438 : 1427, y}, kRight);
        f_.value(b, "?REGEARNINGS" + n, shown(v_.REGEARNINGS[r], "@n-13.2B"), "@n-13.2B", {2063, y}, kRight);
        f_.value(b, "?OVTEARNINGS" + n, shown(v_.OVTEARNINGS[r], "@n-13.2B"), "@n-13.2B", {2990, y}, kRight);
    }
    f_.caption(b, "Taxable:", {4177, 531, 781}, kRight);
    f_.field(b, "PRCP:TaxableWTD", "@n-10.2", {5333, 531}, kRight);
    f_.field(b, "PRCP:PeriodEndDate", "@d02", {7167, 531, 937}, kRight);
    f_.caption(b, "Non-Taxable:", {4167, 708, 781}, kRight);
    f_.field(b, "PRCP:NonTaxableWTD", "@n-10.2", {5333, 708}, kRight);
    f_.caption(b, "W-T-D:", {6354, 1042, 417}, kRight);
    f_.field(b, "PRCP:TotalPayWTD", "@n12.2", {7083, 1042}, kRight);
    f_.caption(b, "Y-T-D:", {6354, 1177, 417}, kRight);
    f_.field(b, "PRCP:TotalPayYTD", "@n12.2", {7083, 1177}, kRight);
}

// The regular and overtime earnings of the first six pay lines, by the first three letters of their rate
// definitions. The hours and rate rows stay empty: the multi-rate stub shows earnings only.
void Layout9000::payRows()
{
    Session& s = f_.session();
    auto& PRCP = s.buffer<PRCPRINT>();
    // The sums below are built with +=, and a row whose definition matches neither prefix is not
    // written at all, so without this reset figures of the check before would carry over.
    v_ = PayRows{};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string definition = findField(s, "PRCP:RateDefinition" + n)->text();
        const Decimal pay = findField(s, "PRCP:Pay" + n)->decimal();
        // The comparison is case-sensitive and accepts a definition shorter than three letters,
        // which simply does not match. With Regular 800, Overtime 150 and Bonus 50, the sums
        // become 800 and 150; the 50 enters neither.
        if (definition.compare(0, 3, "Reg") == 0)
            v_.REGEARNINGS[std::size_t(i)] = pay;
        else if (definition.compare(0, 3, "Ove") == 0)
            v_.OVTEARNINGS[std::size_t(i)] = pay;
        v_.REGEARNINGS_SUM += v_.REGEARNINGS[std::size_t(i)];
        v_.OVTEARNINGS_SUM += v_.OVTEARNINGS[std::size_t(i)];
    }
    const Decimal regHours = PRCP.RegularHoursWTD.value(), ovtHours = PRCP.OvertimeHoursWTD.value();
    // The test for zero hours keeps the division from failing; the rate then stays zero. Earnings
    // of 1000 over 37.5 hours give 26.666..., which is rounded to 26.67.
    if (!v_.REGEARNINGS_SUM.isZero() && !regHours.isZero())
        v_.REGRATE = (v_.REGEARNINGS_SUM / regHours).round(2);
    if (!v_.OVTEARNINGS_SUM.isZero() && !ovtHours.isZero())
        v_.OVTRATE = (v_.OVTEARNINGS_SUM / ovtHours).round(2);
}

} // namespace

void PrintPR9000(Session& s)
{
    Layout9000 layout(s);
    layout.run();
}

} // namespace tespr
