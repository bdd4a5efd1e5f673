// The transaction distribution: the posted payroll cost an earnings definition selects, per employee and
// day, in three sections (ledger accounts, jobs with their cost codes, equipment with its categories),
// each group, unit and section closing with its totals and the report with "Report Totals:". The same
// lines go tab-separated into RXQUEUE for the export.
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/earnings/Distribution.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Transaction Distribution";
constexpr int kLine = 167;
constexpr int kWidth = 7800;

// A figure in its column's picture; one too wide for it (an entry of thousands of hours) is shown whole
// rather than as a row of '#'.
std::string figure(const Decimal& v, std::string_view picture)
{
    std::string text = format(v, picture);
    return text.find('#') == std::string::npos ? text : format(v, "@n-21.2");
}
std::string cell(const Decimal& v, std::string_view picture) { return trim(figure(v, picture)); }

// The columns of the detail band, left to right: where each starts and how wide it is.
struct Column {
    int x, width;
};
constexpr Column cId{0, 300}, cName{340, 1200}, cDate{1560, 420}, cHours{1980, 380}, cGross{2380, 560},
    cFica{2960, 480}, cFuta{3460, 440}, cSuta{3920, 440}, cSutaState{4390, 130}, cWcomp{4530, 460},
    cWcState{5020, 130}, cWcCode{5160, 280}, cOther{5450, 460}, cNonTax{5930, 460}, cTotal{6410, 560},
    cEquipment{7020, 780};

class TransDistribution {
public:
    explicit TransDistribution(Session& s) : s_(s), r_(report::Paper::letter(), Rect{500, 400, 8000, 10200})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void turn(ReportFrame& f);
    void ledgerSection(ReportFrame& f);
    // The job section (units are jobs, groups their cost codes) or the equipment section (units and
    // their categories).
    void unitSection(ReportFrame& f, bool jobs);
    void entry(ReportFrame& f, const DistributionEntry& e);
    void heading(ReportFrame& f, std::string text);
    void totals(ReportFrame& f, const char* band, std::string label, const DistributionFigures& values);
    void blank(ReportFrame& f, int lines = 1);
    void separator(ReportFrame& f);
    std::string accountHeading(const std::string& account);
    std::string jobHeading(const std::string& job);
    std::string costCodeText(const std::string& job, const std::string& code);
    std::string equipmentHeading(const std::string& unit);
    std::string categoryHeading(const std::string& category);
    void buildBands();

    Session& s_;
    report::Report r_;
    DistributionLimits limits_;
    std::vector<DistributionEntry> entries_;
    std::string companyName_;
    bool printed_ = false;      // a section printed an entry

    // What the bands show.
    DistributionEntry shown_;
    std::string HEADERSTRING, TOTALSTRING;
    DistributionFigures totalsShown_;
    // The four sets of totals.
    DistributionFigures group_, unit_, section_, report_;
};

void TransDistribution::run()
{
    buildBands();
    const auto wanted = static_cast<std::uint32_t>(s_.DECIMALVARIABLE.toInt());
    auto& PRLIM = s_.buffer<PRLIMITS>();
    // A report sent straight to the printer from the definitions asks no preview question.
    const bool preview = definitionPrinting(s_).PRINTPREVIEW != 0;
    report::runReport(
        s_, r_,
        {.title = "Transaction Distribution Report", .askPreview = preview, .preview = preview,
         .emptyCheck = [this] { return static_cast<long long>(records<PRTRANS>(s_)); }},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) { turn(f); });
}

// The chosen definition's turn: its heading and parameter lines, the walk, the three sections and the
// report totals.
void TransDistribution::turn(ReportFrame& f)
{
    limits_ = distributionLimits(s_.buffer<PRLIMITS>());
    Alias<SYSTEMS> sys(s_);
    set(sys.fileBuffer(), -1);
    companyName_ = next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
    report::reportState(s_).RXQUEUE.clear();
    f.exportLine({companyName_});
    f.exportLine({kTitle});
    f.exportLine({});
    f.exportLine({"Employee", "", "Day", "Hours", "Gross", "FICA", "FUTA", "SUTA", "WComp", "State", "Code", "Other",
                  "Non-Tax", "Total", "Equipment"});
    const auto lines = distributionLimitLines(s_, limits_);
    auto& limit = report::reportState(s_).LIMIT;
    for (std::size_t i = 0; i < limit.size(); ++i)
        limit[i] = i < lines.size() ? lines[i] : std::string();
    prepareDispatch(s_, "Transaction Distribution Report.pdf");

    // The bar runs over the checks as they are read, and goes on by the entries printed.
    f.expect(records<PRTRANS>(s_));
    entries_ = distributionEntries(s_, limits_, [&] {
        f.record();
        return !f.cancelled();
    });
    if (f.cancelled())
        return;

    section_ = report_ = {};
    printed_ = false;
    ledgerSection(f);
    unitSection(f, true);
    unitSection(f, false);
    if (printed_ && !f.cancelled()) {
        blank(f, 2);
        totals(f, "JOBTOTALS", "Report Totals:", report_);
    }
}

