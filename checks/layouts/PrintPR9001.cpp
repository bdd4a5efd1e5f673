// Paychecks on the 9001 form: the stub on top with the employee's number, standard rates and Social
// Security number from the employee record, the check below it.
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

// The constructor builds the stub and the faces, run adapts the stub to the settings and then
// prints the stub and the face under it. PREMIUM is the one text the layout works out itself: the
// print step sets it, and the stub reads it through a lambda that holds this, so the object must
// not move while its bands are in use.
class Layout9001 {
public:
    explicit Layout9001(Session& s) : f_(s, "PrintPR9001")
    {
        stub();
        // The check face gives its number, date and words explicit sizes and aligns the date to
        // the right; the void and voucher faces give positions only. The payee lines are at the
        // same places on all three.
        f_.faces({.height = 3333,
                  .check = {.number = {6750, 1156, 1271, 229}, .date = {6625, 490, 1271, 229},
                            .words = {1042, 1677, 7396, 260}, .amount = {5260, 1531},
                            .payeeX = {1031, 1031, 1031, 1031}, .payeeY = {2125, 2302, 2479, 2646},
                            .dateAlign = kRight},
                  .voids = {.number = {6427, 906}, .date = {6896, 437}, .words = {1031, 1625}, .amount = {5292, 1531},
                            .payeeX = {1031, 1031, 1031, 1031}, .payeeY = {2125, 2302, 2479, 2646}},
                  .voucher = {.number = {6427, 906}, .date = {6896, 396}, .words = {1031, 1677},
                              .amount = {5292, 1531}, .payeeX = {1031, 1031, 1031, 1031},
                              .payeeY = {2125, 2302, 2479, 2646}},
                  .coName = {0, 198},
                  .coLineX = 271,
                  .coLineY = {396, 531, 667, 802},
                  .nonNegotiable = {5146, 2646}});
    }

    void run()
    {
        f_.run(
            [this] {
                // The stub is built with the Social Security number in it, so the setting is
                // applied here by hiding that field before anything is printed. The name has to
                // match the field placed in stub, with a question mark in front.
                if (!f_.settings().ssnOnCheck)
                    SevenInchForm::show(f_.band("STUB"), "?PRE:SSN", false);
            },
            [this](report::ReportFrame& f) {
                Session& s = f_.session();
                // The face is chosen before emptyPayee runs, so nothing that call changes can
                // affect the choice.
                const std::string face = f_.faceFor();
                if (!s.DECIMALVARIABLE.isZero()) {
                    // The alignment figures: employee 999, no rates.
                    f_.emptyPayee(999);
                    PREMIUM.clear();
                } else {
                    // The word goes with the premium rate printed below it. That rate is blank
                    // when zero, so the word is dropped too and does not stand over an empty box.
                    // It is set on both paths, since the string would otherwise keep its value
                    // from the check before.
                    PREMIUM = s.buffer<PREMP>().PremiumRate != 0 ? "Premium" : "";
                }
                f.print("STUB");
                f.print(face);
            });
    }

private:
    void stub();

    SevenInchForm f_;
    std::string PREMIUM;
};

void Layout9001::stub()
{
    report::Band& b = f_.stub("STUB", 3333);
    f_.field(b, "PRCP:CheckNumber", "@s15", {5302, 156}, kRight);
    f_.caption(b, "RATES", {3844, 344});
    f_.field(b, "PRE:EmployeeID", "@n_7", {260, 698, 333}, kRight);
    f_.field(b, "PRCP:RegularHoursWTD", "@N9.2b", {729, 698}, kRight);
    f_.field(b, "PRCP:OvertimeHoursWTD", "@n9.2b", {1438, 698}, kRight);
    f_.field(b, "PRCP:PremiumHoursWTD", "@n9.2b", {2125, 698}, kRight);
    f_.field(b, "PRE:RegularRate", "@n9.2b", {3740, 698}, kRight);
    // The text is fetched through a lambda because PREMIUM is still empty when the stub is built
    // and can change with each check.
    f_.value(b, "?PREMIUM", [this] { return PREMIUM; }, "@s10", {6573, 865}, kRight);
    f_.field(b, "PRE:OvertimeRate", "@n9.2b", {3740, 1000}, kRight);
    f_.field(b, "PRCP:NonTaxableWTD", "@n12.2b", {5365, 1000}, kRight);
    f_.field(b, "PRE:PremiumRate", "@n9.2b", {6448, 1000}, kRight);
    f_.field(b, "PRCP:TotalPayWTD", "@n12.2b", {7313, 1000}, kRight);
    f_.field(b, "PRE:SSN", "@p###-##-####p", {313, 1042}, kRight);
    const int upperX[4] = {4208, 4969, 5729, 6500};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        f_.field(b, "PRCP:DeductionName" + n, "@s6", {upperX[i], 1573, 625, 156}, report::Align::Center);
        f_.field(b, "PRCP:Deduction" + n + "WTD", "@n-10.2b", {upperX[i], 1698}, kRight);
    }
    const char* taxes[3] = {"PRCP:FicaWTD", "PRCP:StateTaxWTD", "PRCP:LocalTaxWTD"};
    const int taxX[3] = {313, 1146, 1990};
    for (int i = 0; i < 3; ++i)
        f_.field(b, taxes[i], "@n-10.2b", {taxX[i], 1698}, kRight);
    f_.field(b, "PRCP:TotalDeductionsWTD", "@n-11.2b", {7354, 1698}, kRight);
    const int lowerX[5] = {3458, 4208, 4969, 5729, 6500};
    // The lower row holds deductions 5 to 9 and starts one column further left than the upper one:
    // deduction 5 stands alone at 3458, and deduction 6 comes at 4208, under deduction 1. The stub
    // has no boxes for deductions beyond the ninth.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 5);
        f_.field(b, "PRCP:DeductionName" + n, "@s6", {lowerX[i], 1885, 625, 156}, report::Align::Center);
        f_.field(b, "PRCP:Deduction" + n + "WTD", "@n-10.2b", {lowerX[i], 2021}, kRight);
    }
    f_.field(b, "PRCP:FedTaxWTD", "@n-10.2b", {313, 2000}, kRight);
    f_.field(b, "PRCP:TotalPayYTD", "@n12.2b", {375, 2667}, kRight);
    // Names and positions are paired by index, so a change to one array needs the same change in
    // the other. The year-to-date pay, the period end and the net pay share this row.
    const char* yearTaxes[4] = {"PRCP:FicaYTD", "PRCP:FedTaxYTD", "PRCP:StateTaxYTD", "PRCP:LocalTaxYTD"};
    const int yearX[4] = {1531, 2500, 3542, 5344};
    for (int i = 0; i < 4; ++i)
        f_.field(b, yearTaxes[i], "@n-10.2b", {yearX[i], 2667}, kRight);
    f_.field(b, "PRCP:PeriodEndDate", "@d02b", {6417, 2667}, kRight);
    f_.field(b, "PRCP:NetPayWTD", "@n12.2b", {7302, 2667}, kRight);
    f_.field(b, "PRCP:PaycheckMessage", "@s200", {260, 2938, 7479});
}

} // namespace

void PrintPR9001(Session& s)
{
    Layout9001 layout(s);
    layout.run();
}

} // namespace tespr
