// The stub reprint: the posted checks a saved definition chooses (by employee, check number and check
// date) rebuilt into print records and printed one stub each on "Payroll Check Stub Reprint Report",
// always through the previewer. In the stub e-mail mode (EmailStubsMode "1") only direct-deposit checks
// are taken, nothing is shown, and the stubs go to "CheckStubs.pdf" with one MVQ entry per employee.
#include <filesystem>
#include <functional>
#include <optional>

#include "checks/paychecks/Paychecks.h"
#include "checks/stubs/Stubs.h"
#include "checks/stubs/StubPdf.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace fs = std::filesystem;
using report::Align;
using report::Band;
using RControl = report::Control;

namespace {

// Control height in the same thousandths of an inch. It exceeds the roughly 156 between a Current
// row and its YTD row, so the boxes of stacked lines overlap and rows are spaced by their y
// values, not by this height.
constexpr int kLine = 208;

// Places captions and fields of one band; positions are the band's, in thousandths of an inch.
class BandPlacer {
public:
    // The placer lives only while a layout function runs. The callbacks built through it capture
    // the print record's fields or the StubValues directly, not the placer, so those two must
    // outlive the report but the placer need not.
    BandPlacer(Band& b, const PRCPRINT& p) : b_(b), p_(p) {}

    RControl& caption(int x, int y, std::string text, int width = 0, Align a = Align::Left)
    {
        return b_.text("", {x, y, width ? width : int(text.size()) * 75 + 100, kLine}, std::move(text), a);
    }
    // For wording that is known only when the stub prints, such as the FICA or "RR Tax" caption.
    // The width must be given, because there is no text to measure at layout time.
    RControl& caption(int x, int y, std::function<std::string()> text, int width)
    {
        return b_.text("", {x, y, width, kLine}, std::move(text));
    }
    template <class T>
    RControl& field(const char* name, int x, int y, const T& value, const char* picture, int width = 750,
                   Align a = Align::Right)
    {
        // The "?PRCP:" prefix is added here, so callers pass the bare field name. The deduction
        // and rate loops, which build numbered names, go to the band directly and write the prefix
        // themselves.
        return b_.text(std::string("?PRCP:") + name, {x, y, width, kLine}, value, picture, a);
    }
    // Unlike field(), this takes the complete control name and a callback for the text. Whatever
    // the callback captures by reference has to stay alive as long as the band does.
    RControl& value(const std::string& name, int x, int y, int width, std::function<std::string()> source,
                   Align a = Align::Left)
    {
        return b_.text(name, {x, y, width, kLine}, std::move(source), a);
    }
    void box(int x, int y, int w, int h) { b_.box({x, y, w, h}); }
    const PRCPRINT& p() const { return p_; }

private:
    Band& b_;
    const PRCPRINT& p_;
};

// What a stub prints beside the print record.
struct StubValues {
    std::string PAYPERIODTITLE, PAYPERIODDISPLAY, NT_EIC_LABEL;
    // Non-taxable pay and EIC payments added together, current and year to date. The print record
    // holds them apart, so definition() computes these sums for each stub before printing it.
    Decimal NT_EIC_WK, NT_EIC_YD;
    std::string CONAME;
    std::string fica = "FICA";          // "RR Tax" for a railroad payroll
    std::string companyName;
    Date runDate;
    Time runTime;
};

// The trailing b in the deduction picture leaves a zero amount blank, so unused deduction places
// print empty. The pay, tax and hours pictures lack it and show zeros.
const char* const kHours = "@n9.2";
const char* const kPay = "@n-18.2";
const char* const kTax = "@n-15.2";
const char* const kDeduction = "@n-15.2b";

// This array, the YTD one and the names share one order, so a single index reaches the same
// deduction in all three. They hold pointers into the record, not copies; a change of order must
// be made in all of them.
std::array<const Dec<15, 2>*, 12> deductionsWTD(const PRCPRINT& p)
{
    return {&p.Deduction1WTD, &p.Deduction2WTD, &p.Deduction3WTD, &p.Deduction4WTD,
            &p.Deduction5WTD, &p.Deduction6WTD, &p.Deduction7WTD, &p.Deduction8WTD,
            &p.Deduction9WTD, &p.Deduction10WTD, &p.Deduction11WTD, &p.Deduction12WTD};
}
std::array<const Dec<15, 2>*, 12> deductionsYTD(const PRCPRINT& p)
{
    return {&p.Deduction1YTD, &p.Deduction2YTD, &p.Deduction3YTD, &p.Deduction4YTD,
            &p.Deduction5YTD, &p.Deduction6YTD, &p.Deduction7YTD, &p.Deduction8YTD,
            &p.Deduction9YTD, &p.Deduction10YTD, &p.Deduction11YTD, &p.Deduction12YTD};
}
std::array<const Str<6>*, 12> deductionNames(const PRCPRINT& p)
{
    return {&p.DeductionName1, &p.DeductionName2, &p.DeductionName3, &p.DeductionName4,
            &p.DeductionName5, &p.DeductionName6, &p.DeductionName7, &p.DeductionName8,
            &p.DeductionName9, &p.DeductionName10, &p.DeductionName11, &p.DeductionName12};
}

// The field is captured by reference and read when the callback runs, so one layout serves every
// record that later fills the buffer. Never pass a temporary. Trailing blanks go first, then the
// text is cut to n characters.
std::function<std::string()> textOf(const auto& field, std::size_t n)
{
    return [&field, n] { return cutTo(clip(field.view()), n); };
}

// The heading row: period title and text, check date and number.
void headingRow(BandPlacer& k, const StubValues& v, int y, std::array<int, 6> x, int titleWidth,
                int displayWidth, int dateWidth)
{
    // The six x values are, in order: period title, period text, date caption, date, number
    // caption, number. The title and display callbacks read v when called, so definition() can
    // change the wording from stub to stub.
    k.value("?PAYPERIODTITLE", x[0], y, titleWidth, [&v] { return cutTo(v.PAYPERIODTITLE, 25); });
    k.value("?PAYPERIODDISPLAY", x[1], y, displayWidth, [&v] { return cutTo(v.PAYPERIODDISPLAY, 25); }, Align::Center);
    k.caption(x[2], y, "Check Date");
    k.field("CheckDate", x[3], y, k.p().CheckDate, "@d02", dateWidth, Align::Center);
    k.caption(x[4], y, "Check Number");
    k.value("?PRCP:CheckNumber", x[5], y, 1300, textOf(k.p().CheckNumber, 15));
}

// The captions stay at 448 and the message keeps its 6125 width in all layouts; only the value
// column, the two rows and the employee width vary. Name and message are cut to 70 and 255
// characters.
void employeeRows(BandPlacer& k, int x, int employeeY, int messageY, int width)
{
    k.caption(448, employeeY, "Employee");
    k.value("?PRCP:EmpNameNumberSSN", x, employeeY, width, textOf(k.p().EmpNameNumberSSN, 70));
    k.caption(448, messageY, "Messages");
    k.value("?PRCP:PaycheckMessage", x, messageY, 6125, textOf(k.p().PaycheckMessage, 255));
}

// The sums come from StubValues, not from the record, so they are formatted here. The picture pads
// with blanks, and trimming them lets right alignment line the figures up with the neighbouring
// columns.
void nonTaxable(BandPlacer& k, const StubValues& v, int x, int y1, int y2, int width = 750)
{
    k.value("?NT_EIC_WK", x, y1, width, [&v] { return trim(format(v.NT_EIC_WK, "@n-18.2")); }, Align::Right);
    k.value("?NT_EIC_YD", x, y2, width, [&v] { return trim(format(v.NT_EIC_YD, "@n-18.2")); }, Align::Right);
}

// Lays out the plain stub, used when neither multi-rate stubs nor premium tracking is on. It runs
// once, before any record is read, so it may only bind values, not look at their contents.
// definition() finds the band by the name "STUB".
void standardStub(report::Report& r, const PRCPRINT& p, const StubValues& v)
{
    Band& b = r.addBand("STUB", report::BandKind::Detail, 3083);
    BandPlacer k(b, p);
    k.value("?CONAME", 365, 0, 4333, [&v] { return cutTo(v.CONAME, 50); });
    k.box(365, 208, 7302, 229);
    headingRow(k, v, 250, {448, 1427, 2990, 3885, 4958, 6010}, 969, 1323, 854);
    k.box(365, 479, 7302, 719);
    k.caption(969, 500, "Hours", 1458, Align::Center);
    k.caption(2583, 500, "Pay", 2719, Align::Center);
    k.caption(5740, 500, "Total");
    k.caption(6521, 573, "Net Pay", 1063, Align::Center);
    k.caption(1156, 646, "Regular");
    k.caption(1813, 646, "Overtime");
    k.caption(2917, 646, "Taxable");
    k.value("?NT_EIC_LABEL", 3490, 646, 906, [&v] { return cutTo(v.NT_EIC_LABEL, 20); });
    k.caption(4792, 646, "Total");
    k.caption(5542, 646, "Deductions");
    k.caption(448, 844, "Current");
    k.caption(448, 1000, "YTD");
    k.field("RegularHoursWTD", 938, 844, p.RegularHoursWTD, kHours);
    k.field("RegularHoursYTD", 938, 1000, p.RegularHoursYTD, kHours);
    k.field("OvertimeHoursWTD", 1646, 844, p.OvertimeHoursWTD, kHours);
    k.field("OvertimeHoursYTD", 1646, 1000, p.OvertimeHoursYTD, kHours);
    k.field("TaxableWTD", 2115, 844, p.TaxableWTD, kPay, 850);
    k.field("TaxableYTD", 2115, 1000, p.TaxableYTD, kPay, 850);
    nonTaxable(k, v, 3010, 844, 1000, 850);
    k.field("TotalPayWTD", 3896, 844, p.TotalPayWTD, kPay, 850);
    k.field("TotalPayYTD", 3896, 1000, p.TotalPayYTD, kPay, 850);
    k.field("TotalDeductionsWTD", 5188, 844, p.TotalDeductionsWTD, kTax, 850);
    k.field("TotalDeductionsYTD", 5188, 1000, p.TotalDeductionsYTD, kTax, 850);
    k.field("NetPayWTD", 6250, 844, p.NetPayWTD, kPay, 1000);
    k.field("NetPayYTD", 6250, 1000, p.NetPayYTD, kPay, 1000);

    k.box(365, 1240, 7302, 1313);
    k.caption(969, 1260, "Withholding Taxes", 1458, Align::Center);
    k.caption(2583, 1260, "Standard Deductions", 5052, Align::Center);
    k.caption(1146, 1406, "Federal");
    k.caption(2000, 1406, [&v] { return v.fica; }, 500);
    k.caption(1208, 2000, "State");
    k.caption(1958, 2000, "Local");
    // Rows 1604 and 1760 serve federal tax and FICA, 2198 and 2354 state and local tax. The
    // deduction loop below uses the same four heights, so these captions label its amounts too;
    // move them together.
    for (auto [y, ytd] : {std::pair{1604, false}, {1760, true}, {2198, false}, {2354, true}})
        k.caption(448, y, ytd ? "YTD" : "Current");
    k.field("FedTaxWTD", 594, 1604, p.FedTaxWTD, kTax);
    k.field("FedTaxYTD", 594, 1760, p.FedTaxYTD, kTax);
    k.field("FicaWTD", 1302, 1604, p.FicaWTD, kTax);
    k.field("FicaYTD", 1302, 1760, p.FicaYTD, kTax);
    k.field("StateTaxWTD", 594, 2198, p.StateTaxWTD, kTax);
    k.field("StateTaxYTD", 594, 2354, p.StateTaxYTD, kTax);
    k.field("LocalTaxWTD", 1302, 2198, p.LocalTaxWTD, kTax);
    k.field("LocalTaxYTD", 1302, 2354, p.LocalTaxYTD, kTax);
    // Names and amounts have separate columns because amounts are right-aligned in a 700-wide box:
    // each name starts about 562 to the right of its amount's left edge, which puts it over the
    // digits.
    const int nameX[6] = {2760, 3479, 4198, 4917, 5635, 6354};
    const int amountX[6] = {2198, 2917, 3635, 4354, 5073, 5792};
    const auto wtd = deductionsWTD(p), ytd = deductionsYTD(p);
    const auto names = deductionNames(p);
    // Twelve deductions fill two rows of six. For i = 7 the column is 1 and the row is the lower
    // one, so deduction 8 has its name at 3479, 2000 and its current amount at 2917, 2198.
    for (int i = 0; i < 12; ++i) {
        const int col = i % 6;
        const bool lower = i >= 6;
        const std::string n = std::to_string(i + 1);
        k.value("?PRCP:DeductionName" + n, nameX[col], lower ? 2000 : (col >= 4 ? 1417 : 1406), 650,
                textOf(*names[i], 6));
        b.text("?PRCP:Deduction" + n + "WTD", {amountX[col], lower ? 2198 : 1604, 700, kLine}, *wtd[i], kDeduction,
               Align::Right);
        b.text("?PRCP:Deduction" + n + "YTD", {amountX[col], lower ? 2354 : 1760, 700, kLine}, *ytd[i], kDeduction,
               Align::Right);
    }
    // The collected remainder stands as a seventh column in the lower row, past the sixth
    // deduction column. Its name is cut to 5 characters, where the numbered ones get 6.
    k.value("?PRCP:DeductionNameOther", 7115, 2000, 550, textOf(p.DeductionNameOther, 5));
    k.field("OtherDeductionsWTD", 6479, 2198, p.OtherDeductionsWTD, kDeduction, 1150);
    k.field("OtherDeductionsYTD", 6479, 2354, p.OtherDeductionsYTD, kDeduction, 1150);
    k.box(365, 2594, 7302, 440);
    employeeRows(k, 1500, 2615, 2823, 6135);
}

// Same three boxes and row heights as the plain stub, with a third hours column for premium hours.
// To make room, the hours fields shrink from 750 to 600 and the columns to their right shift, so a
// change in one layout does not carry over to the other.
void premiumStub(report::Report& r, const PRCPRINT& p, const StubValues& v)
{
    Band& b = r.addBand("PREMIUMSTUB", report::BandKind::Detail, 3083);
    BandPlacer k(b, p);
    k.value("?CONAME", 365, 0, 4333, [&v] { return cutTo(v.CONAME, 50); });
    k.box(365, 208, 7302, 229);
    headingRow(k, v, 250, {406, 1427, 3042, 3885, 4958, 6010}, 1000, 1323, 854);
    k.box(365, 479, 7302, 719);
    k.caption(948, 500, "Hours", 1813, Align::Center);
    k.caption(2917, 500, "Pay", 2708, Align::Center);
    k.caption(6052, 500, "Total");
    k.caption(6802, 573, "Net Pay", 896, Align::Center);
    k.caption(1000, 646, "Regular");
    k.caption(1563, 646, "Overtime");
    k.caption(2177, 646, "Premium");
    k.caption(3292, 646, "Taxable");
    k.value("?NT_EIC_LABEL", 3896, 646, 875, [&v] { return cutTo(v.NT_EIC_LABEL, 15); });
    k.caption(5125, 646, "Total");
    k.caption(5865, 646, "Deductions");
    k.caption(385, 844, "Current");
    k.caption(385, 1000, "YTD");
    k.field("RegularHoursWTD", 750, 844, p.RegularHoursWTD, kHours, 600);
    k.field("RegularHoursYTD", 750, 1000, p.RegularHoursYTD, kHours, 600);
    k.field("OvertimeHoursWTD", 1385, 844, p.OvertimeHoursWTD, kHours, 600);
    k.field("OvertimeHoursYTD", 1385, 1000, p.OvertimeHoursYTD, kHours, 600);
    k.field("PremiumHoursWTD", 2010, 844, p.PremiumHoursWTD, kHours, 600);
    k.field("PremiumHoursYTD", 2010, 1000, p.PremiumHoursYTD, kHours, 600);
    k.field("TaxableWTD", 2479, 844, p.TaxableWTD, kPay, 850);
    k.field("TaxableYTD", 2479, 1000, p.TaxableYTD, kPay, 850);
    nonTaxable(k, v, 3385, 844, 1000, 850);
    k.field("TotalPayWTD", 4281, 844, p.TotalPayWTD, kPay, 850);
    k.field("TotalPayYTD", 4281, 1000, p.TotalPayYTD, kPay, 850);
    k.field("TotalDeductionsWTD", 5531, 844, p.TotalDeductionsWTD, kTax, 750);
    k.field("TotalDeductionsYTD", 5531, 1000, p.TotalDeductionsYTD, kTax, 750);
    k.field("NetPayWTD", 6333, 844, p.NetPayWTD, kPay, 1000);
    k.field("NetPayYTD", 6333, 1000, p.NetPayYTD, kPay, 1000);

    k.box(365, 1240, 7302, 1313);
    k.caption(938, 1260, "Withholding Taxes", 1802, Align::Center);
    k.caption(2948, 1260, "Standard Deductions", 4708, Align::Center);
    k.caption(1208, 1406, "Federal");
    k.caption(2208, 1406, [&v] { return v.fica; }, 500);
    k.caption(1281, 2000, "State");
    k.caption(2177, 2000, "Local");
    for (auto [y, ytd] : {std::pair{1604, false}, {1760, true}, {2198, false}, {2354, true}})
        k.caption(385, y, ytd ? "YTD" : "Current");
    k.field("FedTaxWTD", 635, 1604, p.FedTaxWTD, kTax);
    k.field("FedTaxYTD", 635, 1760, p.FedTaxYTD, kTax);
    k.field("FicaWTD", 1531, 1604, p.FicaWTD, kTax);
    k.field("FicaYTD", 1531, 1760, p.FicaYTD, kTax);
    k.field("StateTaxWTD", 635, 2198, p.StateTaxWTD, kTax);
    k.field("StateTaxYTD", 635, 2354, p.StateTaxYTD, kTax);
    k.field("LocalTaxWTD", 1531, 2198, p.LocalTaxWTD, kTax);
    k.field("LocalTaxYTD", 1531, 2354, p.LocalTaxYTD, kTax);
    const int nameX[6] = {3156, 3813, 4469, 5125, 5781, 6438};
    const int amountX[6] = {2594, 3250, 3906, 4563, 5219, 5875};
    const auto wtd = deductionsWTD(p), ytd = deductionsYTD(p);
    const auto names = deductionNames(p);
    // The index maps to row and column as in the plain stub, but the columns are about 656 apart
    // instead of 719 and the boxes narrower, since the wider tax block pushes the deductions to
    // the right.
    for (int i = 0; i < 12; ++i) {
        const int col = i % 6;
        const bool lower = i >= 6;
        const std::string n = std::to_string(i + 1);
        k.value("?PRCP:DeductionName" + n, nameX[col], lower ? 2000 : 1406, 600, textOf(*names[i], 6));
        b.text("?PRCP:Deduction" + n + "WTD", {amountX[col], lower ? 2198 : 1604, 640, kLine}, *wtd[i], kDeduction,
               Align::Right);
        b.text("?PRCP:Deduction" + n + "YTD", {amountX[col], lower ? 2354 : 1760, 640, kLine}, *ytd[i], kDeduction,
               Align::Right);
    }
    k.value("?PRCP:DeductionNameOther", 7167, 2000, 500, textOf(p.DeductionNameOther, 5));
    k.field("OtherDeductionsWTD", 6531, 2198, p.OtherDeductionsWTD, kDeduction, 1100);
    k.field("OtherDeductionsYTD", 6531, 2354, p.OtherDeductionsYTD, kDeduction, 1100);
    k.box(365, 2594, 7302, 440);
    employeeRows(k, 1500, 2615, 2823, 6125);
}

// Gives the right side of the stub to a rate breakdown of twelve rows and squeezes pay, taxes and
// deductions into the left. It draws no boxes and leaves out the hours totals and total deductions
// that the other two layouts print.
void multiRateStub(report::Report& r, const PRCPRINT& p, const StubValues& v)
{
    Band& b = r.addBand("MULTIRATESTUB", report::BandKind::Detail, 3083);
    BandPlacer k(b, p);
    k.value("?CONAME", 365, 0, 4510, [&v] { return cutTo(v.CONAME, 50); });
    headingRow(k, v, 240, {448, 1427, 3031, 3875, 4802, 5865}, 969, 1323, 802);
    k.caption(1625, 490, "Gross");
    k.value("?NT_EIC_LABEL", 2115, 490, 875, [&v] { return cutTo(v.NT_EIC_LABEL, 15); });
    k.caption(3385, 490, "Total");
    k.caption(4313, 490, "Net");
    k.caption(4781, 490, "Rate Breakdown", 2875, Align::Center);
    k.caption(4844, 646, "Type");
    k.caption(5677, 646, "Hours");
    k.caption(6469, 646, "Rate");
    k.caption(7344, 646, "Pay");
    // Four pairs of rows: pay at 656 and 813, taxes at 1198 and 1354, then the two deduction rows
    // at 1740 and 1896, and 2281 and 2438. The amounts below repeat these heights and must follow
    // if one moves.
    for (auto [y, ytd] : {std::pair{656, false}, {813, true}, {1198, false}, {1354, true}, {1740, false},
                          {1896, true}, {2281, false}, {2438, true}})
        k.caption(448, y, ytd ? "YTD" : "Current");
    k.field("TaxableWTD", 750, 656, p.TaxableWTD, kPay);
    k.field("TaxableYTD", 750, 813, p.TaxableYTD, kPay);
    nonTaxable(k, v, 1594, 656, 813);
    k.field("TotalPayWTD", 2438, 656, p.TotalPayWTD, kPay);
    k.field("TotalPayYTD", 2438, 813, p.TotalPayYTD, kPay);
    k.field("NetPayWTD", 3281, 656, p.NetPayWTD, kPay);
    k.field("NetPayYTD", 3281, 813, p.NetPayYTD, kPay);
    k.caption(1542, 1031, "Federal");
    k.caption(2531, 1031, [&v] { return v.fica; }, 500);
    k.caption(3354, 1031, "State");
    k.caption(4198, 1031, "Local");
    k.field("FedTaxWTD", 958, 1198, p.FedTaxWTD, kTax);
    k.field("FedTaxYTD", 958, 1354, p.FedTaxYTD, kTax);
    k.field("FicaWTD", 1802, 1198, p.FicaWTD, kTax);
    k.field("FicaYTD", 1802, 1354, p.FicaYTD, kTax);
    k.field("StateTaxWTD", 2646, 1198, p.StateTaxWTD, kTax);
    k.field("StateTaxYTD", 2646, 1354, p.StateTaxYTD, kTax);
    k.field("LocalTaxWTD", 3490, 1198, p.LocalTaxWTD, kTax);
    k.field("LocalTaxYTD", 3490, 1354, p.LocalTaxYTD, kTax);
    const int nameX[4] = {1490, 2333, 3177, 4021};
    const int amountX[4] = {958, 1802, 2646, 3490};
    const auto wtd = deductionsWTD(p), ytd = deductionsYTD(p);
    const auto names = deductionNames(p);
    // The grid is two rows of four, and its eighth cell belongs to the other deductions placed
    // after the loop, so the loop stops at seven. Index 6, the seventh deduction, lands in column
    // 2 of the lower row, with amounts at x 2646. Deductions 8 to 12 have no place of their own in
    // this band.
    for (int i = 0; i < 7; ++i) {
        const int col = i % 4;
        const bool lower = i >= 4;
        const std::string n = std::to_string(i + 1);
        k.value("?PRCP:DeductionName" + n, nameX[col], lower ? 2115 : 1573, 600, textOf(*names[i], 6));
        b.text("?PRCP:Deduction" + n + "WTD", {amountX[col], lower ? 2281 : 1740, 750, kLine}, *wtd[i], kDeduction,
               Align::Right);
        b.text("?PRCP:Deduction" + n + "YTD", {amountX[col], lower ? 2438 : 1896, 750, kLine}, *ytd[i], kDeduction,
               Align::Right);
    }
    k.value("?PRCP:DeductionNameOther", 4094, 2115, 600, textOf(p.DeductionNameOther, 5));
    k.field("OtherDeductionsWTD", 3490, 2281, p.OtherDeductionsWTD, kDeduction);
    k.field("OtherDeductionsYTD", 3490, 2438, p.OtherDeductionsYTD, kDeduction);

    // The four arrays run in parallel: index i is one line of the breakdown, with its text, hours,
    // rate and pay. They point into the print record, so each record read into the buffer changes
    // what the rows show.
    const std::array<const Str<54>*, 12> text = {&p.RateDefinition1, &p.RateDefinition2,  &p.RateDefinition3,
                                                 &p.RateDefinition4, &p.RateDefinition5,  &p.RateDefinition6,
                                                 &p.RateDefinition7, &p.RateDefinition8,  &p.RateDefinition9,
                                                 &p.RateDefinition10, &p.RateDefinition11, &p.RateDefinition12};
    const std::array<const Dec<5, 2>*, 12> hours = {&p.Hours1, &p.Hours2, &p.Hours3, &p.Hours4,  &p.Hours5,  &p.Hours6,
                                                    &p.Hours7, &p.Hours8, &p.Hours9, &p.Hours10, &p.Hours11, &p.Hours12};
    const std::array<const Dec<7, 3>*, 12> rate = {&p.Rate1, &p.Rate2, &p.Rate3, &p.Rate4,  &p.Rate5,  &p.Rate6,
                                                   &p.Rate7, &p.Rate8, &p.Rate9, &p.Rate10, &p.Rate11, &p.Rate12};
    const std::array<const Dec<15, 2>*, 12> pay = {&p.Pay1, &p.Pay2, &p.Pay3, &p.Pay4,  &p.Pay5,  &p.Pay6,
                                                   &p.Pay7, &p.Pay8, &p.Pay9, &p.Pay10, &p.Pay11, &p.Pay12};
    const int rowY[12] = {833, 979, 1125, 1271, 1417, 1563, 1708, 1854, 2000, 2146, 2292, 2438};
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        // The text box reaches from 4844 to 7677 and so spans the three number columns as well.
        // The pictures for hours, rate and pay end in B, which blanks zeros, so a line without
        // figures leaves that room to the text.
        k.value("?PRCP:RateDefinition" + n, 4844, rowY[i], 2833, textOf(*text[i], 54));
        b.text("?PRCP:Hours" + n, {i == 5 ? 5677 : 5563, rowY[i], 550, kLine}, *hours[i], "@n-9.2B", Align::Right);
        b.text("?PRCP:Rate" + n, {6135, rowY[i], 550, kLine}, *rate[i], "@n$9.3B", Align::Right);
        b.text("?PRCP:Pay" + n, {6719, rowY[i], 900, kLine}, *pay[i], "@n-12.2B", Align::Right);
    }
    employeeRows(k, 1479, 2656, 2854, 6156);
}