void TransDistribution::ledgerSection(ReportFrame& f)
{
    std::string account;
    bool any = false;
    for (const auto& e : entries_) {
        if (!e.isLedger())
            continue;
        if (f.cancelled())
            return;
        if (!any) {
            heading(f, accountHeading(e.account));
        } else if (e.account != account) {
            totals(f, "CODETOTALS", "Account " + account + " Totals:", group_);
            blank(f);
            group_ = {};
            heading(f, accountHeading(e.account));
        }
        entry(f, e);
        account = e.account;
        any = true;
    }
    if (any) {
        totals(f, "CODETOTALS", "Account " + account + " Totals:", group_);
        blank(f);
        totals(f, "JOBTOTALS", "Totals for All GL Accounts:", section_);
        section_ = {};
    }
    unit_ = group_ = {};
}

void TransDistribution::unitSection(ReportFrame& f, bool jobs)
{
    const char* unitWord = jobs ? "Job " : "Equipment ";
    const char* groupWord = jobs ? "Cost Code " : "Category ";
    auto unitOf = [jobs](const DistributionEntry& e) { return jobs ? e.jobId : e.equipment; };
    auto groupOf = [jobs](const DistributionEntry& e) { return jobs ? e.costCode : e.category; };
    auto groupHeading = [&](const DistributionEntry& e) {
        return jobs ? costCodeText(e.jobId, e.costCode) : categoryHeading(e.category);
    };
    std::string unit, group;
    bool any = false;
    for (const auto& e : entries_) {
        if (jobs ? !e.isJob() : !e.isEquipment())
            continue;
        if (f.cancelled())
            return;
        if (!any) {
            // Only a section after one that printed starts a page of its own; the first starts below.
            if (printed_ && limits_.newPagePerUnit)
                f.newPage();
            else
                blank(f, 3);
            heading(f, jobs ? jobHeading(e.jobId) : equipmentHeading(e.equipment));
            heading(f, groupHeading(e));
        } else if (unitOf(e) != unit || groupOf(e) != group) {
            totals(f, "CODETOTALS", groupWord + group + " Totals:", group_);
            blank(f);
            if (unitOf(e) != unit) {
                totals(f, "JOBTOTALS", unitWord + unit + " Totals:", unit_);
                separator(f);
                unit_ = {};
                heading(f, jobs ? jobHeading(e.jobId) : equipmentHeading(e.equipment));
                group_ = {};
                heading(f, groupHeading(e));
            } else {
                group_ = {};
                // A job's next cost code names the job again; a unit's next category stands alone.
                heading(f, jobs ? "Job: " + e.jobId + "  " + groupHeading(e) : groupHeading(e));
            }
        }
        entry(f, e);
        unit = unitOf(e);
        group = groupOf(e);
        any = true;
    }
    if (any) {
        totals(f, "CODETOTALS", groupWord + group + " Totals:", group_);
        blank(f);
        totals(f, "JOBTOTALS", unitWord + unit + " Totals:", unit_);
        blank(f);
        totals(f, "JOBTOTALS", jobs ? "Totals for All Jobs:" : "Totals for All Equipment:", section_);
        section_ = {};
    }
    unit_ = group_ = {};
}

void TransDistribution::entry(ReportFrame& f, const DistributionEntry& e)
{
    shown_ = e;
    const auto& v = e.figures;
    f.exportLine({std::to_string(e.employeeId), e.employeeName, trim(format(e.date, "@d1b")), cell(v.hours, "@n-7.2"),
                  cell(v.gross, "@n-11.2"), cell(v.fica, "@n-11.2"), cell(v.futa, "@n-11.2"), cell(v.suta, "@n-11.2"),
                  cell(v.wcomp, "@n-11.2"), e.wcState, e.wcCode, cell(v.other, "@n-11.2"), cell(v.nonTax, "@n-11.2"),
                  cell(v.total, "@n-11.2"), e.equipmentUsed});
    f.print("DETAIL");
    for (auto* set : {&group_, &unit_, &section_, &report_})
        *set += v;
    printed_ = true;
    f.record();
}

void TransDistribution::heading(ReportFrame& f, std::string text)
{
    HEADERSTRING = clip(cutTo(text, 100));
    f.exportLine({HEADERSTRING});
    f.print("HEADER");
}

