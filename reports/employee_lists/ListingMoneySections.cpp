// The money sections of the full employee listing and its grand totals (EmployeeListing.h). Every figure
// is one of the employee's per-year "User" figures; the values and sums are wide decimals, so a quarter's
// workers' comp, unemployment or liability amount, or a premium-hours figure, above 99,999.99 prints whole.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeListing.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr::employeelists {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;


// Printed and exported amounts: two decimals; the bands show most of them blank when zero.
std::string amount(const Decimal& v) { return trim(format(v, "@n-21.2")); }
std::string blankZero(const Decimal& v) { return v == Decimal(0) ? std::string() : amount(v); }
// The two overloads let inQuarter and the year-to-date lists take a field stored as a double or as
// a decimal. A double is brought to two decimals here, before it is added to any total, so the
// sums are made of the figures as printed.
Decimal wide(double v) { return Decimal::fromDouble(v, 2).rescale(2); }
Decimal wide(const Decimal& v) { return v; }

// The quarter's field by a plain switch: GCC 12 at -O3 read the figure picked from an array of member
// pointers through std::clamp's reference out of a stale stack slot (the state record read just before).
template <class R, class T>
Decimal inQuarter(const R& row, int quarter, T R::*q1, T R::*q2, T R::*q3, T R::*q4)
{
    switch (quarter) {
    case 2: return wide(row.*q2);
    case 3: return wide(row.*q3);
    case 4: return wide(row.*q4);
    // Any quarter other than 2, 3 or 4 reads the first quarter's field, so a quarter out of range
    // gives figures instead of failing.
    default: return wide(row.*q1);
    }
}

// The first row whose key begins with `values`, or a row of zeros.
template <class R, class... V>
R firstRow(Session& s, KeyRef<R> key, const V&... values)
{
    // Value initialisation makes a missing row come out as zeros and blanks, so callers can format
    // and add its fields without a test. A caller that must know whether a row was found has to
    // look at a key field, as readEmployee does for the locality.
    R found{};
    bool seen = false;
    // The callback returns nothing and so cannot end the walk; `seen` keeps later matches from
    // replacing the first. The key values should therefore be as narrow as the lookup allows.
    eachRow(s, key, [&](const R& r) {
        if (!seen)
            found = r, seen = true;
    }, values...);
    return found;
}

// Builds one export row: the leading cells as given, then one amount for each value. Zeros are
// written as amounts here, although many of the printed bands leave them blank.
std::vector<std::string> cells(std::vector<std::string> head, const auto& values)
{
    for (const Decimal& v : values)
        head.push_back(amount(v));
    return head;
}

// The order is shared by position with qtd, ytd and history in Figures, and kTotalColumns points
// into it. A column moved here has to move in readEmployee and earningsHistory too.
const std::array<const char*, 10> kEarningsCaptions{"Regular Hours", "Overtime Hours", "Premium Hours", "Gross Pay",
                                                    "Other Income", "Federal Tax", "State Tax", "Local Tax",
                                                    "Medicare", "Social Security"};
// The earnings summary's columns without state and local tax (the grand totals').
constexpr std::array<int, 8> kTotalColumns{0, 1, 2, 3, 4, 5, 8, 9};
// Position ties these captions to stateQ, stateY and both arrays of StateTotal, and
// kStateExportCaptions repeats the same order for the export.
const std::array<const char*, 8> kStateCaptions{"State Gross", "State Tax", "Other Pay", "Non-Taxable Deductions",
                                                "Disability", "Worker's Comp", "Unemployment", "General Liability"};
// The two empty cells stand over the state's id and the "Q-T-D:" or "Y-T-D:" cell that begin each
// exported row.
const std::vector<std::string> kStateExportCaptions{"", "", "State Gross", "State Tax", "Other Pay",
                                                    "Non-Taxable Deductions", "Disability", "Workers Comp",
                                                    "Unemployment", "Liability"};

} // namespace

// The working values behind the bands. The constructor's text callbacks hold references into this
// object, and the section methods assign new values to its members and then print a band by name.
// The object must therefore stay at one address, and its members are overwritten in place, never
// replaced by other objects.
struct ListingMoney::Figures {
    PRPRIOR prior{};
    PRPRIORS taxState{};
    PRPRIORL firstLocality{};
    std::string taxStateName, wcompStateName, stateExempt, fedExempt;
    // The earnings summary's ten columns, quarter and year.
    std::array<Decimal, 10> qtd{}, ytd{};

    std::string stateId, localityId;
    std::array<Decimal, 8> stateQ{}, stateY{};
    std::array<Decimal, 4> localQ{}, localY{};

    PREMPD deduction{};
    std::string grossFlag;
    Decimal dedQuarter, dedYear;

    std::string historyYear;
    std::array<Decimal, 10> history{}, historyTotal{};

    // Eight entries in the order of kTotalColumns, not of the ten earnings columns: entry 6 is
    // Medicare, which is column 8 of qtd.
    std::array<Decimal, 8> quarterTotal{}, yearTotal{};
    struct DeductionTotal {
        std::string description;
        Decimal quarter, year;
    };
    // The map's ordering makes the grand totals come out by ascending deduction number, whatever
    // order the employees brought them in.
    std::map<int, DeductionTotal> deductionTotals;
    struct StateTotal {
        std::array<Decimal, 8> quarter{}, year{};
    };
    std::map<std::string, StateTotal> stateTotals;
    // The row of the grand totals now being printed. The bands read fixed places, so grandTotals
    // copies each map entry here before it prints.
    int shownDedNumber = 0;
    DeductionTotal shownDed;
    std::string shownStateId;
    StateTotal shownState;
};

