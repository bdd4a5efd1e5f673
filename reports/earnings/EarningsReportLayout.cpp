// The earnings report's structure: letter paper, upright, Arial Narrow 8, and its bands with the fields
// each shows. The walk prints them by the names below; the captions that follow the company's payroll
// type are set once the company's record is read.
#include <array>

#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/earnings/EarningsReportWork.h"

namespace tespr::earnings {

using report::Align;
using report::BandKind;
using report::Rect;

namespace {

constexpr int kLine = 150;
constexpr int kWidth = 8000;
constexpr const char* kMoney = "@n-14.2";
constexpr const char* kMoneyB = "@n-14.2b";
constexpr const char* kHours = "@n-10.2";
constexpr const char* kHoursB = "@n-10.2b";

// The check line's columns, which the employee and grand totals share.
struct Column {
    int x, w;
};
constexpr Column cInfo{0, 1100}, cPeriod{1120, 520}, cHours{1660, 480}, cEarn{2160, 620}, cOther{2800, 600},
    cNonTax{3420, 560}, cGross{4000, 640}, cTaxable{4660, 640}, cLabel1{5320, 500}, cAmount1{5820, 580},
    cLabel2{6420, 440}, cAmount2{6860, 520}, cNet{7400, 600};

Rect at(Column c, int row) { return Rect{c.x, row * kLine, c.w, kLine}; }

// The detail lines' columns, plain and with the premium hours and rate.
struct DetailColumns {
    Column date, job, reg, regRate, ovt, ovtRate, prem, premRate, gross, fica, fedUn, stateUn, wc, fringe, liab, total;
};
constexpr DetailColumns kPlain{{0, 350},    {370, 1250},  {1640, 420}, {2080, 480}, {2580, 420}, {3020, 480},
                               {0, 0},      {0, 0},       {3520, 620}, {4160, 520}, {4700, 480}, {5200, 480},
                               {5700, 480}, {6200, 480},  {6700, 480}, {7400, 600}};
constexpr DetailColumns kPremium{{0, 330},    {340, 1100},  {1450, 400}, {1860, 420}, {2290, 400}, {2700, 420},
                                 {3130, 380}, {3520, 420},  {3950, 560}, {4520, 480}, {5010, 440}, {5460, 440},
                                 {5910, 440}, {6360, 440},  {6810, 440}, {7400, 600}};

// A label and its figure beside it, as the accruals and time-off bands show them.
void pair(Band& b, const std::string& name, std::string label, int x, int row, const Decimal& v, const char* picture)
{
    b.text(name + "PROMPT", Rect{x, row * kLine, 950, kLine}, std::move(label));
    b.text(name, Rect{x + 950, row * kLine, 650, kLine}, v, picture, Align::Right);
}

} // namespace


void EarningsReport::print(Band& band) { f_->print(band); }

void EarningsReport::buildBands()
{
    r_.defaultFont = report::Font{"Arial Narrow", 8};
    bands_ = std::make_unique<Bands>();
    Bands& b = *bands_;

    // ---- Page header and footer ----
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 1050);
    b.header = &header;
    header.box(Rect{0, 560, kWidth, 2 * kLine + 40}, report::Color::rgb(224, 224, 224), false).name = "?HEADERSHADING";
    header.text("?REPORTRUNDATE", Rect{0, 0, 1500, kLine}, [this] { return format(runDate_, "@d1"); });
    header.text("?REPORTRUNTIME", Rect{0, kLine, 1500, kLine}, [this] { return format(runTime_, "@t3"); });
    auto& company = header.text("?COMPANYNAME", Rect{1500, 0, 5000, 250}, [this] { return companyName_; }, Align::Center);
    company.font.size = 12;
    company.font.bold = true;
    // The title takes the frame's title colour under the frame's name for it.
    header.text("?REPORTTITLE", Rect{1500, 260, 5000, 250}, [this] { return title_; }, Align::Center).font.size = 11;
    auto head = [&](const char* name, Column c, int row, const char* text, Align a = Align::Right) {
        header.text(name, Rect{c.x, 580 + row * kLine, c.w, kLine}, std::string(text), a).font.bold = true;
    };
    head("?CheckInfo", cInfo, 1, "Check Info", Align::Left);
    head("?Period", cPeriod, 0, "Period", Align::Left);
    head("?End", cPeriod, 1, "End", Align::Left);
    head("?HoursHead", cHours, 1, "Hours");
    head("?Hourly", cEarn, 0, "Hourly");
    head("?Earnings", cEarn, 1, "Earnings");
    head("?OtherHead", cOther, 1, "Other");
    head("?NonTaxHead", cNonTax, 1, "Non Tax");
    head("?GrossPayHead", cGross, 1, "Gross Pay");
    head("?TaxableHead", cTaxable, 0, "Taxable");
    head("?TaxableGrossHead", cTaxable, 1, "Gross");
    header.text("?Withholdings", Rect{cLabel1.x, 580 + kLine, cAmount2.x + cAmount2.w - cLabel1.x, kLine},
                std::string("Withholdings"), Align::Center).font.bold = true;
    head("?NetPayHead", cNet, 1, "Net Pay");

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 7 * kLine);
    b.footer = &footer;
    footer.line(0, 20, kWidth, 20);
    for (int i = 0; i < 12; ++i) {
        auto& limit = footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 6) * 4000, 60 + (i % 6) * kLine, 3950, kLine},
                                  [this, i] { return report::reportState(s_).LIMIT[std::size_t(i)]; });
        limit.fit = true;
    }
    footer.text("?PAGEPROMPT", Rect{6900, 60 + 6 * kLine - kLine, 500, kLine}, std::string("Page:"));
    footer.pageNumberText("?REPORTPAGENO", Rect{7400, 60 + 5 * kLine, 600, kLine},
                          [](int page) { return format(static_cast<long long>(page), "@n4"); }, Align::Right);
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 60 + 6 * kLine, 6800, kLine}, std::string());

    // ---- The employee ----
    auto& employee = r_.addBand("PRTR:EMPLOYEEID:HDR", BandKind::Detail, kLine + 60);
    b.employee = &employee;
    employee.text("?PRTR:EMPLOYEEID", Rect{0, 40, 500, kLine}, [this] { return std::to_string(check_.EmployeeID); }).font.bold = true;
    employee.text("?PRE:FULLNAME", Rect{550, 40, 2600, kLine}, [this] { return cutTo(employee_.FullName.view(), 30); }).font.bold = true;
    employee.text("?PRE:SSN", Rect{3200, 40, 1000, kLine},
                  [this] { return format(static_cast<long long>(employee_.SSN), "@p###-##-####p"); });
    auto& address = r_.addBand("ADDRESS", BandKind::Detail, kLine);
    b.address = &address;
    address.text("?INCLADDRESS", Rect{550, 0, 4800, kLine}, [this] { return INCLADDRESS; });
    address.text("?PhonePrompt", Rect{5400, 0, 450, kLine}, std::string("Phone:"));
    address.text("?PRE:PHONE", Rect{5850, 0, 1000, kLine}, [this] { return cutTo(employee_.Phone.view(), 14); });

    // ---- A check, an employee's and the report's totals: one layout over three sets of figures ----
    auto block = [&](const char* name, Totals& t, std::function<std::string()> first, bool check) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 3 * kLine + 40);
        const int top = 20;
        auto cell = [&](const char* use, Column c, int row, const Decimal& v, const char* picture) {
            band.text(use, Rect{c.x, top + row * kLine, c.w, kLine}, v, picture, Align::Right);
        };
        auto label = [&](const char* use, Column c, int row, const char* text) {
            band.text(use, Rect{c.x, top + row * kLine, c.w, kLine}, std::string(text));
        };
        band.text("?Info", Rect{cInfo.x, top, cInfo.w, kLine}, std::move(first));
        if (check) {
            band.text("?PRTR:PERIODENDDATE", Rect{cPeriod.x, top, cPeriod.w, kLine}, check_.PeriodEndDate, "@d1");
            band.text("?PRTR:CHECKDATE", Rect{cInfo.x, top + 2 * kLine, cInfo.w, kLine}, check_.CheckDate, "@d1b");
        }
        cell("?RegHours", cHours, 0, t.regHours, check ? kHoursB : kHours);
        cell("?OvtHours", cHours, 1, t.ovtHours, check ? kHoursB : kHours);
        cell("?PremHours", cHours, 2, t.premHours, kHoursB);
        cell("?RegEarnings", cEarn, 0, t.regEarnings, check ? kMoneyB : kMoney);
        cell("?OvtEarnings", cEarn, 1, t.ovtEarnings, check ? kMoneyB : kMoney);
        cell("?PremEarnings", cEarn, 2, t.premEarnings, kMoneyB);
        cell("?OTHEREARNINGS", cOther, 0, t.other, kMoney);
        cell("?NONTAXPAY", cNonTax, 0, t.nonTax, kMoney);
        cell("?NEWGROSS", cGross, 0, t.gross, kMoney);
        cell("?TAXABLEGROSS", cTaxable, 0, t.taxable, kMoney);
        label("?FederalPrompt", cLabel1, 0, "Federal:");
        cell("?Federal", cAmount1, 0, t.federal, kMoney);
        label("?SOCSECPROMPT", cLabel2, 0, "Social Sec:");
        cell("?SocialSecurity", cAmount2, 0, t.socialSecurity, kMoney);
        label("?StatePrompt", cLabel1, 1, "State:");
        cell("?State", cAmount1, 1, t.state, kMoney);
        label("?MedicarePrompt", cLabel2, 1, "Medicare:");
        cell("?Medicare", cAmount2, 1, t.medicare, kMoney);
        label("?LocalPrompt", cLabel1, 2, "Local:");
        cell("?Local", cAmount1, 2, t.local, kMoney);
        label("?SDIPrompt", cLabel2, 2, "SDI:");
        cell("?SDI", cAmount2, 2, t.sdi, kMoney);
        label("?T2PROMPT", cLabel1, 3, "Tier II Tax:");
        cell("?Tier2", cAmount1, 3, t.tier2, kMoneyB);
        cell("?NetPay", cNet, 0, t.net, kMoney);
        return band;
    };
    b.check = &block("DETAILBAND", fig_, [this] { return PAIDUNPAID; }, true);
    b.employeeTotals = &block("PRTR:EMPLOYEEID:FTR", emp_, [] { return std::string("Employee Totals:"); }, false);
    b.grandTotal = &block("GRANDTOTAL", grand_, [] { return std::string("Grand Totals"); }, false);
    b.employeeTotals->control("?Info")->font.bold = true;
    b.grandTotal->control("?Info")->font.bold = true;

    // The check's time off accrued, paid and taken.
    auto& timeOff = r_.addBand("TIMEOFF", BandKind::Detail, 4 * kLine + 20);
    b.timeOff = &timeOff;
    timeOff.text("?TimeOffTitle", Rect{1100, 0, 1800, kLine}, std::string("Time Off Accrued / Taken")).font.bold = true;
    const std::array<Decimal*, 9> offFigures{&TPQVACATIONACCRUED, &TPQSICKPAYACCRUED, &TPQPENSIONACCRUED, &fig_.vacationPay,
                                             &fig_.sickPay, &fig_.pensionPay, &fig_.vacationHours, &fig_.sickHours,
                                             &fig_.pensionHours};
    const std::array<const char*, 3> offRows{"Hours Accrued:", "Amount Paid:", "Hours Taken:"};
    for (int k = 0; k < 3; ++k) {
        timeOff.text("?TimeOffKind" + std::to_string(k), Rect{3000 + k * 900, 0, 850, kLine}, [this, k] {
            return clip(k == 0 ? sys_.VacationTitle.view() : k == 1 ? sys_.SickTitle.view() : sys_.PensionTitle.view());
        }, Align::Right);
        timeOff.text("?TimeOffRow" + std::to_string(k), Rect{1100, (k + 1) * kLine, 1800, kLine}, std::string(offRows[std::size_t(k)]));
        for (int c = 0; c < 3; ++c)
            timeOff.text("?TPQ" + std::to_string(k * 3 + c), Rect{3000 + c * 900, (k + 1) * kLine, 850, kLine},
                         *offFigures[std::size_t(k * 3 + c)], kMoneyB, Align::Right);
    }

    // Accruals of a check, an employee and the report.
    auto accruals = [&](const char* name, Totals& t, const char* tier2Name) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 3 * kLine);
        band.text("?AccrualsTitle", Rect{0, 0, 1000, kLine}, std::string("Accruals")).font.bold = true;
        pair(band, "?SOCSEC", "Social Security:", 1100, 0, t.accSS, kMoney);
        pair(band, "?MEDICARE", "Medicare:", 2800, 0, t.accMC, kMoney);
        pair(band, "?WORKERSCOMP", "Workers Comp:", 4500, 0, t.accWC, kMoney);
        pair(band, "?LIABILITY", "Liability Ins:", 6200, 0, t.accLiab, kMoney);
        pair(band, "?FEDUNEMP", "Federal Unempl:", 1100, 1, t.accFedUnemp, kMoney);
        pair(band, "?STATEUNEMP", "State Unempl:", 2800, 1, t.accStateUnemp, kMoney);
        pair(band, tier2Name, "Tier II Tax:", 4500, 1, t.accTier2, kMoneyB);
        return band;
    };
    b.accruals = &accruals("NFACCRUALS", fig_, "?T2ACCRUED");
    b.employeeAccruals = &accruals("EMPLOYEEACCRUALS", emp_, "?EMPTOTACCTIER2");
    b.grandAccruals = &accruals("GRANDACCRUALS", grand_, "?GRANDACCTIER2");

    // Time off used by a check, an employee and the report.
    auto used = [&](const char* name, Totals& t) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 3 * kLine);
        band.text("?VACSICKPENPROMPT", Rect{1100, 0, 4000, kLine}, [this] { return VACSICKPENPROMPT; }).font.bold = true;
        const std::array<std::string*, 6> prompts{&VACHOURSPROMPT, &SICKHOURSPROMPT, &PENHOURSPROMPT,
                                                  &VACAMTPROMPT, &SICKDOLLARSPROMPT, &PENDOLLARSPROMPT};
        const std::array<Decimal*, 6> values{&t.vacationHours, &t.sickHours, &t.pensionHours,
                                             &t.vacationPay, &t.sickPay, &t.pensionPay};
        for (int i = 0; i < 6; ++i) {
            const int x = 1100 + (i % 3) * 2300, row = 1 + i / 3;
            band.text("?UsedPrompt" + std::to_string(i), Rect{x, row * kLine, 1500, kLine},
                      [p = prompts[std::size_t(i)]] { return *p; });
            band.text("?Used" + std::to_string(i), Rect{x + 1500, row * kLine, 650, kLine}, *values[std::size_t(i)],
                      kMoney, Align::Right);
        }
        return band;
    };
    b.timeOffUsed = &used("VSPUSED", fig_);
    b.employeeTimeOff = &used("EMPTOTVSPUSED", emp_);
    b.grandTimeOff = &used("GRANDVSPUSED", grand_);

    auto& thick = r_.addBand("THICKLINE", BandKind::Detail, 100);
    b.thickLine = &thick;
    thick.line(0, 50, kWidth, 50, 20);

    // The Simplified check line and employee totals.
    auto& bareCheck = r_.addBand("BAREEMPHEADER", BandKind::Detail, kLine);
    b.bareCheck = &bareCheck;
    bareCheck.text("?PAIDUNPAID", at(cInfo, 0), [this] { return PAIDUNPAID; });
    bareCheck.text("?PRTR:PERIODENDDATE", at(cPeriod, 0), check_.PeriodEndDate, "@d1");
    bareCheck.text("?PRTR:CHECKDATE", Rect{cHours.x, 0, 700, kLine}, check_.CheckDate, "@d1b");
    bareCheck.text("?GrossPrompt", at(cOther, 0), std::string("Gross:"), Align::Right);
    bareCheck.text("?NEWGROSS", at(cGross, 0), fig_.gross, kMoney, Align::Right);
    bareCheck.text("?NetPrompt", at(cLabel2, 0), std::string("Net:"), Align::Right);
    bareCheck.text("?PRTR:NETPAY", at(cNet, 0), fig_.net, kMoney, Align::Right);
    auto& bareEmployee = r_.addBand("BAREEMPTOTALS", BandKind::Detail, kLine + 40);
    b.bareEmployee = &bareEmployee;
    bareEmployee.text("?Info", Rect{0, 20, cInfo.w, kLine}, std::string("Employee Totals:")).font.bold = true;
    bareEmployee.text("?GrossPrompt", Rect{cOther.x, 20, cOther.w, kLine}, std::string("Gross:"), Align::Right);
    bareEmployee.text("?EMPTOTGROSS", Rect{cGross.x, 20, cGross.w, kLine}, emp_.gross, kMoney, Align::Right);
    bareEmployee.text("?NetPrompt", Rect{cLabel2.x, 20, cLabel2.w, kLine}, std::string("Net:"), Align::Right);
    bareEmployee.text("?EMPTOTNET", Rect{cNet.x, 20, cNet.w, kLine}, emp_.net, kMoney, Align::Right);

    // ---- Payroll detail ----
    auto detailHeading = [&](const char* name, const DetailColumns& k, bool premium) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 3 * kLine);
        band.text("?DetailTitle", Rect{0, 0, 2000, kLine}, std::string("Transaction Detail")).font.bold = true;
        auto h = [&](Column c, int row, const char* text, Align a = Align::Right) -> report::Control& {
            return band.text(std::string("?H") + text + std::to_string(row), Rect{c.x, (row + 1) * kLine, c.w, kLine},
                             std::string(text), a);
        };
        h(k.date, 1, "Date", Align::Left);
        h(k.job, 0, "Job", Align::Left);
        h(k.job, 1, "Account", Align::Left);
        h(k.reg, 0, "Regular");
        h(k.reg, 1, "Hours");
        h(k.regRate, 1, "Rate");
        h(k.ovt, 0, "Overtime");
        h(k.ovt, 1, "Hours");
        h(k.ovtRate, 1, "Rate");
        if (premium) {
            h(k.prem, 0, "Premium");
            h(k.prem, 1, "Hours");
            h(k.premRate, 1, "Rate");
        }
        h(k.gross, 1, "Gross");
        h(k.fica, 1, "FICA").name = "?FICAPROMPT";
        h(k.fedUn, 0, "Federal").name = "?FEDUNEMPHEAD";
        h(k.stateUn, 0, "State");
        band.text("?Unemployment", Rect{k.fedUn.x, 2 * kLine, k.stateUn.x + k.stateUn.w - k.fedUn.x, kLine},
                  std::string("Unemployment"), Align::Center);
        h(k.wc, 0, "Workers");
        h(k.wc, 1, "Comp");
        h(k.fringe, 0, "Union");
        h(k.fringe, 1, "Fringe");
        h(k.liab, 0, premium ? "Liab." : "General");
        h(k.liab, 1, premium ? "Code" : "Liability");
        band.text("?CertHead", Rect{k.liab.x + k.liab.w + 20, kLine, 600, kLine}, std::string("Certified"));
        band.text("?CraftHead", Rect{k.liab.x + k.liab.w + 20, 2 * kLine, 600, kLine}, std::string("Craft"));
        h(k.total, 0, "Amount");
        h(k.total, 1, "Accrual");
        band.text("?TotalHead", Rect{k.total.x, 0, k.total.w, kLine}, std::string("Total"), Align::Right);
        return band;
    };
    b.detailHeading = &detailHeading("PRDETAILHEADING", kPlain, false);
    b.detailHeadingPremium = &detailHeading("PRDETAILHEADINGPREMIUM", kPremium, true);

    // What every kind of detail line shows on its second row and in its employer columns.
    auto employer = [&](Band& band, const DetailColumns& k) {
        auto cell = [&](const char* use, Column c, const Decimal& v) {
            band.text(use, Rect{c.x, 0, c.w, kLine}, v, kMoney, Align::Right);
        };
        band.text("?JOBORACCOUNT", Rect{k.job.x, 0, k.job.w, kLine}, [this] { return JOBORACCOUNT; });
        cell("?PRDET:AMOUNT", k.gross, LINEPAY);
        cell("?FICAACRUAL", k.fica, FICAACRUAL);
        cell("?PRDET:FEDUNEMPACCR", k.fedUn, line_.FedUnempAccr);
        cell("?PRDET:STATEUNEMPACCR", k.stateUn, line_.StateUnempAccr);
        cell("?WORKERSCOMPCOMBINED", k.wc, WORKERSCOMPCOMBINED);
        cell("?PRDET:FRTOTAL", k.fringe, line_.FRTotal);
        cell("?PRDET:LBEMPLR", k.liab, line_.LBEmplr);
        cell("?NETDETAIL", k.total, NETDETAIL);
        band.text("?PRDET:STATE", Rect{k.fica.x, kLine, k.fica.w, kLine}, [this] { return line_.State.str(); }, Align::Right);
        band.text("?PRDET:UNEMPSTATE", Rect{k.stateUn.x, kLine, k.stateUn.w, kLine}, [this] { return line_.UnempState.str(); },
                  Align::Right);
        band.text("?WCCODERATE", Rect{k.wc.x - 300, kLine, 780, kLine}, [this] { return WCCODERATE; }, Align::Right);
        band.text("?PRDET:FRTABLE", Rect{k.fringe.x, kLine, k.fringe.w, kLine},
                  [this] { return line_.FRTable ? std::to_string(line_.FRTable) : std::string(); }, Align::Right);
        band.text("?PRDET:CERTID", Rect{k.liab.x + k.liab.w + 20, 0, 560, kLine}, [this] { return line_.CertID.str(); });
    };
    auto hoursLine = [&](const char* name, const DetailColumns& k, bool premium) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 2 * kLine);
        band.text("?SHORTDATE", Rect{k.date.x, 0, k.date.w, kLine}, [this] { return SHORTDATE; });
        const char* rate = premium ? "@n-10.2b" : "@n-10.3b";
        band.text("?PRDET:REGHOURS", Rect{k.reg.x, 0, k.reg.w, kLine}, line_.RegHours, kHoursB, Align::Right);
        band.text("?PRDET:REGRATE", Rect{k.regRate.x, 0, k.regRate.w, kLine}, line_.RegRate, rate, Align::Right);
        band.text("?PRDET:OVTHOURS", Rect{k.ovt.x, 0, k.ovt.w, kLine}, line_.OvtHours, kHoursB, Align::Right);
        band.text("?PRDET:OVTRATE", Rect{k.ovtRate.x, 0, k.ovtRate.w, kLine}, line_.OvtRate, rate, Align::Right);
        if (premium) {
            band.text("?PRDET:PREMIUMHOURS", Rect{k.prem.x, 0, k.prem.w, kLine}, line_.PremiumHours, kHoursB, Align::Right);
            band.text("?PRDET:PREMIUMRATE", Rect{k.premRate.x, 0, k.premRate.w, kLine}, line_.PremiumRate, rate, Align::Right);
        }
        employer(band, k);
        return band;
    };
    b.detail = &hoursLine("PRDETAIL", kPlain, false);
    b.detailPremium = &hoursLine("PRDETAILPREMIUM", kPremium, true);
    auto otherLine = [&](const char* name, const DetailColumns& k, std::function<std::string()> what) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 2 * kLine);
        band.text("?PRDET:REGHOURS", Rect{k.reg.x, 0, k.reg.w, kLine}, line_.RegHours, kHoursB, Align::Right);
        band.text("?What", Rect{k.regRate.x + 60, 0, k.ovtRate.x + k.ovtRate.w - k.regRate.x - 60, kLine}, std::move(what));
        employer(band, k);
        return band;
    };
    auto salary = [&](const char* name, const DetailColumns& k) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 2 * kLine);
        band.text("?PRDET:REGHOURS", Rect{k.reg.x, 0, k.reg.w, kLine}, line_.RegHours, kHoursB, Align::Right);
        band.text("?Salary", Rect{k.regRate.x, 0, k.regRate.w, kLine}, std::string("Salary"), Align::Right);
        band.text("?PRDET:OVTHOURS", Rect{k.ovt.x, 0, k.ovt.w, kLine}, line_.OvtHours, kHoursB, Align::Right);
        employer(band, k);
        return band;
    };
    b.salary = &salary("SALARY", kPlain);
    b.salaryPremium = &salary("SALARYPREMIUM", kPremium);
    b.taxableOther = &otherLine("TAXABLEOTHER", kPlain, [this] { return PAYDESCRIPTION; });
    b.taxableOtherPremium = &otherLine("TAXABLEOTHERPREMIUM", kPremium, [this] { return PAYDESCRIPTION; });
    {
        auto& band = r_.addBand("OTHERPAY", BandKind::Detail, kLine);
        b.otherPay = &band;
        const auto& k = kPlain;
        band.text("?JOBORACCOUNT", Rect{k.job.x, 0, k.job.w, kLine}, [this] { return JOBORACCOUNT; });
        band.text("?PRDET:REGHOURS", Rect{k.reg.x, 0, k.reg.w, kLine}, line_.RegHours, kHoursB, Align::Right);
        band.text("?LOC:PAYDESCRIPTION", Rect{k.regRate.x + 60, 0, 1300, kLine}, [this] { return PAYDESCRIPTION; });
        band.text("?PRDET:AMOUNT", Rect{k.gross.x, 0, k.gross.w, kLine}, LINEPAY, kMoney, Align::Right);
        band.text("?NonTaxable", Rect{k.fica.x, 0, 2200, kLine}, std::string("(Other Non-Taxable Income)"));
        band.text("?NETDETAIL", Rect{k.total.x, 0, k.total.w, kLine}, NETDETAIL, kMoney, Align::Right);
    }
    auto detailTotals = [&](const char* name, const DetailColumns& k, bool premium) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, 2 * kLine + 20);
        band.line(k.reg.x, 10, kWidth, 10);
        auto cell = [&](const char* use, Column c, const Decimal& v, const char* picture) {
            band.text(use, Rect{c.x, 20, c.w, kLine}, v, picture, Align::Right);
        };
        band.text("?TotalsPrompt", Rect{k.job.x, 20, k.job.w, kLine}, std::string("Totals:"), Align::Right);
        cell("?DETAILREGHOURS", k.reg, detail_.regHours, kHours);
        cell("?DETAILOVRHOURS", k.ovt, detail_.ovtHours, kHours);
        if (premium)
            cell("?DETAILPREMHOURS", k.prem, detail_.premHours, kHours);
        cell("?DETAILGROSS", k.gross, detail_.gross, kMoney);
        cell("?DETAILFICA", k.fica, detail_.fica, kMoney);
        cell("?DETAILFEDUN", k.fedUn, detail_.fedUnemp, kMoney);
        cell("?DETAILSTUN", k.stateUn, detail_.stateUnemp, kMoney);
        cell("?DETAILWC", k.wc, detail_.workersComp, kMoney);
        cell("?DETAILUNION", k.fringe, detail_.unionFringe, kMoney);
        cell("?DETAILLIAB", k.liab, detail_.liability, kMoney);
        cell("?DETAILTOTAL", k.total, detail_.total, kMoney);
        band.text("?TotalHoursPrompt", Rect{k.job.x, 20 + kLine, k.job.w, kLine}, std::string("Total Hours:"), Align::Right);
        band.text("?DETAILTOTALHOURS", Rect{k.reg.x, 20 + kLine, k.reg.w, kLine}, DETAILTOTALHOURS, kHours, Align::Right);
        return band;
    };
    b.detailTotals = &detailTotals("PRDETAILTOTALS", kPlain, false);
    b.detailTotalsPremium = &detailTotals("PRDETAILTOTALSPREMIUM", kPremium, true);

    // Detail totals by kind of line, per employee and for the report.
    {
        const auto& k = kPremium;
        auto& band = r_.addBand("GRANDPRDETAILHEADING", BandKind::Detail, 3 * kLine);
        b.kindHeading = &band;
        band.text("?DetailTitle", Rect{0, 0, 2000, kLine}, std::string("Transaction Detail")).font.bold = true;
        const std::array<std::pair<Column, std::array<const char*, 2>>, 11> heads{{
            {k.reg, {"Regular", "Hours"}}, {k.ovt, {"Overtime", "Hours"}}, {k.prem, {"Premium", "Hours"}},
            {k.gross, {"", "Gross"}}, {k.fica, {"", "FICA"}}, {k.fedUn, {"Federal", "Unemp."}},
            {k.stateUn, {"State", "Unemp."}}, {k.wc, {"Workers", "Comp"}}, {k.fringe, {"Union", "Fringe"}},
            {k.liab, {"General", "Liab."}}, {k.total, {"", "Total"}}}};
        for (std::size_t i = 0; i < heads.size(); ++i)
            for (int row = 0; row < 2; ++row)
                band.text("?KindHead" + std::to_string(i) + std::to_string(row),
                          Rect{heads[i].first.x, (row + 1) * kLine, heads[i].first.w, kLine},
                          std::string(heads[i].second[std::size_t(row)]), Align::Right);
        band.control("?KindHead41")->name = "?FICAPROMPT";
        band.control("?KindHead50")->name = "?FEDUNEMPHEAD";
        auto kind = [&](const char* name) -> Band& {
            auto& row = r_.addBand(name, BandKind::Detail, kLine);
            row.text("?TITLE", Rect{k.job.x, 0, k.job.w, kLine}, [this] { return kindTitle_; });
            const std::array<std::pair<Column, const Decimal*>, 11> cells{{
                {k.reg, &kindSums_.regHours}, {k.ovt, &kindSums_.ovtHours}, {k.prem, &kindSums_.premHours},
                {k.gross, &kindSums_.gross}, {k.fica, &kindSums_.fica}, {k.fedUn, &kindSums_.fedUnemp},
                {k.stateUn, &kindSums_.stateUnemp}, {k.wc, &kindSums_.workersComp}, {k.fringe, &kindSums_.unionFringe},
                {k.liab, &kindSums_.liability}, {k.total, &kindSums_.total}}};
            for (std::size_t i = 0; i < cells.size(); ++i)
                row.text("?Sum" + std::to_string(i), Rect{cells[i].first.x, 0, cells[i].first.w, kLine}, *cells[i].second,
                         i < 3 ? kHours : kMoney, Align::Right);
            return row;
        };
        b.employeeKind = &kind("EMPPRDETAILTOTALS");
        b.grandKind = &kind("GRANDPRDETAILTOTALS");
    }

    // The Simplified detail: an account and an amount a line.
    auto& bareHeading = r_.addBand("BAREHEADING", BandKind::Detail, 2 * kLine);
    b.bareHeading = &bareHeading;
    bareHeading.text("?DetailTitle", Rect{0, 0, 2000, kLine}, std::string("Transaction Detail")).font.bold = true;
    bareHeading.text("?Description", Rect{1100, kLine, 3000, kLine}, std::string("Description"));
    bareHeading.text("?Amount", Rect{5200, kLine, 800, kLine}, std::string("Amount"), Align::Right);
    auto& bareDetail = r_.addBand("BAREDETAIL", BandKind::Detail, kLine);
    b.bareDetail = &bareDetail;
    bareDetail.text("?ACCOUNTDESC", Rect{1100, 0, 4000, kLine}, [this] { return ACCOUNTDESC; });
    bareDetail.text("?BAREAMOUNT", Rect{5200, 0, 800, kLine}, BAREAMOUNT, kMoney, Align::Right);
    auto& bareTotals = r_.addBand("BARETOTALS", BandKind::Detail, kLine + 20);
    b.bareTotals = &bareTotals;
    bareTotals.line(5200, 10, 6000, 10);
    bareTotals.text("?TotalPrompt", Rect{4400, 20, 700, kLine}, std::string("Total:"), Align::Right);
    bareTotals.text("?BAREAMOUNT", Rect{5200, 20, 800, kLine}, BAREAMOUNT, kMoney, Align::Right);

    // ---- Deductions, accruals and fringes: a heading and a line of a text and an amount ----
    auto heading = [&](const char* name, const char* text) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, kLine);
        band.text("?Heading", Rect{1100, 0, 3000, kLine}, std::string(text)).font.bold = true;
        return band;
    };
    auto entry = [&](const char* name, std::string& text, Decimal& value) -> Band& {
        auto& band = r_.addBand(name, BandKind::Detail, kLine);
        band.text("?Description", Rect{1300, 0, 2900, kLine}, [&text] { return text; });
        band.text("?Amount", Rect{4200, 0, 800, kLine}, value, kMoney, Align::Right);
        return band;
    };
    b.deductionsHead = &heading("DEDUCTIONSHEAD", "Deductions");
    b.employeeDeductionsHead = &heading("EMPTOTDEDUCTIONSHEAD", "Deductions");
    b.grandDeductionsHead = &heading("GRANDDEDUCTHEAD", "Deductions");
    b.accrualsHead = &heading("EMPLOYERACCRUALSHEAD", "Taxable Employer Accruals");
    b.deductions = &entry("DEDUCTIONS", deductionText_, deductionAmount_);
    b.employeeDeductions = &entry("EMPTOTDEDUCTIONS", deductionText_, deductionAmount_);
    b.grandDeductions = &entry("GRANDDEDUCT", deductionText_, deductionAmount_);
    b.fringeHead = &heading("FRINGEHEAD", "Fringes");
    b.employeeFringeHead = &heading("EMPTOTFRINGESHEAD", "Fringes");
    b.grandFringeHead = &heading("GRANDFRINGEHEAD", "Fringes");
    b.fringes = &entry("FRINGES", fringeText_, fringeAmount_);
    b.employeeFringes = &entry("EMPTOTFRINGES", fringeText_, fringeAmount_);
    b.grandFringes = &entry("GRANDFRINGE", fringeText_, fringeAmount_);

    // ---- The employee count ----
    b.space = &r_.addBand("SPACE", BandKind::Detail, kLine);
    auto& countHeader = r_.addBand("EMPLOYEECOUNTHEADER", BandKind::Detail, 3 * kLine);
    b.countHeader = &countHeader;
    countHeader.text("?CountTitle", Rect{0, 0, 3000, kLine}, std::string("Employee Count")).font.bold = true;
    const std::array<std::array<const char*, 2>, 3> countHeads{{{"Pay Period", "End Date"},
                                                                 {"Full-Time Employees", "(30 or More Hours)"},
                                                                 {"Part-Time Employees", "(Fewer than 30 Hours)"}}};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 2; ++row)
            countHeader.text("?CountHead" + std::to_string(c) + std::to_string(row),
                             Rect{c * 1800, (row + 1) * kLine, 1700, kLine}, std::string(countHeads[std::size_t(c)][std::size_t(row)]),
                             c ? Align::Right : Align::Left);
    auto& countDetail = r_.addBand("EMPLOYEECOUNTDETAIL", BandKind::Detail, kLine);
    b.countDetail = &countDetail;
    countDetail.text("?ECQ:PERIODENDDATE", Rect{0, 0, 1700, kLine}, countDate_, "@d02b");
    countDetail.text("?ECQ:FULLTIME", Rect{1800, 0, 1700, kLine}, [this] { return format(static_cast<long long>(countFull_), "@n6"); },
                     Align::Right);
    countDetail.text("?ECQ:PARTTIME", Rect{3600, 0, 1700, kLine}, [this] { return format(static_cast<long long>(countPart_), "@n6"); },
                     Align::Right);
}

