// The EEO-1 report of February 2025 on the EEO company: the employment table's counts per job category and
// column against the employees SQL finds with posted lines in the month; the data file read by a reader
// written here from the EEOC's fixed-width layout for single-establishment reports; the file's failures.
#include "tests/reports/eeo/EeoFixture.h"

#include <cstdlib>

#include "suite/tesdata/SYSTEMS.h"

namespace tespr::eeotests {

namespace {

// The EEOC's single-establishment data record, field by field (positions from 1).
struct Eeo1File {
    std::string text;
    std::string field(int from, int to) const { return text.substr(std::size_t(from - 1), std::size_t(to - from + 1)); }
    std::string status() const { return field(1, 15); }
    std::string name() const { return field(16, 50); }
    std::string address1() const { return field(51, 84); }
    std::string city() const { return field(110, 129); }
    std::string state() const { return field(130, 131); }
    std::string zip() const { return field(132, 136); }
    std::string answers() const { return field(137, 140); }
    std::string duns() const { return field(141, 149); }
    std::string county() const { return field(150, 167); }
    std::string period() const { return field(168, 183); }
    std::string naics() const { return field(184, 189); }
    std::string officialTitle() const { return field(190, 224); }
    std::string officialName() const { return field(225, 259); }
    std::string phone() const { return field(260, 269); }
    std::string email() const { return field(270, 309); }
    // Group 1 to 11 (1.1, 1.2, 2 ... 9, total), column A to O.
    std::string count(int group, int column) const
    {
        const int start = 310 + (group - 1) * 91 + column * 6;
        return field(start, start + (column == 14 ? 6 : 5));
    }
    std::string ein() const { return field(1311, 1319); }
};

std::string rightIn(long long n, int width)
{
    std::string d = std::to_string(n);
    return std::string(std::size_t(width) - d.size(), ' ') + d;
}

} // namespace

struct Eeo1Test : EeoCompany {
    ULong eeo1(const std::function<void(PRLIMITS&)>& edit = {})
    {
        return definition("1", [&](PRLIMITS& d) {
            d.INCLUDEADDRESS = 1;
            d.INCLUDESTATESSUMMARY = 1;
            d.CostCodeTo = "123456789";
            d.EquipmentFrom = "Fresno Cou";
            d.EquipmentTo = "nty";
            d.NameFrom = padTo("Dana Whitfield", 25) + "Controller";
            d.W2Filename = "payroll@tessaro.example";
            d.INCLUDEOTHER = 1;
            if (edit)
                edit(d);
        });
    }
    // The company's identification as its set-up window stores it.
    void identification()
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.FedTaxID = "12-3456789";
        sys.PHONE = "(559) 555-0142";
        sys.NAICS = "236220";
        ASSERT_EQ(put(sys), err::None);
    }
};

