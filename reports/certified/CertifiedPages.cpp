// The pages of the certified payroll report: the bands of the contractor's Certification Report and of
// Form WH-347 (its rules, boxes and captions drawn on blank paper), the switches the definition sets on
// them, the day labels of a week and the tab-separated export lines written beside the printed bands.
#include <string>
#include <vector>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/certified/CertifiedPages.h"

namespace tespr::certified {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

namespace pages {

constexpr int kLine = 150;

// The contractor layout's columns: description, row caption, seven days, total hours, rate, fringe rate,
// gross, then the seven check columns.
constexpr int kRowCaption = 1000;
int dayX(int i) { return 1550 + 520 * i; }
constexpr int kDayWidth = 500, kTotal = 5200, kRate = 5720, kFringeRate = 6200, kGross = 6600;
int checkX(int i) { return 7300 + 457 * i; }
constexpr int kCheckWidth = 450;

// WH-347 columns.
constexpr int k347Exempt = 2200, k347Craft = 2500, k347OtSt = 3450, k347Rows = 550, k347Top = 2300;
int day347(int i) { return 3700 + 380 * i; }
constexpr int k347Hours = 6360, k347Rate = 6800, k347GrossL = 7300, k347GrossR = 8000;
constexpr int k347Fica = 8000, k347With = 8400, k347Ded3 = 8800, k347Ded4 = 9150, k347Other = 9500, k347TotalDed = 9850,
              k347Net = 10150, k347Right = 10500;

const std::string kFringesTitle = "-------------------------------- FRINGES ---------------------------------";
const std::string kDeductionsTitle = "----------------------------- DEDUCTIONS ------------------------------";
const std::string kShortFringes = "-------------- FRINGES --------------";
const std::string kShortDeductions = "----------- DEDUCTIONS -----------";

// The value is bound by reference and formatted each time the band prints.
template <class T>
report::Control& number(Band& b, std::string name, Rect r, const T& value, std::string picture)
{
    return b.text(std::move(name), r, value, std::move(picture), Align::Right);
}

// An export line of cells C1 upward, filled at the cells given.
struct Cells {
    std::vector<std::string> v;
    Cells& at(int cell, std::string text)
    {
        if (int(v.size()) < cell)
            v.resize(std::size_t(cell));
        v[std::size_t(cell - 1)] = std::move(text);
        return *this;
    }
    Cells& days(const std::array<Decimal, 7>& d)
    {
        for (int i = 0; i < 7; ++i)
            at(4 + i, exportNumber(d[std::size_t(i)]));
        return *this;
    }
    Cells& labels(const std::array<std::string, 7>& d)
    {
        for (int i = 0; i < 7; ++i)
            at(4 + i, d[std::size_t(i)]);
        return *this;
    }
};

} // namespace pages
using namespace pages;

std::string exportNumber(const Decimal& v) { return trim(format(v, "@n-19.2")); }

std::string dayLabel(Date d, bool weekdayLetters)
{
    if (!weekdayLetters)
        return format(d, "@d01");
    static const char letters[] = {'S', 'M', 'T', 'W', 'T', 'F', 'S'};
    return std::string(1, letters[d.weekday()]) + " " + format(d, "@d01").substr(0, 5);
}

std::string weekdayName(Date d)
{
    static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names[d.weekday()];
}

std::string sortName(const PREMP& e)
{
    return cutTo(clip(e.LastName.view()) + clip(e.FirstName.view()) + clip(e.Middle.view()), 30);
}

void CertifiedRun::dayLabels()
{
    for (std::size_t i = 0; i < 7; ++i) {
        dayLabel_[i] = dayLabel(dates_[i], d_.NONTAXDEDUCTIONS == 1);
        weekday_[i] = weekdayName(dates_[i]);
        dayOfMonth_[i] = dates_[i].day();
    }
}

std::string CertifiedRun::fringeTitle(bool shortForm) const
{
    if (omitCheck_)
        return {};
    if (d_.INCLUDEFRINGES == 1)
        return shortForm ? kShortFringes : kFringesTitle;
    if (d_.INCLUDEDEDUCTIONSUMMARY == 1)
        return shortForm ? kShortDeductions : kDeductionsTitle;
    return {};
}

void CertifiedRun::buildBands()
{
    r_.setLandscape(true);
    r_.setPageArea(Rect{250, 250, 10500, 8000});
    r_.defaultFont = report::Font{"Arial Narrow", 8};
    const report::Font bold{"Arial Narrow", 8, true};

    // ---- page footer, both layouts ----
    auto& footer = r_.addBand("PAGEFOOTER", BandKind::PageFooter, layout_ == Layout::WH347 ? 1300 : 350);
    footer.pageNumberText("?REPORTPAGENO", Rect{9500, 0, 1000, kLine}, [](int page) { return "Page: " + std::to_string(page); },
                          Align::Right);
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 0, 9000, kLine}, std::string());
    // Below the burden statement on the WH-347's foot.
    footer.text("?EXECUTIVES", Rect{0, layout_ == Layout::WH347 ? 1000 : kLine + 20, 9000, kLine},
                [this] { return report::reportState(s_).LIMIT[0]; });

    if (layout_ == Layout::WH347) {
        build347();
        return;
    }

    // ---- Certification Report ----
    auto& h = r_.addBand("PAGEHEADER", BandKind::PageHeader, 1100);
    h.box(Rect{0, 0, 10500, 360}, report::Color{230, 230, 230}, false).name = "?SHADING";
    h.text("?REPORTRUNDATE", Rect{0, 10, 1500, kLine}, [this] { return format(runDate_, "@d02"); });
    h.text("?REPORTRUNTIME", Rect{0, 10 + kLine, 1500, kLine}, [this] { return format(runTime_, "@t3"); });
    h.text("?COMPANYNAME", Rect{2000, 10, 6500, kLine}, [this] { return clip(sys_.COMPANYNAME.view()); }, Align::Center)
        .font = bold;
    h.text("?REPORTTITLE", Rect{2000, 10 + kLine, 6500, kLine}, [this] { return title_; }, Align::Center).font = bold;
    h.text("?COMPANYADDRESS2", Rect{2000, 10 + 2 * kLine, 6500, kLine}, [this] { return companyAddress_; }, Align::Center);
    h.text("?Contractor", Rect{0, 450, 700, kLine}, "Contractor:");
    h.text("?HEADNAME", Rect{700, 450, 3200, kLine}, [this] { return headName_; });
    h.text("?Job", Rect{4000, 450, 400, kLine}, "Job:");
    h.text("?JOBNUMBERNAME", Rect{4400, 450, 3000, kLine}, [this] { return jobHeading_; });
    h.text("?PayrollNumberPrompt", Rect{7500, 450, 1000, kLine}, "Payroll Number:");
    h.text("?LOC:PAYROLLNUMBER", Rect{8500, 450, 500, kLine}, payrollNumber_, "@n6");
    h.text("?FINALSTRING", Rect{9050, 450, 600, kLine}, "(FINAL)");
    h.text("?Address", Rect{0, 450 + kLine, 700, kLine}, "Address:");
    h.text("?COMPANYADDRESS", Rect{700, 450 + kLine, 3200, kLine}, [this] { return headAddress_; });
    h.text("?Location", Rect{4000, 450 + kLine, 600, kLine}, "Location:");
    h.text("?JOBADDRESS", Rect{4600, 450 + kLine, 2800, kLine}, [this] { return jobAddress_; });
    h.text("?ContractPrompt", Rect{7500, 450 + kLine, 1000, kLine}, "Contract Number:");
    h.text("?JCH:CONTRACTNO", Rect{8500, 450 + kLine, 2000, kLine}, [this] { return cutTo(clip(job_.CONTRACTNO.view()), 40); });
    h.line(0, 850, 10500, 850);
    h.text("?ThisJob", Rect{0, 900, 7200, kLine}, "This Job", Align::Center).font = bold;
    h.text("?AllJobs", Rect{7300, 900, 3200, kLine}, "All Jobs", Align::Center).font = bold;
    h.line(7300, 1080, 10500, 1080).name = "?RULEALLJOBS";
    h.line(0, 1080, 7200, 1080).name = "?RULETHISJOB";

    auto& e = r_.addBand("PREMP", BandKind::Detail, kLine + 60);
    e.text("?PRE:FullName", Rect{0, 30, 2500, kLine}, [this] { return clip(emp_.FullName.view()); }).font = bold;
    e.text("?EMPLOYEEINFO", Rect{1300, 30, 9200, kLine}, [this] { return cutTo(employeeInfo_, 255); });
    bands_.employee = &e;

    // The craft line: a heading row, the regular row and the overtime row.
    auto craftRows = [&](Band& b, bool checks) {
        b.text("?PRC:Description", Rect{0, 0, 1550, kLine}, [this] { return clip(craft_.Description.view()); }).font = bold;
        for (int i = 0; i < 7; ++i)
            b.text("?DATE" + std::to_string(i + 1) + "D", Rect{dayX(i), 0, kDayWidth, kLine},
                   [this, i] { return dayLabel_[std::size_t(i)]; }, Align::Right);
        b.text("?TotalHeading", Rect{kTotal, 0, 500, kLine}, "Total", Align::Right);
        b.text("?RateHeading", Rect{kRate, 0, 520, kLine}, "Rate", Align::Right);
        b.text("?FringeHeading", Rect{kFringeRate, 0, 450, kLine}, "/ Fringe", Align::Right);
        b.text("?GrossHeading", Rect{kGross, 0, 600, kLine}, checks ? "Gross" : "Gross/Other", Align::Right);
        b.text("?Craft", Rect{0, kLine, 400, kLine}, "Craft:");
        b.text("?CQ:CRAFTID", Rect{400, kLine, 600, kLine}, [this] { return clip(line_.craftId.view()); });
        b.text("?Regular", Rect{kRowCaption, kLine, 550, kLine}, "Regular:");
        b.text("?Overtime", Rect{kRowCaption, 2 * kLine, 550, kLine}, "Overtime:");
        for (int i = 0; i < 7; ++i) {
            number(b, "?DAY" + std::to_string(i + 1), Rect{dayX(i), kLine, kDayWidth, kLine}, line_.DAY[std::size_t(i)], "@n-7.2");
            number(b, "?DAY" + std::to_string(i + 1) + "O", Rect{dayX(i), 2 * kLine, kDayWidth, kLine}, line_.DAYO[std::size_t(i)],
                   "@n-7.2");
        }
        number(b, "?CRAFTHOURS", Rect{kTotal, kLine, 500, kLine}, line_.CRAFTHOURS, "@n-10.2");
        number(b, "?CRAFTHOURSO", Rect{kTotal, 2 * kLine, 500, kLine}, line_.CRAFTHOURSO, "@n-10.2");
        b.text("?RATEREG", Rect{kRate, kLine, 520, kLine}, [this, f = FigureText(ratePicture_)] { return f(line_.RATEREG); }, Align::Right);
        b.text("?RATEOVT", Rect{kRate, 2 * kLine, 520, kLine}, [this, f = FigureText(ratePicture_)] { return f(line_.RATEOVT); },
               Align::Right);
        number(b, "?FRINGERATEREG", Rect{kFringeRate, kLine, 450, kLine}, line_.FRINGERATEREG, "@n-10.2");
        number(b, "?FRINGERATEOVT", Rect{kFringeRate, 2 * kLine, 450, kLine}, line_.FRINGERATEOVT, "@n-10.2");
        number(b, "?CRAFTGROSS", Rect{kGross, kLine, 600, kLine}, line_.CRAFTGROSS, "@n-13.2");
        if (!checks)
            number(b, "?CRAFTOTHER", Rect{kGross, 2 * kLine, 600, kLine}, line_.CRAFTOTHER, "@n-13.2");
    };
    auto& c = r_.addBand("CRAFTDETAIL", BandKind::Detail, 3 * kLine + 30);
    craftRows(c, true);
    const char* headings[] = {"Gross / Other", "Federal", "State", "", "FICA", "Deductions", "Net Pay"};
    for (int i = 0; i < 7; ++i)
        if (i == 3)
            c.text("?LOCALSDI", Rect{checkX(i), 0, kCheckWidth, kLine}, [this] { return localSdiLineTitle_; }, Align::Right);
        else
            c.text("?CheckHeading" + std::to_string(i), Rect{checkX(i), 0, kCheckWidth, kLine}, headings[i], Align::Right);
    number(c, "?TRANSGROSS", Rect{checkX(0), kLine, kCheckWidth, kLine}, line_.TRANSGROSS, "@n-11.2");
    number(c, "?PRTR:Federal", Rect{checkX(1), kLine, kCheckWidth, kLine}, check_.Federal, "@n-10.2");
    number(c, "?PRTR:State", Rect{checkX(2), kLine, kCheckWidth, kLine}, check_.State, "@n-10.2");
    number(c, "?LOCALSDIAMT", Rect{checkX(3), kLine, kCheckWidth, kLine}, line_.LOCALSDIAMT, "@n-10.2");
    number(c, "?FICA", Rect{checkX(4), kLine, kCheckWidth, kLine}, line_.FICA, "@n-10.2");
    number(c, "?DEDUCTIONS", Rect{checkX(5), kLine, kCheckWidth, kLine}, line_.DEDUCTIONS, "@n-10.2");
    number(c, "?PRTR:NetPay", Rect{checkX(6), kLine, kCheckWidth, kLine}, check_.NetPay, "@n-11.2");
    number(c, "?CRAFTOTHER", Rect{checkX(0), 2 * kLine, kCheckWidth, kLine}, line_.CRAFTOTHER, "@n-11.2");
    // Set smaller when wider than its five columns, so that it never runs over the figure before them.
    c.text("?FRINGETITLE", Rect{checkX(1), 2 * kLine, 5 * 457, kLine}, [this] { return fringeTitle(false); }, Align::Center)
        .fit = true;
    c.text("?CHECKNUMBER", Rect{checkX(6) - 300, 2 * kLine, kCheckWidth + 300, kLine}, [this] { return line_.CHECKNUMBER; },
           Align::Right);
    bands_.craft = &c;

    auto premiumRow = [&](Band& b) {
        b.text("?Premium", Rect{kRowCaption, 0, 550, kLine}, "Premium:");
        for (int i = 0; i < 7; ++i)
            number(b, "?DAY" + std::to_string(i + 1) + "P", Rect{dayX(i), 0, kDayWidth, kLine}, line_.DAYP[std::size_t(i)], "@n-7.2");
        number(b, "?CRAFTHOURSP", Rect{kTotal, 0, 500, kLine}, line_.CRAFTHOURSP, "@n-10.2");
        b.text("?RATEPREM", Rect{kRate, 0, 520, kLine}, [this, f = FigureText(ratePicture_)] { return f(line_.RATEPREM); }, Align::Right);
        number(b, "?FRINGERATEPREM", Rect{kFringeRate, 0, 450, kLine}, line_.FRINGERATEPREM, "@n-10.2");
    };
    bands_.craftPremium = &r_.addBand("CRAFTDETAILPREM", BandKind::Detail, kLine);
    premiumRow(*bands_.craftPremium);
    bands_.craftNoCheck = &r_.addBand("CRAFTDETAILNOTRANS", BandKind::Detail, 3 * kLine + 30);
    craftRows(*bands_.craftNoCheck, false);
    bands_.craftNoCheckPremium = &r_.addBand("CRAFTDETAILNOTRANSPREM", BandKind::Detail, kLine);
    premiumRow(*bands_.craftNoCheckPremium);

    bands_.pusher = &r_.addBand("FRINGEPUSHER", BandKind::Detail, 60);
    auto& f = r_.addBand("FRINGES", BandKind::Detail, kLine);
    f.text("?PRF:Description", Rect{checkX(1), 0, 1300, kLine}, [this] { return cutTo(itemText_, 20); });
    number(f, "?FRINGAMT", Rect{checkX(3), 0, kCheckWidth, kLine}, itemAmount_, "@n-10.2");
    bands_.fringe = &f;
    auto& dh = r_.addBand("DEDUCTIONHEADER", BandKind::Detail, kLine);
    dh.text("?DeductionHeading", Rect{checkX(1), 0, 5 * 457, kLine}, kDeductionsTitle, Align::Center);
    bands_.deductionHeader = &dh;
    auto& dd = r_.addBand("DEDUCTIONDETAIL", BandKind::Detail, kLine);
    dd.text("?PRD:Description", Rect{checkX(1), 0, 1300, kLine}, [this] { return cutTo(itemText_, 20); });
    number(dd, "?PRTRD:AMOUNT", Rect{checkX(3), 0, kCheckWidth, kLine}, itemAmount_, "@n-10.2");
    bands_.deduction = &dd;
    bands_.space = &r_.addBand("SPACE", BandKind::Detail, 80);

    auto& t = r_.addBand("JOBTOTAL", BandKind::Detail, 4 * kLine + 60);
    t.line(0, 10, 10500, 10);
    t.text("?TotalsThisJob", Rect{0, 30, 1500, kLine}, "Totals this Job").font = bold;
    t.text("?Employees", Rect{0, 30 + kLine, 1500, kLine}, [this] { return std::to_string(grand_.employees) + " Employees"; });
    for (int i = 0; i < 7; ++i)
        t.text("?DATE" + std::to_string(i + 1) + "D", Rect{dayX(i), 30, kDayWidth, kLine}, [this, i] { return dayLabel_[std::size_t(i)]; },
               Align::Right);
    t.text("?TotalHeading", Rect{kTotal, 30, 500, kLine}, "Total", Align::Right);
    t.text("?GrossHeading", Rect{kGross, 30, 600, kLine}, "Gross", Align::Right);
    t.text("?Regular", Rect{kRowCaption, 30 + kLine, 550, kLine}, "Regular:");
    t.text("?Overtime", Rect{kRowCaption, 30 + 2 * kLine, 550, kLine}, "Overtime:");
    for (int i = 0; i < 7; ++i) {
        number(t, "?GRANDDAY" + std::to_string(i + 1), Rect{dayX(i), 30 + kLine, kDayWidth, kLine}, grand_.DAY[std::size_t(i)], "@n-10.2");
        number(t, "?GRANDDAY" + std::to_string(i + 1) + "O", Rect{dayX(i), 30 + 2 * kLine, kDayWidth, kLine},
               grand_.DAYO[std::size_t(i)], "@n-10.2");
    }
    number(t, "?GRANDCRAFTHOURS", Rect{kTotal, 30 + kLine, 500, kLine}, grand_.CRAFTHOURS, "@n-10.2");
    number(t, "?GRANDCRAFTHOURSO", Rect{kTotal, 30 + 2 * kLine, 500, kLine}, grand_.CRAFTHOURSO, "@n-10.2");
    number(t, "?GRANDCRAFTGROSS", Rect{kGross, 30 + kLine, 600, kLine}, grand_.CRAFTGROSS, "@n-13.2");
    for (int i = 0; i < 7; ++i)
        if (i == 3)
            t.text("?LOCALSDIT", Rect{checkX(i), 30, kCheckWidth, kLine}, [this] { return localSdiTitle_; }, Align::Right);
        else
            t.text("?CheckHeading" + std::to_string(i), Rect{checkX(i), 30, kCheckWidth, kLine}, headings[i], Align::Right);
    number(t, "?GRANDTRANSGROSS", Rect{checkX(0), 30 + kLine, kCheckWidth, kLine}, grand_.TRANSGROSS, "@n-11.2");
    number(t, "?GRANDFED", Rect{checkX(1), 30 + kLine, kCheckWidth, kLine}, grand_.FED, "@n-10.2");
    number(t, "?GRANDSTATE", Rect{checkX(2), 30 + kLine, kCheckWidth, kLine}, grand_.STATE, "@n-10.2");
    number(t, "?GRANDLOCAL", Rect{checkX(3), 30 + kLine, kCheckWidth, kLine}, grand_.LOCAL, "@n-10.2");
    number(t, "?GRANDFICA", Rect{checkX(4), 30 + kLine, kCheckWidth, kLine}, grand_.FICA, "@n-10.2");
    number(t, "?GRANDDEDUCTIONS", Rect{checkX(5), 30 + kLine, kCheckWidth, kLine}, grand_.DEDUCTIONS, "@n-10.2");
    number(t, "?GRANDNETPAY", Rect{checkX(6), 30 + kLine, kCheckWidth, kLine}, grand_.NETPAY, "@n-11.2");
    number(t, "?GRANDCRAFTOTHER", Rect{checkX(0), 30 + 2 * kLine, kCheckWidth, kLine}, grand_.CRAFTOTHER, "@n-11.2");
    bands_.jobTotal = &t;
    auto& tp = r_.addBand("JOBTOTALPREM", BandKind::Detail, kLine);
    tp.text("?Premium", Rect{kRowCaption, 0, 550, kLine}, "Premium:");
    for (int i = 0; i < 7; ++i)
        number(tp, "?GRANDDAY" + std::to_string(i + 1) + "P", Rect{dayX(i), 0, kDayWidth, kLine}, grand_.DAYP[std::size_t(i)], "@n-10.2");
    number(tp, "?GRANDCRAFTHOURSP", Rect{kTotal, 0, 500, kLine}, grand_.CRAFTHOURSP, "@n-10.2");
    bands_.jobTotalPremium = &tp;
    auto& nw = r_.addBand("NOWORKPERFORMED", BandKind::Detail, 3 * kLine);
    nw.text("?NoWork", Rect{0, 2 * kLine, 10500, kLine}, "No Work Performed", Align::Center).font = bold;
    noWorkBand_ = &nw;
}

