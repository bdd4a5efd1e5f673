// The proof listing's page: its header and footer with the limit lines, and the bands of batches,
// entries, lines, equipment and totals, each with its premium variant where the listing has one.
#include <array>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "core/definitions/Definitions.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "time/batches/ProofListing.h"

namespace tespr::proof {

using report::Align;
using report::BandKind;

namespace {

// The trailing b of the picture leaves a zero empty, so a line without overtime shows a blank
// column instead of 0.00. Where a zero has to be seen, the bands call format with the same picture
// without the b.
std::string hours(const Decimal& d) { return format(d, "@n-10.2b"); }
std::string rate(double r) { return format(r, "@n-11.3b"); }
// Keeps a zero visible, which suits the check rows, where an amount of nothing is still a figure
// of the check. moneyOrBlank is the variant for totals that may be absent.
std::string money(const Decimal& d) { return format(d, "@n-15.2"); }
std::string moneyOrBlank(const Decimal& d) { return format(d, "@n-15.2b"); }
// An unset date has day number 0 and prints as nothing. In the limit lines a range with one open
// end therefore shows a gap on that side.
std::string date(Date d) { return d.dayNumber() ? format(d, "@d01") : std::string(); }
std::string str(std::string_view t) { return clip(t); }

} // namespace

// checks_ keeps references to r_ and settings_, so both must stay declared before it in the class.
// The bands' lambdas capture this as well, which ties them to this very object: a copied or moved
// listing would carry bands that still read the old one.
ProofListing::ProofListing(Session& s)
    : s_(s), r_(report::Paper::letter(), {250, 250, kWidth, 8000}, true), checks_(s, r_, settings_)
{
    r_.defaultFont = report::Font{"Arial Narrow", 8};
    buildBands();
}

// For a single line or a job total: hidden amounts and zero amounts both come out empty. Totals
// that must show their zero test hideAmounts themselves instead of calling this.
std::string ProofListing::gross(const Decimal& d) const
{
    return settings_.hideAmounts ? std::string() : format(d, "@n-13.2b");
}

// The flag is read at each printing, not when the band is built, because the constructor lays out
// the bands while settings_ still holds its defaults.
std::string ProofListing::rateShown(double r) const { return settings_.hideAmounts ? std::string() : rate(r); }

// ---- Bands ----

void ProofListing::buildBands()
{
    // The builders only lay out controls and store lambdas; no figure is read here. Whoever prints
    // a band must first put its data into th_, td_, eu_ or the totals, since the lambdas fetch
    // whatever those members hold at that moment.
    buildPageBands();
    buildEntryBands();
    buildLineBands();
    buildTotalBands();
}

// Lays out what belongs to no single entry: the page header and footer, the batch heading, the two
// messages for a batch with nothing to print, and the plain spacing and rule bands. Other code
// finds a band by its name, so a renamed band must be renamed there too.
void ProofListing::buildPageBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 600);
    auto& company = header.text("?COMPANYNAME", {0, 0, 6000, 220}, [this] { return companyName_; });
    company.font.size = 11, company.font.bold = true;
    auto& title = header.text("?REPORTTITLE", {0, 230, 6000, 200}, std::string("Payroll Batch Proof Listing"));
    title.font.size = 10, title.font.bold = true;
    // Starts at 8500 and is 2000 wide, so its right edge meets kWidth at 10500. The time below it
    // uses the same rectangle one row lower.
    header.text("?REPORTRUNDATE", {8500, 0, 2000, kRow}, [this] { return format(s_.clock().today(), "@d01"); },
                Align::Right);
    header.text("?REPORTRUNTIME", {8500, kRow, 2000, kRow}, [this] { return format(s_.clock().clock(), "@t3"); },
                Align::Right);

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 850);
    // Twelve slots in three columns of four, filled column by column: i = 5 gives column 1, row 1,
    // so x = 3450 and y = 200. The lowest row ends at 650, which leaves the page number at 680
    // free.
    for (int i = 0; i < 12; ++i) {
        const int column = i / 4, row = i % 4;
        // The lambda takes i by value, because the loop is long over when a footer prints. The
        // text comes from the session's report state, so buildLimitLines has to fill LIMIT before
        // the first page is closed.
        footer.text("?LIMIT" + std::to_string(i + 1), {column * 3450, 50 + row * 150, 3400, 150},
                    [this, i] { return clip(report::reportState(s_).LIMIT[std::size_t(i)]); });
    }
    footer.text("?PAGEPROMPT", {9600, 680, 450, 150}, std::string("Page:"));
    footer.pageNumberText("?REPORTPAGENO", {10050, 680, 450, 150}, [](int page) { return std::to_string(page); },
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
    // Has no controls; printing it just moves the page down by one line.
    r_.addBand("SPACE", BandKind::Detail, kRow);
    r_.addBand("THICKLINE", BandKind::Detail, 40).line(0, 20, kWidth, 20, 20);
    auto& empHead = r_.addBand("EMPHEAD", BandKind::Detail, kRow + 30);
    empHead.text("?IDNAME", {0, 0, 6000, kRow}, [this] { return idName_; }).font.bold = true;
}

