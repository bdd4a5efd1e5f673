// How the tests of state formats 2, 4 and 5 run a format on the state reports' company
// (StateQuarterCompany.h): exported or printed as the company runs any state report, or written as the
// PDF the previewer's button asks for; year figures and deductions typed for a case; and the exported
// lines cut into the sections a state's title opens.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"

namespace tespr::statetests {

// The checks of the quarter company's quarter (PRTRANS t).
inline const std::string quarterChecks = checkDatesIn(1, 3);

struct StateFormatRun : StateQuarterCompany {
    void (*procedure)(Session&);

    explicit StateFormatRun(void (*report)(Session&)) : procedure(report) {}

    // The company's name, the first line of every state's export.
    std::string company() { return db.rows("SELECT TRIM(COMPANYNAME) FROM SYSTEMS").at(0).at(0); }

    Rows exported(const PRLIMITS& d)
    {
        int answer = 0;
        Rows rows = StateQuarterCompany::exported(procedure, d.LimitID, &answer);
        EXPECT_EQ(answer, 1);
        return rows;
    }
    std::vector<report::PageMetafile> printed(const PRLIMITS& d)
    {
        auto pages = StateQuarterCompany::printed(procedure, d.LimitID);
        ui.done();
        definitionPrinting(s).PRINTPREVIEW = 1;
        EXPECT_FALSE(pages.empty());
        return pages;
    }
    // The PDF the previewer's button asks for, as pdftotext reads it; the generator's status window moves
    // on a tick a page and one to finish.
    std::string pdf(const PRLIMITS& d, int pages = 1)
    {
        installPdfReports(s);
        const auto file = c.folder() / "state.pdf";
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile(file.string());
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        auto& generating = ui.on("GeneratePDF");
        for (int i = 0; i < pages + 1; ++i)
            generating.call([this] { c.clock().advance(std::chrono::milliseconds(100)); });
        s.REPORTFILTER = std::to_string(d.LimitID);
        definitionPrinting(s).PRINTPREVIEW = 1;
        procedure(s);
        ui.done();
        EXPECT_EQ(runTool({"qpdf", "--check", file.string()}).exit, 0);
        return pdfText(file.string());
    }

    // Year figures a clerk corrects (reported members) or types in for a state the posting never paid in.
    void stateFigures(UShort employee, const std::string& state, const std::function<void(PRPRIORS&)>& change)
    {
        if (!exists(s, PRES::KEYEMPLOYEESTATE, employee, state))
            c.add(PREMPS{.EmployeeID = employee, .StateID = state});
        Alias<PRPRIORS> p(s);
        p.EmployeeID = employee;
        p.StateID = state;
        p.EarningsYear = quarter::year;
        const bool have = get(p, PRPS::KEYEMPLOYEESTATEYEAR) == err::None;
        if (!have) {
            clear(p);
            p.EmployeeID = employee;
            p.StateID = state;
            p.EarningsYear = quarter::year;
        }
        change(p);
        ASSERT_EQ(have ? put(p) : add(p), err::None);
    }
    // A deduction of the employee (set-up) with its first quarter's figures for the year.
    void deduction(UShort employee, UShort number, bool stateTaxExempt, const Decimal& firstQuarter)
    {
        if (!exists(s, PRD::KEYDEDNUMBER, number))
            c.add(PRDED{.DEDNUMBER = number, .DESCRIPTION = "Uniform", .EXEMPTSTATETAX = Byte(stateTaxExempt ? 1 : 0)});
        c.add(PREMPD{.EmployeeID = employee, .DedNumber = number});
        PRPRIORD p{};
        p.EmployeeID = employee;
        p.DedNumber = Decimal(static_cast<long long>(number));
        p.EARNINGSYEAR = quarter::year;
        p.QUARTER1USER = firstQuarter;
        p.YEARUSER = firstQuarter;
        c.add(p);
    }
};

// The exported sections, by state title: each holds the lines after its title up to the next state's
// company line, or up to the empty line that opens the parameters.
inline std::map<std::string, Rows> sections(const Rows& rows, const std::string& company)
{
    std::map<std::string, Rows> out;
    Rows* at = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == std::vector<std::string>{company} && i + 1 < rows.size()) {
            at = &out[rows[i + 1].at(0)];
            ++i;
            continue;
        }
        if (rows[i] == std::vector<std::string>{"Report Parameters:"}) {
            if (at && !at->empty())
                at->pop_back();
            break;
        }
        if (at)
            at->push_back(rows[i]);
    }
    return out;
}

// An employee's exported line of the report's `fields` fields (the id second), or none.
inline const std::vector<std::string>* lineOf(const Rows& rows, UShort employee, std::size_t fields)
{
    for (auto& r : rows)
        if (r.size() == fields && r[1] == std::to_string(employee))
            return &r;
    return nullptr;
}

// The report's parameter lines as exported.
inline std::vector<std::string> parameters(const Rows& rows)
{
    std::vector<std::string> out;
    bool in = false;
    for (auto& r : rows) {
        if (in)
            out.push_back(r.at(0));
        in |= r.size() == 1 && r[0] == "Report Parameters:";
    }
    return out;
}

// The first text of a page that reads `text`, the blanks of its picture's width aside (where it stands).
inline const report::TextItem* shownAt(const report::PageMetafile& page, std::string_view text)
{
    for (const auto* t : page.texts())
        if (trim(t->text) == text)
            return t;
    return nullptr;
}

} // namespace tespr::statetests
