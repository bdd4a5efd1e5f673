// A clerk of the reporting company (tests/support/ReportingCompany.h) printing the designer earnings
// reports: the company's folder as its data path, the library's PDF generator, forms the tests write in the
// form file's own text, the printed pages read back line by line, and what the tests compare them with,
// read by SQL from the company's own database.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/report/Designer.h"
#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"

namespace tespr {

using namespace testing::reporting;
using Lines = std::vector<std::vector<std::string>>;

struct DesignerClerk : ::testing::Test, testing::posted::PostedClerk {
    DesignerClerk() : DesignerClerk(copyOfReportingCompany()) {}
    // The same on a copy of another made company.
    explicit DesignerClerk(std::filesystem::path copy) : PostedClerk(std::move(copy))
    {
        s.DATAPATH = company.folder().string();
        installPdfReports(s);
        userRights(s).EXECPR = 1;
        company.clock().set(Date::fromYmd(thirdRunYear, thirdRunMonth, thirdRunDay));
    }

    std::filesystem::path folder() const { return company.folder(); }

    // Writes `body` after the form file's first line as the file `name` of the company's folder, and points
    // the next run at it with `editAction`.
    void form(const std::string& name, const std::string& body, int editAction = 0)
    {
        std::ofstream(folder() / name, std::ios::trunc) << "TESPR-FORM 1\n" << body;
        use(name, editAction);
    }
    void use(const std::string& name, int editAction = 0)
    {
        auto& d = report::designerSettings(s);
        d.REPORTSEARCHPATH = folder().string();
        d.REPORTFILENAME = name;
        d.REPORTEDITACTION = editAction;
    }

    // A run whose preview the clerk prints: the pages the printer got.
    std::vector<report::PageMetafile> printed(void (*procedure)(Session&))
    {
        ui.answerPreview(true);
        return ran(procedure);
    }
    // A run as the script says: the pages the printer got (none when it got nothing).
    std::vector<report::PageMetafile> ran(void (*procedure)(Session&))
    {
        printer->jobs.clear();
        procedure(s);
        ui.done();
        return printer->jobs.empty() ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }

    // The PDF generator's status window over `pages` pages: a tick a page, then its finishing tick.
    void generating(int pages)
    {
        auto& window = ui.on("GeneratePDF");
        for (int i = 0; i <= pages; ++i)
            window.call([this] { company.clock().advance(std::chrono::milliseconds(100)); });
    }

    // A run of `pages` pages whose preview the clerk has made into a PDF at `file` (not to be viewed):
    // the PDF's text.
    std::string pdf(void (*procedure)(Session&), const std::filesystem::path& file, int pages = 1)
    {
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile(file.string());
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        generating(pages);
        procedure(s);
        ui.done();
        return pdfText(file.string());
    }

    // The texts of the pages line by line (one y of one page), each line's texts from left to right.
    static Lines lines(const std::vector<report::PageMetafile>& pages)
    {
        Lines out;
        for (const auto& page : pages) {
            std::map<int, std::multimap<int, std::string>> byLine;
            for (const report::TextItem* t : page.texts())
                byLine[t->y].emplace(t->x, t->text);
            for (const auto& [y, cells] : byLine) {
                out.emplace_back();
                for (const auto& [x, text] : cells)
                    out.back().push_back(text);
            }
        }
        return out;
    }
    // The lines whose first text is `first`.
    static Lines linesOf(const Lines& all, const std::string& first)
    {
        Lines out;
        for (const auto& l : all)
            if (!l.empty() && l[0] == first)
                out.push_back(l);
        return out;
    }

    // The rows a query gives over the company's database as it stands, each cell as text.
    Lines sql(const std::string& query) { return testing::CompanyDatabase(folder(), false).rows(query); }
};

// An amount the database keeps in hundredths, as a form shows it through `picture`.
inline std::string money(const std::string& hundredths, std::string_view picture = "@n-15.2")
{
    return trim(format(Decimal::fromParts(std::stoll(hundredths.empty() ? "0" : hundredths), 2), picture));
}
// What a form showed through "@n-15.2", in hundredths.
inline long long hundredths(const std::string& shown)
{
    auto d = deformatNumber(shown, "@n-15.2");
    EXPECT_TRUE(d) << shown;
    return d ? (d->rescale(2) * Decimal(100)).toInt() : 0;
}

} // namespace tespr