// Lays out the bands once for the run and prints nothing. Later methods name the bands in
// run_.print, so a band renamed here must be renamed there as well. The texts given as callbacks
// are evaluated at print time, which lets one band serve every employee and row.
ListingMoney::ListingMoney(ListingRun& run) : run_(run), f_(std::make_unique<Figures>())
{
    Figures& f = *f_;
    report::Report& r = run.report;
    const int width = run.width;

    // Ten figures right-aligned after a caption column, as the earnings summary and its history lay them.
    constexpr int first = 1100, column = 640;
    // The tenth column starts at 1100 + 9 * 640 = 6860 and ends at 7470. The 30 taken from each
    // width is the gap that keeps right-aligned figures apart.
    auto tenCaptions = [&](Band& b, const std::string& prefix, int y) {
        for (int k = 0; k < 10; ++k) {
            auto& t = b.text(prefix + std::to_string(k), Rect{first + k * column, y, column - 30, kLine},
                             std::string(kEarningsCaptions[std::size_t(k)]), Align::Right);
            t.fit = true;
        }
    };
    // The array is captured by reference and must outlive the report, so callers pass members of
    // Figures, not locals. The index is captured by value because the loop variable is gone when
    // the text prints.
    auto tenValues = [&](Band& b, const std::string& prefix, int y, const std::array<Decimal, 10>& values) {
        for (int k = 0; k < 10; ++k)
            b.text(prefix + std::to_string(k), Rect{first + k * column, y, column - 30, kLine},
                   [&values, k] { return blankZero(values[std::size_t(k)]); }, Align::Right);
    };

    auto& earnings = r.addBand("DETAILEARNINGS", BandKind::Detail, 960);
    // The heading answers the top of the first row beneath it, and the rows that follow are placed
    // relative to that y.
    int y = listingHeading(earnings, "?EARNINGSHEADING", "Earnings and Tax Summary", width);
    tenCaptions(earnings, "?EARNCAPTION", y);
    earnings.text("?QTDCAPTION", Rect{0, y + 190, first, kLine}, std::string("Quarter to Date:"));
    tenValues(earnings, "?QTD", y + 190, f.qtd);
    earnings.text("?YTDCAPTION", Rect{0, y + 360, first, kLine}, std::string("Year to Date:"));
    tenValues(earnings, "?YTD", y + 360, f.ytd);
    const int last = y + 540;
    earnings.text("?STATEEXEMPTCAPTION", Rect{0, last, 950, kLine}, std::string("State Exemptions:"));
    earnings.text("?PRE:StateExempt", Rect{960, last, 300, kLine}, [&f] { return f.stateExempt; });
    earnings.text("?FEDEXEMPTCAPTION", Rect{1350, last, 1000, kLine}, std::string("Federal Exemptions:"));
    earnings.text("?PRE:FedExempt", Rect{2360, last, 300, kLine}, [&f] { return f.fedExempt; });
    earnings.text("?TAXSTATECAPTION", Rect{2750, last, 1000, kLine}, std::string("State of Residence:"));
    earnings.text("?TAXSTATE", Rect{3760, last, 1000, kLine}, [&f] { return f.taxStateName; });
    earnings.text("?WCOMPSTATECAPTION", Rect{4850, last, 1100, kLine}, std::string("Worker's Comp State:"));
    earnings.text("?WCOMPSTATE", Rect{5960, last, 1000, kLine}, [&f] { return f.wcompStateName; });

    // Deductions: number, description, rate, limit, base, quarter, year.
    const std::array<Rect, 7> dedAt{Rect{0, 0, 700, kLine},    Rect{750, 0, 1800, kLine},  Rect{2600, 0, 900, kLine},
                                    Rect{3550, 0, 900, kLine}, Rect{4550, 0, 400, kLine},  Rect{5000, 0, 1150, kLine},
                                    Rect{6250, 0, 1200, kLine}};
    // Takes the rectangle by value and moves only the copy, so dedAt keeps its tops at 0 for the
    // detail rows while the header's captions take the same columns lower down.
    auto at = [](Rect r0, int y0) { return r0.y = y0, r0; };
    auto& dedHeader = r.addBand("DEDUCTIONHEADER", BandKind::Detail, 420);
    y = listingHeading(dedHeader, "?DEDUCTIONHEADING", "Deduction Summary", width);
    const std::array<const char*, 7> dedCaptions{"Deduction #", "Deduction Description", "Deduction Rate", "Limit",
                                                 "Base", "Quarter to Date", "Year to Date"};
    // Each caption is aligned like the values under it: rate, limit and the two amounts to the
    // right, the number, description and base to the left.
    for (std::size_t k = 0; k < dedCaptions.size(); ++k)
        dedHeader.text("?DEDCAPTION" + std::to_string(k), at(dedAt[k], y), std::string(dedCaptions[k]),
                       k == 2 || k == 3 || k >= 5 ? Align::Right : Align::Left);
    auto& ded = r.addBand("DETAILDEDUCTION", BandKind::Detail, kLine);
    ded.text("?PRED:DedNumber", dedAt[0], [&f] { return format(static_cast<long long>(f.deduction.DedNumber), "@n2"); });
    ded.text("?PRED:DEDDESCRIPTION", dedAt[1], [&f] { return clip(f.deduction.DEDDESCRIPTION.view()); });
    ded.text("?PRED:RATE", dedAt[2], [&f] { return trim(format(f.deduction.RATE, "@n-13.2")); }, Align::Right);
    ded.text("?PRED:LIMIT", dedAt[3], [&f] { return amount(f.deduction.LIMIT); }, Align::Right);
    ded.text("?DEDGROSSFLAG", dedAt[4], [&f] { return f.grossFlag; });
    // A zero quarter prints blank, while a zero year still prints as an amount.
    ded.text("?QTDDEDUCTION", dedAt[5], [&f] { return blankZero(f.dedQuarter); }, Align::Right);
    ded.text("?PRPD:YEARUSER", dedAt[6], [&f] { return amount(f.dedYear); }, Align::Right);

    // States and localities: the id, "Q-T-D:" and "Y-T-D:" rows of eight or four figures.
    constexpr int figures = 800, stateColumn = 837, localColumn = 1200;
    // The step sets how many columns fit from 800 on. Eight state columns of 837 end at 800 + 7 *
    // 837 + 807 = 7466, and four local columns of 1200 end at 5570.
    auto figureCaptions = [&](Band& b, const std::string& prefix, int y0, int step, const auto& captions) {
        for (std::size_t k = 0; k < captions.size(); ++k)
            b.text(prefix + std::to_string(k), Rect{figures + int(k) * step, y0, step - 30, kLine},
                   std::string(captions[k]), Align::Right).fit = true;
    };
    // Lays two lines in one band, the quarter above the year. Both arrays are captured by
    // reference, so they too must be members of Figures. The number of columns comes from the
    // quarter's array, and the year's must be the same size.
    auto figureRows = [&](Band& b, const std::string& prefix, int step, const auto& q, const auto& yr) {
        b.text(prefix + "QCAPTION", Rect{300, 0, 480, kLine}, std::string("Q-T-D:"));
        b.text(prefix + "YCAPTION", Rect{300, kLine, 480, kLine}, std::string("Y-T-D:"));
        for (std::size_t k = 0; k < q.size(); ++k) {
            b.text(prefix + "Q" + std::to_string(k), Rect{figures + int(k) * step, 0, step - 30, kLine},
                   [&q, k] { return blankZero(q[k]); }, Align::Right);
            b.text(prefix + "Y" + std::to_string(k), Rect{figures + int(k) * step, kLine, step - 30, kLine},
                   [&yr, k] { return blankZero(yr[k]); }, Align::Right);
        }
    };
    auto& sumState = r.addBand("SUMSTATE", BandKind::Detail, 420);
    y = listingHeading(sumState, "?STATESHEADING", "Summary of States", width);
    figureCaptions(sumState, "?STATECAPTION", y, stateColumn, kStateCaptions);
    auto& state = r.addBand("DETAILSTATE", BandKind::Detail, 2 * kLine + 20);
    state.text("?STNAME", Rect{0, 0, 280, kLine}, [&f] { return f.stateId; });
    figureRows(state, "?STATE", stateColumn, f.stateQ, f.stateY);

    const std::array<const char*, 4> localCaptions{"Local Gross", "Local Tax", "Other Pay", "Non-Taxable Deductions"};
    auto& sumLocal = r.addBand("SUMLOCAL", BandKind::Detail, 420);
    y = listingHeading(sumLocal, "?LOCALHEADING", "Summary of Localities", width);
    figureCaptions(sumLocal, "?LOCALCAPTION", y, localColumn, localCaptions);
    auto& local = r.addBand("DETAILLOCAL", BandKind::Detail, 2 * kLine + 20);
    local.text("?LOCNAME", Rect{0, 0, 300, kLine}, [&f] { return f.localityId; });
    figureRows(local, "?LOCAL", localColumn, f.localQ, f.localY);

    // The earnings history: a row per stored year, newest first, and the employee's totals.
    auto& historyHeader = r.addBand("EARNINGSHISTORYHEADER", BandKind::Detail, 420);
    y = listingHeading(historyHeader, "?HISTORYHEADING", "Earnings History by Year", width);
    historyHeader.text("?HISTORYYEARCAPTION", Rect{0, y, 600, kLine}, std::string("Year"));
    tenCaptions(historyHeader, "?HISTORYCAPTION", y);
    auto& history = r.addBand("EARNINGSHISTORY", BandKind::Detail, kLine);
    history.text("?PRP:EarningsYear", Rect{0, 0, 600, kLine}, [&f] { return f.historyYear; });
    tenValues(history, "?HISTORY", 0, f.history);
    auto& historyTotals = r.addBand("EARNINGSHISTORYTOTALS", BandKind::Detail, kLine + 60);
    historyTotals.line(first, 20, width, 20);
    tenValues(historyTotals, "?HISTORYTOTAL", 50, f.historyTotal);

    // The grand totals.
    auto& grandLine = r.addBand("GRANDTOTALLINE", BandKind::Detail, 300);
    grandLine.line(0, 120, 2900, 120);
    grandLine.text("?GRANDTOTALTEXT", Rect{2900, 30, 1700, 190}, std::string("( Report Totals )"), Align::Center).font.bold = true;
    grandLine.line(4600, 120, width, 120);

    constexpr int totalColumn = 800;
    auto& earningsTotal = r.addBand("EARNINGSTOTAL", BandKind::Detail, 800);
    y = listingHeading(earningsTotal, "?EARNINGSTOTALHEADING", "Earnings and Tax Summary", width);
    earningsTotal.text("?TOTQCAPTION", Rect{0, y + 190, first, kLine}, std::string("Quarter to Date:"));
    earningsTotal.text("?TOTYCAPTION", Rect{0, y + 360, first, kLine}, std::string("Year to Date:"));
    // Each place k is translated through kTotalColumns for its caption, but the totals are already
    // stored by k. Place 6 thus takes caption 8, "Medicare", and reads quarterTotal[6].
    for (std::size_t k = 0; k < kTotalColumns.size(); ++k) {
        const int x = first + int(k) * totalColumn;
        earningsTotal.text("?TOTCAPTION" + std::to_string(k), Rect{x, y, totalColumn - 30, kLine},
                           std::string(kEarningsCaptions[std::size_t(kTotalColumns[k])]), Align::Right);
        // The quarter's other pay alone shows blank when zero.
        earningsTotal.text("?QTDTOT" + std::to_string(k), Rect{x, y + 190, totalColumn - 30, kLine},
                           [&f, k] { return k == 4 ? blankZero(f.quarterTotal[k]) : amount(f.quarterTotal[k]); },
                           Align::Right);
        earningsTotal.text("?YTDTOT" + std::to_string(k), Rect{x, y + 360, totalColumn - 30, kLine},
                           [&f, k] { return amount(f.yearTotal[k]); }, Align::Right);
    }

    auto& dedTotHeader = r.addBand("DEDTOTHEADER", BandKind::Detail, 420);
    y = listingHeading(dedTotHeader, "?DEDTOTHEADING", "Deduction Summary", width);
    // A total over several employees has no rate, limit or base of its own, so columns 2 to 4 are
    // passed over. The remaining ones keep the places they have in the employee's deduction rows.
    for (std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(5), std::size_t(6)})
        dedTotHeader.text("?DEDTOTCAPTION" + std::to_string(k), at(dedAt[k], y), std::string(dedCaptions[k]),
                          k >= 5 ? Align::Right : Align::Left);
    auto& dedTotal = r.addBand("DEDUCTIONTOTAL", BandKind::Detail, kLine);
    dedTotal.text("?DQ:DEDNUMBER", dedAt[0], [&f] { return std::to_string(f.shownDedNumber); });
    dedTotal.text("?DQ:DEDDESCRIPTION", dedAt[1], [&f] { return f.shownDed.description; });
    dedTotal.text("?DQ:QTDDEDUCTION", dedAt[5], [&f] { return amount(f.shownDed.quarter); }, Align::Right);
    dedTotal.text("?DQ:YEAR", dedAt[6], [&f] { return amount(f.shownDed.year); }, Align::Right);

    auto& stateTotHeader = r.addBand("TSTATE", BandKind::Detail, 420);
    y = listingHeading(stateTotHeader, "?STATETOTHEADING", "Summary of State Totals", width);
    figureCaptions(stateTotHeader, "?STATETOTCAPTION", y, stateColumn, kStateCaptions);
    auto& stateTotal = r.addBand("TOTALSTATE", BandKind::Detail, 2 * kLine + 20);
    stateTotal.text("?STQ:STID", Rect{0, 0, 280, kLine}, [&f] { return f.shownStateId; });
    // Bound to shownState's own arrays. Assigning a new StateTotal to shownState changes their
    // contents and leaves these references valid.
    figureRows(stateTotal, "?STQ", stateColumn, f.shownState.quarter, f.shownState.year);
}

