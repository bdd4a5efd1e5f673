// The proof listing of the batches tagged in the processing window, with the saved definition whose id is
// in REPORTFILTER: every unposted timesheet, handwritten check and voided check of each batch with its
// lines, the batch's totals and check sums, then the closing checks. It reads and never writes.
#include <algorithm>
#include <array>
#include <limits>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/definitions/Definitions.h"
#include "setup/paytables/PayTables.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/BatchWork.h"
#include "time/batches/ProofListing.h"

namespace tespr {

namespace {

using namespace proof;
using report::Align;
using report::Band;
using report::BandKind;
using report::ReportFrame;

constexpr int kRow = 170;
constexpr int kWidth = 10500;   // the landscape page area
const std::string kPremiumWarning =
    "* System not set up to track premium hours, however, premium earnings have been entered on this proof "
    "listing.  Please remedy this.";

// A job, cost-code or account text as a number for the check sums: its digits only; a value past 32 bits
// stays at the largest 32-bit number.
std::uint32_t numericValue(std::string_view text)
{
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        v = v * 10 + std::uint64_t(c - '0');
        if (v > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return std::uint32_t(v);
}

std::string hours(const Decimal& d) { return format(d, "@n-10.2b"); }
std::string rate(double r) { return format(r, "@n-11.3b"); }
std::string money(const Decimal& d) { return format(d, "@n-15.2"); }
std::string moneyOrBlank(const Decimal& d) { return format(d, "@n-15.2b"); }
std::string date(Date d) { return d.dayNumber() ? format(d, "@d01") : std::string(); }
std::string str(std::string_view t) { return clip(t); }

// Last, first and middle name run together without blanks, and without a "JR." (or else "SR.") in it.
std::string sortName(const std::string& last, const std::string& first, const std::string& middle)
{
    std::string t = clip(last) + clip(first) + clip(middle);
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    const std::string up = upper(t);
    auto at = up.find("JR.");
    if (at == std::string::npos)
        at = up.find("SR.");
    if (at != std::string::npos)
        t.erase(at, 3);
    return cutTo(t, 50);
}

class ProofListing {
public:
    explicit ProofListing(Session& s) : s_(s), r_(report::Paper::letter(), {250, 250, kWidth, 8000}, true), checks_(s, r_, settings_)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
        buildBands();
    }

    void run();

private:
    void buildBands();
    void buildPageBands();
    void buildEntryBands();
    void buildLineBands();
    void buildTotalBands();
    void begin();
    void buildLimitLines();
    void printBatch(ReportFrame& f, std::uint32_t tag);
    void gather();
    bool linePasses(const PRTIMDET& line, std::uint16_t employee);
    void buildLine(const PRTIMDET& line);
    void printByTimesheet(ReportFrame& f);
    void printByJob(ReportFrame& f);
    void accumulate(const TimesheetEntry& entry, const LineEntry& line);
    void endBatch(ReportFrame& f);
    const TimesheetEntry* entryOf(std::uint32_t timesheet) const;
    void current(const TimesheetEntry& e)
    {
        th_ = e;
        idName_ = cutTo("(" + std::to_string(e.EMPLOYEEID) + ") " + clip(e.FULLNAME), 60);
    }
    std::string sfx() const { return settings_.premium ? "PREM" : ""; }
    std::string gross(const Decimal& d) const { return settings_.hideAmounts ? std::string() : format(d, "@n-13.2b"); }
    std::string rateShown(double r) const { return settings_.hideAmounts ? std::string() : rate(r); }

    Session& s_;
    RunSettings settings_;
    report::Report r_;
    ProofChecks checks_;
    PRLIMITS def_{};
    bool generic_ = false, railroad_ = false, seesExecutives_ = false, seesRates_ = false;
    std::string companyName_;
    std::string vacationAccount_, sickAccount_, pensionAccount_, vacationTitle_, sickTitle_, pensionTitle_;

    // The batch being printed and its working lists.
    std::uint16_t batchNo_ = 0;
    std::string batchDescription_;
    std::vector<TimesheetEntry> thq_;
    std::vector<LineEntry> tdq_;
    std::vector<EquipmentEntry> euq_;
    bool empty_ = true, hasVoid_ = false;

    // What the bands show.
    TimesheetEntry th_;
    LineEntry td_;
    EquipmentEntry eu_;
    std::string idName_;
    Decimal empReg_, empOvt_, empPrem_, empTotal_, empGross_;
    Decimal jobReg_, jobOvt_, jobPrem_, jobGross_;
    Decimal totalReg_, totalOvt_, totalPrem_, totalHours_, totalGross_;
    Decimal hashJob_, hashCostCodes_, hashAccount_;
    int totalChecks_ = 0;
    Decimal totalNet_, totalFed_, totalState_;
};

// ---- Bands ----

void ProofListing::buildBands()
{
    buildPageBands();
    buildEntryBands();
    buildLineBands();
    buildTotalBands();
}

void ProofListing::buildPageBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 600);
    auto& company = header.text("?COMPANYNAME", {0, 0, 6000, 220}, [this] { return companyName_; });
    company.font.size = 11, company.font.bold = true;
    auto& title = header.text("?REPORTTITLE", {0, 230, 6000, 200}, std::string("Payroll Batch Proof Listing"));
    title.font.size = 10, title.font.bold = true;
    header.text("?REPORTRUNDATE", {8500, 0, 2000, kRow}, [this] { return format(s_.clock().today(), "@d01"); },
                Align::Right);
    header.text("?REPORTRUNTIME", {8500, kRow, 2000, kRow}, [this] { return format(s_.clock().clock(), "@t3"); },
                Align::Right);

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 850);
    for (int i = 0; i < 12; ++i) {
        const int column = i / 4, row = i % 4;
        footer.text("?LIMIT" + std::to_string(i + 1), {column * 3450, 50 + row * 150, 3400, 150},
                    [this, i] { return clip(report::reportState(s_).LIMIT[std::size_t(i)]); });
    }
    footer.text("?PAGEPROMPT", {9600, 680, 450, 150}, std::string("Page:"));
    footer.pageText("?REPORTPAGENO", {10050, 680, 450, 150}, [](int page, int) { return std::to_string(page); },
                    Align::Right);

    auto& batch = r_.addBand("PRBATCH", BandKind::Detail, 260);
    auto& batchText = batch.text("?PRB:BatchID", {0, 40, 6000, 200}, [this] {
        return "Batch:  " + std::to_string(batchNo_) + "  " + cutTo(batchDescription_, 25);
    });
    batchText.font.bold = true, batchText.font.size = 10;
    batch.line(0, 245, 3000, 245);

    r_.addBand("EMPTYBATCH", BandKind::Detail, kRow).text("?EmptyBatch", {0, 0, 6000, kRow},
                                                            std::string("This batch contains no entries!"));
    r_.addBand("OUTOFLIMITS", BandKind::Detail, kRow)
        .text("?OutOfLimits", {0, 0, 8000, kRow},
              std::string("This batch contains no transactions within specified limits!"));
    r_.addBand("SPACE", BandKind::Detail, kRow);
    r_.addBand("THICKLINE", BandKind::Detail, 40).line(0, 20, kWidth, 20, 20);
    auto& empHead = r_.addBand("EMPHEAD", BandKind::Detail, kRow + 30);
    empHead.text("?IDNAME", {0, 0, 6000, kRow}, [this] { return idName_; }).font.bold = true;
}

