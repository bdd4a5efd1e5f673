// Paychecks on the 9020 form: a stub that prints its own captions, rules and shaded bar (a week row and a
// year row of hours, pay, taxes and every deduction, with a premium-hours column when the company tracks
// premium hours), the check below it.
#include <string>
#include <tuple>
#include <utility>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "platform/report/Frame.h"

namespace tespr {

namespace {

// The constructor builds the stub in two forms, with and without the premium column, and run picks
// one when it prints. Both are 3333 high, so the face starts at the same place under either.
class Layout9020 {
public:
    explicit Layout9020(Session& s) : f_(s, "PrintPR9020")
    {
        stub(false);
        stub(true);
        f_.stub("SPACE", 198);   // in the structure, never printed
        const FacePlaces face{.number = {6427, 792}, .date = {4292, 1583}, .words = {958, 1229}, .amount = {6323, 1583},
                              .payeeX = {958, 958, 958, 958}, .payeeY = {1927, 2104, 2281, 2448}};
        // Only the words differ on the void face: they stand at 865 instead of 1229, which is 364
        // higher.
        FacePlaces voids = face;
        voids.words.y = 865;
        f_.faces({.height = 3333,
                  .check = face,
                  .voids = voids,
                  .voucher = face,
                  .coName = {0, 198},
                  .coLineX = 271,
                  .coLineY = {396, 531, 667, 802},
                  .nonNegotiable = {5396, 2073}});
        // This has to follow the call to faces, because that call makes the three bands looked up
        // here by name.
        for (const char* name : {"CHECK", "VOIDCHECK", "DDEPCHECK"})
            f_.value(f_.band(name), "?CONTROLNO", [] { return std::string(); }, "@s10", {5292, 1583});
    }

