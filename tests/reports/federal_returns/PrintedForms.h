// What the tests of the federal form prints share: a session whose prints go straight to a recording
// printer, the printed pages as one PDF read back with its words' places, the words inside a box, whole
// cents and the form's rates worked in cents, and the company folder's files as one text (where a PIN in
// clear would show).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "tests/support/FileBytes.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr::testing::forms {

inline Decimal cents(long long c) { return div(Decimal(c), Decimal(100), 2); }

// An amount of whole cents at a rate of thousandths, to the cent, half a cent away from zero.
inline Decimal atRate(long long c, long long thousandths)
{
    const long long t = c * thousandths;
    return cents((t >= 0 ? t + 500 : t - 500) / 1000);
}

// The words of a page standing inside a box, joined by blanks, in reading order.
inline std::string inBox(const std::vector<Word>& words, int page, const Box& b)
{
    std::string text;
    for (const auto& w : words)
        if (w.page == page && b.holds(w.left, w.top, w.right, w.bottom))
            text += (text.empty() ? "" : " ") + w.text;
    return text;
}

inline bool hasWord(const std::vector<Word>& words, int page, const std::string& text)
{
    for (const auto& w : words)
        if (w.page == page && w.text == text)
            return true;
    return false;
}

// A company with its record and one saved definition, printing straight to a recording printer.
struct PrintedFormTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    std::vector<std::string> files;

    PrintedFormTest()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
        c.add(SYSTEMS{});
        c.add(PRLIMITS{});
        definitionPrinting(s).PRINTPREVIEW = 0;   // straight to the printer; the test makes the PDF of its pages
    }
    ~PrintedFormTest() override
    {
        for (auto& f : files)
            std::filesystem::remove(f);
    }
    // Runs the print, and reads back the pages the printer got, as one PDF of `pages` pages.
    std::vector<Word> printed(const std::function<void()>& print, int pages)
    {
        printer->jobs.clear();
        print();
        EXPECT_EQ(printer->jobs.size(), 1u);
        if (printer->jobs.empty())
            return {};
        const std::string pdf = uniqueTempFile("form", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
        EXPECT_EQ(pdfPageCount(pdf), pages);
        return pdfWords(pdf);
    }
};

} // namespace tespr::testing::forms