void ProofListing::buildEntryBands()
{
    // Handwritten and voided checks: three rows of the entry's figures.
    for (bool isVoid : {false, true})
        for (bool prem : {false, true}) {
            auto& b = r_.addBand(std::string(isVoid ? "VOIDCHECK" : "HANDCHECK") + (prem ? "PREM" : ""),
                                 BandKind::Detail, 3 * kRow + 60);
            b.text("?IDNAME", {0, 0, 3000, kRow}, [this] { return idName_; }).font.bold = true;
            b.text("?CheckNoPrompt", {3100, 0, 500, kRow}, std::string("Check #:"));
            b.text("?THQ:CHECKNO", {3650, 0, 1000, kRow}, [this] { return clip(th_.CHECKNO); });
            b.text("?CheckDatePrompt", {4750, 0, 650, kRow}, std::string("Check Date:"));
            b.text("?THQ:CHECKDATE", {5450, 0, 600, kRow}, [this] { return date(th_.CHECKDATE); });
            b.line(6200, kRow / 2, 7300, kRow / 2);
            b.text("?Kind", {7300, 0, 800, kRow}, std::string(isVoid ? "VOID" : "HANDCHECK"), Align::Center);
            b.line(8100, kRow / 2, kWidth, kRow / 2);

            const int y2 = kRow, y3 = 2 * kRow;
            auto field = [&b](const char* prompt, int x, int y, std::string use, std::function<std::string()> f,
                              int w = 650) {
                b.text(std::string("?") + prompt, {x, y, 600, kRow}, std::string(prompt));
                return &b.text(std::move(use), {x + 600, y, w, kRow}, std::move(f), Align::Right);
            };
            if (!(isVoid && prem))
                field("Period End:", 0, y2, "?THQ:PERIODENDDATE", [this] { return date(th_.PERIODENDDATE); }, 550);
            field("Reg Hrs:", 1250, y2, "?THQ:REGHOURS", [this] { return format(th_.REGHOURS, "@n-10.2"); }, 500);
            field("Ovt Hrs:", 2400, y2, "?THQ:OVTHOURS", [this] { return format(th_.OVTHOURS, "@n-10.2"); }, 500);
            if (prem)
                field("Prem Hrs:", 3550, y2, "?THQ:PREMIUMHOURS", [this] { return format(th_.PREMIUMHOURS, "@n-10.2"); }, 500);
            field("Taxable:", 4700, y2, "?THQ:TAXABLE", [this] { return money(th_.TAXABLE); });
            field("Non-Tax:", 6000, y2, "?THQ:NONTAX", [this] { return money(th_.NONTAX); });
            field("Net Pay:", 7300, y2, "?THQ:NETPAY", [this] { return money(th_.NETPAY); });
            if (isVoid)
                field("# of Postings:", 8600, y2, "?THQ:NUMOFPOSTINGS", [this] { return std::to_string(th_.NUMOFPOSTINGS); }, 500);

            field("Federal:", 0, y3, "?THQ:FEDTAX", [this] { return money(th_.FEDTAX); });
            b.text("?SocSecPrompt", {1300, y3, 600, kRow}, [this] { return std::string(railroad_ ? "Tier I:" : "Soc Sec:"); });
            b.text("?THQ:SSTAX", {1900, y3, 650, kRow}, [this] { return money(th_.SSTAX); }, Align::Right);
            field("Medicare:", 2600, y3, "?THQ:MCTAX", [this] { return money(th_.MCTAX); });
            field("State:", 3900, y3, "?THQ:STATETAX", [this] { return money(th_.STATETAX); });
            field("Local:", 5200, y3, "?THQ:LOCALTAX", [this] { return money(th_.LOCALTAX); });
            field("SDI:", 6500, y3, "?THQ:SDI", [this] { return money(th_.SDI); });
            field("Deductions:", 7800, y3, "?THQ:TOTALDED", [this] { return money(th_.TOTALDED); });
            if (!isVoid) {
                b.text("?Tier II:", {9100, y3, 500, kRow}, std::string("Tier II:")).hidden = true;
                b.text("?THQ:TIER2", {9600, y3, 650, kRow}, [this] { return money(th_.TIER2); }, Align::Right).hidden = true;
            }
        }
}

