// Paychecks on the 9004M form: the stub on top lists the twelve pay lines of the check with their rates,
// hours and pay beside the taxes and eight deductions, the check below it.
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

namespace {

// The constructor builds the stub with dollar pictures for the rates, and run replaces those
// pictures when a currency is set before it prints the stub and the face. The twelve pay lines and
// their rates come straight from the print record, so the layout keeps no figures of its own.
class Layout9004M {
public:
    explicit Layout9004M(Session& s) : f_(s, "PrintPR9004M")
    {
        stub();
        const FacePlaces check{.number = {6427, 333}, .date = {5719, 854}, .words = {1375, 1271, 7396, 260},
                               .amount = {6625, 854}, .payeeX = {1365, 1365, 1365, 1365},
                               .payeeY = {1865, 2042, 2219, 2385}, .dateAlign = kRight};
        FacePlaces voids = check;
        voids.date.x = 5708;
        // Assigning a whole new spot also drops the explicit size of 7396 by 260 that came over
        // from the check face.
        voids.words = {1365, 1177};
        // The copy is taken before the second payee line of the void face moves to 1354, so the
        // voucher keeps that line at 1365. Swapping these two lines would move it on both faces.
        // The right-aligned date passes to both copies.
        FacePlaces voucher = voids;
        voids.payeeX[1] = 1354;
        f_.faces({.height = 3333,
                  .check = check,
                  .voids = voids,
                  .voucher = voucher,
                  .coName = {0, 198},
                  .coLineX = 271,
                  .coLineY = {396, 531, 667, 802},
                  .nonNegotiable = {5479, 2417},
                  .payeePicture = "@s30"});
    }

    void run()
    {
        f_.run(
            [this] {
                // Without a currency setting the rates keep the dollar picture given in stub.
                if (!f_.settings().currency)
                    return;
                const std::string rate = currencyPicture("n$9.3B");
                // The names must be the ones stub uses for its rate fields, Rate1 to Rate12. The B
                // in the picture is kept, so an unused pay line still shows no rate.
                for (int n = 1; n <= 12; ++n)
                    f_.repicture(f_.band("STUB"), "PRCP:Rate" + std::to_string(n), rate);
            },
            [this](report::ReportFrame& f) {
                // The choice of face comes ahead of emptyPayee, which may then alter the payee
                // without changing which face is printed.
                const std::string face = f_.faceFor();
                if (!f_.session().DECIMALVARIABLE.isZero())
                    f_.emptyPayee();
                f.print("STUB");
                f.print(face);
            },
            // Only this form's previewer offers export, PDF and e-mail, and only at a zoom setting of 2 or more.
            true);
    }

private:
    void stub();
    SevenInchForm f_;
};

void Layout9004M::stub()
{
    report::Band& b = f_.stub("STUB", 3333);
    f_.field(b, "PRCP:FullName", "@s40", {260, 52}, kRight);
    f_.field(b, "PRE:SSN", "@p###-##-####p", {3594, 52, 760, 198});
    f_.field(b, "PRCP:PeriodEndDate", "@d02", {5479, 52, 865});
    f_.field(b, "PRCP:CheckNumber", "@s15", {6635, 52});
    const int lineY[12] = {563, 750, 938, 1125, 1323, 1500, 1688, 1875, 2063, 2250, 2438, 2635};
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        f_.field(b, "PRCP:RateDefinition" + n, "@s100", {260, lineY[i], 3219});
        f_.field(b, "PRCP:Rate" + n, "@n$9.3B", {1073, lineY[i] - 11}, kRight);
        f_.field(b, "PRCP:Hours" + n, "@n-9.2B", {1594, lineY[i]}, kRight);
        f_.field(b, "PRCP:Pay" + n, "@n-12.2B", {2521, lineY[i]}, kRight);
    }
    f_.caption(b, "FEDERAL", {5417, 563});
    f_.caption(b, "STATE", {5573, 750});
    f_.caption(b, "LOCAL", {5573, 938}, kRight);
    f_.caption(b, "FICA", {5677, 1125});
    const char* taxes[4] = {"FedTax", "StateTax", "LocalTax", "Fica"};
    for (int i = 0; i < 4; ++i) {
        f_.field(b, std::string("PRCP:") + taxes[i] + "WTD", "@n-10.2", {6427, lineY[i]}, kRight);
        f_.field(b, std::string("PRCP:") + taxes[i] + "YTD", "@n-10.2", {7615, lineY[i]}, kRight);
    }
    const int deductionY[8] = {1313, 1500, 1688, 1875, 2063, 2250, 2438, 2635};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        const int y = deductionY[i];
        f_.field(b, "PRCP:DeductionName" + n, "@s6", {5510, y}, kRight);
        f_.field(b, "PRCP:Deduction" + n + "WTD", "@n-10.2B", {6427, i == 0 ? 1323 : y}, kRight);
        f_.field(b, "PRCP:Deduction" + n + "YTD", "@n-10.2B", {7615, y}, kRight);
    }
    const char* totals[6] = {"TotalPayWTD", "TotalDeductionsWTD", "NetPayWTD", "TotalPayYTD", "TotalDeductionsYTD",
                             "NetPayYTD"};
    const int totalX[6] = {1500, 2740, 3917, 5104, 6365, 7500};
    // The first three totals are for this check and the last three for the year, in the same
    // order. The remainder is 1 for indexes 1 and 4, the two deduction totals, which take the
    // picture with a minus sign.
    for (int i = 0; i < 6; ++i)
        f_.field(b, std::string("PRCP:") + totals[i], i % 3 == 1 ? "@n-11.2" : "@n12.2", {totalX[i], 2885}, kRight);
}

} // namespace

void PrintPR9004M(Session& s)
{
    Layout9004M layout(s);
    layout.run();
}

} // namespace tespr
