// The earnings report's text lines, written beside each printed section into RXQUEUE: fields joined by one
// tab, texts without trailing blanks, every amount, hours figure and rate with two places and a zero as
// "0.00", dates as the report shows them.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/earnings/EarningsReportWork.h"

namespace tespr::earnings {

namespace {

std::string rate(double r) { return trim(format(r, "@n-19.2")); }
std::string date(Date d) { return trim(format(d, "@d1b")); }
std::string dashes(int n) { return std::string(std::size_t(n), '-'); }
const std::string kDetailRule = dashes(100) + " Transaction Detail " + dashes(100);

} // namespace

void EarningsReport::line(std::vector<std::string> cells) { f_->exportLine(cells); }

void EarningsReport::exportOpening()
{
    line({companyName_});
    line({title_});
    line({});
    line({"", "", "", "Earnings"});
    line({"Check Info", "Period End", "Hours", "Hourly", "Other", "Non Tax", "Gross Pay", "Taxable Gross", "", "",
          "Withholdings", "", "Net Pay"});
}

void EarningsReport::exportEmployee()
{
    std::string who = "(" + std::to_string(check_.EmployeeID) + ") " + clip(employee_.FullName.view());
    if (def_.socialSecurityNumber())
        who += "  " + trim(format(static_cast<long long>(employee_.SSN), "@p###-##-####p"));
    line({who});
    if (def_.address())
        line({"Phone: " + clip(employee_.Phone.view()) + "   " + clip(INCLADDRESS)});
}

void EarningsReport::exportCheck()
{
    const Totals& t = fig_;
    line({dashes(256)});
    line({clip(PAIDUNPAID), date(check_.PeriodEndDate), amount(t.regHours), amount(t.regEarnings), amount(t.other),
          amount(t.nonTax), amount(t.gross), amount(t.taxable), "Federal:", amount(t.federal), "Social Sec:",
          amount(t.socialSecurity), amount(t.net)});
    line({"", "", amount(t.ovtHours), amount(t.ovtEarnings), "", "", "", "", "State:", amount(t.state), "Medicare:",
          amount(t.medicare)});
    line({date(check_.CheckDate), "", amount(t.premHours), amount(t.premEarnings), "", "", "", "", "Local:",
          amount(t.local), "SDI:", amount(t.sdi)});
    line({});
}

void EarningsReport::exportTimeOff()
{
    line({"-------- Time Off Accrued / Used --------"});
    line({"", clip(sys_.VacationTitle.view()), clip(sys_.SickTitle.view()), clip(sys_.PensionTitle.view())});
    line({"Hours Accrued:", amount(TPQVACATIONACCRUED), amount(TPQSICKPAYACCRUED), amount(TPQPENSIONACCRUED)});
    line({"Hours Taken:", amount(fig_.vacationHours), amount(fig_.sickHours), amount(fig_.pensionHours)});
    line({"Amount Paid:", amount(fig_.vacationPay), amount(fig_.sickPay), amount(fig_.pensionPay)});
}

void EarningsReport::exportDetailHeading(bool premium)
{
    line({kDetailRule});
    if (premium) {
        line({"", "", "Regular", "", "Overtime", "", "Premium", "", "", "", "", "Unemployment", "", "", "", "", "Union",
              "", "", "Craft", "Total"});
        line({"Date", "Job Account", "Hours", "Rate", "Hours", "Rate", "Hours", "Rate", "Gross", "", ficaLabel(),
              "Federal", "State", "", "Comp", "Workers Comp", "Fringe", "Amount", "Liab.", "Code", "Accrual"});
    } else {
        line({"", "", "Regular", "", "Overtime", "", "", "", "", "Unemployment", "", "", "", "", "Union", "", "", "Craft",
              "Total"});
        line({"Date", "Job Account", "Hours", "Rate", "Hours", "Rate", "Gross", "", ficaLabel(), "Federal", "State", "",
              "Comp", "Workers Comp", "Fringe", "Amount", "Liab.", "Code", "Accrual"});
    }
}

void EarningsReport::exportDetailLine(bool premium)
{
    const PRDETAIL& l = line_;
    // The employer columns every kind of line ends with.
    const std::vector<std::string> employer{amount(FICAACRUAL), amount(l.FedUnempAccr), amount(l.StateUnempAccr), "",
                                            amount(WORKERSCOMPCOMBINED), clip(WCCODERATE), std::to_string(l.FRTable),
                                            amount(l.FRTotal), amount(l.LBEmplr), clip(l.CertID.view()), amount(NETDETAIL)};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), employer.begin(), employer.end());
        line(std::move(head));
    };
    switch (l.RecordType) {
    case 1:
    case 2: {
        std::vector<std::string> cells{clip(SHORTDATE), clip(JOBORACCOUNT), amount(l.RegHours), rate(l.RegRate),
                                       amount(l.OvtHours), rate(l.OvtRate)};
        if (premium) {
            cells.push_back(amount(l.PremiumHours));
            cells.push_back(rate(l.PremiumRate));
        }
        cells.push_back(amount(LINEPAY));
        cells.push_back(clip(l.State.view()));
        cells.insert(cells.end(), employer.begin(), employer.end());
        // The hours line names the unemployment state where the others leave it empty.
        cells[cells.size() - 8] = clip(l.UnempState.view());
        line(std::move(cells));
        break;
    }
    case 6:
        if (premium)
            with({"", clip(JOBORACCOUNT), amount(l.RegHours), "", amount(l.OvtHours), "Salary", "", "", amount(LINEPAY), ""});
        else
            with({"", clip(JOBORACCOUNT), amount(l.RegHours), "Salary", amount(l.OvtHours), "", amount(LINEPAY), ""});
        break;
    case 3:
        if (premium)
            with({"", clip(JOBORACCOUNT), amount(l.RegHours), "", "", "Taxable Other Pay", "", "", amount(LINEPAY), ""});
        else
            with({"", clip(JOBORACCOUNT), amount(l.RegHours), "Taxable Other Pay", "", "", amount(LINEPAY), ""});
        break;
    case 4: {
        std::vector<std::string> cells{"", clip(JOBORACCOUNT), amount(l.RegHours), "", "Other Pay", "", amount(LINEPAY),
                                       "", "", "", "(Other Non-Taxable Income"};
        cells.insert(cells.end(), 7, "");
        cells.push_back(amount(NETDETAIL));
        line(std::move(cells));
        break;
    }
    default: break;
    }
}