void ProofListing::buildLineBands()
{
    // Timesheet order: the heading and the line, the premium variant with two more columns.
    for (bool prem : {false, true}) {
        const int dx = prem ? 1030 : 0;
        const std::string suffix = prem ? "PREM" : "";
        auto& head = r_.addBand("TIMESHEETHEAD" + suffix, BandKind::Detail, 2 * kRow + 40);
        head.box({0, 0, kWidth, 2 * kRow + 20}, report::Color{220, 220, 220}, false).name = "?HEADERSHADING";
        auto cap = [&head](std::string t, int x, int y, int w, Align a = Align::Left) {
            return &head.text("?" + t + std::to_string(x) + "_" + std::to_string(y), {x, y, w, kRow}, t, a);
        };
        cap("Date", 0, kRow, 550);
        cap("Regular", 580, 0, 1030, Align::Center);
        cap("Hours", 580, kRow, 480, Align::Right);
        cap("Rate", 1090, kRow, 520, Align::Right);
        cap("Overtime", 1640, 0, 1030, Align::Center);
        cap("Hours", 1640, kRow, 480, Align::Right);
        cap("Rate", 2150, kRow, 520, Align::Right);
        if (prem) {
            cap("Premium", 2700, 0, 1030, Align::Center);
            cap("Hours", 2700, kRow, 480, Align::Right);
            cap("Rate", 3210, kRow, 520, Align::Right);
        }
        cap("Gross", 2700 + dx, kRow, 650, Align::Right);
        head.text("?GLAccountCaption", {3400 + dx, 0, 1800, kRow}, std::string("GL Account"));
        head.text("?JobCaption", {3400 + dx, kRow, 700, kRow}, std::string("Job"));
        head.text("?CostCodeCaption", {4100 + dx, kRow, 1000, kRow}, std::string("Cost Code"));
        cap("Description", 5250 + dx, kRow, 1600);
        cap("Fringe", 6900 + dx, kRow, 400);
        cap("Craft", 7350 + dx, 0, 500);
        cap("Code", 7350 + dx, kRow, 500);
        cap("Workers Comp", 7900 + dx, 0, 950, Align::Center);
        cap("ID", 7900 + dx, kRow, 500);
        cap("Rate", 8400 + dx, kRow, 450, Align::Right);
        cap("Locality", 8900 + dx, kRow, 450);

        auto& d = r_.addBand("TIMESHEETDETAIL" + suffix, BandKind::Detail, kRow);
        d.text("?TDQ:DATE", {0, 0, 550, kRow}, [this] { return date(td_.DATE); });
        d.text("?TDQ:REGHOURS", {580, 0, 480, kRow}, [this] { return hours(td_.REGHOURS); }, Align::Right);
        d.text("?TDQ:REGRATE", {1090, 0, 520, kRow}, [this] { return rateShown(td_.REGRATE); }, Align::Right);
        d.text("?TDQ:OVTHOURS", {1640, 0, 480, kRow}, [this] { return hours(td_.OVTHOURS); }, Align::Right);
        d.text("?TDQ:OVTRATE", {2150, 0, 520, kRow}, [this] { return rateShown(td_.OVTRATE); }, Align::Right);
        if (prem) {
            d.text("?TDQ:PREMIUMHOURS", {2700, 0, 480, kRow}, [this] { return hours(td_.PREMIUMHOURS); }, Align::Right);
            d.text("?TDQ:PREMIUMRATE", {3210, 0, 520, kRow}, [this] { return rateShown(td_.PREMIUMRATE); }, Align::Right);
        }
        d.text("?TDQ:GROSSPAY", {2700 + dx, 0, 650, kRow}, [this] { return gross(td_.GROSSPAY); }, Align::Right);
        d.text("?TDQ:JOBACCOUNT", {3400 + dx, 0, 1800, kRow}, [this] { return clip(cutTo(td_.JOBACCOUNT, 30)); });
        d.text("?TDQ:ACCOUNTTYPE", {5250 + dx, 0, 1600, kRow}, [this] { return clip(td_.ACCOUNTTYPE); });
        d.text("?TDQ:FRTABLE", {6900 + dx, 0, 400, kRow}, [this] { return cutTo(td_.FRTABLE, 6); });
        d.text("?TDQ:NONTAXSTRING", {6900 + dx, 0, 1500, kRow}, [this] { return td_.NONTAXSTRING; });
        d.text("?TDQ:CERTID", {7350 + dx, 0, 500, kRow}, [this] { return clip(td_.CERTID); });
        d.text("?TDQ:WCID", {7900 + dx, 0, 500, kRow}, [this] { return clip(td_.WCID); });
        d.text("?TDQ:WCEMPLRRATE", {8400 + dx, 0, 450, kRow}, [this] { return format(td_.WCEMPLRRATE, "@n-9.4b"); }, Align::Right);
        d.text("?TDQ:LOCALITY", {8900 + dx, 0, 450, kRow}, [this] { return clip(td_.LOCALITY); });

        // Job order: the job's heading, each line with its employee, the job's totals.
        auto& jh = r_.addBand("JOBHEAD" + suffix, BandKind::Detail, 3 * kRow + 60);
        jh.text("?JobPrompt", {0, 0, 400, kRow}, std::string("Job")).font.bold = true;
        jh.text("?TDQ:JOBID", {450, 0, 900, kRow}, [this] { return clip(td_.JOBID); }).font.bold = true;
        jh.text("?TDQ:JOBNAME", {1400, 0, 5000, kRow}, [this] { return clip(td_.JOBNAME); }).font.bold = true;
        jh.box({0, kRow + 20, kWidth, 2 * kRow + 20}, report::Color{220, 220, 220}, false).name = "?HEADERSHADING";
        auto jcap = [&jh](std::string t, int x, int y, int w, Align a = Align::Left) {
            jh.text("?J" + t + std::to_string(x) + "_" + std::to_string(y), {x, kRow + 20 + y, w, kRow}, t, a);
        };
        jcap("Employee Name", 0, kRow, 1500);
        jcap("Cost Code", 1550, kRow, 1500);
        jcap("Date", 3100, kRow, 550);
        jcap("Regular", 3700, 0, 1020, Align::Center);
        jcap("Hours", 3700, kRow, 480, Align::Right);
        jcap("Rate", 4200, kRow, 520, Align::Right);
        jcap("Overtime", 4750, 0, 1020, Align::Center);
        jcap("Hours", 4750, kRow, 480, Align::Right);
        jcap("Rate", 5250, kRow, 520, Align::Right);
        if (prem) {
            jcap("Premium", 5800, 0, 1020, Align::Center);
            jcap("Hours", 5800, kRow, 480, Align::Right);
            jcap("Rate", 6300, kRow, 520, Align::Right);
        }
        jcap("Gross", 5800 + dx, kRow, 650, Align::Right);
        jcap("Fringe", 6500 + dx, kRow, 400);
        jcap("Craft", 6950 + dx, 0, 500);
        jcap("Code", 6950 + dx, kRow, 500);
        jcap("Workers Comp", 7500 + dx, 0, 950, Align::Center);
        jcap("ID", 7500 + dx, kRow, 500);
        jcap("Rate", 8000 + dx, kRow, 450, Align::Right);
        jcap("Locality", 8500 + dx, kRow, 450);

        auto& jd = r_.addBand("JOBDETAIL" + suffix, BandKind::Detail, kRow);
        jd.text("?THQ:FULLNAME", {0, 0, 1500, kRow}, [this] { return clip(cutTo(th_.FULLNAME, 30)); });
        jd.text("?TDQ:JOBACCOUNT", {1550, 0, 1500, kRow}, [this] { return clip(cutTo(td_.JOBACCOUNT, 30)); });
        jd.text("?TDQ:DATE", {3100, 0, 550, kRow}, [this] { return date(td_.DATE); });
        jd.text("?TDQ:REGHOURS", {3700, 0, 480, kRow}, [this] { return hours(td_.REGHOURS); }, Align::Right);
        jd.text("?TDQ:REGRATE", {4200, 0, 520, kRow}, [this] { return rateShown(td_.REGRATE); }, Align::Right);
        jd.text("?TDQ:ACCOUNTTYPE", {4200, 0, 2000, kRow}, [this] { return clip(td_.ACCOUNTTYPE); });
        jd.text("?TDQ:OVTHOURS", {4750, 0, 480, kRow}, [this] { return hours(td_.OVTHOURS); }, Align::Right);
        jd.text("?TDQ:OVTRATE", {5250, 0, 520, kRow}, [this] { return rateShown(td_.OVTRATE); }, Align::Right);
        if (prem) {
            jd.text("?TDQ:PREMIUMHOURS", {5800, 0, 480, kRow}, [this] { return hours(td_.PREMIUMHOURS); }, Align::Right);
            jd.text("?TDQ:PREMIUMRATE", {6300, 0, 520, kRow}, [this] { return rateShown(td_.PREMIUMRATE); }, Align::Right);
        }
        jd.text("?TDQ:GROSSPAY", {5800 + dx, 0, 650, kRow}, [this] { return gross(td_.GROSSPAY); }, Align::Right);
        jd.text("?TDQ:FRTABLE", {6500 + dx, 0, 400, kRow}, [this] { return cutTo(td_.FRTABLE, 6); });
        jd.text("?TDQ:NONTAXSTRING", {6500 + dx, 0, 1500, kRow}, [this] { return td_.NONTAXSTRING; });
        jd.text("?TDQ:CERTID", {6950 + dx, 0, 500, kRow}, [this] { return clip(td_.CERTID); });
        jd.text("?TDQ:WCID", {7500 + dx, 0, 500, kRow}, [this] { return clip(td_.WCID); });
        jd.text("?TDQ:WCEMPLRRATE", {8000 + dx, 0, 450, kRow}, [this] { return format(td_.WCEMPLRRATE, "@n-9.4b"); }, Align::Right);
        jd.text("?TDQ:LOCALITY", {8500 + dx, 0, 450, kRow}, [this] { return clip(td_.LOCALITY); });

        auto& jt = r_.addBand("JOBTOTALS" + suffix, BandKind::Detail, kRow + 40);
        jt.line(3700, 10, 6450 + dx, 10);
        jt.text("?JobTotalsPrompt", {1550, 20, 1500, kRow}, std::string("Job Totals:")).font.bold = true;
        jt.text("?JOBTOTALREGHOURS", {3700, 20, 480, kRow}, [this] { return hours(jobReg_); }, Align::Right);
        jt.text("?JOBTOTALOVTHOURS", {4750, 20, 480, kRow}, [this] { return hours(jobOvt_); }, Align::Right);
        if (prem)
            jt.text("?JOBTOTALPREMHOURS", {5800, 20, 480, kRow}, [this] { return hours(jobPrem_); }, Align::Right);
        jt.text("?JOBTOTALGROSSPAY", {5800 + dx, 20, 650, kRow}, [this] { return gross(jobGross_); }, Align::Right);
    }

    auto& eh = r_.addBand("EQUIPMENTUSAGEHEAD", BandKind::Detail, 2 * kRow + 20);
    eh.text("?EquipmentUsage", {0, 0, 2000, kRow}, std::string("Equipment Usage")).font.bold = true;
    const std::array<std::pair<const char*, report::Rect>, 7> columns{{{"Date", {0, kRow, 550, kRow}},
                                                                  {"ID", {600, kRow, 750, kRow}},
                                                                  {"Description", {1400, kRow, 2200, kRow}},
                                                                  {"Hours", {3650, kRow, 550, kRow}},
                                                                  {"Rate", {4250, kRow, 650, kRow}},
                                                                  {"Total Charge", {4950, kRow, 800, kRow}},
                                                                  {"Distribution", {5850, kRow, 4600, kRow}}}};
    for (auto& [t, rect] : columns) {
        const bool right = std::string(t) == "Hours" || std::string(t) == "Rate" || std::string(t) == "Total Charge";
        eh.text(std::string("?EU") + t, {rect.x, rect.y, rect.width, rect.height}, std::string(t),
                right ? Align::Right : Align::Left);
    }
    auto& ed = r_.addBand("EQUIPMENTUSAGEDETAIL", BandKind::Detail, kRow);
    ed.text("?EUQ:DATE", {0, 0, 550, kRow}, [this] { return date(eu_.DATE); });
    ed.text("?EUQ:ID", {600, 0, 750, kRow}, [this] { return eu_.ID; });
    ed.text("?EUQ:DESCRIPTION", {1400, 0, 2200, kRow}, [this] { return eu_.DESCRIPTION; });
    ed.text("?EUQ:HOURS", {3650, 0, 550, kRow}, [this] { return format(eu_.HOURS, "@n-10.2"); }, Align::Right);
    ed.text("?EUQ:RATE", {4250, 0, 650, kRow}, [this] { return format(eu_.RATE, "@n-12.2"); }, Align::Right);
    ed.text("?EUQ:CHARGE", {4950, 0, 800, kRow}, [this] { return money(eu_.CHARGE); }, Align::Right);
    ed.text("?EUQ:DISTRIBUTION", {5850, 0, 4600, kRow}, [this] { return eu_.DISTRIBUTION; });
}