// Form WH-347 drawn on blank paper: the heading with the contractor's boxes, the column captions (1) to
// (9), eight employee rows with the diagonal of the gross column, and the burden statement at the foot.
void CertifiedRun::build347()
{
    const report::Font small{"Arial Narrow", 6.5};
    const report::Font bold{"Arial", 9, true};
    const report::Font row{"Arial Narrow", 7};

    auto& form = r_.addBand("FORMGROUP", BandKind::PageForm, 8000);
    const int top = k347Top, bottom = k347Top + 8 * k347Rows;
    form.box(Rect{0, 1300, k347Right, bottom - 1300});
    for (int n = 1; n <= 9; ++n)
        form.line(0, top + (n - 1) * k347Rows, k347Right, top + (n - 1) * k347Rows).name = "?LINEH" + std::to_string(n);
    for (int x : {k347Exempt, k347Craft, k347OtSt, k347Hours, k347Rate, k347Net})
        form.line(x, 1300, x, bottom);
    for (int i = 0; i < 7; ++i)
        form.line(day347(i), 1700, day347(i), bottom);
    form.line(k347GrossL, 1300, k347GrossL, bottom).name = "?LINEV1";
    form.line(k347GrossR, 1300, k347GrossR, bottom).name = "?LINEV2";
    for (int x : {k347With, k347Ded3, k347Ded4, k347Other, k347TotalDed})
        form.line(x, 1750, x, bottom);
    form.line(k347Fica, 1750, k347Net, 1750);
    // The diagonal of each row's gross column parts the gross of this project from the gross of all work.
    for (int n = 1; n <= 8; ++n)
        form.line(k347GrossL, top + (n - 1) * k347Rows + k347Rows, k347GrossR, top + (n - 1) * k347Rows).name =
            "?LINED" + std::to_string(n);
    form.text("?Agency", Rect{0, 0, 4000, 150}, "U.S. Department of Labor").font = small;
    form.text("?Division", Rect{0, 150, 4000, 150}, "Wage and Hour Division").font = small;
    form.text("?Payroll", Rect{3500, 0, 3500, 250}, "PAYROLL", Align::Center).font = bold;
    form.text("?ForUse", Rect{3000, 250, 4500, 150}, "(For Contractor's Optional Use; See Instructions at www.dol.gov/whd/forms/wh347instr.htm)",
              Align::Center).font = small;
    form.text("?Omb", Rect{8000, 0, 2500, 150}, "Rev. Dec. 2008", Align::Right).font = small;
    form.text("?OmbNo", Rect{8000, 150, 2500, 150}, "OMB No.: 1235-0008", Align::Right).font = small;
    form.text("?Expires", Rect{8000, 300, 2500, 150}, "Expires: 12/31/2011", Align::Right).font = small;
    form.text("?NameContractor", Rect{0, 500, 2400, 150}, "NAME OF CONTRACTOR").font = small;
    form.text("?OrSubcontractor", Rect{2600, 500, 1600, 150}, "OR SUBCONTRACTOR").font = small;
    form.box(Rect{2450, 500, 120, 120});
    form.box(Rect{4250, 500, 120, 120});
    form.text("?AddressCaption", Rect{5000, 500, 1000, 150}, "ADDRESS").font = small;
    form.text("?PayrollNo", Rect{0, 900, 1200, 150}, "PAYROLL NO.").font = small;
    form.text("?WeekEnding", Rect{2000, 900, 1500, 150}, "FOR WEEK ENDING").font = small;
    form.text("?ProjectLocation", Rect{4000, 900, 2500, 150}, "PROJECT AND LOCATION").font = small;
    form.text("?ProjectNo", Rect{7500, 900, 2500, 150}, "PROJECT OR CONTRACT NO.").font = small;
    struct Caption {
        int x, width;
        const char* text;
    };
    const Caption captions[] = {
        {0, k347Exempt, "(1) NAME AND INDIVIDUAL IDENTIFYING NUMBER (e.g., LAST FOUR DIGITS OF SOCIAL SECURITY NUMBER) OF WORKER"},
        {k347Exempt, k347Craft - k347Exempt, "(2) NO. OF WITHHOLDING EXEMPTIONS"},
        {k347Craft, k347OtSt - k347Craft, "(3) WORK CLASSIFICATION"},
        {k347OtSt, day347(0) - k347OtSt, "OT. OR ST."},
        {day347(0), k347Hours - day347(0), "(4) DAY AND DATE   HOURS WORKED EACH DAY"},
        {k347Hours, k347Rate - k347Hours, "(5) TOTAL HOURS"},
        {k347Rate, k347GrossL - k347Rate, "(6) RATE OF PAY"},
        {k347GrossL, k347GrossR - k347GrossL, "(7) GROSS AMOUNT EARNED"},
        {k347Fica, k347Net - k347Fica, "(8) DEDUCTIONS"},
        {k347Net, k347Right - k347Net, "(9) NET WAGES PAID FOR WEEK"},
    };
    for (const Caption& c : captions) {
        auto& t = form.text("?Column", Rect{c.x + 20, 1320, c.width - 40, 380}, c.text, Align::Center);
        t.font = small;
        t.fit = true;
    }
    const Caption deductions[] = {{k347Fica, 400, "FICA"}, {k347With, 400, "WITH- HOLDING TAX"}, {k347Other, 350, "OTHER"},
                                  {k347TotalDed, 300, "TOTAL DEDUCTIONS"}};
    for (const Caption& c : deductions) {
        auto& t = form.text("?DeductionColumn", Rect{c.x + 10, 1760, c.width - 20, 500}, c.text, Align::Center);
        t.font = small;
        t.fit = true;
    }
    form.text("?Burden", Rect{0, bottom + 60, 9000, 600},
              "While completion of Form WH-347 is optional, it is mandatory for covered contractors and subcontractors "
              "performing work on Federally financed or assisted construction contracts to respond to the information "
              "collection contained in 29 C.F.R. 3.3, 5.5(a). The Copeland Act (40 U.S.C. 3145) requires contractors and "
              "subcontractors performing work on Federally financed or assisted construction contracts to \"furnish weekly "
              "a statement with respect to the wages paid each employee during the preceding week.\"")
        .font = small;
    form.controls().back().fit = true;

    auto& h = r_.addBand("PAGEHEADER", BandKind::PageHeader, k347Top);
    h.text("?COMPANYNAME", Rect{0, 660, 2400, 200}, [this] { return clip(sys_.COMPANYNAME.view()); }).font = row;
    h.text("?LOC:GENERAL", Rect{2450, 490, 120, 140}, [this] { return subcontractor_ ? std::string() : std::string("X"); },
           Align::Center);
    h.text("?LOC:SUB", Rect{4250, 490, 120, 140}, [this] { return subcontractor_ ? std::string("X") : std::string(); },
           Align::Center);
    h.text("?LOC:COMPANYADDRESS", Rect{5000, 660, 5500, 200}, [this] { return companyAddress347_; }).font = row;
    h.text("?LOC:PAYROLLNUMBER", Rect{0, 1060, 800, 200}, payrollNumber_, "@n6").font = row;
    h.text("?FINALSTRING", Rect{800, 1060, 700, 200}, "(FINAL)").font = row;
    h.text("?LOC:ENDDATE", Rect{2000, 1060, 1500, 200}, [this] { return format(dates_[6], "@d02"); }).font = row;
    h.text("?JOBNUMBERNAME", Rect{4000, 1060, 3400, 200}, [this] { return jobHeading_; }).font = row;
    h.text("?LOC:CONTRACTNO", Rect{7500, 1060, 3000, 200}, [this] { return contractNo_; }).font = row;
    for (int i = 0; i < 7; ++i) {
        h.text("?WEEKDAY_" + std::to_string(i + 1), Rect{day347(i), 1760, 380, 150},
               [this, i] { return weekday_[std::size_t(i)]; }, Align::Center).font = small;
        h.text("?HEADERDATE_" + std::to_string(i + 1), Rect{day347(i), 1950, 380, 150},
               [this, i] { return format(dayOfMonth_[std::size_t(i)], "@n2"); }, Align::Center).font = small;
    }
    h.text("?DED3HEADER", Rect{k347Ded3 + 10, 1900, 330, 150}, [this] { return ded3Header_; }, Align::Center).font = small;
    h.text("?DED4HEADER", Rect{k347Ded4 + 10, 1900, 330, 150}, [this] { return ded4Header_; }, Align::Center).font = small;

    // One employee row: straight time above, overtime below.
    auto& c = r_.addBand("CRAFTDETAIL347", BandKind::Detail, k347Rows);
    auto& block = c.multiLine("?LOC:EMPLOYEEBLOCK", Rect{30, 20, k347Exempt - 60, k347Rows - 40}, [this] { return employeeBlock_; });
    block.font = row;
    block.fit = true;
    auto rowText = [&](std::string name, Rect r, std::function<std::string()> source, Align a = Align::Right) {
        c.text(std::move(name), r, std::move(source), a).font = row;
    };
    rowText("?PRE:FedExempt", Rect{k347Exempt, 200, k347Craft - k347Exempt - 30, 150},
            [this, f = FigureText("@n2b")] { return shown347_ ? f(Decimal(emp_.FedExempt)) : std::string(); });
    auto& craft = c.multiLine("?PRC:Description", Rect{k347Craft + 20, 20, k347OtSt - k347Craft - 40, 350},
                              [this] { return clip(craft_.Description.view()); });
    craft.font = row;
    craft.fit = true;
    rowText("?CQ:CRAFTID", Rect{k347Craft + 20, 380, k347OtSt - k347Craft - 40, 150}, [this] { return clip(line_.craftId.view()); },
            Align::Left);
    rowText("?ST", Rect{k347OtSt, 80, day347(0) - k347OtSt, 150}, [] { return std::string("S"); }, Align::Center);
    rowText("?OT", Rect{k347OtSt, 330, day347(0) - k347OtSt, 150}, [] { return std::string("O"); }, Align::Center);
    for (int i = 0; i < 7; ++i) {
        rowText("?DAY" + std::to_string(i + 1), Rect{day347(i), 80, 360, 150},
                [this, i, f = FigureText("@n-7.2b")] { return f(line_.DAY[std::size_t(i)]); });
        rowText("?DAY" + std::to_string(i + 1) + "O", Rect{day347(i), 330, 360, 150},
                [this, i, f = FigureText("@n-7.2b")] { return f(line_.DAYO[std::size_t(i)]); });
    }
    rowText("?CRAFTHOURS", Rect{k347Hours, 80, k347Rate - k347Hours - 20, 150}, [this, f = FigureText("@n-7.2b")] { return f(line_.CRAFTHOURS); });
    rowText("?CRAFTHOURSO", Rect{k347Hours, 330, k347Rate - k347Hours - 20, 150}, [this, f = FigureText("@n-7.2b")] { return f(line_.CRAFTHOURSO); });
    rowText("?RATEREG", Rect{k347Rate, 80, k347GrossL - k347Rate - 20, 150}, [this, f = FigureText(rate347Picture_)] { return f(line_.RATEREG); });
    rowText("?RATEOVT", Rect{k347Rate, 330, k347GrossL - k347Rate - 20, 150}, [this, f = FigureText(rate347Picture_)] { return f(line_.RATEOVT); });
    rowText("?CRAFTGROSS", Rect{k347GrossL + 20, 40, 450, 150}, [this, f = FigureText("@n-13.2b")] { return f(line_.CRAFTGROSS); }, Align::Left);
    rowText("?TRANSGROSS", Rect{k347GrossR - 470, 370, 450, 150}, [this, f = FigureText("@n-13.2b")] { return f(check347_.TRANSGROSS); });
    rowText("?FICA", Rect{k347Fica, 200, 380, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.FICA); });
    rowText("?LOC:WITHHOLDING", Rect{k347With, 200, 380, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.WITHHOLDING); });
    rowText("?LOC:DEDUCTION3", Rect{k347Ded3, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.DEDUCTION3); });
    rowText("?LOC:DEDUCTION4", Rect{k347Ded4, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.DEDUCTION4); });
    rowText("?OTHERDEDUCTION", Rect{k347Other, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.OTHERDEDUCTION); });
    rowText("?TOTALDEDUCTIONS", Rect{k347TotalDed, 200, 280, 150}, [this, f = FigureText("@n-10.2b")] { return f(check347_.TOTALDEDUCTIONS); });
    rowText("?PRTR:NetPay", Rect{k347Net, 200, k347Right - k347Net - 20, 150}, [this, f = FigureText("@n-14.2b")] { return f(check347_.net); });
    bands_.craft = &c;

    auto& t = r_.addBand("JOBTOTAL347", BandKind::Detail, k347Rows);
    auto totalText = [&](std::string name, Rect r, std::function<std::string()> source) {
        t.text(std::move(name), r, std::move(source), Align::Right).font = row;
    };
    t.text("?JobTotals", Rect{30, 200, 1500, 150}, "Job Totals").font = report::Font{"Arial Narrow", 7, true};
    for (int i = 0; i < 7; ++i) {
        totalText("?GRANDDAY" + std::to_string(i + 1), Rect{day347(i), 80, 360, 150},
                  [this, i, f = FigureText("@n-7.2b")] { return f(grand_.DAY[std::size_t(i)]); });
        totalText("?GRANDDAY" + std::to_string(i + 1) + "O", Rect{day347(i), 330, 360, 150},
                  [this, i, f = FigureText("@n-7.2b")] { return f(grand_.DAYO[std::size_t(i)]); });
    }
    totalText("?GRANDCRAFTHOURS", Rect{k347Hours, 80, k347Rate - k347Hours - 20, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.CRAFTHOURS); });
    totalText("?GRANDCRAFTHOURSO", Rect{k347Hours, 330, k347Rate - k347Hours - 20, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.CRAFTHOURSO); });
    t.text("?GRANDCRAFTGROSS", Rect{k347GrossL + 20, 40, 450, 150}, [this, f = FigureText("@n-13.2b")] { return f(grand_.CRAFTGROSS); }).font = row;
    totalText("?GRANDTRANSGROSS", Rect{k347GrossR - 470, 370, 450, 150}, [this, f = FigureText("@n-13.2b")] { return f(grand_.TRANSGROSS); });
    totalText("?GRANDFICA", Rect{k347Fica, 200, 380, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.FICA); });
    totalText("?GRANDWITHHOLDING", Rect{k347With, 200, 380, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.WITHHOLDING); });
    totalText("?GRANDDEDUCTION3", Rect{k347Ded3, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.DEDUCTION3); });
    totalText("?GRANDDEDUCTION4", Rect{k347Ded4, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.DEDUCTION4); });
    totalText("?GRANDOTHERDEDUCTION", Rect{k347Other, 200, 330, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.OTHERDEDUCTION); });
    totalText("?GRANDDEDUCTIONS", Rect{k347TotalDed, 200, 280, 150}, [this, f = FigureText("@n-10.2b")] { return f(grand_.DEDUCTIONS); });
    totalText("?GRANDNETPAY", Rect{k347Net, 200, k347Right - k347Net - 20, 150}, [this, f = FigureText("@n-14.2b")] { return f(grand_.NETPAY); });
    bands_.jobTotal = &t;
}