// Defined here because Figures is complete only in this source, and the unique_ptr needs the
// complete type to destroy it.
ListingMoney::~ListingMoney() = default;

// Loads the employee's figures for the run's year and quarter. It has to run before earnings,
// which takes nothing from its own argument and prints and adds what was left here. The deduction,
// state, locality and history sections read their own rows.
void ListingMoney::readEmployee(const PREMP& e)
{
    Figures& f = *f_;
    Session& s = run_.s;
    const int q = run_.quarter;
    const auto year = static_cast<UShort>(run_.year);
    const UShort id = e.EmployeeID;
    const std::string taxState = clip(e.TaxState.view());

    // Without a state record for the tax state the figures are set to zeros, even if yearly rows
    // exist for that state. The assignment also clears what the previous employee left.
    if (!exists(s, PRES::KEYEMPLOYEESTATE, id, taxState))
        f.taxState = PRPRIORS{};
    else
        f.taxState = firstRow(s, PRPS::KEYEMPLOYEESTATEYEAR, id, taxState, year);
    const PREMPL firstLocal = firstRow(s, PREL::KEYEMPLOYEEID, id);
    f.firstLocality = PRPRIORL{};
    // firstRow answers a zeroed row when the employee has no locality, and its EmployeeID is then
    // 0. Comparing the id and refusing 0 tells a real row from that one; otherwise firstLocality
    // keeps the zeros just assigned.
    if (firstLocal.EmployeeID == id && id != 0)
        f.firstLocality = firstRow(s, PRPL::KEYEMPLOYEELOCALITYYEAR, id, clip(firstLocal.LocalityID.view()), year);
    // A blank code answers a blank name without a lookup, and a code with no state row also comes
    // out blank. Names are cut to 14 characters.
    auto stateName = [&s](const std::string& code) {
        if (code.empty())
            return std::string();
        const PRSTATE st = firstRow(s, PRS::KEYSTATEID, code);
        return clip(cutTo(st.StateName.view(), 14));
    };
    f.taxStateName = stateName(taxState);
    f.wcompStateName = stateName(clip(e.WCompState.view()));
    f.prior = firstRow(s, PRP::KEYEMPLOYEEYEAR, id, year);
    // Shares the year's row with the rest of the run. The pointer leads to the member itself, so
    // it is refilled for the next employee, and it leads to a row of zeros when the employee has
    // none for the year.
    run_.prior = &f.prior;
    f.stateExempt = format(static_cast<const Decimal&>(e.StateExempt), "@n3");
    f.fedExempt = format(static_cast<const Decimal&>(e.FedExempt), "@n3");
    f.stateExempt = trim(f.stateExempt);
    f.fedExempt = trim(f.fedExempt);

    const PRPRIOR& p = f.prior;
    const PRPRIORS& st = f.taxState;
    const PRPRIORL& lo = f.firstLocality;
    using P = PRPRIOR;
    // Filled in the order of kEarningsCaptions. State tax and local tax, places 6 and 7, come from
    // the tax state's row and the first locality's row and not from the employee's yearly row.
    // Someone taxed in two states shows here the tax of the tax state alone.
    f.qtd = {inQuarter(p, q, &P::Q1RegHoursUser, &P::Q2RegHoursUser, &P::Q3RegHoursUser, &P::Q4RegHoursUser),
             inQuarter(p, q, &P::Q1OvertimeHoursUser, &P::Q2OvertimeHoursUser, &P::Q3OvertimeHoursUser, &P::Q4OvertimeHoursUser),
             inQuarter(p, q, &P::Q1PremiumHoursUser, &P::Q2PremiumHoursUser, &P::Q3PremiumHoursUser, &P::Q4PremiumHoursUser),
             inQuarter(p, q, &P::Q1FedGrossUser, &P::Q2FedGrossUser, &P::Q3FedGrossUser, &P::Q4FedGrossUser),
             inQuarter(p, q, &P::Q1OtherPayUser, &P::Q2OtherPayUser, &P::Q3OtherPayUser, &P::Q4OtherPayUser),
             inQuarter(p, q, &P::Q1FedTaxUser, &P::Q2FedTaxUser, &P::Q3FedTaxUser, &P::Q4FedTaxUser),
             inQuarter(st, q, &PRPRIORS::Q1StateTaxUser, &PRPRIORS::Q2StateTaxUser, &PRPRIORS::Q3StateTaxUser,
                       &PRPRIORS::Q4StateTaxUser),
             inQuarter(lo, q, &PRPRIORL::Q1LocalTaxUser, &PRPRIORL::Q2LocalTaxUser, &PRPRIORL::Q3LocalTaxUser,
                       &PRPRIORL::Q4LocalTaxUser),
             inQuarter(p, q, &P::Q1MedicareUser, &P::Q2MedicareUser, &P::Q3MedicareUser, &P::Q4MedicareUser),
             inQuarter(p, q, &P::Q1SocialSecurityUser, &P::Q2SocialSecurityUser, &P::Q3SocialSecurityUser,
                       &P::Q4SocialSecurityUser)};
    // The year's figures are the stored year-to-date fields, not sums of the quarters, and follow
    // the same order with the same sources for state and local tax.
    f.ytd = {wide(p.YTDRegHoursUser), wide(p.YTDOvertimeHoursUser), wide(p.YTDPremiumHoursUser), wide(p.YTDFedGrossUser),
             wide(p.YTDOtherPayUser), wide(p.YTDFedTaxUser), wide(st.YTDStateTaxUser), wide(lo.YTDLocalTaxUser),
             wide(p.YTDMedicareUser), wide(p.YTDSocialSecurityUser)};
}

