// What the period-figure editor tests share: a company whose user "JQ" may change employees, employee 7
// (Ann Lee) in the PRE buffer, and a reader of stored rows that leaves the buffers alone.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "employees/master/Employees.h"
#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

struct PriorFigureTest : ::testing::Test {
    PriorFigureTest()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        c.add(PREMP{.EmployeeID = 7, .FullName = "Ann Lee"});
        PRE.EmployeeID = 7;
        PRE.FullName = "Ann Lee";
    }
    // Runs an editor with a request; answers GLOBALRESPONSE.
    int run(void (*editor)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        editor(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // A text without the blanks a picture pads it with.
    static std::string trim(std::string text)
    {
        const auto from = text.find_first_not_of(' ');
        if (from == std::string::npos)
            return {};
        return text.substr(from, text.find_last_not_of(' ') - from + 1);
    }
    // What a cell shows, trimmed.
    static std::string shown(Window& w, const std::string& use) { return trim(w.control(use).display()); }
    // The green colour and tip of a cell, as one text: "" for a cell in the default colour without a tip.
    static std::string look(Window& w, const std::string& use)
    {
        auto& c = w.control(use);
        if (c.colours.text == -1 && c.tip.empty())
            return "";
        return (c.colours.text == editedFigureColour ? "green: " : "?: ") + c.tip;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PREMP& PRE = s.buffer<PREMP>();
};

inline Modifiers ctrl() { return Modifiers{.ctrl = true}; }

} // namespace tespr