void ProofListing::buildTotalBands()
{
    auto& et = r_.addBand("EMPLOYEETOTALS", BandKind::Detail, kRow + 40);
    et.line(0, 10, 7750, 10);
    et.text("?EmployeeTotals", {0, 20, 1200, kRow}, std::string("Employee Totals")).font.bold = true;
    auto pair = [&et](const char* prompt, int x, const char* use, std::function<std::string()> f, int w = 550) {
        et.text(std::string("?") + prompt, {x, 20, 650, kRow}, std::string(prompt));
        et.text(use, {x + 650, 20, w, kRow}, std::move(f), Align::Right);
    };
    pair("Reg Hours:", 1300, "?EMPREGHOURS", [this] { return format(empReg_, "@n-10.2"); });
    pair("Ovt Hours:", 2550, "?EMPOVTHOURS", [this] { return format(empOvt_, "@n-10.2"); });
    pair("Prem Hours:", 3800, "?EMPPREMHOURS", [this] { return format(empPrem_, "@n-10.2"); });
    pair("Total Hours:", 5050, "?EMPTOTALHOURS", [this] { return format(empTotal_, "@n-10.2"); });
    pair("Total Gross:", 6300, "?EMPTOTALGROSS",
         [this] { return settings_.hideAmounts ? std::string() : format(empGross_, "@n-13.2"); }, 800);

    for (bool prem : {false, true}) {
        auto& b = r_.addBand(prem ? "BATCHTOTALSPREM" : "BATCHTOTALS", BandKind::Detail, (prem ? 6 : 5) * kRow + 40);
        auto row = [&b](const char* prompt, int x, int y, std::string use, std::function<std::string()> f) {
            b.text(std::string("?") + prompt, {x, y, 1100, kRow}, std::string(prompt));
            b.text(std::move(use), {x + 1100, y, 900, kRow}, std::move(f), Align::Right);
        };
        b.text("?BatchTotalsCaption", {0, 0, 2000, kRow}, std::string("Batch Totals")).font.bold = true;
        int y = kRow;
        row("Regular:", 0, y, "?TOTALREGHOURS", [this] { return hours(totalReg_); });
        y += kRow;
        row("Overtime:", 0, y, "?TOTALOVTHOURS", [this] { return hours(totalOvt_); });
        y += kRow;
        if (prem) {
            row("Premium:", 0, y, "?TOTALPREMHOURS", [this] { return hours(totalPrem_); });
            y += kRow;
        }
        b.line(1100, y, 2000, y).name = "?TotalHoursRule";
        row("Total Hours:", 0, y, "?TOTALHOURS", [this] { return hours(totalHours_); });
        y += kRow;
        row("Total Gross:", 0, y, "?TOTALGROSSPAY",
            [this] { return settings_.hideAmounts ? std::string() : moneyOrBlank(totalGross_); });
        if (!prem) {
            b.text("?HandcheckTotalsCaption", {3000, 0, 2000, kRow}, std::string("Handcheck Totals")).font.bold = true;
            row("# of Checks:", 3000, kRow, "?TOTALCHECKS", [this] { return totalChecks_ ? std::to_string(totalChecks_) : std::string(); });
            row("Net Pay:", 3000, 2 * kRow, "?TOTALNET", [this] { return moneyOrBlank(totalNet_); });
            row("Federal Tax:", 3000, 3 * kRow, "?TOTALFEDTAX", [this] { return moneyOrBlank(totalFed_); });
            row("State Tax:", 3000, 4 * kRow, "?TOTALSTATETAX", [this] { return moneyOrBlank(totalState_); });
        }
        b.text("?ChecksumCaption", {6000, 0, 2000, kRow}, std::string("Checksum")).font.bold = true;
        row("Job Numbers:", 6000, kRow, "?HASHJOB", [this] { return format(hashJob_, "@n-17.2b"); });
        row("Cost Codes:", 6000, 2 * kRow, "?HASHCOSTCODES", [this] { return format(hashCostCodes_, "@n_15b"); });
        row("Account Numbers:", 6000, 3 * kRow, "?HASHACCOUNT", [this] { return format(hashAccount_, "@n_15b"); });
    }
}

