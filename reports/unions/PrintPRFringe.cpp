// The Union Fringe Listing of one fringe benefit listing definition: the chosen union fringe benefit tables,
// each with its fringe lines in two columns beside the table's number and name, and the same lines as
// tab-separated text for the export. Reads set-up files only.
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingLines.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace fringelisting {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;
using unionlistings::kLine;

inline constexpr const char* kKey = "Key:  NT --  No Tax          Hrs  --  Hours          Amt  --  Amount";

struct FringeLine {
    long FRINGEID = 0;
    std::string FRINGETYPE, FRINGEDESCRIPTION, FRINGERATE, PAIDBYTAX;
};

std::string typeText(std::string_view type)
{
    if (type == "W") return "Hrs Worked";
    if (type == "H") return "Hrs Paid";
    if (type == "F") return "Flat Amt";
    if (type == "P") return "% of Gross";
    return {};
}

class FringeListing : unionlistings::LetterReport {
public:
    explicit FringeListing(Session& s) : LetterReport(s) {}
    void run();

private:
    bool selected(const PRUNTABL& t);
    std::vector<FringeLine> fringesOf(UShort table);
    void printTable(ReportFrame& f, const PRUNTABL& t, const std::vector<FringeLine>& lines);
    void buildBands();

    PRLIMITS d_{};
    std::string company_;
    UShort tableNo_ = 0;
    std::string tableName_;
    FringeLine shown_;
    bool anyPrinted_ = false;
};

void FringeListing::run()
{
    // The listing is e-mailed, exported or filed as a PDF only from its preview.
    prepareDispatch(s_, "Union Fringe Listing.pdf");
    s_.EXPORTME = 0;
    report::reportState(s_).PdfRequested = false;
    company_ = clip(unionlistings::companyRecord(s_).COMPANYNAME.view());
    buildBands();
    unionlistings::runDefinition(
        s_, r_,
        {.title = "Union Fringe Listing", .emptyCheck = [this] { return static_cast<long long>(records<PRUNTABL>(s_)); },
         .exportTrailer = std::vector<std::string>{"", kKey}},
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            report::reportState(s_).RXQUEUE.clear();
            f.exportLine({company_});
            f.exportLine({"Union Fringe Listing"});
            f.exportLine({});
            f.exportLine({"Union Information", "", "Fringe Information"});
            f.exportLine({"Table #", "Table Name", "ID", "Name", "Type", "Rate", "Paid By"});
            std::vector<PRUNTABL> tables;
            eachRow(s_, PRUT::KEYTABLEID, [&](const PRUNTABL& t) { tables.push_back(t); });
            for (const PRUNTABL& t : tables) {
                if (f.cancelled())
                    return;
                if (!selected(t))
                    continue;
                const auto lines = fringesOf(t.TABLEID);
                if (!lines.empty())
                    printTable(f, t, lines);
            }
        });
}

bool FringeListing::selected(const PRUNTABL& t)
{
    const std::string job = clip(t.JobID.view());
    if (!job.empty()) {
        if (d_.INCLUDEOTHER != 1)
            return false;
        if (d_.SELECTEDJOBS == 1)
            return !(padTo(job, 10) < padTo(clip(d_.JobFrom.view()), 10) || padTo(job, 10) > padTo(clip(d_.JobTo.view()), 10));
        if (d_.SELECTEDJOBS == 2)
            return inDefinitionList(s_, d_.LimitID, "JobID", std::string_view(job));
        return true;
    }
    const long long number = val(t.UNIONID.view()).toInt();
    if (d_.SELECTEDREF == 1 && (Decimal(number) < d_.REFFROM || Decimal(number) > d_.REFTO))
        return false;
    if (d_.SELECTEDREF == 2 && !inDefinitionList(s_, d_.LimitID, "UnionID", long(number)))
        return false;
    if (d_.SELECTEDFP == 1 && (t.TABLEID < d_.FPFROM || t.TABLEID > d_.FPTO))
        return false;
    return true;
}

std::vector<FringeLine> FringeListing::fringesOf(UShort table)
{
    std::vector<FringeLine> lines;
    eachRow(s_, PRUD::KEYTABLEID, [&](const PRUNDET& d) {
        Alias<PRFRINGE> f(s_);
        f.FRINGEID = d.FRINGEID;
        if (get(f, PRF::KEYFRINGEID) != err::None)
            clear(f);
        FringeLine l;
        l.FRINGEID = d.FRINGEID;
        l.FRINGETYPE = typeText(clip(d.TYPE.view()));
        l.FRINGEDESCRIPTION = clip(f.Description.view());
        l.FRINGERATE = format(d.RATE, clip(d.TYPE.view()) == "P" ? "@n8.3~%~" : "@n7.3");
        l.PAIDBYTAX = clip(d.PAIDBY.view()) + (d.TAXABLE ? "" : "(NT)");
        lines.push_back(std::move(l));
    }, table);
    // The key keeps the lines in fringe order; equal numbers stay as read.
    std::stable_sort(lines.begin(), lines.end(), [](const FringeLine& a, const FringeLine& b) { return a.FRINGEID < b.FRINGEID; });
    return lines;
}