// The switches the definition sets on the bands, once when it is processed.
void CertifiedRun::layoutSwitches()
{
    auto hide = [&](std::string_view name, bool hidden) {
        for (Band* b : r_.bands())
            for (report::Control& c : b->controls())
                if (c.name == name)
                    c.hidden = hidden;
    };
    hide("?FINALSTRING", d_.INCLUDEJOBS != 1);
    if (layout_ == Layout::WH347) {
        hide("?REPORTPAGENO", true);
        hide("?REPORTFOOTERMESSAGE", true);
        return;
    }
    hide("?COMPANYADDRESS2", d_.WCREPORTTYPE != 1);
    if (omitCheck_) {
        // The check columns of the craft lines and the job totals, the rules and the two headings.
        for (Band* b : {bands_.craft, bands_.jobTotal})
            for (report::Control& c : b->controls())
                if (c.rect.x >= checkX(0))
                    c.hidden = true;
        for (const char* name : {"?ThisJob", "?AllJobs", "?RULEALLJOBS", "?RULETHISJOB"})
            hide(name, true);
    }
    if (d_.INCLUDEUNIONFRINGES != 2)
        for (const char* name : {"?FringeHeading", "?FRINGERATEREG", "?FRINGERATEOVT", "?FRINGERATEPREM"})
            hide(name, true);
}