// Builds four bands from one layout: HANDCHECK and VOIDCHECK, each also with the ending PREM.
// sfx() returns the same ending, so a band's name can be put together from the kind of check and
// the run's premium setting. All of them read the entry held in th_ and the name held in idName_.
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
            // Places a prompt 600 wide and, directly after it, a right-aligned value w wide. Net
            // Pay at 7300 thus has its value from 7900 to 8550, just clear of the next prompt at
            // 8600. When a field is moved or widened, the sum x + 600 + w must stay below the x of
            // its right neighbour.
            auto field = [&b](const char* prompt, int x, int y, std::string use, std::function<std::string()> f,
                              int w = 650) {
                b.text(std::string("?") + prompt, {x, y, 600, kRow}, std::string(prompt));
                return &b.text(std::move(use), {x + 600, y, w, kRow}, std::move(f), Align::Right);
            };
            // Of the four variants, the voided check with premium hours is the one that prints no
            // period end; its slot at the left stays empty.
            if (!(isVoid && prem))
                field("Period End:", 0, y2, "?THQ:PERIODENDDATE", [this] { return date(th_.PERIODENDDATE); }, 550);
            field("Reg Hrs:", 1250, y2, "?THQ:REGHOURS", [this] { return format(th_.REGHOURS, "@n-10.2"); }, 500);
            field("Ovt Hrs:", 2400, y2, "?THQ:OVTHOURS", [this] { return format(th_.OVTHOURS, "@n-10.2"); }, 500);
            // Without premium hours the slot at 3550 stays empty and the later fields keep their
            // places, so both variants line up. The line bands work differently and move their
            // columns by dx.
            if (prem)
                field("Prem Hrs:", 3550, y2, "?THQ:PREMIUMHOURS", [this] { return format(th_.PREMIUMHOURS, "@n-10.2"); }, 500);
            field("Taxable:", 4700, y2, "?THQ:TAXABLE", [this] { return money(th_.TAXABLE); });
            field("Non-Tax:", 6000, y2, "?THQ:NONTAX", [this] { return money(th_.NONTAX); });
            field("Net Pay:", 7300, y2, "?THQ:NETPAY", [this] { return money(th_.NETPAY); });
            if (isVoid)
                field("# of Postings:", 8600, y2, "?THQ:NUMOFPOSTINGS", [this] { return std::to_string(th_.NUMOFPOSTINGS); }, 500);

            field("Federal:", 0, y3, "?THQ:FEDTAX", [this] { return money(th_.FEDTAX); });
            // This prompt is a lambda and not a fixed text because railroad_ is still false when
            // the constructor builds the bands. It is read when the check prints.
            b.text("?SocSecPrompt", {1300, y3, 600, kRow}, [this] { return std::string(railroad_ ? "Tier I:" : "Soc Sec:"); });
            b.text("?THQ:SSTAX", {1900, y3, 650, kRow}, [this] { return money(th_.SSTAX); }, Align::Right);
            field("Medicare:", 2600, y3, "?THQ:MCTAX", [this] { return money(th_.MCTAX); });
            field("State:", 3900, y3, "?THQ:STATETAX", [this] { return money(th_.STATETAX); });
            field("Local:", 5200, y3, "?THQ:LOCALTAX", [this] { return money(th_.LOCALTAX); });
            field("SDI:", 6500, y3, "?THQ:SDI", [this] { return money(th_.SDI); });
            field("Deductions:", 7800, y3, "?THQ:TOTALDED", [this] { return money(th_.TOTALDED); });
            // Created hidden; configureBands shows the pair for a railroad. The voided checks have
            // no such controls, which is why configureBands looks them up in the HANDCHECK bands
            // alone.
            if (!isVoid) {
                b.text("?Tier II:", {9100, y3, 500, kRow}, std::string("Tier II:")).hidden = true;
                b.text("?THQ:TIER2", {9600, y3, 650, kRow}, [this] { return money(th_.TIER2); }, Align::Right).hidden = true;
            }
        }
}