// Holds one report run. The bands contain callbacks that refer to this object's v_ and to the
// session's print record, so the object must stay where it was built: a copied or moved one would
// carry bands that still read the old object.
class PayStubReport {
public:
    // The e-mail mode is read once here and holds for the whole run. configure() is called from
    // the body, after all members exist, because the layouts take references to p_ and v_.
    explicit PayStubReport(Session& s)
        : s_(s), p_(s.buffer<PRCPRINT>()), r_(report::Paper::letter(), {250, 500, 8000, 10469}),
          emailMode_(stubModule(s).EmailStubsMode == "1")
    {
        r_.defaultFont = {"Arial", 10};
        configure();
    }
    void run();

private:
    void configure();
    bool definition(const std::function<int(Band&)>& print, const std::function<void()>& newPage);
    void limitLines(const PRLIMITS& d);
    void select(const PRLIMITS& d);
    report::MailTexts emailTexts(std::uint32_t wanted);
    void writeStubPdf(report::ReportRun& own);

    Session& s_;
    // Refers to the session's own PRCPRINT buffer. Walking the print job refills that buffer, and
    // the bands then print whatever it holds.
    const PRCPRINT& p_;
    report::Report r_;
    // Run-wide values are set in run(), per-stub values in definition(); both must be in place
    // before the band that uses them is printed.
    StubValues v_;
    bool emailMode_;
    // Company settings copied from SYSTEMS by run(). definition() takes the payroll type and the
    // premium tracking choice from here, so it must not be called before that read.
    SYSTEMS sys_{};
};

