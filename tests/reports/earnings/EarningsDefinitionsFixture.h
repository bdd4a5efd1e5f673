// A company for the earnings definitions' list, form and dispatcher: clerks ABC (the session's) and XYZ,
// the whole procedure table, and stand-ins for the three reports the dispatcher may call, each noting
// what it was handed.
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
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/earnings/DefinitionRows.h"

namespace tespr {

struct EarningsDefinitions : ::testing::Test {
    // One call of a report: its export name, the definition id in DECIMALVARIABLE, the format in the
    // PRLIMITS buffer, PDFFILENAME, EMAILME and the print-preview switch as the report found them.
    struct Call {
        std::string report;
        long long id = 0;
        std::string format;
        std::string pdf;
        int emailMe = -1;
        int preview = -1;
    };

    EarningsDefinitions()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "ABC";
        c.add(USERFILE{.USERID = "ABC"});
        c.add(USERFILE{.USERID = "XYZ"});
        for (const char* report : {"PRINTPREARNINGS@F", "PRINTTRANSDISTRIBUTION@F", "PRINTQVLEARNINGS@F"})
            overrideProcedure(s, report, noArguments([this, report](Session& x) {
                calls.push_back({report, x.DECIMALVARIABLE.toInt(), clip(x.buffer<PRLIMITS>().LABELFORMAT.view()),
                                 x.PDFFILENAME, x.EMAILME, definitionPrinting(x).PRINTPREVIEW});
            }));
    }

    ULong definition(std::string title, std::string format = "D", std::string owner = "ABC", Byte locked = 0)
    {
        PRLIMITS d{};
        d.USERID = owner;
        d.Report = "Earnings Detail";
        d.ReportTitle = title;
        d.LABELFORMAT = format;
        d.LOCKED = locked;
        d.PAIDEARNINGS = 1;
        d.PRINTORDER = "A";
        return c.add(d).LimitID;
    }
    std::optional<PRLIMITS> row(ULong id) { return storedDefinition(s, id); }
    // The stored definition changed as another window would have left it.
    void change(ULong id, const std::function<void(PRLIMITS&)>& edit)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = id;
        ASSERT_EQ(get(a, PRLIM::KEYLIMITID), err::None);
        edit(a);
        ASSERT_EQ(put(a), err::None);
    }
    void member(ULong id, const std::string& list, long number) { addListMember(c, id, list, number); }
    void browse()
    {
        s.GLOBALREQUEST = 0;
        BrowseEarningsDetailLimits(s);
        ui.done();
    }
    // The form opened on the definition with this id, as the list opens it.
    void form(ULong id, int request = ChangeRecord)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = request;
        UpdateEarningsDetailLimits(s);
        ui.done();
    }
    std::string pdf() const { return (c.folder() / "Earnings Detail Report.pdf").string(); }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::vector<Call> calls;
};

} // namespace tespr
