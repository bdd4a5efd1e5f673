// The OSHA forms' company: a copy of the posted company (tests/support/PostedCompany.h), whose pay of
// January 2025 gives the hours worked, with injury cases entered by the clerk through the employee history
// form (UpdatePREmpHst), as the employee form opens it for each employee: eight cases of 2025 covering
// every classification and every injury or illness type (the last without a completion date), a case
// injured in December 2024 and completed in January 2025, and a history entry that is no case. The
// employees' sex is set on their records first (the carpenter Female, the manager Male, the laborer
// blank). The printed pages are read back with pdftotext -bbox; the figures are checked against sums made
// with SQL over the stored rows.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/pdfreport/PdfReport.h"
#include "employees/subrecords/SubRecords.h"
#include "reports/osha/Osha.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/federal_returns/FormBoxes.h"
#include "tests/support/PostedClerk.h"

namespace tespr::testing::osha {

using namespace tespr::testing::posted;
using forms::Box;
using forms::Word;

struct Case {
    std::uint16_t employee;
    std::string caseNo, injured, completed;   // dates as typed: mm/dd/yyyy, blank for none
    std::string classification, type;         // the selectors' values: "1" to "4", "I" ... "O"
    std::string daysAway, daysRestricted, location, description, jobTitle;
};

// The cases the clerk enters, in the order she enters them (not the order of their dates).
inline const std::vector<Case>& cases()
{
    static const std::vector<Case> c = {
        {carpenter, "2025-03", "03/14/2025", "03/20/2025", "2", "I", "12", "0", "Yard 2", "Cut left hand on saw", "Carpenter"},
        {laborer, "2025-01", "01/06/2025", "01/09/2025", "1", "O", "0", "0", "Roof", "Fall from ladder", "Laborer"},
        {manager, "2025-05", "05/02/2025", "05/03/2025", "3", "R", "0", "7", "Office", "Dust inhaled", "Manager"},
        {laborer, "2025-02", "02/11/2025", "02/12/2025", "4", "S", "0", "0", "Trench", "Rash on both arms", "Laborer"},
        {carpenter, "2025-04", "04/08/2025", "04/30/2025", "2", "H", "5", "2", "Shop", "Hearing loss both ears", "Carpenter"},
        {manager, "2025-06", "06/19/2025", "06/19/2025", "3", "P", "0", "3", "Site office", "Fumes from solvent", "Manager"},
        {laborer, "2025-07", "07/23/2025", "07/25/2025", "4", "I", "0", "0", "Loading dock", "Bruised right knee", "Laborer"},
        {carpenter, "2025-08", "08/05/2025", "", "1", "S", "0", "0", "Yard 1", "Burn on neck", "Carpenter"},
        {laborer, "2024-12", "12/20/2024", "01/10/2025", "2", "I", "4", "0", "Gate", "Sprained ankle", "Laborer"},
    };
    return c;
}

struct OshaCompany : PostedClerk {
    sqlite3* db = nullptr;