// ---- The run ----

void ProofListing::begin()
{
    def_ = s_.buffer<PRLIMITS>();
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    const bool haveSystem = next(sys) == err::None;
    if (!haveSystem)
        clear(On<SYSTEMS>(sys));
    companyName_ = clip(sys.COMPANYNAME.view());
    railroad_ = sys.PAYROLLTYPE == 1;
    generic_ = genericVariant(s_) != 0;
    seesExecutives_ = userRights(s_).EXECPR != 0;
    Alias<USERFILE> user(s_);
    user.USERID = s_.USERID;
    seesRates_ = get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts == 1;
    vacationAccount_ = clip(sys.VacationPay.view()) + "A";
    sickAccount_ = clip(sys.SickPay.view()) + "A";
    pensionAccount_ = clip(sys.PensionPay.view()) + "A";
    vacationTitle_ = clip(sys.VacationTitle.view());
    sickTitle_ = clip(sys.SickTitle.view());
    pensionTitle_ = clip(sys.PensionTitle.view());

    settings_.premium = sys.TRACKPREMIUM != 0;
    settings_.hideAmounts = !seesRates_ || def_.INCLUDEOTHER == 1;
    const std::string order = clip(def_.PRINTORDER.view());
    settings_.printOrder = order.empty() ? 'E' : char(std::toupper(static_cast<unsigned char>(order[0])));
    settings_.standardDeductions = def_.PRIORYEAR == 1;
    settings_.missingEmployees = def_.LOCALTAX == 1;
    settings_.regularHourLimit = int(Decimal(sys.REGULARHOURLIMIT).toInt());
    settings_.runDate = s_.clock().today();

    // The variant without job cost shows no job captions or job check sums.
    for (const char* band : {"TIMESHEETHEAD", "TIMESHEETHEADPREM"}) {
        r_[band].control("?JobCaption")->hidden = generic_;
        r_[band].control("?CostCodeCaption")->hidden = generic_;
        r_[band].control("?GLAccountCaption")->rect.y = generic_ ? kRow : 0;
    }
    for (const char* band : {"BATCHTOTALS", "BATCHTOTALSPREM"}) {
        for (const char* use : {"?Job Numbers:", "?HASHJOB", "?Cost Codes:", "?HASHCOSTCODES"})
            r_[band].control(use)->hidden = generic_;
        for (const char* use : {"?Account Numbers:", "?HASHACCOUNT"})
            r_[band].control(use)->rect.y = generic_ ? kRow : 3 * kRow;
    }
    for (const char* band : {"HANDCHECK", "HANDCHECKPREM"})
        for (const char* use : {"?Tier II:", "?THQ:TIER2"})
            r_[band].control(use)->hidden = !railroad_;
    buildLimitLines();
}

void ProofListing::buildLimitLines()
{
    std::vector<std::string> lines;
    if (!seesRates_)
        lines.push_back("Rate and amount information are not shown due to insufficient user access.");
    if (def_.SELECTEDEMPLOYEES == 1)
        lines.push_back("Employees from " + std::to_string(def_.EMPLOYEEFROM) + " to " + std::to_string(def_.EMPLOYEETO));
    if (def_.SELECTEDEMPLOYEES == 2) {
        std::string text = "Employees:";
        for (auto& m : walk(s_, LL::KEYNUMERIC)
                           .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                           .where(&LIMLIST::LimitID, Condition::Eq, def_.LimitID)
                           .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            text += " " + std::to_string(m.NumericValue);
            if (text.size() > 110)
                break;
        }
        if (text.size() >= 100) {
            // Cut before a blank near the end so that no number is shown halved.
            const auto blank = text.find(' ', 89);
            text = blank != std::string::npos && blank < 100 ? text.substr(0, blank) + "..." : text.substr(0, 100);
        }
        lines.push_back(text);
    }
    if (def_.SELECTEDREF == 1)
        lines.push_back("References from " + plain(Decimal(def_.REFFROM)) + " to " + plain(Decimal(def_.REFTO)));
    if (def_.SELECTEDACCOUNTS == 1)
        lines.push_back("Accounts from " + str(def_.AccountFrom.view()) + " to " + str(def_.AccountTo.view()));
    if (def_.SELECTEDJOBS == 1)
        lines.push_back("Jobs from " + str(def_.JobFrom.view()) + " to " + str(def_.JobTo.view()));
    if (def_.SELECTEDEQUIPMENT == 1)
        lines.push_back("Equipment from " + str(def_.EquipmentFrom.view()) + " to " + str(def_.EquipmentTo.view()));
    if (def_.SELECTEDDATES == 1)
        lines.push_back("Dates from " + date(def_.DATEFROM) + " to " + date(def_.DATETO));
    if (def_.PRIORYEAR == 1)
        lines.push_back("Standard Deductions Included");
    if (def_.LOCALTAX == 1)
        lines.push_back("List of Missing Active Employees Included");
    if (!seesExecutives_)
        lines.push_back("Executive Employees Excluded");
    std::sort(lines.begin(), lines.end());

    // The left column fills from its lowest row upward, the others from the top.
    auto& limit = report::reportState(s_).LIMIT;
    limit.fill({});
    for (std::size_t i = 0; i < lines.size() && i < 12; ++i)
        limit[i < 4 ? 3 - i : i] = cutTo(lines[i], 100);
}

void ProofListing::run()
{
    prepareDispatch(s_, "Timesheet Proof Listing.pdf");
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    Alias<USERFILE> user(s_);
    user.USERID = s_.USERID;
    std::optional<report::UserReportFont> font;
    if (get(user, USR::KEYUSERID) == err::None)
        font = report::UserReportFont{clip(user.ReportFontName.view()), int(user.ReportFontSize)};
    auto& PRLIM = s_.buffer<PRLIMITS>();
    const bool preview = definitionPrinting(s_).PRINTPREVIEW != 0;
    report::runReport(
        s_, r_,
        {.title = "PrintTimeProof", .askPreview = false, .preview = preview, .recordsPerTick = 25,
         .emptyCheck = [this] { return static_cast<long long>(records<PRTIMHD>(s_)); },
         .offerExport = false, .userFont = font},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            begin();
            for (std::uint32_t tag : postingGlobals(s_).TAGQUE) {
                if (f.cancelled())
                    return;
                printBatch(f, tag);
            }
            checks_.printEnd(f);
        });
    s_.GLOBALRESPONSE = 1;
}

void ProofListing::printBatch(ReportFrame& f, std::uint32_t tag)
{
    batchNo_ = static_cast<std::uint16_t>(tag);
    Alias<PRBATCH> batch(s_);
    batch.BatchID = batchNo_;
    batchDescription_ = get(batch, PRB::KEYBATCHID) == err::None ? clip(batch.Description.view()) : std::string();
    f.print("PRBATCH");
    f.print("SPACE");

    empty_ = true;
    hasVoid_ = false;
    totalChecks_ = 0;
    totalNet_ = totalFed_ = totalState_ = Decimal();
    gather();
    if (settings_.printOrder == 'J')
        printByJob(f);
    else
        printByTimesheet(f);
    endBatch(f);
}