void EarningsReport::relabel()
{
    // A railroad payroll names its unemployment and social security taxes after the railroad acts and
    // shows the Tier II figures; otherwise the Tier II prompts stay hidden.
    for (Band* band : r_.bands())
        for (auto& c : band->controls()) {
            if (c.name == "?FICAPROMPT" && railroad_)
                c.text = "RR Tax";
            else if (c.name == "?FEDUNEMPHEAD" && railroad_)
                c.text = "RUIA";
            else if (c.name == "?FEDUNEMPPROMPT" && railroad_)
                c.text = "RUIA:";
            else if (c.name == "?SOCSECPROMPT" && railroad_)
                c.text = "Tier I Tax:";
        }
    Bands& b = *bands_;
    for (Band* band : {b.check, b.employeeTotals, b.grandTotal}) {
        band->control("?T2PROMPT")->hidden = !railroad_;
        band->control("?Tier2")->hidden = !railroad_;
        if (railroad_)
            band->height = 4 * kLine + 40;
    }
    // The check's own Tier II accrual shows only with the other accruals, as the totals' do.
    const bool tier2 = railroad_ && def_.otherAccruals();
    for (auto [band, name] : {std::pair{b.accruals, "?T2ACCRUED"}, {b.employeeAccruals, "?EMPTOTACCTIER2"},
                              {b.grandAccruals, "?GRANDACCTIER2"}}) {
        band->control(std::string(name) + "PROMPT")->hidden = !tier2;
        band->control(name)->hidden = !tier2;
    }
    b.employee->control("?PRE:SSN")->hidden = !def_.socialSecurityNumber();
}

} // namespace tespr::earnings