void ListingMoney::earnings(const PREMP&)
{
    Figures& f = *f_;
    // The right to see wages governs what is printed and exported. The totals below are added
    // either way, and grandTotals tests the same flag before it shows them.
    if (run_.viewWageRates) {
        run_.print("DETAILEARNINGS");
        run_.exportLine({"_________________ Earnings and Tax Summary _________________"});
        // The empty first cell stands over the "Quarter to Date:" and "Year to Date:" cells of the
        // two rows that follow.
        std::vector<std::string> captions{""};
        for (const char* c : kEarningsCaptions)
            captions.emplace_back(c);
        run_.exportLine(captions);
        run_.exportLine(cells({"Quarter to Date:"}, f.qtd));
        run_.exportLine(cells({"Year to Date:"}, f.ytd));
        run_.exportLine({"State Exemptions:", f.stateExempt, "Federal Exemptions:", f.fedExempt, "State of Residence:",
                         f.taxStateName, "Workers Comp State:", f.wcompStateName});
    }
    // Picks eight of the ten columns: k = 5 adds federal tax from place 5, and k = 6 skips state
    // and local tax and adds Medicare from place 8.
    for (std::size_t k = 0; k < kTotalColumns.size(); ++k) {
        f.quarterTotal[k] += f.qtd[std::size_t(kTotalColumns[k])];
        f.yearTotal[k] += f.ytd[std::size_t(kTotalColumns[k])];
    }
}