TEST_F(Eeo1Test, CountsAndDataFileMatchTheEmployeesOfTheMonth)
{
    identification();
    // The employees with a posted line in February, each once, as their records class them.
    std::map<std::pair<int, int>, long long> expected;    // (group, column) -> employees
    for (auto& r : sql("SELECT DISTINCT e.EmployeeID, e.EEOCategory, TRIM(e.EthnicCode), TRIM(e.Sex) FROM PRDETAIL d "
                       "JOIN PREMP e ON e.EmployeeID = d.EmployeeID WHERE d.Date BETWEEN " +
                       std::to_string(day(1)) + " AND " + std::to_string(day(28)))) {
        const std::map<std::string, int> groups{{"11", 1}, {"12", 2}, {"20", 3}, {"30", 4}, {"40", 5},
                                                {"50", 6}, {"60", 7}, {"70", 8}, {"80", 9}, {"90", 10}};
        const std::vector<std::string> races{"Hispanic", "Caucasian", "African American", "Pacific", "Asian",
                                             "American Indian", "Mixed"};
        const auto g = groups.find(r[1]);
        const auto race = std::find(races.begin(), races.end(), r[2]);
        if (g == groups.end() || race == races.end() || (r[3] != "Male" && r[3] != "Female"))
            continue;
        const int k = int(race - races.begin());
        const bool male = r[3] == "Male";
        const int column = k == 0 ? (male ? 0 : 1) : (male ? 1 + k : 7 + k);
        for (int group : {g->second, 11}) {
            ++expected[{group, column}];
            ++expected[{group, 14}];
        }
    }
    ASSERT_GE((expected[{11, 14}]), 8) << "the crew of every race counted";

    ui.answerPreview(true);
    print(eeo1());
    ASSERT_EQ(printer->jobs.size(), 1u);
    ASSERT_EQ(printer->jobs[0].pages.size(), 2u);
    const auto& page2 = printer->jobs[0].pages[1];
    EXPECT_NE(page2.findText("Section D\u2013EMPLOYMENT DATA"), nullptr);
    // Every employee of the month left out of the table is named under it: no sex, no ethnicity, a code
    // the form has no column for, no job category.
    std::string leftOut;
    for (auto& r : sql("SELECT DISTINCT e.EmployeeID, TRIM(e.FullName) FROM PRDETAIL d JOIN PREMP e ON e.EmployeeID = "
                       "d.EmployeeID WHERE d.Date BETWEEN " + std::to_string(day(1)) + " AND " +
                       std::to_string(day(28)) + " AND (TRIM(e.Sex) NOT IN ('Male', 'Female') OR TRIM(e.EthnicCode) "
                       "NOT IN ('Hispanic', 'Caucasian', 'African American', 'Pacific', 'Asian', 'American Indian', "
                       "'Mixed') OR e.EEOCategory NOT IN (11, 12, 20, 30, 40, 50, 60, 70, 80, 90)) ORDER BY "
                       "e.EmployeeID"))
        leftOut += (leftOut.empty() ? " (" : "; (") + r[0] + ") " + r[1];
    EXPECT_NE(leftOut.find("(112) Jordan Vega"), std::string::npos);
    EXPECT_NE(leftOut.find("(113) Sam Novak"), std::string::npos);
    EXPECT_NE(page2.findText(leftOut), nullptr) << leftOut;
    EXPECT_NE(printer->jobs[0].pages[0].findText("NOTE: If the answer is yes to questions 1, 2, or 3, complete the "
                                                 "entire form, otherwise skip to Section G."),
              nullptr);

    // The data file, in the company's folder, shown in the text viewer by its path alone.
    ASSERT_EQ(shell->runs.size(), 1u);
    ASSERT_EQ(shell->runs[0].args.size(), 1u);
    const std::filesystem::path file = shell->runs[0].args[0];
    EXPECT_EQ(file.filename(), "File120250000001.txt");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1321u);
    EXPECT_EQ(bytes.substr(1319), "\r\n");
    const Eeo1File f{bytes.substr(0, 1319)};
    EXPECT_EQ(f.status(), "1      11      ");
    EXPECT_EQ(clip(f.name()), "Tessaro Demo Builders");
    EXPECT_EQ(clip(f.address1()), "100 Main Street");
    EXPECT_EQ(clip(f.city()), "Salem");
    EXPECT_EQ(f.state(), "OR");
    EXPECT_EQ(f.zip(), "97301");
    EXPECT_EQ(f.answers(), "1221");
    EXPECT_EQ(f.duns(), "123456789");
    EXPECT_EQ(f.county(), "Fresno County     ");
    EXPECT_EQ(f.period(), "0201202502282025");
    EXPECT_EQ(f.naics(), "236220");
    EXPECT_EQ(clip(f.officialTitle()), "Controller");
    EXPECT_EQ(clip(f.officialName()), "Dana Whitfield");
    EXPECT_EQ(f.phone(), "5595550142");
    EXPECT_EQ(clip(f.email()), "payroll@tessaro.example");
    EXPECT_EQ(f.ein(), "123456789");
    for (int group = 1; group <= 11; ++group)
        for (int column = 0; column < 15; ++column) {
            const auto at = expected.find({group, column});
            const long long n = at == expected.end() ? 0 : at->second;
            EXPECT_EQ(f.count(group, column), rightIn(n, column == 14 ? 7 : 6)) << "group " << group << " column " << column;
        }
    // The printed TOTAL line's column O: every counted employee.
    EXPECT_NE(page2.findText(std::to_string(expected[std::pair{11, 14}])), nullptr);
}

TEST_F(Eeo1Test, DataFileThatCannotBeMadeIsToldAndNotOpened)
{
    const auto blocker = c.folder() / "not-a-folder";
    std::ofstream(blocker) << "x";
    report::reportState(s).pdfFolder = report::PdfFolder::Documents;
    const char* before = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string kept = before ? before : "";
    setenv("XDG_DOCUMENTS_DIR", (blocker / "docs").c_str(), 1);
    ui.answerPreview(false);
    ui.expectMessage("EEO-1 Export", "Not a directory Creating XPTFile");
    print(eeo1());
    if (before)
        setenv("XDG_DOCUMENTS_DIR", kept.c_str(), 1);
    else
        unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_TRUE(shell->runs.empty());
}

// Without the executive right the count would leave executives out: neither the form nor the file.
TEST_F(Eeo1Test, AClerkWithoutTheExecutiveRightIsRefusedTheFormAndTheFile)
{
    userRights(s).EXECPR = 0;
    ui.expectMessage("EEO-1 Report", "The EEO-1 report counts every employee, executives included.  It cannot be "
                                     "printed or exported without the right to view executive payroll records.");
    print(eeo1());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(shell->runs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

TEST_F(Eeo1Test, NoFileWithTheSwitchOff)
{
    ui.answerPreview(false);
    print(eeo1([](PRLIMITS& d) { d.INCLUDEOTHER = 0; }));
    EXPECT_TRUE(shell->runs.empty());
    EXPECT_FALSE(std::filesystem::exists(c.folder() / "File120250000001.txt"));
}

} // namespace tespr::eeotests
