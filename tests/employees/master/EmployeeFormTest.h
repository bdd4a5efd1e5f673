// What the employee form tests share: a company with a user "JQ" who may change employees and see wages,
// activity logging on, and the tax-table and pay-table pickers in the procedure table.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

using Lines = std::vector<std::string>;

struct EmployeeFormTest : ::testing::Test {
    EmployeeFormTest()
    {
        // The export table is shared by the whole process while this constructor runs for each
        // test, so a static initializer does the registering once.
        static const bool registered = [] {
            registerTaxTableExports(ExportTable::instance());
            registerPayTableExports(ExportTable::instance());
            registerW2ViewExports(ExportTable::instance());
            registerEmployeeDeductionExports(ExportTable::instance());
            registerEmployeeExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        suiteSettings(s).INIPATH = c.folder().string();
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .DEFAULTSTATE = "CA"});
        c.add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .EditEmployees = 1});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
        c.add(PRSTATE{.StateID = "NV", .StateName = "Nevada"});
        c.add(PRTAXTBL{.TABLEID = 1, .StateID = "US", .TableName = "Married"});
        c.add(PRTAXTBL{.TABLEID = 2, .StateID = "US", .TableName = "Single"});
        c.add(PRTAXTBL{.TABLEID = 3, .StateID = "CA", .TableName = "Single"});
    }
    // The request goes in and the response comes back through the session. The form's script has
    // to be set up before this call, and for an existing employee load() must have filled the
    // buffer.
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePREmp(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Returns nothing because ASSERT_EQ can be used only in a void function.
    void load(UShort id)
    {
        s.buffer<PREMP>().EmployeeID = id;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    }
    // Reads through an alias, so a test can compare the stored row with the session's buffer while
    // the form is open. A failed read of whatever kind gives nullopt.
    std::optional<PREMP> employee(UShort id)
    {
        Alias<PREMP> a(s);
        a.EmployeeID = id;
        if (get(a, PRE::KEYEMPLOYEEID) != err::None)
            return std::nullopt;
        // The cast copies the plain record out of the alias, so the result outlives it.
        return static_cast<PREMP&>(a);
    }
    // One "Area: Activity" line for each log row, in record number order, so a test can compare
    // the whole log at once.
    Lines log()
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }

    // Declared before `s`, which refers to the session inside it; swapping the two would bind the
    // reference before the company exists.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