void ListingMoney::deductions(const PREMP& e)
{
    Figures& f = *f_;
    Session& s = run_.s;
    const int q = run_.quarter;
    const auto year = static_cast<UShort>(run_.year);
    bool first = true;
    std::vector<PREMPD> rows;
    // The rows are gathered first, so the lookups and printing in the loop below start after this
    // walk has ended instead of running inside it.
    eachRow(s, PRED::KEYEMPLOYEEDED, [&rows](const PREMPD& d) { rows.push_back(d); }, e.EmployeeID);
    for (const PREMPD& d : rows) {
        // The header waits for the first deduction, so an employee without any gets no deduction
        // section at all.
        if (first && run_.viewWageRates) {
            run_.print("DEDUCTIONHEADER");
            run_.exportLine({"____________________ Deduction Summary _____________________"});
            run_.exportLine({"", "Deduction #", "", "Deduction Description", "", "Deduction Rate", "", "", "Limit", "",
                             "Quarter to Date", "", "Year to Date"});
        }
        first = false;
        const PRDED setup = firstRow(s, PRD::KEYDEDNUMBER, d.DedNumber);
        const PRPRIORD prior = firstRow(s, PRPD::KEYEMPLOYEEDEDYEAR, e.EmployeeID, Decimal(d.DedNumber), year);
        f.deduction = d;
        // The flag is "D" when the limit is based on the deduction, in capitals or not. Any other
        // base gives "G", including a blank one or a deduction number that has no setup row.
        f.grossFlag = upper(clip(setup.LIMITBASE.view())) == "DEDUCTION" ? "D" : "G";
        f.dedQuarter = inQuarter(prior, q, &PRPRIORD::QUARTER1USER, &PRPRIORD::QUARTER2USER, &PRPRIORD::QUARTER3USER,
                                 &PRPRIORD::QUARTER4USER);
        f.dedYear = prior.YEARUSER;
        if (run_.viewWageRates) {
            run_.print("DETAILDEDUCTION");
            run_.exportLine({"", std::to_string(d.DedNumber), "", clip(d.DEDDESCRIPTION.view()), "",
                             trim(format(d.RATE, "@n-13.2")), f.grossFlag, "", amount(d.LIMIT), "", amount(f.dedQuarter),
                             "", amount(f.dedYear)});
        }
        // try_emplace leaves an existing entry alone, so the description in the totals is that of
        // the first employee listed with this number. Amounts of later employees go under it even
        // if their own description differs. The sums start from zero in a new entry.
        auto [entry, added] = f.deductionTotals.try_emplace(d.DedNumber);
        if (added)
            entry->second.description = clip(d.DEDDESCRIPTION.view());
        entry->second.quarter += f.dedQuarter;
        entry->second.year += f.dedYear;
    }
}