void PayStubReport::configure()
{
    // Company name, date and time are still empty when the header is built. The callbacks fetch
    // them at print time, after run() has filled them in.
    auto& header = r_.addBand("HEADER", report::BandKind::PageHeader, 1000);
    auto& company = header.text("?COMPANYNAME", {250, 0, 4500, 300}, [this] { return cutTo(v_.companyName, 40); });
    company.font = {"Arial Narrow", 20};
    header.text("?REPORTRUNDATE", {7156, 73, 583, 167}, [this] { return format(v_.runDate, "@d01"); }).font = {"Arial Narrow", 10};
    header.text("?REPORTRUNTIME", {7156, 208, 583, 167}, [this] { return format(v_.runTime, "@t4"); }).font = {"Arial Narrow", 10};
    header.text("?REPORTTITLE", {250, 313, 6000, 300}, std::string("Payroll Check Stub Reprint Report")).font =
        {"Arial Narrow", 20};
    header.line(250, 687, 7750, 687);

    // All three layouts are added on every run, though definition() prints just one of them. The
    // choice depends on settings that have not been read yet when the constructor runs.
    standardStub(r_, p_, v_);
    premiumStub(r_, p_, v_);
    multiRateStub(r_, p_, v_);

    auto& footer = r_.addBand("FOOTER", report::BandKind::PageFooter, 1219);
    // Makes one callback per limit line. The index is captured by value, since the loop variable
    // is gone when the footer prints, and the text is read from the report state then, so lines
    // set later by limitLines() and select() still appear.
    auto limit = [this](int i) { return [this, i] { return cutTo(clip(report::reportState(s_).LIMIT[std::size_t(i)]), 100); }; };
    for (int i = 0; i < 3; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), {0, 10 + i * 156, 2400, 167}, limit(i)).font = {"Arial Narrow", 8};
    for (int i = 3; i < 5; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), {2448, 10 + (i - 3) * 157, 5500, 167}, limit(i)).font =
            {"Arial Narrow", 8};
    footer.text("?PAGEPROMPT", {3583, 510, 500, 167}, std::string("Page:")).font = {"Arial Narrow", 8};
    footer.pageText("?REPORTPAGENO", {4104, 510, 400, 167}, [](int page, int) { return std::to_string(page); })
        .font = {"Arial Narrow", 8};
    footer.text("?REPORTFOOTERMESSAGE", {4562, 521, 3427, 167}, std::string()).font = {"Arial Narrow", 8};
}