void EarningsReport::exportDetailTotals(bool premium)
{
    const DetailSums& d = detail_;
    if (premium)
        line({"", "Totals:", amount(d.regHours), "", amount(d.ovtHours), "", amount(d.premHours), "", amount(d.gross), "",
              amount(d.fica), amount(d.fedUnemp), amount(d.stateUnemp), "", amount(d.workersComp), "", "",
              amount(d.unionFringe), amount(d.liability), "", amount(d.total)});
    else
        line({"", "Totals:", amount(d.regHours), "", amount(d.ovtHours), "", amount(d.gross), "", amount(d.fica),
              amount(d.fedUnemp), amount(d.stateUnemp), "", amount(d.workersComp), "", "", amount(d.unionFringe),
              amount(d.liability), "", amount(d.total)});
    line({});
}

void EarningsReport::exportDeduction(const std::string& description, const Decimal& value)
{
    line({clip(description), amount(value)});
}

void EarningsReport::exportDeductionsHead() { line({"-------- Deductions --------"}); }
void EarningsReport::exportAccrualsHead() { line({"--- Taxable Employer Accruals ---"}); }
void EarningsReport::exportFringesHead() { line({"-------- Fringes --------"}); }

void EarningsReport::exportFringe(const std::string& description, const Decimal& value)
{
    line({clip(description), amount(value)});
}

void EarningsReport::exportAccruals(const Totals& t, bool tier2)
{
    line({"-------- Accruals --------"});
    line({socialSecurityLabel(), amount(t.accSS)});
    line({"Medicare:", amount(t.accMC)});
    line({"Workers Comp:", amount(t.accWC)});
    line({"Liability Ins:", amount(t.accLiab)});
    line({fedUnempLabel(), amount(t.accFedUnemp)});
    line({"State Unempl:", amount(t.accStateUnemp)});
    if (tier2)
        line({"Tier II Tax:", amount(t.accTier2)});
}

void EarningsReport::exportTimeOffUsed(const Totals& t, int dashCount)
{
    line({dashes(dashCount) + " " + clip(VACSICKPENPROMPT) + " " + dashes(dashCount)});
    line({"", clip(VACHOURSPROMPT), "", amount(t.vacationHours), clip(SICKHOURSPROMPT), "", amount(t.sickHours),
          clip(PENHOURSPROMPT), "", amount(t.pensionHours)});
    line({"", clip(VACAMTPROMPT), "", amount(t.vacationPay), clip(SICKDOLLARSPROMPT), "", amount(t.sickPay),
          clip(PENDOLLARSPROMPT), "", amount(t.pensionPay)});
}

void EarningsReport::exportTotals(const Totals& t, bool grand)
{
    if (!grand) {
        line({});
        line({dashes(256)});
    }
    line({grand ? "Grand Totals" : "Employee Totals:", "", amount(t.regHours), amount(t.regEarnings), amount(t.other),
          amount(t.nonTax), amount(t.gross), amount(t.taxable), "Federal:", amount(t.federal), "Social Sec:",
          amount(t.socialSecurity), amount(t.net)});
    line({"", "", amount(t.ovtHours), amount(t.ovtEarnings), "", "", "", "", "State:", amount(t.state), "Medicare:",
          amount(t.medicare)});
    line({"", "", amount(t.premHours), amount(t.premEarnings), "", "", "", "", "Local:", amount(t.local), "SDI:",
          amount(t.sdi)});
    if (railroad_)
        line({"", "", "", "", "", "", "", "", "Tier II Tax:", amount(t.tier2)});
    line({});
}

void EarningsReport::exportDetailKindsHeading()
{
    line({kDetailRule});
    line({"", "Regular", "Overtime", "Premium", "", "", "Unemployment", "", "Workers", "Union", "", "Total"});
    line({"", "Hours", "Hours", "Hours", "Gross", ficaLabel(), "Federal", "State", "Comp", "Amount", "Liab.", "Accrual"});
}

void EarningsReport::exportDetailKind(const std::string& title, const DetailSums& d)
{
    line({clip(title), amount(d.regHours), amount(d.ovtHours), amount(d.premHours), amount(d.gross), amount(d.fica),
          amount(d.fedUnemp), amount(d.stateUnemp), amount(d.workersComp), amount(d.unionFringe), amount(d.liability),
          amount(d.total)});
}

void EarningsReport::exportRule() { line({std::string(140, '=')}); }

void EarningsReport::exportCountHeading()
{
    line({});
    line({dashes(34) + " Employee Count " + dashes(34)});
    line({"Pay Period", "", "Full-Time Employees", "", "Part-Time Employees"});
    line({"End Date", "", "(30 or More Hours)", "", "(Fewer than 30 Hours)"});
}

void EarningsReport::exportCount(Date day, unsigned fullTime, unsigned partTime)
{
    line({trim(format(day, "@d02b")), "", trim(format(static_cast<long long>(fullTime), "@n6")), "",
          trim(format(static_cast<long long>(partTime), "@n6"))});
}

} // namespace tespr::earnings
