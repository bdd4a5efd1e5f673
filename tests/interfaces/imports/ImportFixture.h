// What the import tests share: a company with a payroll account 5000, employees 7 (Ann Lee, 25.00
// an hour) and 8 (Bo Moe, 20.00), batch 1 open in the batch window (the PRBATCH buffer), and a timesheet or
// handcheck device per test over files written into the company's temporary folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

struct ImportFixture : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    ImportFixture()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).COSTCODELEN = 4;
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(GLMASTER{.Account = "5000", .Description = "Wages"});
        hire(7, "Lee", "Ann Lee", 25.0);
        hire(8, "Moe", "Bo Moe", 20.0);
        s.buffer<PRBATCH>() = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
    }
    void hire(UShort id, const char* last, const char* full, double rate, const char* external = "")
    {
        PREMP e{.EmployeeID = id, .ExternalID = external, .LastName = last, .FullName = full, .Status = 1};
        e.RegularRate = rate;
        e.OvertimeRate = rate * 1.5;
        e.PayType = "Hourly";
        c.add(e);
    }
    std::string writeFile(const std::string& name, const std::string& text)
    {
        const auto path = c.folder() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // A device over `file`; daily and weekly conversion as asked.
    PRLIMITS device(const std::string& name, char format, const std::string& list, const std::string& file,
                    Byte daily = 0, Byte weekly = 0, const char* dateFormat = "MM/DD/YYYY")
    {
        PRLIMITS d{};
        d.Report = kTimesheetDevice;
        d.ReportTitle = name;
        d.REPORTTYPE = std::string(1, format);
        d.W2Filename = file;
        d.JobFrom = dateFormat;
        d.LABOR = daily;
        d.MATERIAL = weekly;
        std::vector<FieldItem> items = decodeFieldList(list);
        EXPECT_TRUE(setDeviceFieldList(d, items));
        return c.add(d);
    }
    // A handcheck device over one file or two, with its header and detail lists; `shift` is its PRIORYEAR.
    PRLIMITS handcheckDevice(const std::string& name, char format, int files, int shift, const std::string& header,
                             const std::string& detail, const std::string& file1, const std::string& file2 = {})
    {
        PRLIMITS d{};
        d.Report = "Handcheck Import";
        d.ReportTitle = name;
        d.REPORTTYPE = std::string(1, format);
        d.JobFrom = "MM/DD/YYYY";
        d.QUARTER = Byte(files);
        d.PRIORYEAR = Byte(shift);
        d.W2Filename = file1;
        d.Filename = file2;
        d.FieldList = header;
        d.NameFrom = detail.substr(0, 50);
        d.NameTo = detail.size() > 50 ? detail.substr(50) : std::string();
        return c.add(d);
    }
    // A date as mm/dd/yyyy, blank for none.
    static std::string day(Date d)
    {
        if (!d)
            return {};
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month(), d.day(), d.year());
        return text;
    }
    // The lines written, in the order written: employee, date, regular and overtime hours, account, batch.
    using Line = std::tuple<int, std::string, std::string, std::string, std::string, int>;
    std::vector<Line> lines()
    {
        std::vector<Line> out;
        eachRow<PRTIMDET>(s, PRTD::KEYDETAILID, [&](PRTIMDET& l) {
            out.emplace_back(l.EMPLOYEEID, day(l.Date_), l.REGHOURS.toString(), l.OVTHOURS.toString(),
                             clip(l.GLAccount.view()), l.BatchID);
        });
        return out;
    }
    std::vector<std::pair<int, std::string>> errors()
    {
        std::vector<std::pair<int, std::string>> out;
        for (const ImportError& e : importErrors(s))
            out.emplace_back(e.record, e.description);
        return out;
    }
};

} // namespace tespr