void ProofListing::endBatch(ReportFrame& f)
{
    const bool nothing = totalReg_.isZero() && totalOvt_.isZero() && totalPrem_.isZero() && totalGross_.isZero() &&
                         hashJob_.isZero() && hashAccount_.isZero();
    if (empty_) {
        f.print("EMPTYBATCH");
        f.print("SPACE");
    } else if (nothing && !hasVoid_) {
        f.print("OUTOFLIMITS");
        f.print("SPACE");
    } else if (nothing) {
        f.print("SPACE");
    } else {
        totalHours_ = totalReg_ + totalOvt_ + totalPrem_;
        f.print(settings_.premium ? "BATCHTOTALSPREM" : "BATCHTOTALS");
        f.print("SPACE");
    }
    totalReg_ = totalOvt_ = totalPrem_ = totalHours_ = totalGross_ = Decimal();
    hashJob_ = hashCostCodes_ = hashAccount_ = Decimal();
}

// ---- Gathering one batch ----

void ProofListing::gather()
{
    thq_.clear();
    tdq_.clear();
    euq_.clear();
    for (auto& row : walk(s_, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, std::to_string(batchNo_))) {
        const PRTIMHD h = row;
        if (def_.SELECTEDEMPLOYEES == 1 && (h.EmployeeID < def_.EMPLOYEEFROM || h.EmployeeID > def_.EMPLOYEETO))
            continue;
        Alias<PREMP> emp(s_);
        emp.EmployeeID = h.EmployeeID;
        const bool found = get(emp, PRE::KEYEMPLOYEEID) == err::None;
        if (!seesExecutives_ && found && emp.Executive == 1)
            continue;
        empty_ = false;
        if (std::any_of(thq_.begin(), thq_.end(), [&](const TimesheetEntry& e) { return e.TIMESHEETID == h.TimesheetID; })) {
            checks_.addError("Duplicate PRTH:TimesheetID");
            continue;
        }
        TimesheetEntry e;
        e.TIMESHEETID = h.TimesheetID;
        e.EMPLOYEEID = h.EmployeeID;
        if (found) {
            e.FULLNAME = clip(emp.FullName.view());
            e.LASTNAME = clip(emp.LastName.view());
            e.FIRSTNAME = clip(emp.FirstName.view());
            e.MIDDLE = clip(emp.Middle.view());
            e.PAYPERIODS = int(Decimal(emp.PayPeriods).toInt());
        } else {
            checks_.addError("Get PREmp");
        }
        e.SORTNAME = sortName(e.LASTNAME, e.FIRSTNAME, e.MIDDLE);

        const std::string type = clip(h.TYPE.view());
        bool content = false;
        auto lines = [&](auto&& each) {
            for (auto& l : walk(s_, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, Long(h.TimesheetID))) {
                const PRTIMDET line = l;
                if (!linePasses(line, h.EmployeeID))
                    continue;
                content = true;
                each(line);
                buildLine(line);
            }
        };
        if (type == "H") {
            ++totalChecks_;
            totalFed_ += h.FEDERAL;
            totalNet_ += h.NETPAY;
            totalState_ += h.STATE;
            e.TYPE = HandcheckEntryType;
            e.CHECKNO = clip(h.CheckNo.view());
            e.CHECKDATE = h.CHECKDATE;
            e.PERIODENDDATE = h.ENDDATE;
            e.FEDTAX = h.FEDERAL, e.SSTAX = h.SOCSEC, e.MCTAX = h.MEDICARE, e.STATETAX = h.STATE;
            e.LOCALTAX = h.LOCAL, e.SDI = h.SDI, e.NETPAY = h.NETPAY, e.TIER2 = h.TIER2;
            lines([&](const PRTIMDET& line) {
                (line.NONTAXABLE ? e.NONTAX : e.TAXABLE) += line.AMOUNT;
                e.REGHOURS += line.REGHOURS;
                e.OVTHOURS += line.OVTHOURS;
                e.PREMIUMHOURS += line.PREMIUMHOURS;
            });
            for (auto& d : walk(s_, PRHCD::KEYTIMESHEETID).where(&PRHCKDET::TIMESHEETID, Condition::Eq, Long(h.TimesheetID)))
                e.TOTALDED += d.AMOUNT;
        } else if (type == "V") {
            hasVoid_ = true;
            content = true;
            e.TYPE = VoidEntryType;
            e.CHECKNO = clip(h.CheckNo.view());
            for (auto& t : walk(s_, PRTR::KEYEMPLOYEECHECK)
                               .where(&PRTRANS::EmployeeID, Condition::Eq, h.EmployeeID)
                               .where(&PRTRANS::CheckNo, Condition::Eq, e.CHECKNO)) {
                e.CHECKDATE = t.CheckDate;
                if (t.PeriodEndDate.dayNumber() > e.PERIODENDDATE.dayNumber())
                    e.PERIODENDDATE = t.PeriodEndDate;
                ++e.NUMOFPOSTINGS;
                e.NETPAY += t.NetPay;
                e.TAXABLE += t.GrossPay;
                e.NONTAX += t.NonTaxPay;
                e.FEDTAX += t.Federal;
                e.SSTAX += t.SSWithheld;
                e.MCTAX += t.MCWithheld;
                e.STATETAX += t.State;
                e.LOCALTAX += t.Local;
                e.SDI += t.SDIWithheld;
                const Long trans = t.TransID;
                for (auto& d : walk(s_, PRTRD::KEYTRANSID).where(&PRTDED::TransID, Condition::Eq, trans))
                    e.TOTALDED += d.AMOUNT;
            }
        } else {
            e.TYPE = TimesheetEntryType;
            lines([](const PRTIMDET&) {});
        }
        if (content)
            thq_.push_back(std::move(e));
    }
    std::stable_sort(euq_.begin(), euq_.end(),
                     [](const auto& a, const auto& b) { return a.DATE.dayNumber() < b.DATE.dayNumber(); });
    const bool byDate = def_.OTHERINCOME == 1;
    std::stable_sort(tdq_.begin(), tdq_.end(), [byDate](const LineEntry& a, const LineEntry& b) {
        if (a.TIMESHEETID != b.TIMESHEETID)
            return a.TIMESHEETID < b.TIMESHEETID;
        return byDate ? a.DATE.dayNumber() < b.DATE.dayNumber() : a.INPUTORDER < b.INPUTORDER;
    });
}

