// What the tests of the tax table windows share: a test company with a scripted Ui, a window run on a
// request, a list's column as shown and the bracket file's rows in the order they were made.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRTAXITM.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

struct TableRowsTest : ::testing::Test {
    using Rows = std::vector<std::string>;

    TableRowsTest() { s.setUi(ui); }

    int run(void (*procedure)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    static Rows column(Window& w, const std::string& list, int col = 0)
    {
        Rows out;
        for (auto& r : w.control(list).rows)
            out.push_back(r[std::size_t(col)].text);
        return out;
    }
    std::vector<PRTAXITM> items()
    {
        std::vector<PRTAXITM> out;
        Alias<PRTAXITM> a(s);
        set(a, PRTI::KEYRECORDID);
        while (next(a) == err::None)
            out.push_back(static_cast<PRTAXITM&>(a));
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