    OshaCompany()
    {
        userRights(s).EXECPR = 1;
        installPdfReports(s);
        for (auto [id, sex] : {std::pair{carpenter, "Female"}, {manager, "Male"}, {laborer, ""}}) {
            Alias<PREMP> e(s);
            e.EmployeeID = id;
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                throw std::runtime_error("no employee");
            e.Sex = sex;
            put(e);
        }
        for (const auto& c : cases())
            enter(c);
        enterPlainEntry();
        if (sqlite3_open_v2((company.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("no company database");
    }
    ~OshaCompany() { sqlite3_close(db); }

    // The employee form's "History" Add: the employee in its buffer, the history form on a fresh row.
    void openHistory(std::uint16_t employee)
    {
        auto& e = s.buffer<PREMP>();
        e.EmployeeID = employee;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None)
            throw std::runtime_error("no employee");
        clear(On<PREMPHST>(s));
        s.GLOBALREQUEST = InsertRecord;
        UpdatePREmpHst(s);
        ui.done();
    }
    void enter(const Case& c)
    {
        auto& v = ui.on("UpdatePREmpHst")
                      .type("?PREH:Type", "Injury")
                      .choose("?Sheet", "?OSHATab")
                      .type("?PREH:CaseNo", c.caseNo)
                      .type("?PREH:Date:2", c.injured)
                      .type("?PREH:Location", c.location)
                      .choose("?Classification", c.classification)
                      .type("?PREH:DAYSAWAY", c.daysAway)
                      .type("?PREH:DAYSRESTRICTED", c.daysRestricted)
                      .choose("?InjuryType", c.type)
                      .type("?PREH:Description:2", c.description)
                      .type("?PREH:Physician", "Dr. Kim")
                      .type("?PREH:Facility", "Mercy Clinic")
                      .type("?PREH:CompletedBy", "Dana Whitfield")
                      .type("?PREH:COMPLETIONDATE", c.completed)
                      .press("OK");
        (void)v;
        openHistory(c.employee);
        // The job title of the log is kept with the case; the history form has no field for it.
        Alias<PREMPHST> h(s);
        setStored(On<PREMPHST>(h));
        while (next(h) == err::None)
            if (clip(h.CaseNo.view()) == c.caseNo) {
                h.JobTitle = c.jobTitle;
                put(h);
            }
    }
    void enterPlainEntry()
    {
        ui.on("UpdatePREmpHst").type("?PREH:Type", "Raise").type("?PREH:Description", "New rate").press("OK");
        openHistory(manager);
    }

    std::vector<std::vector<std::string>> sql(const std::string& query) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(db) + ": " + query);
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(st);
        return out;
    }
    long long number(const std::string& query) const
    {
        const auto rows = sql(query);
        return rows.empty() || rows[0].empty() || rows[0][0].empty() ? 0 : std::stoll(rows[0][0]);
    }

    // An OSHA definition of this clerk, stored.
    PRLIMITS definition(std::string type, char paper, int year = 2025, bool summary = false, bool blank = false)
    {
        Alias<PRLIMITS> d(s);
        clear(d);
        d.Report = "OSHA";
        d.ReportTitle = "Log " + type;
        d.USERID = clerkUser;
        d.REPORTTYPE = type;
        d.ORIENTATION = std::string(1, paper);
        d.W2YEAR = static_cast<UShort>(year);
        d.PRINTSTATEMENTOFCOMPLIANCE = summary ? 1 : 0;
        d.PRIORYEAR = blank ? 1 : 0;
        if (add(d) != err::None)
            throw std::runtime_error("definition not added");
        return d;
    }

    // Prints straight to the recording printer; each job's pages as a PDF read back word by word.
    struct Job {
        std::vector<Word> words;
        std::vector<report::PageMetafile> pages;
    };
    std::vector<Job> print(const std::function<void()>& run)
    {
        printer->jobs.clear();
        definitionPrinting(s).PRINTPREVIEW = 0;
        run();
        std::vector<Job> out;
        for (auto& job : printer->jobs) {
            const std::string pdf = uniqueTempFile("osha", ".pdf").string();
            EXPECT_TRUE(report::writePdf(job.pages, pdf));
            out.push_back({forms::pdfWords(pdf), job.pages});
            std::filesystem::remove(pdf);
        }
        return out;
    }
};

// Whether a check box drawn in `box` of the page is ticked (its two strokes stand inside it).
inline bool ticked(const report::PageMetafile& page, const Box& box)
{
    int strokes = 0;
    for (const auto& item : page.items)
        if (auto* l = std::get_if<report::LineItem>(&item))
            if (box.holds(std::min(l->x1, l->x2), std::min(l->y1, l->y2), std::max(l->x1, l->x2), std::max(l->y1, l->y2)))
                ++strokes;
    return strokes >= 2;
}

} // namespace tespr::testing::osha