void PayStubReport::limitLines(const PRLIMITS& d)
{
    // Describes the definition's choices for the page footer. At most four lines arise: the title
    // and one each for employees, check dates and check numbers. A choice that is not switched on
    // adds no line.
    std::vector<std::string> lines{"Report Title: " + clip(d.ReportTitle.view())};
    // Returns an empty string for an employee who is not on file, so the line then shows just the
    // number in its parentheses.
    auto fullName = [this](long id) {
        Alias<PREMP> e(s_);
        e.EmployeeID = static_cast<UShort>(id);
        return get(e, PRE::KEYEMPLOYEEID) == err::None ? clip(e.FullName.view()) : std::string();
    };
    // Value 1 means a range of employee numbers and 2 a saved list; any other value means no
    // restriction by employee. select() reads the field in the same way, so the footer and the
    // selection must be changed together.
    if (d.SELECTEDEMPLOYEES == 1) {
        if (d.EMPLOYEEFROM == d.EMPLOYEETO)
            lines.push_back("Employee: (" + std::to_string(d.EMPLOYEEFROM) + ") " + fullName(d.EMPLOYEEFROM));
        else
            lines.push_back("Employees: (" + std::to_string(d.EMPLOYEEFROM) + ") " + fullName(d.EMPLOYEEFROM) +
                            " TO (" + std::to_string(d.EMPLOYEETO) + ") " + fullName(d.EMPLOYEETO));
    } else if (d.SELECTEDEMPLOYEES == 2) {
        std::string text = "Employees:";
        // The list's members are LIMLIST rows found by file, definition ID and list name together.
        // Leaving out one of the three would mix in rows that belong to other lists.
        for (auto& m : walk(s_, LL::KEYNUMERIC)
                           .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                           .where(&LIMLIST::LimitID, Condition::Eq, d.LimitID)
                           .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            Alias<PREMP> e(s_);
            e.EmployeeID = static_cast<UShort>(m.NumericValue);
            const bool found = get(e, PRE::KEYEMPLOYEEID) == err::None;
            text += " (" + std::to_string(m.NumericValue) + ") " +
                    (found ? clip(e.FirstName.view()) + " " + clip(e.LastName.view()) : std::string(" "));
            if (found && !clip(e.Suffix.view()).empty())
                text += ", " + cutTo(e.Suffix.view(), 8);
        }
        if (len(text) > 99) {
            // Cut before the first blank from position 90 to 100; without one the first 100 stay.
            std::size_t cut = std::string::npos;
            // Index 89 is position 90. If the first blank from there on is at index 93, the first
            // 93 characters are kept and the dots make it 96.
            for (std::size_t i = 89; i < 100 && i < text.size(); ++i)
                if (text[i] == ' ') {
                    cut = i;
                    break;
                }
            text = cut == std::string::npos ? text.substr(0, 100) : text.substr(0, cut) + "...";
        }
        lines.push_back(text);
    }
    if (d.SELECTEDCHECKDATES == 1) {
        if (d.CHECKDATEFROM == d.CHECKDATETO)
            lines.push_back("Checks Dated " + format(d.CHECKDATEFROM, "@d01"));
        else
            lines.push_back("Check Dated from " + format(d.CHECKDATEFROM, "@d01") + " to " + format(d.CHECKDATETO, "@d01"));
    }
    if (d.SELECTEDACCOUNTS == 1) {
        if (clip(d.AccountFrom.view()) == clip(d.AccountTo.view()))
            lines.push_back("Check Number " + clip(d.AccountFrom.view()));
        else
            lines.push_back("Check Numbers from " + clip(d.AccountFrom.view()) + " to " + clip(d.AccountTo.view()));
    }
    // Clears all five lines before filling them, so nothing from an earlier run remains. Because
    // no more than four are filled, the fifth stays free for the notice that select() may add.
    auto& limits = report::reportState(s_).LIMIT;
    limits = {};
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i)
        limits[i] = lines[i];
}