// ---- export lines ----

void CertifiedRun::exportHeading()
{
    if (headingExported_)
        for (int i = 0; i < 3; ++i)
            frame_->exportLine({});
    headingExported_ = true;
    frame_->exportLine({title_});
    frame_->exportLine({clip(sys_.COMPANYNAME.view())});
    frame_->exportLine({headAddress_});
    frame_->exportLine({});
    frame_->exportLine(Cells{}.at(1, "Contractor: " + headName_).at(7, "Job: " + jobHeading_)
                           .at(13, "Payroll Number: " + std::to_string(payrollNumber_)).v);
    frame_->exportLine(Cells{}.at(1, "Address: " + headAddress_).at(7, "Location: " + jobAddress_)
                           .at(13, "Contract Number: " + contractNo_).v);
    frame_->exportLine({std::string(160, '=')});
    Cells rule;
    rule.at(1, std::string(47, '=') + " This Job " + std::string(47, '='));
    if (!omitCheck_)
        rule.at(14, std::string(23, '=') + " All Jobs " + std::string(23, '='));
    frame_->exportLine(rule.v);
}

void CertifiedRun::exportEmployee()
{
    frame_->exportLine(Cells{}.at(1, clip(emp_.FullName.view())).at(5, employeeInfo_).v);
}