void ListingMoney::states(const PREMP& e)
{
    Figures& f = *f_;
    Session& s = run_.s;
    const int q = run_.quarter;
    const auto year = static_cast<UShort>(run_.year);
    // The heading is printed before any row is read, so it appears for an employee without states
    // too, unlike the deduction heading.
    if (run_.viewWageRates) {
        run_.print("SUMSTATE");
        run_.exportLine({"____________________ Summary of States _____________________"});
        run_.exportLine(kStateExportCaptions);
    }
    std::vector<PREMPS> rows;
    eachRow(s, PRES::KEYEMPLOYEEID, [&rows](const PREMPS& r) { rows.push_back(r); }, e.EmployeeID);
    for (const PREMPS& row : rows) {
        f.stateId = clip(row.StateID.view());
        // A state without a row for this year gives zeros; the state is still printed, and it
        // still gets an entry in the totals.
        const PRPRIORS p = firstRow(s, PRPS::KEYEMPLOYEESTATEYEAR, e.EmployeeID, f.stateId, year);
        using S = PRPRIORS;
        // Eight figures in the order of kStateCaptions. The loop below adds them to the totals by
        // position, so the two lists here and the captions have to change together.
        f.stateQ = {inQuarter(p, q, &S::Q1StateGrossUser, &S::Q2StateGrossUser, &S::Q3StateGrossUser, &S::Q4StateGrossUser),
                    inQuarter(p, q, &S::Q1StateTaxUser, &S::Q2StateTaxUser, &S::Q3StateTaxUser, &S::Q4StateTaxUser),
                    inQuarter(p, q, &S::Q1StateOtherPayUser, &S::Q2StateOtherPayUser, &S::Q3StateOtherPayUser,
                              &S::Q4StateOtherPayUser),
                    inQuarter(p, q, &S::Q1StateNonTaxableDedUser, &S::Q2StateNonTaxableDedUser,
                              &S::Q3StateNonTaxableDedUser, &S::Q4StateNonTaxableDedUser),
                    inQuarter(p, q, &S::Q1DisabilityUser, &S::Q2DisabilityUser, &S::Q3DisabilityUser, &S::Q4DisabilityUser),
                    inQuarter(p, q, &S::Q1WCEmployeeUser, &S::Q2WCEmployeeUser, &S::Q3WCEmployeeUser, &S::Q4WCEmployeeUser),
                    inQuarter(p, q, &S::Q1UnempEmployeeUser, &S::Q2UnempEmployeeUser, &S::Q3UnempEmployeeUser,
                              &S::Q4UnempEmployeeUser),
                    inQuarter(p, q, &S::Q1LiabEmployeeUser, &S::Q2LiabEmployeeUser, &S::Q3LiabEmployeeUser,
                              &S::Q4LiabEmployeeUser)};
        f.stateY = {wide(p.YTDStateGrossUser),  wide(p.YTDStateTaxUser),    wide(p.YTDStateOtherPayUser),
                    wide(p.YTDStateNonTaxableDedUser), wide(p.YTDDisabilityUser), wide(p.YTDWCEmployeeUser),
                    wide(p.YTDUnempEmployeeUser), wide(p.YTDLiabEmployeeUser)};
        if (run_.viewWageRates) {
            run_.print("DETAILSTATE");
            run_.exportLine(cells({f.stateId, "Q-T-D:"}, f.stateQ));
            run_.exportLine(cells({"", "Y-T-D:"}, f.stateY));
        }
        // The index operator creates a zeroed entry when a state is first met, and later employees
        // add to it. This happens whether or not wages may be seen. The map orders the states by
        // id for the grand totals.
        auto& total = f.stateTotals[f.stateId];
        for (std::size_t k = 0; k < 8; ++k) {
            total.quarter[k] += f.stateQ[k];
            total.year[k] += f.stateY[k];
        }
    }
}

