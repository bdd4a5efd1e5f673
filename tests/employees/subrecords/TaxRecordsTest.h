// What the tests of the employee's state, local and dependant forms share: a company with a user "JQ" who
// may change employees, employee 7 (Ann Lee, federal table Single) in the PRE buffer, three states and the
// federal filing tables.
#pragma once

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

struct TaxRecordsTest : ::testing::Test {
    TaxRecordsTest()
    {
        static const bool registered = [] {
            registerTaxTableExports(ExportTable::instance());
            registerTaxRecordExports(ExportTable::instance());
            registerPriorFigureExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California", .Tax = 1});
        c.add(PRSTATE{.StateID = "NV", .StateName = "Nevada", .Tax = 0});
        c.add(PRSTATE{.StateID = "UT", .StateName = "Utah", .Tax = 1});
        table(1, "US", "Married");
        table(2, "US", "Single");
        table(3, "CA", "Single");
        table(4, "CA", "Married");
        c.add(PREMP{.EmployeeID = 7, .FullName = "Ann Lee", .TaxTable = 2});
        loadEmployee(7);
    }
    void loadEmployee(UShort id)
    {
        s.buffer<PREMP>().EmployeeID = id;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    }
    // A table stored with this id, 0 included (the file's numbering would otherwise give it one).
    void table(UShort id, const char* state, const char* name)
    {
        PRTAXTBL added = c.add(PRTAXTBL{.StateID = state, .TableName = name});
        Alias<PRTAXTBL> t(s);
        t.TABLEID = added.TABLEID;
        ASSERT_EQ(get(t, PRTT::KEYTABLEID), err::None);
        t.TABLEID = id;
        ASSERT_EQ(put(t), err::None);
    }
    UShort tableId(const char* state, const char* name)
    {
        Alias<PRTAXTBL> t(s);
        t.StateID = state;
        t.TableName = name;
        EXPECT_EQ(get(t, PRTT::KEYSTATEID), err::None) << state << " " << name;
        return t.TABLEID;
    }
    int run(void (*form)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        form(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Puts a stand-in for another window in the procedure table, counting its openings.
    void fake(const std::string& name, std::function<void(Session&)> f)
    {
        overrideProcedure(s, name, noArguments(std::move(f)));
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