// Fills the shared list of paychecks from the posted transactions. BuildStubRecords() is called on
// the result, so the list is emptied first; rows left from other work would otherwise be reprinted
// as well.
void PayStubReport::select(const PRLIMITS& d)
{
    auto& pay = checkModule(s_).pay;
    pay.clear();
    const bool seesExecutives = userRights(s_).EXECPR != 0;
    int skipped = 0;
    // The employees are copied out first, so the walk through PREMP is finished before the loop
    // below starts reading other files. A range narrows this walk; a saved list is tested per
    // employee in the loop.
    std::vector<PREMP> employees;
    {
        auto view = walk(s_, PRE::KEYEMPLOYEEID);
        if (d.SELECTEDEMPLOYEES == 1)
            view.where(&PREMP::EmployeeID, Condition::Ge, d.EMPLOYEEFROM)
                .where(&PREMP::EmployeeID, Condition::Le, d.EMPLOYEETO);
        for (auto& e : view)
            employees.push_back(e);
    }
    for (const PREMP& e : employees) {
        // The list test comes before the executive test, so an executive outside the list does not
        // set off the notice. One who is chosen counts as skipped even if no check would have
        // matched, since the checks are not read yet.
        if (d.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d.LimitID, "EmployeeID", long(e.EmployeeID)))
            continue;
        if (e.Executive == 1 && !seesExecutives) {
            ++skipped;
            continue;
        }
        std::vector<PRTRANS> checks;
        for (auto& t : walk(s_, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, e.EmployeeID))
            checks.push_back(t);
        for (const PRTRANS& t : checks) {
            // Whether the check was paid by direct deposit is what its posting recorded, not the
            // employee's setting today.
            const bool directDeposit = t.DirectDeposit == 1;
            if (emailMode_ && !directDeposit)
                continue;
            // Both end dates belong to the range: from the 1st to the 15th takes checks dated on
            // either day.
            if (d.SELECTEDCHECKDATES == 1 && (t.CheckDate < d.CHECKDATEFROM || t.CheckDate > d.CHECKDATETO))
                continue;
            const std::string number = clip(t.CheckNo.view());
            if (d.SELECTEDACCOUNTS == 1 && (number < clip(d.AccountFrom.view()) || number > clip(d.AccountTo.view())))
                continue;
            // Employee and check number together identify a check. Two transactions of employee 12
            // with number 1041 give one row, with the dates and deposit flag of the first; the
            // same number under another employee gets a row of its own.
            const bool listed = std::any_of(pay.begin(), pay.end(), [&](const PaycheckRow& r) {
                return r.EMPID == e.EmployeeID && clip(r.CHECKNO) == number;
            });
            if (listed)
                continue;
            PaycheckRow row;
            row.EMPID = e.EmployeeID;
            row.FULLNAME = cutTo(e.FullName.view(), 40);
            row.CHECKNO = number;
            // The name parts are joined without blanks: Smith, Ann and B become "SmithAnnB", cut
            // to 50 characters.
            row.SORTNAME = cutTo(clip(e.LastName.view()) + clip(e.FirstName.view()) + clip(e.Middle.view()), 50);
            row.DISPLAYNAME = cutTo(e.FullName.view(), 30);
            row.CHECKDATE = t.CheckDate;
            row.ENDDATE = t.PeriodEndDate;
            row.DD = directDeposit ? 1 : 0;
            pay.push_back(row);
        }
    }
    // Must come after limitLines(), which clears every line. It takes the fifth one, which
    // limitLines() leaves empty.
    if (skipped)
        report::reportState(s_).LIMIT[4] = "One or more Executive Employees were skipped because User " +
                                           clip(s_.USERID) + " has insufficient access.";
}