void ListingMoney::localities(const PREMP& e)
{
    // Leaving at once loses nothing, because localities feed no grand total; states and deductions
    // have to go on and add theirs.
    if (!run_.viewWageRates)
        return;
    Figures& f = *f_;
    Session& s = run_.s;
    const int q = run_.quarter;
    const auto year = static_cast<UShort>(run_.year);
    run_.print("SUMLOCAL");
    run_.exportLine({"__________________ Summary of Localities ___________________"});
    run_.exportLine({"", "", "Local Gross", "Local Tax", "Other Pay", "Non-Taxable Deductions"});
    std::vector<PREMPL> rows;
    eachRow(s, PREL::KEYEMPLOYEEID, [&rows](const PREMPL& r) { rows.push_back(r); }, e.EmployeeID);
    for (const PREMPL& row : rows) {
        f.localityId = clip(row.LocalityID.view());
        const PRPRIORL p = firstRow(s, PRPL::KEYEMPLOYEELOCALITYYEAR, e.EmployeeID, f.localityId, year);
        using L = PRPRIORL;
        // Four figures in the order of localCaptions and of the export captions above. A locality
        // with no row for the year shows blanks in print and zero amounts in the export.
        f.localQ = {inQuarter(p, q, &L::Q1LocalGrossUser, &L::Q2LocalGrossUser, &L::Q3LocalGrossUser, &L::Q4LocalGrossUser),
                    inQuarter(p, q, &L::Q1LocalTaxUser, &L::Q2LocalTaxUser, &L::Q3LocalTaxUser, &L::Q4LocalTaxUser),
                    inQuarter(p, q, &L::Q1LocalOtherPayUser, &L::Q2LocalOtherPayUser, &L::Q3LocalOtherPayUser,
                              &L::Q4LocalOtherPayUser),
                    inQuarter(p, q, &L::Q1LocalNonTaxableDedUser, &L::Q2LocalNonTaxableDedUser,
                              &L::Q3LocalNonTaxableDedUser, &L::Q4LocalNonTaxableDedUser)};
        f.localY = {wide(p.YTDLocalGrossUser), wide(p.YTDLocalTaxUser), wide(p.YTDLocalOtherPayUser),
                    wide(p.YTDLocalNonTaxableDedUser)};
        run_.print("DETAILLOCAL");
        run_.exportLine(cells({f.localityId, "Q-T-D:"}, f.localQ));
        run_.exportLine(cells({"", "Y-T-D:"}, f.localY));
    }
}

