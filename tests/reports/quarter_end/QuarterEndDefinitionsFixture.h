// A company for the quarter-end definitions' list, form and dispatcher: clerks ABC (the session's) and XYZ,
// the whole procedure table, and stand-ins for every report and federal return window the dispatcher may
// call, each noting what it was handed. The federal returns are stand-ins only where a test says so: the
// library does not have them yet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/quarter_end/QuarterEndLimits.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/earnings/DefinitionRows.h"

namespace tespr {

inline constexpr const char* kQuarterReports[] = {
    "PRINTFEDENDOFQUARTER@F",    "PRINTLOCALENDOFQUARTER@F",  "PRINTSTATEENDOFQUARTER@F",  "PRINTSTATEENDOFQUARTER2@F",
    "PRINTSTATEENDOFQUARTER3@F", "PRINTSTATEENDOFQUARTER4@F", "PRINTSTATEENDOFQUARTER5@F"};
inline constexpr const char* kFederalReturns[] = {"UPDATE941LIMITS_2020@F", "UPDATE941LIMITS@F", "UPDATE944LIMITS@F",
                                                  "UPDATE940LIMITS@F"};

struct QuarterDefinitions : ::testing::Test {
    // One call of a report or federal return: its export name, REPORTFILTER, the kind in the PRLIMITS
    // buffer, PDFFILENAME, EMAILME, the print-preview switch and the employee-count heading as it found them.
    struct Call {
        std::string procedure;
        std::string filter;
        std::string kind;
        std::string pdf;
        int emailMe = -1;
        int preview = -1;
        std::string heading;
    };

    QuarterDefinitions()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "ABC";
        c.add(USERFILE{.USERID = "ABC"});
        c.add(USERFILE{.USERID = "XYZ"});
        for (const char* report : kQuarterReports)
            standIn(report);
    }

    void standIn(const char* procedure)
    {
        overrideProcedure(s, procedure, noArguments([this, procedure](Session& x) {
            calls.push_back({procedure, x.REPORTFILTER, clip(x.buffer<PRLIMITS>().STATEFEDERAL.view()), x.PDFFILENAME,
                             x.EMAILME, definitionPrinting(x).PRINTPREVIEW, quarterEndSession(x).EmployeeCountHeading});
            if (during)
                during(x);
        }));
    }

    ULong definition(std::string title, std::string kind = "F", std::string owner = "ABC", Byte locked = 0,
                     const std::function<void(PRLIMITS&)>& edit = {})
    {
        PRLIMITS d{};
        d.USERID = owner;
        d.Report = "Quarter End";
        d.ReportTitle = title;
        d.STATEFEDERAL = kind;
        d.REPORTTYPE = "1";
        d.QUARTER = 1;
        d.W2YEAR = 2025;
        d.LOCKED = locked;
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }
    std::optional<PRLIMITS> row(ULong id) { return storedDefinition(s, id); }
    void member(ULong id, const std::string& list, long number) { addListMember(c, id, list, number); }
    void browse()
    {
        s.GLOBALREQUEST = 0;
        BrowseQuarterEndLimits(s);
        ui.done();
    }
    // The form opened on the definition with this id, as the list opens it.
    void form(ULong id, int request = ChangeRecord)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = request;
        UpdateQuarterEndLimits(s);
        ui.done();
    }
    // The dispatcher on the definition with this id, as the list hands it over.
    void dispatch(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.REPORTFILTER = std::to_string(id);
        PRINTENDOFQUARTERSERVER(s);
        ui.done();
    }
    std::string pdf(const char* name) const { return (c.folder() / name).string(); }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::vector<Call> calls;
    // What a stand-in does besides noting its call (a report that damages a file).
    std::function<void(Session&)> during;
};

} // namespace tespr
