// A check worked in several states, on a copy of the W-2 company: the Maryland employee's last week of
// 2025 has a day in California and a day in Oklahoma, entered on the lines' tax codes window, posted and
// paid by the check run. Each state's wages and tax are on that state's own W-2 line and its own state
// record of the electronic file, though she has a state record for Maryland alone, and they agree with
// sums made here with SQL over her posted lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/w2/Efw2Reader.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/CompanyMaking.h"
#include "tests/support/W2Company.h"

namespace tespr::w2_states_of_pay_test {
namespace {

namespace fs = std::filesystem;
namespace co = testing::w2co;
namespace ef = testing::efw2;
namespace mk = testing::making;

long long cents(const Decimal& d) { return static_cast<long long>(d.round(2).rescale(2).mantissa()); }

TEST(W2StatesOfPay, EachStateOfACheckIsOnItsOwnW2LineAndStateRecord)
{
    const fs::path folder = co::copyOfW2Company();
    std::ostringstream out, err;
    const Date day = Date::fromYmd(2025, 12, 31);
    ASSERT_EQ(mk::asClerk(folder, co::clerkUser,
                          [&](Session& s) {
                              mk::clockFrom(s, day);
                              mk::PayBatch batch{"Travel 12/31/25", day, {}, {}};
                              batch.timesheets.push_back({co::marylandHourly, "5100", false, {}, {"CA", "OK"}});
                              if (mk::enterBatch(s, batch, out, err) != 0 ||
                                  mk::postBatch(s, batch.description, out, err) != 0)
                                  return 1;
                              return mk::checkRun(s, co::checkingAccount, false, out, err);
                          },
                          err),
              0)
        << err.str();

    W2Session w(folder);
    readyForTheFile(w);
    testing::CompanyDatabase db{folder, false};
    const std::string who = std::to_string(co::marylandHourly);
    // Her paid lines of 2025 by state, in cents: wages and tax.
    const std::string paidLines = " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Paid = 1 AND "
                                  "t.EmployeeID = " + who + " AND t.CheckDate BETWEEN " +
                                  std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()) + " AND " +
                                  std::to_string(Date::fromYmd(2025, 12, 31).dayNumber());
    ASSERT_EQ(db.numbers("SELECT COUNT(DISTINCT d.State)" + paidLines)[0][0], 3);
    std::map<std::string, std::pair<long long, long long>> lines;
    for (const char* state : {"CA", "OK", "MD"}) {
        const auto sum = db.numbers("SELECT SUM(d.StateWages), SUM(d.StateWith)" + paidLines + " AND d.State = '" +
                                    state + "'");
        lines[state] = {sum[0][0], sum[0][1]};
    }
    for (const char* state : {"CA", "OK", "MD"}) {
        SCOPED_TRACE(state);
        EXPECT_GT(lines[state].first, 0);
        const auto year = db.numbers("SELECT YTDStateGrossUser, YTDStateTaxUser FROM PRPRIORS WHERE EarningsYear = "
                                     "2025 AND EmployeeID = " + who + " AND StateID = '" + state + "'");
        ASSERT_EQ(year.size(), 1u);
        EXPECT_EQ(year[0][0], lines[state].first);
        EXPECT_EQ(year[0][1], lines[state].second);
    }
    EXPECT_EQ(db.numbers("SELECT COUNT(*) FROM PREMPS WHERE EmployeeID = " + who + " AND StateID <> 'MD'")[0][0], 0);

    const fs::path files = folder / "efile";
    fs::create_directories(files);
    const auto id = w.definition([&](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.INCLUDEGL = 1;
        d.INCLUDEOTHER = 1;
        d.W2Filename = files.string() + "^W2REPORT.txt";
    });
    w.ui.expectMessage("W-2 Form Printing", "Do you want to create additional W-2s for employees|that had withholding "
                                            "for more than two states or|localities during the year?",
                       1);
    w.ui.on("PrintW2Mag");
    w.ui.expectMessage("Reminder", "Electronic file was saved as: " + (files / "W2REPORT.txt").string() +
                                       ".|This file can now be uploaded to the Social Security Administration.");
    const fs::path copy = files / "W2_001_2025_123456789.txt";
    w.ui.expectMessage("Oklahoma Reporting", "Because Oklahoma wages were reported, a copy of the electronic|file was "
                                             "made and given the following filename:|" + copy.string() +
                                             ".|This file can now be uploaded to the Oklahoma Tax Commission.");
    w.ui.expectMessage("Electronic File Creation",
                       "Electronic file creation is now complete. Before submitting|your file, you may want to test your "
                       "file report using the |AccuWage program.");
    w.run(id);

    // Her W-2s' state lines: one for each state, its wages and tax the state's.
    std::map<std::string, std::pair<long long, long long>> onW2;
    for (const auto& e : w.data().W2Queue) {
        if (e.W2EMPLOYEEID != co::marylandHourly)
            continue;
        if (!clip(e.W2BOX15STATE.view()).empty())
            onW2[clip(e.W2BOX15STATE.view())] = {cents(e.W2BOX16), cents(e.W2BOX17)};
        if (!clip(e.W2BOX15STATEB.view()).empty())
            onW2[clip(e.W2BOX15STATEB.view())] = {cents(e.W2BOX16B), cents(e.W2BOX17B)};
    }
    EXPECT_EQ(onW2, lines);

    // Her state records in the file, after her RW, by the state's code.
    const ef::File f = ef::readEfw2(ef::fileBytes((files / "W2REPORT.txt").string()));
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);
    const std::map<std::string, std::string> codes = {{"06", "CA"}, {"40", "OK"}, {"24", "MD"}};
    std::map<std::string, std::pair<long long, long long>> inFile;
    bool hers = false;
    for (const auto& r : f.records) {
        if (r.code() == "RW")
            hers = ef::clipped(r["Employee Last Name"]) == "QUINN";
        if (hers && r.code() == "RS")
            inFile[codes.at(r["State Code"])] = {r.number("State Taxable Wages"), r.number("State Income Tax Withheld")};
    }
    EXPECT_EQ(inFile, lines);
}

} // namespace
} // namespace tespr::w2_states_of_pay_test
