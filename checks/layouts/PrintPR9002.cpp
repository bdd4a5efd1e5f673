// Paychecks on the 9002 form: the check on top, the stub below it with the employee's standard rates and
// Social Security number from the employee record.
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

namespace {

// The constructor places the faces and the stub, and run prints the face first because the check
// is the upper part of this form. No step is needed before printing, so run passes nullptr where
// other layouts adjust their bands to the settings.
class Layout9002 {
public:
    explicit Layout9002(Session& s) : f_(s, "PrintPR9002")
    {
        const FacePlaces face{.number = {3823, 1031}, .date = {6125, 1031}, .words = {1167, 2354},
                              .amount = {5698, 2073}, .payeeX = {1167, 1167, 1167, 1167},
                              .payeeY = {1542, 1719, 1896, 2063}};
        FacePlaces voucher = face;
        // The voucher starts as a copy of the check face and only its words and payee lines move,
        // 62 to the right (1167 to 1229). The number, date and amount therefore follow any change
        // made to the shared face.
        voucher.words.x = 1229;
        // The loop variable has to be a reference; with a plain int the new position would be
        // lost.
        for (int& x : voucher.payeeX)
            x = 1229;
        f_.faces({.height = 3917,
                  .check = face,
                  .voids = face,
                  .voucher = voucher,
                  .coName = {0, 198},
                  .coLineX = 271,
                  .coLineY = {396, 531, 667, 802},
                  .nonNegotiable = {4844, 2438}});
        stub();
    }

    void run()
    {
        f_.run(nullptr, [this](report::ReportFrame& f) {
            // The face is settled before emptyPayee can touch the data, and emptyPayee comes
            // before both bands so that face and stub print the same alignment figures.
            const std::string face = f_.faceFor();
            if (!f_.session().DECIMALVARIABLE.isZero())
                f_.emptyPayee();
            f.print(face);
            f.print("STUB");
        });
    }

private:
    void stub();
    SevenInchForm f_;
};

void Layout9002::stub()
{
    report::Band& b = f_.stub("STUB", 2979);
    f_.field(b, "PRCP:RegularHoursWTD", "@n9.2", {271, 0}, kRight);
    f_.field(b, "PRE:RegularRate", "@N-9.2", {927, 0}, kRight);
    // The row captions share one left edge and one width and are aligned to the right, so they all
    // end at 1323 + 1198 = 2521, just before the amounts that start at 2740.
    f_.caption(b, "Regular", {1323, 0, 1198}, kRight);
    f_.field(b, "PRCP:FullName", "@s30", {4844, 146});
    f_.field(b, "PRCP:OvertimeHoursWTD", "@n9.2", {271, 292}, kRight);
    f_.field(b, "PRE:OvertimeRate", "@n-9.2", {927, 292}, kRight);
    f_.caption(b, "Overtime", {1323, 292, 1198}, kRight);
    f_.caption(b, "Taxable Gross", {1323, 646, 1198}, kRight);
    f_.field(b, "PRCP:TaxableWTD", "@n12.2", {2740, 646}, kRight);
    f_.field(b, "PRCP:CheckNumber", "@s15", {4302, 823}, kRight);
    f_.field(b, "PRCP:CheckDate", "@d02", {5250, 823}, kRight);
    f_.field(b, "PRE:SSN", "@p###-##-####p", {6083, 823});
    f_.caption(b, "Non-Taxable Income", {1323, 1000, 1198}, kRight);
    f_.field(b, "PRCP:NonTaxableWTD", "@n12.2", {2740, 1000}, kRight);
    f_.field(b, "PRCP:NetPayWTD", "@n12.2", {6531, 1333}, kRight);
    f_.field(b, "PRCP:TotalPayWTD", "@n12.2", {2740, 1354}, kRight);
    f_.caption(b, "Locl.Tx", {4344, 1823});
    f_.field(b, "PRCP:DeductionName1", "@s6", {5125, 1823}, kRight);
    f_.field(b, "PRCP:DeductionName2", "@s6", {6000, 1823}, kRight);
    f_.caption(b, "Other", {7000, 1823});
    // Each name goes with the position of the same index in currentX: index 4 puts Deduction1WTD
    // at 4927, below the name of that deduction. The loop bound is written out, so a new column
    // means changing both arrays and the 7.
    const char* current[7] = {"FedTaxWTD", "FicaWTD", "StateTaxWTD", "LocalTaxWTD", "Deduction1WTD", "Deduction2WTD",
                              "Deduction3WTD"};
    const int currentX[7] = {1396, 2396, 3281, 4083, 4927, 5802, 6646};
    for (int i = 0; i < 7; ++i)
        f_.field(b, std::string("PRCP:") + current[i], "@n-10.2", {currentX[i], 2156}, kRight);
    f_.caption(b, "Local.Tx", {5792, 2500});
    f_.caption(b, "Total Ded", {6927, 2500});
    f_.field(b, "PRCP:TotalPayYTD", "@n12.2", {1708, 2833}, kRight);
    const char* year[4] = {"FedTaxYTD", "FicaYTD", "StateTaxYTD", "LocalTaxYTD"};
    // These four positions continue the row that the year-to-date pay opens at 1708. The pictures
    // on this stub have no B, so a zero tax prints as a figure and not as a blank.
    const int yearX[4] = {2792, 3698, 4583, 5604};
    for (int i = 0; i < 4; ++i)
        f_.field(b, std::string("PRCP:") + year[i], "@n-10.2", {yearX[i], 2833}, kRight);
    f_.field(b, "PRCP:TotalDeductionsWTD", "@n-11.2", {6729, 2833}, kRight);
}

} // namespace

void PrintPR9002(Session& s)
{
    Layout9002 layout(s);
    layout.run();
}

} // namespace tespr
