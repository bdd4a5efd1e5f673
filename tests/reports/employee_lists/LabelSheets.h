// The label and card sheets as their makers publish them (label size, the sheet's top and side margins,
// the pitch across and down), and the printed words of a run read back from its PDF, so that a test sees
// which label each word stands on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr::testing::labels {

using forms::Word;

// Thousandths of an inch from the sheet's top-left corner.
struct Sheet {
    int across, down;
    int left, top;            // the first label's top-left corner
    int width, height;        // one label
    int pitchAcross, pitchDown;
    int perSheet() const { return across * down; }
    // The label of a word, counted from 0 across then down, sheets after each other; none when the word
    // does not stand wholly on a label.
    std::optional<int> labelOf(const Word& w) const
    {
        for (int row = 0; row < down; ++row)
            for (int col = 0; col < across; ++col) {
                const forms::Box b{left + col * pitchAcross, top + row * pitchDown, width, height};
                if (b.holds(w.left, w.top, w.right, w.bottom))
                    return (w.page - 1) * perSheet() + row * across + col;
            }
        return std::nullopt;
    }
};

// 5160: 2-5/8 by 1 in, 3 by 10, margins 1/2 in top and 3/16 in side, pitch 2-3/4 by 1.
inline constexpr Sheet k5160{3, 10, 188, 500, 2625, 1000, 2750, 1000};
// 5161: 4 by 1 in, 2 by 10, margins 1/2 in top and 5/32 in side, pitch 4-3/16 by 1.
inline constexpr Sheet k5161{2, 10, 156, 500, 4000, 1000, 4188, 1000};
// 5366: 3-7/16 by 2/3 in, 2 by 15, margins 1/2 in top and 17/32 in side, pitch 4 by 2/3.
inline constexpr Sheet k5366{2, 15, 531, 500, 3438, 667, 4000, 667};
// 4143: 4 by 15/16 in, 2 by 10 to a letter page, margins 1/2 in top and 1/4 in side, pitch 4 by 1.
inline constexpr Sheet k4143{2, 10, 250, 500, 4000, 938, 4000, 1000};
// 5385: rotary cards 4 by 2-1/6 in, 2 by 4, margins 1-1/6 in top and 1/4 in side, no gaps.
inline constexpr Sheet k5385{2, 4, 250, 1167, 4000, 2167, 4000, 2167};
// 8371: business cards 3-1/2 by 2 in, 2 by 5, margins 1/2 in top and 3/4 in side, no gaps.
inline constexpr Sheet k8371{2, 5, 750, 500, 3500, 2000, 3500, 2000};

// A company with employees and one employee-list definition, printing straight to a recording printer.
struct LabelTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    std::vector<std::string> files;
    PRLIMITS definition;

    LabelTest()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
        definitionPrinting(s).PRINTPREVIEW = 0;
        userRights(s).EXECPR = 1;
        PRLIMITS d{};
        d.Report = "Employee List";
        d.PRINTORDER = "A";
        d.OTHERINCOME = 1;
        d.PRIORYEAR = 1;
        definition = c.add(d);
        s.REPORTFILTER = std::to_string(definition.LimitID);
    }
    ~LabelTest() override
    {
        for (auto& f : files)
            std::filesystem::remove(f);
    }
    void change(const std::function<void(PRLIMITS&)>& f)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = definition.LimitID;
        ASSERT_EQ(get(a, PRLIM::KEYLIMITID), 0);
        f(a);
        ASSERT_EQ(putOver(a), 0);
        definition = a;
    }
    // An employee whose every printed word carries his two-digit number.
    PREMP employee(int n, bool fullAddress = true)
    {
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", n);
        const std::string k = nn;
        PREMP e{};
        e.EmployeeID = static_cast<UShort>(n);
        e.FirstName = "First" + k;
        e.LastName = "Last" + k;
        e.FullName = "Name" + k + " Last" + k;
        e.Status = 1;
        e.MAILINGLABEL = 1;
        e.SSN = 123456700 + n;
        if (fullAddress) {
            e.Address1 = "A" + k + " Street" + k;
            e.Address2 = "Suite" + k;
            e.City = "City" + k;
            e.State = "TX";
            e.Zip = "Z" + k;
            e.Province = "Prov" + k;
            e.Country = "Land" + k;
        }
        return e;
    }
    // Runs the print and reads back the pages the printer got, as one PDF of `pages` pages.
    std::vector<Word> printed(const std::function<void(Session&)>& print, int pages)
    {
        printer->jobs.clear();
        print(s);
        EXPECT_EQ(printer->jobs.size(), 1u);
        if (printer->jobs.empty())
            return {};
        const std::string pdf = uniqueTempFile("labels", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
        EXPECT_EQ(forms::pdfPageCount(pdf), pages);
        return forms::pdfWords(pdf);
    }
};

inline bool hasWord(const std::vector<Word>& words, int page, const std::string& text)
{
    for (const auto& w : words)
        if (w.page == page && w.text == text)
            return true;
    return false;
}

// The number a test word carries ("Name07" -> 7), or none.
inline std::optional<int> numberIn(const std::string& word)
{
    for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(word[i])) && std::isdigit(static_cast<unsigned char>(word[i + 1])))
            return (word[i] - '0') * 10 + (word[i + 1] - '0');
    return std::nullopt;
}

} // namespace tespr::testing::labels