// Prints every stub of the current definition. The two callbacks hide where the pages go, the
// frame or the private e-mail run; print returns a page number that matters only to the second.
// False means the user may not see pay amounts and nothing was selected or printed; an empty
// selection still returns true.
bool PayStubReport::definition(const std::function<int(Band&)>& print, const std::function<void()>& newPage)
{
    auto& mod = stubModule(s_);
    // A copy, not a reference, so the choices stay fixed even if the session's PRLIMITS buffer is
    // read again during the run.
    const PRLIMITS d = s_.buffer<PRLIMITS>();
    // Cleared before the access check, so that a refused run leaves no entries from an earlier one
    // behind.
    if (emailMode_)
        mod.MVQ.clear();
    report::reportState(s_).LIMIT = {};
    if (!mayViewPayAmounts(s_)) {
        message(s_, "User " + clip(s_.USERID) + " is not allowed to view employee wage information.",
                "Insufficient Access", Icon::Exclamation);
        return false;
    }
    // The file as this machine names it: the previewer's PDF and its e-mail attachment are written and
    // read by that name.
    s_.PDFFILENAME = toLocalPath(checkPdfName(s_, "CheckStubs.pdf"), s_.currentFolder).string();
    s_.EMAILME = 0;
    v_.fica = sys_.PAYROLLTYPE == 1 ? "RR Tax" : "FICA";
    // These three steps depend on their order: limitLines() resets the footer lines, select() may
    // add its notice to them and lists the checks, and the print records are then built for the
    // loop below.
    limitLines(d);
    select(d);
    BuildStubRecords(s_);

    // Multi-rate stubs take precedence: with both settings on, the multi-rate layout prints and
    // the premium layout is not used. The names must match those given to addBand(), as the band
    // found is dereferenced at once.
    const bool multiRate = mod.UseMultiRateStub;
    Band& stub = *r_.band(multiRate ? "MULTIRATESTUB" : sys_.TRACKPREMIUM != 0 ? "PREMIUMSTUB" : "STUB");
    const auto& pay = checkModule(s_).pay;
    // Starts with the employee of the first selected check, so a print job that begins with that
    // employee gets no page break ahead of its first stub.
    std::uint16_t lastEmployee = pay.empty() ? 0 : pay.front().EMPID;
    // The loop variable is not needed: each step puts the next print record into the buffer that
    // p_ refers to, and both the code below and the band read it there.
    for ([[maybe_unused]] auto& r : walkPrintJob(s_)) {
        Alias<PREMP> e(s_);
        e.EmployeeID = p_.EmployeeID;
        // Without a matching employee the record is blanked, so the pay period text is not worked
        // out from leftover values.
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(On<PREMP>(e));
        // In this report the definition's QUARTER field chooses the heading: 1 prints the pay
        // period worked out from the employee's number of pay periods, anything else the plain
        // period end date.
        if (d.QUARTER == 1) {
            v_.PAYPERIODTITLE = "Pay Period";
            v_.PAYPERIODDISPLAY = cutTo(GETPAYPERIODDISPLAY(s_, p_.PeriodEndDate, std::uint8_t(Decimal(e.PayPeriods).toInt())), 25);
        } else {
            v_.PAYPERIODTITLE = "Period Ending";
            v_.PAYPERIODDISPLAY = format(p_.PeriodEndDate, "@d2");
        }
        v_.NT_EIC_WK = Decimal(p_.NonTaxableWTD) + p_.EICWTD;
        v_.NT_EIC_YD = Decimal(p_.NonTaxableYTD) + p_.EICYTD;
        // The current amounts decide the label. Non-taxable 25.00 with EIC 10.00 prints 35.00
        // under "Non-Tax/EIC"; with EIC alone it reads "EIC Payments", and when EIC is zero
        // "Non-Taxable", even if both are zero.
        v_.NT_EIC_LABEL = p_.EICWTD.isZero()           ? "Non-Taxable"
                          : p_.NonTaxableWTD.isZero() ? "EIC Payments"
                                                      : "Non-Tax/EIC";
        // PRIORYEAR serves here as the switch for starting each employee on a new page. For checks
        // of employees A, A, B there is one break, before B.
        if (d.PRIORYEAR == 1 && p_.EmployeeID != lastEmployee) {
            newPage();
            lastEmployee = p_.EmployeeID;
        }
        // All of v_ has to be set by now, since the band's callbacks read it during this call.
        const int page = print(stub);
        // One queue entry per employee, made at the first stub: it keeps that check's number and
        // the page the stub landed on. Further checks of the same employee add nothing.
        if (emailMode_ && std::none_of(mod.MVQ.begin(), mod.MVQ.end(), [this](const StubVoucher& q) {
                return q.MVQEMPLOYEEID == p_.EmployeeID;
            }))
            mod.MVQ.push_back({p_.EmployeeID, cutTo(clip(p_.CheckNumber.view()), 20), page});
    }
    return true;
}

