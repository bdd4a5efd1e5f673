// A clerk on a fresh copy of the job company (tests/support/JobCompany.h) for the certified definitions, their
// windows and the closing prompts: clerk DEM signed on (and a second clerk, XYZ), the whole procedure table,
// the two reports the dispatcher calls noted with what they were handed and then run to a recording printer
// (their closing prompts answered in their windows), and the rows read back as they are stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/certified/ClosingPrompts.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/support/JobCompany.h"

namespace tespr {

struct CertifiedCompany : ::testing::Test {
    // One call of a report the dispatcher runs: its export name, REPORTFILTER, the type in the PRLIMITS buffer,
    // PDFFILENAME and EMAILME as it found them.
    struct Call {
        std::string procedure, filter, type, pdf;
        int emailMe = -1;
        Date from;
    };

    CertifiedCompany() : c(testing::jobs::copyOfJobCompany())
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = testing::jobs::clerkUser;
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        c.clock().set(Date::fromYmd(2025, 2, 12));
        c.add(USERFILE{.USERID = "XYZ", .FirstName = "Karl", .LastName = "Berg"});
        report::setPrinter(s, printer);
        for (const char* report : {"PRINTCERTIFIEDREPORTLAND@F", "PRINTMONTHLYPROGRESSREPORT@F"})
            spyProcedure(s, report, [this, report](Session& x) {
                const auto& d = x.buffer<PRLIMITS>();
                calls.push_back({report, x.REPORTFILTER, clip(d.REPORTTYPE.view()), x.PDFFILENAME, x.EMAILME, d.DATEFROM});
            });
        answerClosingPrompts(s, ui, prompts);
    }

    // A certified definition stored as the list would find it.
    ULong definition(std::string title, const std::function<void(PRLIMITS&)>& edit = {}, std::string owner = "DEM")
    {
        PRLIMITS d{};
        d.USERID = owner;
        d.Report = "Certified";
        d.ReportTitle = title;
        d.REPORTTYPE = "C";
        d.LABOR = 3;
        d.DATEFROM = d.DATETO = Date::fromYmd(2025, 2, 8);
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }
    std::optional<PRLIMITS> row(ULong id) { return storedDefinition(s, id); }
    void member(ULong id, const std::string& list, const std::string& text) { addListMember(c, id, list, 0, text); }
    std::int64_t members(ULong id)
    {
        std::int64_t n = 0;
        for (auto& l : walk<LIMLIST>(s, LL::KEYRECORDID))
            n += l.LimitID == id;
        return n;
    }

    // The form on the definition with this id (none: a new one), as the list opens it.
    void form(ULong id, int request = ChangeRecord)
    {
        openDefinitionForm(s, id, request, UpdateCertifiedLimits);
        ui.done();
    }
    void browse()
    {
        s.GLOBALREQUEST = 0;
        BrowseCertifiedLimits(s);
        ui.done();
    }
    // The job as stored now.
    JCHEADER job(const char* id)
    {
        Alias<JCHEADER> j(s);
        j.JOBID = id;
        if (get(j, JCH::KEYJOBID) != err::None)
            throw std::runtime_error(std::string("no job ") + id);
        return j;
    }
    void setPayrollNumber(const char* id, UShort number)
    {
        Alias<JCHEADER> j(s);
        j.JOBID = id;
        ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
        j.PayrollNumber = number;
        ASSERT_EQ(put(j), err::None);
    }
    // The clerk's answer when the report the dispatcher runs asks for a preview: printed straight away.
    void printsWithoutPreview() { ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2); }
    static std::string typed(int month, int day) { return std::to_string(month) + "/" + std::to_string(day) + "/25"; }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::vector<Call> calls;
    std::vector<std::string> prompts;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
};

} // namespace tespr