void TransDistribution::totals(ReportFrame& f, const char* band, std::string label, const DistributionFigures& v)
{
    TOTALSTRING = clip(cutTo(label, 50));
    totalsShown_ = v;
    f.exportLine({TOTALSTRING, "", "", cell(v.hours, "@n-12.2"), cell(v.gross, "@n-11.2"), cell(v.fica, "@n-11.2"),
                  cell(v.futa, "@n-11.2"), cell(v.suta, "@n-11.2"), cell(v.wcomp, "@n-11.2"), "", "",
                  cell(v.other, "@n-11.2"), cell(v.nonTax, "@n-11.2"), cell(v.total, "@n-11.2")});
    f.print(band);
}

void TransDistribution::blank(ReportFrame& f, int lines)
{
    for (int i = 0; i < lines; ++i) {
        f.exportLine({});
        f.print("SPACE");
    }
}

void TransDistribution::separator(ReportFrame& f)
{
    if (limits_.newPagePerUnit)
        f.newPage();
    else
        blank(f, 3);
}

// A heading: the caption, the record's id and its description; the key and a blank description when the
// record is missing.
template <class R, std::size_t I, std::size_t D>
std::string described(Session& s, const char* caption, KeyRef<R> key, Str<I> R::*id, Str<D> R::*description,
                      const std::string& value)
{
    Alias<R> r(s);
    r.*id = value;
    if (get(r, key) != err::None)
        return caption + value + " ";
    return caption + clip((r.*id).view()) + " " + (r.*description).padded();
}

std::string TransDistribution::accountHeading(const std::string& account)
{
    return described(s_, "Account: ", GLM::KEYACCOUNT, &GLMASTER::Account, &GLMASTER::Description, account);
}

std::string TransDistribution::jobHeading(const std::string& job)
{
    return described(s_, "Job: ", JCH::KEYJOBID, &JCHEADER::JOBID, &JCHEADER::JOBNAME, job);
}

std::string TransDistribution::costCodeText(const std::string& job, const std::string& code)
{
    Alias<JCCOST> c(s_);
    c.JOBID = job;
    c.COSTCODE = code;
    const bool found = get(c, JCC::KEYJOBCODETYPE) == err::None;
    return "Cost Code: " + code + " " + (found ? c.DESCRIPTION.padded() : std::string());
}

std::string TransDistribution::equipmentHeading(const std::string& unit)
{
    return described(s_, "Equipment: ", EQH::KEYEQUIPMENTID, &EQHEADER::EquipmentID, &EQHEADER::Description, unit);
}

std::string TransDistribution::categoryHeading(const std::string& category)
{
    return described(s_, "Category: ", EQD::KEYCATEGORYID, &EQCODE::CategoryID, &EQCODE::Description, category);
}