// The e-mail dialog's texts: to the one employee the definition names, else to an address the clerk types.
report::MailTexts PayStubReport::emailTexts(std::uint32_t wanted)
{
    report::MailTexts o{.toAddress = "...",
                        .subject = "Historical check stub information",
                        .message = "See the attached report"};
    // Looks the definition up by its number, because the texts are needed for the frame's options,
    // before the frame has read any PRLIMITS record.
    Alias<PRLIMITS> d(s_);
    d.LimitID = wanted;
    // Zero stands for no single employee. A range whose ends are equal and a saved list with
    // exactly one member both set it.
    long only = 0;
    const bool found = get(d, PRLIM::KEYLIMITID) == err::None;
    if (found && d.SELECTEDEMPLOYEES == 1 && d.EMPLOYEEFROM == d.EMPLOYEETO) {
        only = d.EMPLOYEEFROM;
    } else if (found && d.SELECTEDEMPLOYEES == 2) {
        std::vector<long> members;
        for (auto& m : walk(s_, LL::KEYNUMERIC)
                           .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                           .where(&LIMLIST::LimitID, Condition::Eq, d.LimitID)
                           .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID")))
            members.push_back(m.NumericValue);
        if (members.size() == 1)
            only = members.front();
    }
    if (only != 0) {
        Alias<PREMP> e(s_);
        e.EmployeeID = static_cast<UShort>(only);
        if (get(e, PRE::KEYEMPLOYEEID) == err::None) {
            // An employee without an e-mail address still supplies the name; the address then
            // keeps its "..." for the clerk to replace.
            if (!clip(e.Email.view()).empty())
                o.toAddress = clip(e.Email.view());
            o.toName = clip(e.FirstName.view()) + " " + clip(e.LastName.view());
        }
    }
    if (const std::string signature = clerkSignature(s_); !signature.empty())
        o.message += "\r\r" + signature;
    return o;
}

void PayStubReport::writeStubPdf(report::ReportRun& own)
{
    // A page that could not be written has no file, and so no PDF is made.
    own.finish();
    tespr::writeStubPdf(s_, own.pageFiles());
}

void PayStubReport::run()
{
    Alias<SYSTEMS> company(s_);
    // Starts at the beginning of SYSTEMS and takes its first record. If there is none, the
    // settings are blank, which leads to the "FICA" caption and no premium layout.
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(On<SYSTEMS>(company));
    sys_ = company;
    v_.companyName = clip(sys_.COMPANYNAME.view());
    v_.CONAME = checkModule(s_).CONAME;
    v_.runDate = s_.clock().today();
    v_.runTime = s_.clock().clock();

    // REPORTFILTER carries the number of the chosen definition as text; anything that is not a
    // whole number counts as 0.
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    // A reference on purpose: the filter callback passed to runReport() has to see each record as
    // it is read into this buffer.
    auto& PRLIM = s_.buffer<PRLIMITS>();
    report::FrameOptions options{
        .title = "Pay Stubs", .askPreview = false, .preview = true, .recordsPerTick = 25,
        .emptyCheck = [] { return 0LL; }, .offerExport = false, .printFromPreview = checkModule(s_).DISABLEPRINTFROMPREVIEW != 1,
        .showEmptyNote = false, .exportParameters = false, .keepDesignFont = true};
    if (!emailMode_)
        options.email = emailTexts(wanted);

    // The e-mail mode prints into a run of its own: its pages become the PDF and the frame shows nothing.
    std::optional<report::ReportRun> own;
    // Each page goes to its own temporary metafile. writeStubPdf() reads these files and deletes
    // them afterwards.
    if (emailMode_)
        own.emplace(r_, [](int) { return uniqueTempFile("stub", ".wmf").string(); });
    // processed lets the definition print once even if the frame calls the handler again. allowed
    // stays false when the handler is not reached or the user is refused, and then no PDF is
    // written.
    bool processed = false, allowed = false;
    report::runReport(
        s_, r_, std::move(options),
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [&](report::ReportFrame& f) {
            if (processed)
                return;
            processed = true;
            if (own)
                allowed = definition([&](Band& b) { own->print(b); return own->page(); }, [&] { own->newPage(); });
            else
                allowed = definition([&](Band& b) { f.print(b); return 0; }, [&] { f.newPage(); });
        });
    if (own && allowed)
        writeStubPdf(*own);
    s_.GLOBALRESPONSE = 1;
}

} // namespace