void ListingMoney::earningsHistory(const PREMP& e)
{
    if (!run_.viewWageRates)
        return;
    Figures& f = *f_;
    Session& s = run_.s;
    // Years up to ten past the current one are kept and later ones are left out: in a run made in
    // 2030, 2040 is listed and 2041 is not.
    const int newest = year(run_.s.clock().today()) + 10;
    std::vector<PRPRIOR> years;
    eachRow(s, PRP::KEYEMPLOYEEID, [&](const PRPRIOR& p) {
        if (p.EarningsYear <= newest)
            years.push_back(p);
    }, e.EmployeeID);
    // Newest year first. The stable sort leaves rows of the same year in the order they were read.
    std::stable_sort(years.begin(), years.end(),
                     [](const PRPRIOR& a, const PRPRIOR& b) { return a.EarningsYear > b.EarningsYear; });
    // These totals belong to one employee, so they start again from zero on each call, unlike the
    // report's totals.
    f.historyTotal = {};
    for (std::size_t n = 0; n < years.size(); ++n) {
        const PRPRIOR& p = years[n];
        if (n == 0)
            run_.print("EARNINGSHISTORYHEADER");
        // State and local tax are summed over every state and locality of the year, while the
        // earnings summary takes one of each. For an employee with several states the two sections
        // can therefore show different state tax for the same year.
        Decimal stateTax, localTax;
        eachRow(s, PRPS::KEYEMPLOYEEYEAR, [&](const PRPRIORS& r) { stateTax += r.YTDStateTaxUser; }, e.EmployeeID,
                p.EarningsYear);
        eachRow(s, PRPL::KEYEMPLOYEEYEAR, [&](const PRPRIORL& r) { localTax += r.YTDLocalTaxUser; }, e.EmployeeID,
                p.EarningsYear);
        f.historyYear = std::to_string(p.EarningsYear);
        // Same ten places as kEarningsCaptions, with the two sums in places 6 and 7, since the
        // band shares its captions with the earnings summary.
        f.history = {wide(p.YTDRegHoursUser), wide(p.YTDOvertimeHoursUser), wide(p.YTDPremiumHoursUser),
                     wide(p.YTDFedGrossUser), wide(p.YTDOtherPayUser),      wide(p.YTDFedTaxUser),
                     stateTax,                localTax,                     wide(p.YTDMedicareUser),
                     wide(p.YTDSocialSecurityUser)};
        run_.print("EARNINGSHISTORY");
        for (std::size_t k = 0; k < 10; ++k)
            f.historyTotal[k] += f.history[k];
    }
    // An employee with no listed year prints neither the header, which goes with the first row,
    // nor the totals.
    if (!years.empty())
        run_.print("EARNINGSHISTORYTOTALS");
}

void ListingMoney::grandTotals(std::size_t employeesListed)
{
    Figures& f = *f_;
    const PRLIMITS& d = run_.definition;
    // With a single employee the totals would only repeat his own figures, so they need at least
    // two, as well as the right to see wages.
    if (!run_.viewWageRates || employeesListed <= 1)
        return;
    bool grandLine = false;
    // Prints the opening rule on the first call and does nothing afterwards, so the earnings and
    // deduction sections can each ask for it without knowing whether the other was printed.
    auto printGrandLine = [&] {
        if (grandLine)
            return;
        grandLine = true;
        run_.print("GRANDTOTALLINE");
        run_.exportLine({"_____________________ (Grand Totals) _______________________"});
    };
    // The totals were gathered whether or not the definition shows this section; the definition's
    // switch is applied here, at printing.
    if (d.INCLUDEEARNINGSSUMMARY == 1) {
        printGrandLine();
        run_.print("EARNINGSTOTAL");
        run_.exportLine({"_________________ Earnings and Tax Summary _________________"});
        std::vector<std::string> captions{""};
        for (int k : kTotalColumns)
            captions.emplace_back(kEarningsCaptions[std::size_t(k)]);
        run_.exportLine(captions);
        run_.exportLine(cells({"Quarter to Date:"}, f.quarterTotal));
        run_.exportLine(cells({"Year to Date:"}, f.yearTotal));
    }
    if (d.INCLUDEDEDUCTIONSUMMARY == 1 && !f.deductionTotals.empty()) {
        printGrandLine();
        run_.print("DEDTOTHEADER");
        run_.exportLine({"_____________________Deduction Summary _____________________"});
        run_.exportLine({"", "Deduction #", "", "Deduction Description", "", "Quarter to Date", "", "Year to Date"});
        // The number and the totals are copied to the shown members before the print, because the
        // band's texts read those. The export row takes the same values straight from the map.
        for (const auto& [number, total] : f.deductionTotals) {
            f.shownDedNumber = number;
            f.shownDed = total;
            run_.print("DEDUCTIONTOTAL");
            run_.exportLine({std::to_string(number), "", total.description, "", amount(total.quarter), "",
                             amount(total.year)});
        }
    }
    if (d.INCLUDESTATESSUMMARY == 1 && !f.stateTotals.empty()) {
        run_.print("TSTATE");
        run_.exportLine({"_________________ Summary of State Totals __________________"});
        run_.exportLine(kStateExportCaptions);
        // Copying into shownState fills the arrays that the TOTALSTATE band refers to, so the copy
        // has to come before the print. The states follow in order of their id, two export rows
        // for each.
        for (const auto& [id, total] : f.stateTotals) {
            f.shownStateId = id;
            f.shownState = total;
            run_.print("TOTALSTATE");
            run_.exportLine(cells({id, "Q-T-D:"}, total.quarter));
            run_.exportLine(cells({"", "Y-T-D:"}, total.year));
        }
    }
    // The closing line is the counterpart of GRANDTOTALLINE and is printed only if that one was.
    if (grandLine) {
        run_.print("DETAILLINE");
        run_.exportLine({std::string(kListingSeparator)});
    }
}

} // namespace tespr::employeelists