void FringeListing::printTable(ReportFrame& f, const PRUNTABL& t, const std::vector<FringeLine>& lines)
{
    if (anyPrinted_) {
        f.print("BLANKLINE");
        f.exportLine({});
    }
    anyPrinted_ = true;
    tableNo_ = t.TABLEID;
    tableName_ = clip(utf8Left(t.Description.view(), 25));
    f.exportLine({std::to_string(t.TABLEID), clip(t.Description.view())});
    const std::size_t n = lines.size(), rows = (n + 1) / 2;
    auto exportFringe = [&f](const FringeLine& l) {
        f.exportLine({"", "", std::to_string(l.FRINGEID), l.FRINGEDESCRIPTION, l.FRINGETYPE, clip(l.FRINGERATE), l.PAIDBYTAX});
    };
    for (std::size_t k = 0; k < rows; ++k) {
        f.print(k == 0 ? "UNIONS" : "SPACE");
        shown_ = lines[k];
        f.print("FRINGES");
        if (k + rows < n) {
            shown_ = lines[k + rows];
            f.print("FRINGES");
        }
    }
    // The export lists the fringes in print order: row by row, left column before right.
    for (std::size_t k = 0; k < rows; ++k) {
        exportFringe(lines[k]);
        if (k + rows < n)
            exportFringe(lines[k + rows]);
    }
    f.print("BLANKLINE");
    f.exportLine({});
}

void FringeListing::buildBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 1000);
    const int top = unionlistings::headerTitles(header, 7500, company_, "Union Fringe Listing", s_.clock().today(),
                                                s_.clock().clock());
    header.text("Caption:Table", Rect{0, top + 60, 2000, kLine}, std::string("Table"), Align::Center).font.bold = true;
    for (int c = 0; c < 2; ++c) {
        const int x = 2000 + c * 2750;
        header.text("Caption:Fringe" + std::to_string(c), Rect{x, top + 60, 2750, kLine}, std::string("Fringe"), Align::Center)
            .font.bold = true;
        header.text("Caption:ID" + std::to_string(c), Rect{x, top + 60 + kLine, 160, kLine}, std::string("ID"));
        header.text("Caption:Name" + std::to_string(c), Rect{x + 167, top + 60 + kLine, 900, kLine}, std::string("Name"));
        header.text("Caption:Type" + std::to_string(c), Rect{x + 1083, top + 60 + kLine, 480, kLine}, std::string("Type"));
        header.text("Caption:Rate" + std::to_string(c), Rect{x + 1573, top + 60 + kLine, 440, kLine}, std::string("Rate"),
                    Align::Right);
        header.text("Caption:PaidBy" + std::to_string(c), Rect{x + 2031, top + 60 + kLine, 700, kLine}, std::string("Paid By"));
    }
    header.text("Caption:Number", Rect{0, top + 60 + kLine, 480, kLine}, std::string("Number"));
    header.text("Caption:TableName", Rect{490, top + 60 + kLine, 1500, kLine}, std::string("Name"));
    header.line(0, top + 80 + 2 * kLine, 7500, top + 80 + 2 * kLine);

    auto& unions = r_.addBand("UNIONS", BandKind::Detail, kLine);
    unions.width = 2000;
    unions.text("?PRUT:TABLEID", Rect{0, 0, 480, kLine}, tableNo_, "@n_5").font.bold = true;
    unions.text("?PRUT:DESCRIPTION", Rect{490, 0, 1500, kLine}, [this] { return tableName_; }).font.bold = true;

    auto& fringes = r_.addBand("FRINGES", BandKind::Detail, kLine);
    fringes.width = 2750;
    fringes.text("?FRINGEID", Rect{0, 0, 160, kLine}, [this] { return format(static_cast<long long>(shown_.FRINGEID), "@n3"); });
    fringes.text("?FRINGEDESCRIPTION", Rect{167, 0, 900, kLine}, [this] { return shown_.FRINGEDESCRIPTION; });
    fringes.text("?FRINGETYPE", Rect{1083, 0, 480, kLine}, [this] { return shown_.FRINGETYPE; });
    fringes.text("?FRINGERATE", Rect{1573, 0, 440, kLine}, [this] { return trim(shown_.FRINGERATE); }, Align::Right);
    fringes.text("?PAIDBYTAX", Rect{2031, 0, 700, kLine}, [this] { return shown_.PAIDBYTAX; });

    r_.addBand("SPACE", BandKind::Detail, kLine).width = 2000;
    r_.addBand("BLANKLINE", BandKind::Detail, kLine);

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 354);
    footer.text("?KEY", Rect{0, 20, 5000, kLine}, std::string(kKey));
    footer.text("?PAGEPROMPT", Rect{6400, 20, 450, kLine}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{6900, 20, 600, kLine}, [](int page) { return format(page, "@n4"); });
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 20 + kLine, 7500, kLine}, std::string(), Align::Center);
}

} // namespace fringelisting

void PrintPRFringe(Session& s) { fringelisting::FringeListing(s).run(); }

} // namespace tespr