// Turns the page files into the PDF named in the session. An existing file of that name is removed
// first, so a failed attempt does not leave an older PDF to be taken for the new one.
void writeStubPdf(Session& s, const std::vector<std::string>& pageFiles)
{
    const fs::path pdf = toLocalPath(s.PDFFILENAME, s.currentFolder);
    std::error_code ec;
    fs::remove(pdf, ec);
    // The pages are read into memory before their files are deleted; the order must stay this way.
    // Deletion happens whatever the outcome, so no temporary pages remain on account of a failed
    // PDF, and errors in deleting are ignored.
    const auto pages = report::readMetafiles(pageFiles);
    for (const auto& f : pageFiles)
        fs::remove(f, ec);
    // No pages at all is not an error and ends quietly without a PDF. Pages that could not be read
    // leave the result empty-handed instead, pass this test and end in the message below.
    if (s.PDFFILENAME.empty() || (pages && pages->empty()))
        return;
    // The PDF is handed to keepCheckPdf() only after it has been written successfully.
    if (pages && report::writePdf(*pages, pdf.string()))
        keepCheckPdf(s, pdf.string());
    else
        message(s, "The PDF file was not written:|" + pdf.string(), "PDF Not Created", Icon::Exclamation);
}

// Builds a fresh report for each call, so the layouts, the stub values and the e-mail mode are set
// up anew every time.
void PrintPayStubs(Session& s)
{
    PayStubReport report(s);
    report.run();
}

} // namespace tespr