bool ProofListing::linePasses(const PRTIMDET& line, std::uint16_t employee)
{
    if (def_.SELECTEDEMPLOYEES == 1 && (employee < def_.EMPLOYEEFROM || employee > def_.EMPLOYEETO))
        return false;
    if (def_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, def_.LimitID, "EmployeeID", long(employee)))
        return false;
    // Ranges compare the field's whole width, so a blank value falls below any lower bound.
    auto outside = [](std::string_view v, std::string_view from, std::string_view to, std::size_t n) {
        const std::string value = padTo(v, n);
        return value < padTo(from, n) || value > padTo(to, n);
    };
    if (def_.SELECTEDACCOUNTS == 1 && outside(line.GLAccount.view(), def_.AccountFrom.view(), def_.AccountTo.view(), 12))
        return false;
    if (def_.SELECTEDJOBS == 1 && outside(line.JobID.view(), def_.JobFrom.view(), def_.JobTo.view(), 10))
        return false;
    if (def_.SELECTEDEQUIPMENT == 1 &&
        outside(line.EquipmentID.view(), def_.EquipmentFrom.view(), def_.EquipmentTo.view(), 10))
        return false;
    if (def_.SELECTEDDATES == 1 && (line.Date_.dayNumber() < def_.DATEFROM.dayNumber() ||
                                    line.Date_.dayNumber() > def_.DATETO.dayNumber()))
        return false;
    const bool hasJob = !clip(line.JobID.view()).empty(), hasEquipment = !clip(line.EquipmentID.view()).empty();
    if (def_.INCLUDEGL == 0 && !hasJob && !hasEquipment)
        return false;
    if (def_.INCLUDEJOBS == 0 && hasJob)
        return false;
    if (def_.INCLUDEEQUIPMENT == 0 && hasEquipment)
        return false;
    return true;
}

void ProofListing::buildLine(const PRTIMDET& line)
{
    const bool jobOrder = settings_.printOrder == 'J';
    LineEntry d;
    d.TIMESHEETID = std::uint32_t(line.TIMESHEETID);
    d.DATE = line.Date_;
    d.REGHOURS = line.REGHOURS;
    d.OVTHOURS = line.OVTHOURS;
    d.PREMIUMHOURS = line.PREMIUMHOURS;
    d.REGRATE = line.REGRATE, d.OVTRATE = line.OVTRATE, d.PREMIUMRATE = line.PREMIUMRATE;
    d.GROSSPAY = line.RecordType == 1 ? Decimal(line.RegEarnings) + line.OvtEarnings + line.PremiumEarnings
                                      : Decimal(line.AMOUNT);

    const std::string detailType = clip(line.DETAILTYPE.view());
    const std::string job = clip(line.JobID.view()), account = clip(line.GLAccount.view());
    const std::string equipment = clip(line.EquipmentID.view());
    if (detailType == "G/L Account") {
        d.JOBACCOUNT = std::string(10, ' ') + account + "A";
        d.ACCOUNTNUMBER = numericValue(account);
    } else if (detailType == "Equipment") {
        d.JOBACCOUNT = equipment + std::string(5, ' ') + clip(line.CostCategory.view());
    } else if (detailType == "Job") {
        d.JOBACCOUNT = job + "  " + clip(line.CostCode.view()) + "  " + clip(line.ChangeOrder.view());
        d.JOBNUMBER = numericValue(job);
        d.COSTCODE = numericValue(line.CostCode.view());
    } else {
        d.JOBACCOUNT = "Invalid Account";
    }
    d.JOBACCOUNT = cutTo(d.JOBACCOUNT, 80);

    Alias<JCHEADER> jobRow(s_);
    jobRow.JOBID = job;
    const bool jobFound = !job.empty() && get(jobRow, JCH::KEYJOBID) == err::None;

    const int type = line.RecordType;
    if (type == 1 || type == 2) {
        if (!jobOrder) {
            if (detailType == "Job") {
                d.ACCOUNTTYPE = jobFound ? clip(jobRow.JOBNAME.view()) : std::string();
            } else if (detailType == "Equipment") {
                Alias<EQHEADER> eq(s_);
                eq.EquipmentID = equipment;
                if (get(eq, EQH::KEYEQUIPMENTID) == err::None)
                    d.ACCOUNTTYPE = clip(eq.Description.view());
            } else if (detailType == "G/L Account") {
                Alias<GLMASTER> gl(s_);
                gl.Account = account;
                if (get(gl, GLM::KEYACCOUNT) == err::None)
                    d.ACCOUNTTYPE = clip(gl.Description.view());
            }
        }
    } else if (type >= 3 && type <= 6) {
        d.REGRATE = d.OVTRATE = d.PREMIUMRATE = 0;
        const Decimal total = d.REGHOURS + d.OVTHOURS + d.PREMIUMHOURS;
        if (type != 5 && !total.isZero()) {
            // Every class with hours gets the gross spread over all the hours.
            const double each = (d.GROSSPAY / total).toDouble();
            if (!d.REGHOURS.isZero()) d.REGRATE = each;
            if (!d.OVTHOURS.isZero()) d.OVTRATE = each;
            if (!d.PREMIUMHOURS.isZero()) d.PREMIUMRATE = each;
        }
        const std::string indent = jobOrder && !d.REGHOURS.isZero() ? std::string(16, ' ') : std::string();
        const std::string description = clip(line.Description.view());
        if (type == 3 || type == 4)
            d.ACCOUNTTYPE = indent + description;
        else if (type == 5) {
            d.ACCOUNTTYPE = "Deduction" + (description.empty() ? std::string() : " (" + description + ")");
            d.GROSSPAY = -d.GROSSPAY;
        } else {
            d.ACCOUNTTYPE = indent + "Salary";
        }
    }
    d.ACCOUNTTYPE = cutTo(d.ACCOUNTTYPE, 35);

    if (type == 4 || (type == 2 && line.NONTAXABLE)) {
        d.NONTAXSTRING = "(Other Non-Taxable Pay)";
    } else {
        d.FRTABLE = line.FRTable ? std::to_string(line.FRTable) : std::string();
        d.CERTID = clip(line.CertID.view());
        d.WCID = clip(line.WCID.view());
        d.WCEMPLRRATE = line.WCEMPLRRATE;
        d.LOCALITY = clip(line.Locality.view());
    }
    d.JOBID = job;
    d.JOBNAME = job.empty() ? "Non-Job Entries" : jobFound ? clip(jobRow.JOBNAME.view()) : "Not Found";
    d.INPUTORDER = line.InputOrder;
    d.RECORDTYPE = type;
    tdq_.push_back(std::move(d));

    if (!clip(line.EquipmentUsed.view()).empty() && !Decimal(line.EQUIPMENTCHARGE).isZero()) {
        EquipmentEntry u;
        u.TIMESHEETID = std::uint32_t(line.TIMESHEETID);
        u.ID = clip(line.EquipmentUsed.view());
        Alias<EQHEADER> eq(s_);
        eq.EquipmentID = u.ID;
        if (get(eq, EQH::KEYEQUIPMENTID) == err::None)
            u.DESCRIPTION = clip(eq.Description.view());
        u.HOURS = line.EQUIPMENTUNITS;
        u.DATE = line.Date_;
        u.RATE = Decimal::fromDouble(line.EQUIPMENTRATE, 2);
        u.CHARGE = line.EQUIPMENTCHARGE;
        const std::string kind = clip(line.EQUIPMENTDETAILTYPE.view());
        if (kind == "Job") {
            const std::string eqJob = clip(line.EquipmentJob.view()), code = clip(line.EquipmentCostCode.view());
            Alias<JCHEADER> j(s_);
            j.JOBID = eqJob;
            const std::string name = get(j, JCH::KEYJOBID) == err::None ? clip(cutTo(clip(j.JOBNAME.view()), 20)) : "";
            Alias<JCCOST> cost(s_);
            cost.JOBID = eqJob;
            cost.COSTCODE = code;
            const std::string costName =
                get(cost, JCC::KEYJOBCODETYPE, 2) == err::None ? clip(cost.DESCRIPTION.view()) : std::string();
            u.DISTRIBUTION = "Job (" + eqJob + ") " + name + "; Code (" + code + ") " + costName;
        } else if (kind == "G/L Account") {
            const std::string eqAccount = clip(line.EquipmentAccount.view());
            Alias<GLMASTER> gl(s_);
            gl.Account = eqAccount;
            const std::string description = get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.view()) : "";
            u.DISTRIBUTION = "Account (" + eqAccount + ") " + description;
        }
        u.DISTRIBUTION = cutTo(u.DISTRIBUTION, 100);
        euq_.push_back(std::move(u));
    }
}