void CertifiedRun::exportCraftLine(bool withGross)
{
    const std::string description = clip(craft_.Description.view());
    const std::string craftId = clip(line_.craftId.view());
    auto rate = [](const Decimal& v) { return exportNumber(v); };
    if (!withGross) {
        frame_->exportLine(Cells{}.at(1, description).labels(dayLabel_).at(11, "Total").at(12, "Rate").at(13, "Gross/Other").v);
        frame_->exportLine(Cells{}.at(1, "Craft:").at(2, craftId).at(3, "Regular:").days(line_.DAY)
                               .at(11, exportNumber(line_.CRAFTHOURS)).at(12, rate(line_.RATEREG))
                               .at(13, exportNumber(line_.CRAFTGROSS)).v);
        frame_->exportLine(Cells{}.at(3, "Overtime:").days(line_.DAYO).at(11, exportNumber(line_.CRAFTHOURSO))
                               .at(12, rate(line_.RATEOVT)).at(13, exportNumber(line_.CRAFTOTHER)).v);
        return;
    }
    Cells a;
    a.at(1, description).labels(dayLabel_).at(11, "Total").at(12, "Rate").at(13, "Gross");
    if (!omitCheck_)
        a.at(14, "Gross/Other").at(15, "Federal").at(16, "State").at(17, localSdiTitle_).at(18, "FICA")
            .at(19, "Deductions").at(20, "Net Pay").at(21, "");
    frame_->exportLine(a.v);
    Cells b;
    b.at(1, "Craft:").at(2, craftId).at(3, "Regular:").days(line_.DAY).at(11, exportNumber(line_.CRAFTHOURS))
        .at(12, rate(line_.RATEREG)).at(13, exportNumber(line_.CRAFTGROSS));
    if (!omitCheck_)
        b.at(14, exportNumber(line_.TRANSGROSS)).at(15, exportNumber(check_.Federal)).at(16, exportNumber(check_.State))
            .at(17, exportNumber(line_.LOCALSDIAMT)).at(18, exportNumber(line_.FICA)).at(19, exportNumber(line_.DEDUCTIONS))
            .at(20, exportNumber(check_.NetPay));
    frame_->exportLine(b.v);
    Cells c;
    c.at(3, "Overtime:").days(line_.DAYO).at(11, exportNumber(line_.CRAFTHOURSO)).at(12, rate(line_.RATEOVT));
    if (!omitCheck_)
        c.at(14, exportNumber(line_.CRAFTOTHER)).at(15, fringeTitle(true)).at(20, line_.CHECKNUMBER);
    frame_->exportLine(c.v);
}