// Builds the bands for both print orders, by timesheet and by job, once plain and once with
// premium columns, and then the equipment bands, which have a single form. A heading and its
// detail band repeat the same x positions by hand, so a column has to be moved in both.
void ProofListing::buildLineBands()
{
    // Timesheet order: the heading and the line, the premium variant with two more columns.
    for (bool prem : {false, true}) {
        // Everything to the right of overtime moves by this much to make room for the two premium
        // columns. Gross goes from 2700 to 3730, and the last column, Locality, then ends at 8900
        // + 1030 + 450 = 10380, still inside kWidth. A wider shift would soon run off the page.
        const int dx = prem ? 1030 : 0;
        const std::string suffix = prem ? "PREM" : "";
        auto& head = r_.addBand("TIMESHEETHEAD" + suffix, BandKind::Detail, 2 * kRow + 40);
        head.box({0, 0, kWidth, 2 * kRow + 20}, report::Color{220, 220, 220}, false).name = "?HEADERSHADING";
        // Hours and Rate occur several times in one heading, so the position becomes part of the
        // control's name: the regular rate is ?Rate1090_170 and the overtime rate ?Rate2150_170.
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
        // This caption and the next two get fixed names instead of going through cap, because
        // configureBands looks them up. A name from cap would contain the x position and so differ
        // between the plain and the premium variant.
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
        // Starts where the fringe table starts and runs 1500 wide, across the craft code and the
        // workers comp ID up to the comp rate. A line that fills this text should leave those
        // columns empty, or they print over each other.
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
        // Shades the two caption rows under the job's name: from 190 down to 550, within the
        // band's height of 570.
        jh.box({0, kRow + 20, kWidth, 2 * kRow + 20}, report::Color{220, 220, 220}, false).name = "?HEADERSHADING";
        // Counts y from below the job's name, so 0 and kRow mean the upper and lower caption row,
        // as they do in cap. The control's name keeps the y as passed, without the added kRow +
        // 20.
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
        // The name comes from th_, not from the line. In job order neighbouring lines can belong
        // to different employees, so th_ must be set along with td_ before each of these bands
        // prints.
        jd.text("?THQ:FULLNAME", {0, 0, 1500, kRow}, [this] { return clip(cutTo(th_.FULLNAME, 30)); });
        jd.text("?TDQ:JOBACCOUNT", {1550, 0, 1500, kRow}, [this] { return clip(cutTo(td_.JOBACCOUNT, 30)); });
        jd.text("?TDQ:DATE", {3100, 0, 550, kRow}, [this] { return date(td_.DATE); });
        jd.text("?TDQ:REGHOURS", {3700, 0, 480, kRow}, [this] { return hours(td_.REGHOURS); }, Align::Right);
        jd.text("?TDQ:REGRATE", {4200, 0, 520, kRow}, [this] { return rateShown(td_.REGRATE); }, Align::Right);
        // Shares its start with the regular rate and runs on to 6200, over the overtime columns.
        // In this order the account type has no column of its own, unlike in the timesheet band,
        // so a line showing it needs those columns empty.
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
        // Runs from the regular hours to the right edge of the gross column, 5800 + 650 + dx, so
        // it follows the premium shift.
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
        // The three figure columns are aligned right to stand over their values in the detail
        // band. The conversion to std::string matters: comparing t itself with a literal would
        // compare pointers, not text.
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

// Builds the employee's totals as one band for both kinds of run, and the batch totals in a plain
// and a premium variant. configureBands later hides or moves controls of the batch totals by name,
// so their prompts serve as keys too.
void ProofListing::buildTotalBands()
{
    auto& et = r_.addBand("EMPLOYEETOTALS", BandKind::Detail, kRow + 40);
    et.line(0, 10, 7750, 10);
    et.text("?EmployeeTotals", {0, 20, 1200, kRow}, std::string("Employee Totals")).font.bold = true;
    // Prompt 650 wide, then the value. The last pair, at 6300 with a value of 800, ends at 7750,
    // exactly where the rule above the totals ends.
    auto pair = [&et](const char* prompt, int x, const char* use, std::function<std::string()> f, int w = 550) {
        et.text(std::string("?") + prompt, {x, 20, 650, kRow}, std::string(prompt));
        et.text(use, {x + 650, 20, w, kRow}, std::move(f), Align::Right);
    };
    pair("Reg Hours:", 1300, "?EMPREGHOURS", [this] { return format(empReg_, "@n-10.2"); });
    pair("Ovt Hours:", 2550, "?EMPOVTHOURS", [this] { return format(empOvt_, "@n-10.2"); });
    pair("Prem Hours:", 3800, "?EMPPREMHOURS", [this] { return format(empPrem_, "@n-10.2"); });
    pair("Total Hours:", 5050, "?EMPTOTALHOURS", [this] { return format(empTotal_, "@n-10.2"); });
    // Does not use gross(), which would blank a zero: an employee without gross pay shows 0.00
    // here, and an empty field means that amounts are hidden.
    pair("Total Gross:", 6300, "?EMPTOTALGROSS",
         [this] { return settings_.hideAmounts ? std::string() : format(empGross_, "@n-13.2"); }, 800);

    for (bool prem : {false, true}) {
        // One row for the caption and one each for regular, overtime, total hours and total gross
        // make five; premium adds the sixth. A further row must be counted here as well.
        auto& b = r_.addBand(prem ? "BATCHTOTALSPREM" : "BATCHTOTALS", BandKind::Detail, (prem ? 6 : 5) * kRow + 40);
        // The prompt's text becomes its control name, so "Job Numbers:" is found as ?Job Numbers:.
        // Rewording a prompt that configureBands uses breaks its lookup there.
        auto row = [&b](const char* prompt, int x, int y, std::string use, std::function<std::string()> f) {
            b.text(std::string("?") + prompt, {x, y, 1100, kRow}, std::string(prompt));
            b.text(std::move(use), {x + 1100, y, 900, kRow}, std::move(f), Align::Right);
        };
        b.text("?BatchTotalsCaption", {0, 0, 2000, kRow}, std::string("Batch Totals")).font.bold = true;
        // Runs down the left column so that the premium row pushes the rest along: total hours
        // stand at 510 without it and at 680 with it. The columns further right use fixed rows and
        // do not depend on y.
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
        // The handcheck totals belong to the plain variant alone; the premium band has just the
        // hours and gross on the left and the checksums on the right.
        if (!prem) {
            b.text("?HandcheckTotalsCaption", {3000, 0, 2000, kRow}, std::string("Handcheck Totals")).font.bold = true;
            row("# of Checks:", 3000, kRow, "?TOTALCHECKS", [this] { return totalChecks_ ? std::to_string(totalChecks_) : std::string(); });
            row("Net Pay:", 3000, 2 * kRow, "?TOTALNET", [this] { return moneyOrBlank(totalNet_); });
            row("Federal Tax:", 3000, 3 * kRow, "?TOTALFEDTAX", [this] { return moneyOrBlank(totalFed_); });
            row("State Tax:", 3000, 4 * kRow, "?TOTALSTATETAX", [this] { return moneyOrBlank(totalState_); });
        }
        // Both variants need all three checksum rows under these names, because configureBands
        // handles the two bands alike.
        b.text("?ChecksumCaption", {6000, 0, 2000, kRow}, std::string("Checksum")).font.bold = true;
        row("Job Numbers:", 6000, kRow, "?HASHJOB", [this] { return format(hashJob_, "@n-17.2b"); });
        row("Cost Codes:", 6000, 2 * kRow, "?HASHCOSTCODES", [this] { return format(hashCostCodes_, "@n_15b"); });
        row("Account Numbers:", 6000, 3 * kRow, "?HASHACCOUNT", [this] { return format(hashAccount_, "@n_15b"); });
    }
}

// ---- The run ----

// The variants' captions and check sums, shown or moved for this run.
void ProofListing::configureBands()
{
    // The variant without job cost shows no job captions or job check sums.
    for (const char* band : {"TIMESHEETHEAD", "TIMESHEETHEADPREM"}) {
        // Each setting is assigned for both values of the flag, so the result does not depend on
        // what an earlier call left behind. control() is dereferenced at once, so the names must
        // match those given by the builders exactly.
        r_[band].control("?JobCaption")->hidden = generic_;
        r_[band].control("?CostCodeCaption")->hidden = generic_;
        // With Job and Cost Code hidden, the account caption drops to the lower row beside the
        // other captions; otherwise it stands above them at 0.
        r_[band].control("?GLAccountCaption")->rect.y = generic_ ? kRow : 0;
    }
    for (const char* band : {"BATCHTOTALS", "BATCHTOTALSPREM"}) {
        for (const char* use : {"?Job Numbers:", "?HASHJOB", "?Cost Codes:", "?HASHCOSTCODES"})
            r_[band].control(use)->hidden = generic_;
        // The account sum moves up from 510 to 170, into the place of the hidden job sum, so that
        // no gap stays under the caption.
        for (const char* use : {"?Account Numbers:", "?HASHACCOUNT"})
            r_[band].control(use)->rect.y = generic_ ? kRow : 3 * kRow;
    }
    for (const char* band : {"HANDCHECK", "HANDCHECKPREM"})
        for (const char* use : {"?Tier II:", "?THQ:TIER2"})
            r_[band].control(use)->hidden = !railroad_;
}

// Turns the definition and the user's access into the footer's lines of text. The tests can add at
// most ten lines, since the two employee forms exclude each other, so all of them fit into the
// twelve slots.
void ProofListing::buildLimitLines()
{
    std::vector<std::string> lines;
    if (!seesRates_)
        lines.push_back("Rate and amount information are not shown due to insufficient user access.");
    if (def_.SELECTEDEMPLOYEES == 1)
        lines.push_back("Employees from " + std::to_string(def_.EMPLOYEEFROM) + " to " + std::to_string(def_.EMPLOYEETO));
    // The value 1 means a range of employees and 2 a list of single numbers, kept as LIMLIST
    // records under the definition's LimitID.
    if (def_.SELECTEDEMPLOYEES == 2) {
        std::string text = "Employees:";
        for (auto& m : walk(s_, LL::KEYNUMERIC)
                           .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                           .where(&LIMLIST::LimitID, Condition::Eq, def_.LimitID)
                           .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            text += " " + std::to_string(m.NumericValue);
            // Reading stops once there is more text than can be shown, so a long list is not read
            // to its end. The margin over 100 makes sure that the shortening below takes effect.
            if (text.size() > 110)
                break;
        }
        if (text.size() >= 100) {
            // Cut before a blank near the end so that no number is shown halved.
            const auto blank = text.find(' ', 89);
            // With five-digit numbers the blanks stand at 10, 16 and so on up to 88 and 94. The
            // search from 89 finds 94, so fourteen numbers remain, followed by the dots. The plain
            // cut at 100 is for a text with no blank between 89 and 99.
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
    // Despite its name, PRIORYEAR is read here as the choice to list standard deductions, and
    // LOCALTAX below as the choice to list missing active employees.
    if (def_.PRIORYEAR == 1)
        lines.push_back("Standard Deductions Included");
    if (def_.LOCALTAX == 1)
        lines.push_back("List of Missing Active Employees Included");
    if (!seesExecutives_)
        lines.push_back("Executive Employees Excluded");
    // The order in the footer is alphabetical and does not follow the tests above, so a new limit
    // can be added anywhere among them.
    std::sort(lines.begin(), lines.end());

    // The left column fills from its lowest row upward, the others from the top.
    auto& limit = report::reportState(s_).LIMIT;
    // The lines live in the session's report state and not in this object, so they are emptied
    // first; otherwise a slot this run does not fill could show an older text.
    limit.fill({});
    // With two lines, the first goes to slot 3 at y = 500 and the second to slot 2 at y = 350, so
    // they sit at the foot of the left column. The fifth line, i = 4, opens the middle column at
    // its top.
    for (std::size_t i = 0; i < lines.size() && i < 12; ++i)
        limit[i < 4 ? 3 - i : i] = cutTo(lines[i], 100);
}

} // namespace tespr::proof