void TransDistribution::buildBands()
{
    auto right = [](Band& b, std::string name, Column c, std::function<std::string()> text, int y = 0) -> auto& {
        return b.text(std::move(name), Rect{c.x, y, c.width, kLine}, std::move(text), Align::Right);
    };
    auto left = [](Band& b, std::string name, Column c, std::function<std::string()> text, int y = 0) -> auto& {
        return b.text(std::move(name), Rect{c.x, y, c.width, kLine}, std::move(text));
    };

    auto& header = r_.addBand("HEADER_PAGE", BandKind::PageHeader, 900);
    header.text("?COMPANYNAME", Rect{0, 0, kWidth, 220}, [this] { return companyName_; }, Align::Center).font =
        report::Font{"Arial Narrow", 11, true};
    header.text("?REPORTTITLE", Rect{0, 230, kWidth, 200}, kTitle, Align::Center).font = report::Font{"Arial Narrow", 10, true};
    const Date runDate = s_.clock().today();
    const Time runTime = s_.clock().clock();
    header.text("?REPORTRUNDATE", Rect{0, 0, 1500, kLine}, format(runDate, "@d1"));
    header.text("?REPORTRUNTIME", Rect{0, kLine, 1500, kLine}, format(runTime, "@t3"));
    header.box(Rect{0, 640, kWidth, 220}).name = "?HEADERSHADING";
    const int y = 670;
    struct Caption {
        const char* text;
        Column c;
        bool right;
    };
    for (const Caption& c : {Caption{"Employee", cId, false}, {"Day", cDate, false}, {"Hours", cHours, true},
                             {"Gross", cGross, true}, {"FICA", cFica, true}, {"FUTA", cFuta, true},
                             {"SUTA", cSuta, true}, {"WComp", cWcomp, true}, {"Other", cOther, true},
                             {"Non-Tax", cNonTax, true}, {"Total", cTotal, true}, {"Equipment", cEquipment, false}})
        header.text(std::string("Caption") + c.text, Rect{c.c.x, y, c.c.width, kLine}, c.text,
                    c.right ? Align::Right : Align::Left);

    // One entry.
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    auto text = [this](std::string DistributionEntry::*field) {
        return [this, field] { return shown_.*field; };
    };
    auto amount = [this](Decimal DistributionFigures::*field, const char* picture) {
        return [this, field, picture] { return figure(shown_.figures.*field, picture); };
    };
    using F = DistributionFigures;
    using E = DistributionEntry;
    right(detail, "?DQEMPLOYEEID", cId, [this] { return std::to_string(shown_.employeeId); });
    left(detail, "?DQEMPLOYEENAME", cName, text(&E::employeeName)).fit = true;
    left(detail, "?DQDATE", cDate, [this] { return format(shown_.date, "@d1b"); });
    right(detail, "?DQHOURS", cHours, amount(&F::hours, "@n-7.2"));
    right(detail, "?DQGROSS", cGross, amount(&F::gross, "@n-11.2"));
    right(detail, "?DQFICA", cFica, amount(&F::fica, "@n-10.2"));
    right(detail, "?DQFUTA", cFuta, amount(&F::futa, "@n-10.2"));
    right(detail, "?DQSUTA", cSuta, amount(&F::suta, "@n-10.2"));
    left(detail, "?DQSUTASTATE", cSutaState, text(&E::sutaState));
    right(detail, "?DQWCOMP", cWcomp, amount(&F::wcomp, "@n-10.2"));
    left(detail, "?DQWCOMPSTATE", cWcState, text(&E::wcState));
    left(detail, "?DQWCOMPCODE", cWcCode, text(&E::wcCode));
    right(detail, "?DQOTHER", cOther, amount(&F::other, "@n-10.2"));
    right(detail, "?DQREIMB", cNonTax, amount(&F::nonTax, "@n-10.2"));
    right(detail, "?DQTOTAL", cTotal, amount(&F::total, "@n-11.2"));
    left(detail, "?DQEQUIPMENTUSED", cEquipment, text(&E::equipmentUsed));

    auto& headingBand = r_.addBand("HEADER", BandKind::Detail, kLine + 20);
    headingBand.text("?HEADERSTRING", Rect{0, 10, kWidth, kLine}, [this] { return HEADERSTRING; }).font.bold = true;

    // Group totals through CODETOTALS; unit, section and report totals through JOBTOTALS.
    for (const char* name : {"CODETOTALS", "JOBTOTALS"}) {
        auto& band = r_.addBand(name, BandKind::Detail, kLine + 50);
        band.line(cHours.x - 250, 15, cTotal.x + cTotal.width, 15);
        const std::string p = std::string(name) == "CODETOTALS" ? "?TOTAL" : "?JOBTOTAL";
        auto total = [this](Decimal DistributionFigures::*field, const char* picture) {
            return [this, field, picture] { return figure(totalsShown_.*field, picture); };
        };
        band.text("?TOTALSTRING", Rect{0, 40, 1700, kLine}, [this] { return TOTALSTRING; }).fit = true;
        right(band, p + "HOURS", {cHours.x - 250, cHours.width + 250}, total(&F::hours, "@n-12.2"), 40);
        right(band, p + "GROSS", cGross, total(&F::gross, "@n-11.2"), 40);
        right(band, p + "FICA", cFica, total(&F::fica, "@n-10.2"), 40);
        right(band, p + "FUTA", cFuta, total(&F::futa, "@n-10.2"), 40);
        right(band, p + "SUTA", cSuta, total(&F::suta, "@n-10.2"), 40);
        right(band, p + "WCOMP", cWcomp, total(&F::wcomp, "@n-10.2"), 40);
        right(band, p + "OTHER", cOther, total(&F::other, "@n-10.2"), 40);
        right(band, p + "REIMB", cNonTax, total(&F::nonTax, "@n-10.2"), 40);
        right(band, p + "TOTAL", cTotal, total(&F::total, "@n-11.2"), 40);
    }
    r_.addBand("SPACE", BandKind::Detail, kLine);

    // The foot of every page: the page number and the twelve parameter lines in three columns of four.
    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 5 * kLine + 40);
    footer.line(0, 10, kWidth, 10);
    for (std::size_t i = 0; i < 12; ++i) {
        const int column = int(i / 4), row = int(i % 4);
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{column * 2620, 40 + row * kLine, 2580, kLine},
                    [this, i] { return report::reportState(s_).LIMIT[i]; })
            .fit = true;
    }
    // The number ends a quarter inch from the paper's right edge, inside what a printer prints.
    footer.text("?PAGEPROMPT", Rect{kWidth - 1000, 40 + 4 * kLine, 400, kLine}, "Page:", Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{kWidth - 580, 40 + 4 * kLine, 480, kLine},
                          [](int page) { return std::to_string(page); }, Align::Right);
}

} // namespace

void PrintTransDistribution(Session& s) { TransDistribution(s).run(); }

} // namespace tespr
