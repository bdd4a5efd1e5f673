// The names on the printed W-2: every letter in capitals, accented ones too, and a letter the forms' code
// page cannot print told before anything prints and printed as its plain letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "suite/tesdata/PREMP.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/W2Company.h"

namespace tespr {
namespace {

namespace w2co = testing::w2co;

struct W2Names : ::testing::Test {
    W2Session w{w2co::copyOfW2Company()};

    void rename(UShort id, const char* first, const char* middle, const char* last, const char* suffix)
    {
        Alias<PREMP> e(w.s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.FirstName = first, e.Middle = middle, e.LastName = last, e.Suffix = suffix;
        ASSERT_EQ(put(e), err::None);
    }
    // The texts of every page the run printed.
    std::vector<std::string> printed()
    {
        std::vector<std::string> out;
        for (const auto& job : w.printer->jobs)
            for (const auto& page : job.pages)
                for (const auto* t : page.texts())
                    out.push_back(t->text);
        return out;
    }
    static bool holds(const std::vector<std::string>& texts, const std::string& part)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
    }
};

TEST_F(W2Names, EveryLetterPrintsInCapitalsAndALetterTheFormsLackIsToldAndPrintsPlain)
{
    rename(w2co::marylandHourly, "José", "Ángel", "O'Brien-Núñez", "Jr.");
    rename(w2co::oklahomaSalaried, "Eli", "", "Dvořák", "");
    const ULong id = w.definition([](PRLIMITS& d) { d.REPORTTYPE = "A"; });
    w.ui.expectMessage("W-2 Printing", "These names hold characters the W-2 forms cannot print; each prints as its "
                                       "plain letter, or as ?:|ELI DVOŘÁK (Ř)");
    w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for all  "
                                               "employees.|Please load the printer with blank paper.");
    w.run(id);

    const auto texts = printed();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(holds(texts, "JOSÉ Á.")) << "the first name and the initial";
    EXPECT_TRUE(holds(texts, "O'BRIEN-NÚÑEZ"));
    EXPECT_TRUE(holds(texts, "DVORÁK"));
    EXPECT_FALSE(holds(texts, "é") || holds(texts, "ú") || holds(texts, "ñ") || holds(texts, "á"));
    EXPECT_FALSE(holds(texts, "DVO?"));
}

} // namespace
} // namespace tespr