// ---- Printing one batch ----

const TimesheetEntry* ProofListing::entryOf(std::uint32_t timesheet) const
{
    for (const auto& e : thq_)
        if (e.TIMESHEETID == timesheet)
            return &e;
    return nullptr;
}

void ProofListing::accumulate(const TimesheetEntry& entry, const LineEntry& line)
{
    empReg_ += line.REGHOURS, empOvt_ += line.OVTHOURS, empPrem_ += line.PREMIUMHOURS;
    totalReg_ += line.REGHOURS, totalOvt_ += line.OVTHOURS, totalPrem_ += line.PREMIUMHOURS;
    if (line.RECORDTYPE != 5) {
        empGross_ += line.GROSSPAY;
        totalGross_ += line.GROSSPAY;
    }
    hashJob_ += Decimal(line.JOBNUMBER);
    hashAccount_ += Decimal(line.ACCOUNTNUMBER);
    hashCostCodes_ += Decimal(line.COSTCODE);
    checks_.grow(entry, line);
    if (!settings_.premium && !line.PREMIUMHOURS.isZero())
        checks_.addError(kPremiumWarning);
}

void ProofListing::printByTimesheet(ReportFrame& f)
{
    switch (settings_.printOrder) {
    case 'N':
        std::stable_sort(thq_.begin(), thq_.end(), [](auto& a, auto& b) { return a.TIMESHEETID < b.TIMESHEETID; });
        break;
    case 'I':
        std::stable_sort(thq_.begin(), thq_.end(), [](auto& a, auto& b) { return a.EMPLOYEEID < b.EMPLOYEEID; });
        break;
    default:
        std::stable_sort(thq_.begin(), thq_.end(), [](auto& a, auto& b) { return a.SORTNAME < b.SORTNAME; });
        break;
    }
    for (const auto& e : thq_) {
        empReg_ = empOvt_ = empPrem_ = empTotal_ = empGross_ = Decimal();
        current(e);
        if (e.TYPE == VoidEntryType) {
            f.print("VOIDCHECK" + sfx());
        } else {
            auto first = std::find_if(tdq_.begin(), tdq_.end(), [&](auto& l) { return l.TIMESHEETID == e.TIMESHEETID; });
            if (first == tdq_.end())
                continue;
            f.print(e.TYPE == HandcheckEntryType ? "HANDCHECK" + sfx() : std::string("EMPHEAD"));
            f.print("TIMESHEETHEAD" + sfx());
            for (auto it = first; it != tdq_.end() && it->TIMESHEETID == e.TIMESHEETID; ++it) {
                td_ = *it;
                if (clip(td_.ACCOUNTTYPE).empty()) {
                    const std::string account = clip(left(td_.JOBACCOUNT));
                    if (account == vacationAccount_)
                        td_.ACCOUNTTYPE = vacationTitle_;
                    else if (account == sickAccount_)
                        td_.ACCOUNTTYPE = sickTitle_;
                    else if (account == pensionAccount_)
                        td_.ACCOUNTTYPE = pensionTitle_;
                }
                f.print("TIMESHEETDETAIL" + sfx());
                accumulate(e, *it);
            }
        }
        checks_.listed(e.EMPLOYEEID);
        bool headed = false;
        for (const auto& u : euq_) {
            if (u.TIMESHEETID != e.TIMESHEETID)
                continue;
            if (!headed)
                f.print("EQUIPMENTUSAGEHEAD");
            headed = true;
            eu_ = u;
            f.print("EQUIPMENTUSAGEDETAIL");
        }
        if (headed)
            f.print("SPACE");
        if (settings_.standardDeductions)
            checks_.printDeductions(f, e.EMPLOYEEID);
        empTotal_ = empReg_ + empOvt_ + empPrem_;
        f.print("EMPLOYEETOTALS");
        f.print("SPACE");
        f.print("THICKLINE");
        f.print("SPACE");
    }
}

void ProofListing::printByJob(ReportFrame& f)
{
    std::stable_sort(thq_.begin(), thq_.end(), [](auto& a, auto& b) { return a.TYPE < b.TYPE; });
    auto from = std::find_if(thq_.begin(), thq_.end(), [](auto& e) { return e.TYPE == HandcheckEntryType; });
    if (from == thq_.end())
        from = std::find_if(thq_.begin(), thq_.end(), [](auto& e) { return e.TYPE == VoidEntryType; });
    for (auto it = from; it != thq_.end(); ++it) {
        current(*it);
        f.print((it->TYPE == HandcheckEntryType ? "HANDCHECK" : "VOIDCHECK") + sfx());
        checks_.listed(it->EMPLOYEEID);
        f.print("SPACE");
        f.print("THICKLINE");
        f.print("SPACE");
    }

    std::stable_sort(tdq_.begin(), tdq_.end(), [](auto& a, auto& b) { return a.JOBID < b.JOBID; });
    auto jobTotals = [&] {
        f.print("JOBTOTALS" + sfx());
        jobReg_ = jobOvt_ = jobPrem_ = jobGross_ = Decimal();
        f.print("SPACE");
        f.print("THICKLINE");
        f.print("SPACE");
    };
    const LineEntry* previous = nullptr;
    for (const auto& line : tdq_) {
        const TimesheetEntry* entry = entryOf(line.TIMESHEETID);
        if (!entry)
            continue;
        if (previous && previous->JOBID != line.JOBID) {
            td_ = *previous;
            jobTotals();
        }
        td_ = line;
        th_ = *entry;
        if (!previous || previous->JOBID != line.JOBID)
            f.print("JOBHEAD" + sfx());
        f.print("JOBDETAIL" + sfx());
        jobReg_ += line.REGHOURS, jobOvt_ += line.OVTHOURS, jobPrem_ += line.PREMIUMHOURS;
        if (!left(line.ACCOUNTTYPE).starts_with("Deduction"))
            jobGross_ += line.GROSSPAY;
        accumulate(*entry, line);
        checks_.listed(entry->EMPLOYEEID);
        previous = &line;
    }
    if (previous)
        jobTotals();
}

} // namespace

void PrintTimeProof(Session& s)
{
    ProofListing listing(s);
    listing.run();
}

} // namespace tespr