    void run()
    {
        f_.run(nullptr, [this](report::ReportFrame& f) {
            // The setting is read at printing time and decides only between bands that exist
            // already; the names must match those stub gives them.
            f.print(f_.settings().trackPremium ? "PREMIUMSTUB" : "STUB");
            f.print(f_.faceFor());
        });
    }

private:
    void stub(bool premium);
    SevenInchForm f_;
};

// One method draws both forms so that their shared parts cannot drift apart. With premium set, the
// hours block grows to the right and the pay columns move to make room: taxable goes from 2760 to
// 3365 and non-taxable from 4031 to 4333, while the total pay stays at 5313.
void Layout9020::stub(bool premium)
{
    using report::Align;
    report::Band& b = f_.stub(premium ? "PREMIUMSTUB" : "STUB", 3333);
    b.box({365, premium ? 208 : 219, 7760, 198}, report::Color::rgb(105, 105, 105), false);
    f_.caption(b, "PERIOD ENDING:", {448, 427});
    f_.field(b, "PRCP:PeriodEndDate", "@d02", {1927, 427});
    f_.field(b, "PRCP:CheckNumber", "@s15", {6635, 427}, kRight);
    f_.caption(b, "HOURS", {premium ? 1979 : 1510, 573});
    f_.caption(b, "PAY", {premium ? 4698 : 4396, 573});
    f_.caption(b, "TOTAL", {6521, 573});
    // Each heading is flanked by a double line, 32 apart. The last argument is a length, so the
    // hours line ends at 937 + 2275 = 3212 with the premium column and at 937 + 1550 = 2487
    // without it.
    for (int y : {635, 667}) {
        f_.rule(b, 937, y, premium ? 2275 : 1550);
        f_.rule(b, premium ? 3365 : 2760, y, premium ? 2700 : 3313);
        f_.rule(b, 6292, y, 800);
    }
    f_.caption(b, "REGULAR", {990, 729});
    f_.caption(b, "OVERTIME", {1885, 729});
    if (premium)
        f_.caption(b, "PREMIUM", {2688, 729});
    f_.caption(b, "TAXABLE", {premium ? 3604 : 3000, 729}, kRight);
    f_.caption(b, "NON-TAX.", {premium ? 4531 : 4229, 729}, kRight);
    f_.caption(b, "TOTAL", {5688, 729}, kRight);
    f_.caption(b, "DEDUCTIONS", {6323, 729});
    f_.caption(b, "NET", {7719, 729});
    const int taxableX = premium ? 3365 : 2760, nonTaxableX = premium ? 4333 : 4031;
    for (auto [row, y] : {std::pair{"WTD", 938}, {"YTD", 1135}}) {
        // The suffix becomes a std::string so that the tests below compare its text; comparing the
        // bare character pointer with a literal would compare addresses. It also completes the
        // field names, as in RegularHours + WTD.
        const std::string w = row;
        f_.caption(b, w == "WTD" ? "WK:" : "YD:", {448, y});
        f_.field(b, "PRCP:RegularHours" + w, "@N9.2", {948, y}, kRight);
        f_.field(b, "PRCP:OvertimeHours" + w, w == "WTD" ? "@n9.2" : "@N9.2", {1885, y}, kRight);
        if (premium)
            f_.field(b, "PRCP:PremiumHours" + w, "@N9.2", {2635, y}, kRight);
        f_.field(b, "PRCP:Taxable" + w, w == "WTD" ? "@n12.2" : "@N12.2", {taxableX, y}, kRight);
        f_.field(b, "PRCP:NonTaxable" + w, "@n12.2", {nonTaxableX, y}, kRight);
        f_.field(b, "PRCP:TotalPay" + w, "@n12.2", {5313, y}, kRight);
        f_.field(b, "PRCP:TotalDeductions" + w, "@n-11.2", {6385, y}, kRight);
        f_.field(b, "PRCP:NetPay" + w, "@n12.2", {7208, y}, kRight);
    }
    f_.caption(b, "WITHOLDING TAXES", {1156, 1333});
    f_.caption(b, "STANDARD DEDUCTIONS", {4052, 1333});
    f_.rule(b, 2656, 1396, 4450);
    f_.rule(b, 2656, 1427, 4450);
    f_.caption(b, "FEDERAL", {1063, 1490});
    f_.caption(b, "FICA", {2208, 1490}, kRight);
    f_.caption(b, "STATE", {1219, 2063});
    f_.caption(b, "LOCAL", {2104, 2063}, kRight);
    const int nameX[7] = {2792, 3563, 4333, 5104, 5875, 6646, 7583};
    // The first two positions belong to the tax columns and the last to the other deductions, so
    // deduction column i is found at index i + 2.
    const int amountX[9] = {958, 1844, 2594, 3365, 4135, 4906, 5677, 6448, 7323};
    // Each pass names two deductions in one column, 1 to 6 in the upper block and 7 to 12 in the
    // lower. The seventh column exists only in the lower block and takes the name for the other
    // deductions.
    for (int i = 0; i < 6; ++i) {
        f_.field(b, "PRCP:DeductionName" + std::to_string(i + 1), "@s6", {nameX[i], i < 3 ? 1490 : 1500}, kRight);
        f_.field(b, "PRCP:DeductionName" + std::to_string(i + 7), "@s6", {nameX[i], 2063}, kRight);
    }
    f_.field(b, "PRCP:DeductionNameOther", "@s5", {nameX[6], 2063}, kRight);
    // Every amount is placed by its period and its block. For i = 3 in the WTD pass, Deduction4
    // goes to 4906, 1698 and Deduction10 to 4906, 2250; the YTD pass puts them at 1875 and 2417 in
    // the same column.
    for (auto [row, upper, lower] : {std::tuple{"WTD", 1698, 2250}, {"YTD", 1875, 2417}}) {
        const std::string w = row;
        f_.caption(b, w == "WTD" ? "WK:" : "YD:", {448, upper});
        f_.caption(b, w == "WTD" ? "WK:" : "YD:", {448, lower});
        f_.field(b, "PRCP:FedTax" + w, "@n-10.2", {amountX[0], upper}, kRight);
        f_.field(b, "PRCP:Fica" + w, "@n-10.2", {amountX[1], upper}, kRight);
        f_.field(b, "PRCP:StateTax" + w, "@n-10.2", {amountX[0], lower}, kRight);
        f_.field(b, "PRCP:LocalTax" + w, "@n-10.2", {amountX[1], lower}, kRight);
        for (int i = 0; i < 6; ++i) {
            f_.field(b, "PRCP:Deduction" + std::to_string(i + 1) + w, "@n-10.2", {amountX[i + 2], upper}, kRight);
            f_.field(b, "PRCP:Deduction" + std::to_string(i + 7) + w, "@n-10.2", {amountX[i + 2], lower}, kRight);
        }
        f_.field(b, "PRCP:OtherDeductions" + w, "@n-10.2", {amountX[8], lower}, kRight);
    }
    f_.field(b, "PRCP:CheckDate", "@d02", {271, 2771}, kRight);
    f_.value(b, "?CONTROLNO", [] { return std::string(); }, "@s10", {1385, 2771});
    f_.caption(b, "EMPLOYEE:", {3792, 2771});
    f_.field(b, "PRCP:EmpNameNumberSSN", "@s70", {4646, 2771, 3583});
}

} // namespace

void PrintPR9020(Session& s)
{
    Layout9020 layout(s);
    layout.run();
}

} // namespace tespr