void CertifiedRun::exportPremium()
{
    frame_->exportLine(Cells{}.at(3, "Premium:").days(line_.DAYP).at(11, exportNumber(line_.CRAFTHOURSP))
                           .at(12, exportNumber(line_.RATEPREM)).v);
}

void CertifiedRun::exportJobTotals()
{
    frame_->exportLine({"Totals this Job"});
    Cells a;
    a.at(1, std::to_string(grand_.employees) + " Employees").labels(dayLabel_).at(11, "Total").at(13, "Gross");
    if (!omitCheck_)
        a.at(14, "Gross/Other").at(15, "Federal").at(16, "State").at(17, localSdiTitle_).at(18, "FICA")
            .at(19, "Deductions").at(20, "Net Pay").at(21, "");
    frame_->exportLine(a.v);
    Cells b;
    b.at(3, "Regular:").days(grand_.DAY).at(11, exportNumber(grand_.CRAFTHOURS)).at(13, exportNumber(grand_.CRAFTGROSS));
    if (!omitCheck_)
        b.at(14, exportNumber(grand_.TRANSGROSS)).at(15, exportNumber(grand_.FED)).at(16, exportNumber(grand_.STATE))
            .at(17, exportNumber(grand_.LOCAL)).at(18, exportNumber(grand_.FICA)).at(19, exportNumber(grand_.DEDUCTIONS))
            .at(20, exportNumber(grand_.NETPAY));
    frame_->exportLine(b.v);
    Cells c;
    c.at(3, "Overtime:").days(grand_.DAYO).at(11, exportNumber(grand_.CRAFTHOURSO));
    if (!omitCheck_)
        c.at(14, exportNumber(grand_.CRAFTOTHER));
    frame_->exportLine(c.v);
    if (sep_ && !grand_.CRAFTHOURSP.isZero())
        frame_->exportLine(Cells{}.at(3, "Premium:").days(grand_.DAYP).at(11, exportNumber(grand_.CRAFTHOURSP)).v);
}

void CertifiedRun::exportItem(const std::string& text, const Decimal& amount)
{
    frame_->exportLine(Cells{}.at(15, text).at(17, exportNumber(amount)).v);
}

// Fringe, deduction and accrual items: a spacing band before items 1, 3, 5, ..., 17 and 18.
void CertifiedRun::printItem(Band& band, int& count)
{
    ++count;
    if ((count % 2 == 1 && count <= 17) || count == 18)
        frame_->print(*bands_.pusher);
    frame_->print(band);
}

void CertifiedRun::printJobTotals(bool endPage)
{
    if (layout_ == Layout::WH347) {
        frame_->print(*bands_.jobTotal);
        if (endPage)
            frame_->newPage();
        return;
    }
    frame_->print(*bands_.jobTotal);
    if (sep_ && !grand_.CRAFTHOURSP.isZero())
        frame_->print(*bands_.jobTotalPremium);
    exportJobTotals();
    if (endPage)
        frame_->newPage();
}

} // namespace tespr::certified
