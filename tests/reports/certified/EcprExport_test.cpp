// The eCPR XML file parsed by xmllint and read back: its elements in the layout's order, the value formats
// (dates, plain numbers, rates to cents, nine-digit SSNs), escaping; a week without work and a WH-347 run;
// a Project ID that would lead out of the folder and two jobs sharing one, where no file lands outside the
// folder and none is overwritten; a text XML cannot carry, refused.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/certified/EcprFiles.h"
#include "tests/reports/certified/ExportLines.h"
#include "tests/support/FileBytes.h"

namespace tespr::ecpr_export_test {
namespace {

namespace fs = std::filesystem;
namespace ex = testing::certified_exports;
namespace cert = tespr::certified;

// The layout's elements in order, from the root, for a week with one employee.
std::vector<std::string> expectedPaths()
{
    // The paths are listed in document order, a parent before its children, as a walk through the
    // parsed file meets them. An element with children therefore comes last in its loop and its
    // children follow at once; moving a name between loops changes the expected order.
    std::vector<std::string> p;
    const std::string root = "CPR:eCPR", c = root + "/CPR:contractorInfo", pr = root + "/CPR:projectInfo",
                      pay = root + "/CPR:payrollInfo";
    p.push_back(root);
    p.push_back(c);
    for (const char* e : {"contractorName", "contractorLicense"})
        p.push_back(c + "/CPR:" + e);
    for (const char* e : {"licenseType", "licenseNum"})
        p.push_back(c + "/CPR:contractorLicense/CPR:" + e);
    for (const char* e : {"contractorPWCR", "contractorFEIN", "contractorAddress"})
        p.push_back(c + "/CPR:" + e);
    for (const char* e : {"street", "city", "state", "zip"})
        p.push_back(c + "/CPR:contractorAddress/CPR:" + e);
    for (const char* e : {"insuranceNum", "contractorEmail"})
        p.push_back(c + "/CPR:" + e);
    p.push_back(pr);
    // projectLocation closes this list because the loop after it supplies its children.
    for (const char* e : {"awardingBody", "contractAgencyID", "contractAgency", "projectName", "projectID",
                          "awardingBodyID", "projectNum", "contractID", "projectLocation"})
        p.push_back(pr + "/CPR:" + e);
    for (const char* e : {"description", "street", "city", "county", "state", "zip"})
        p.push_back(pr + "/CPR:projectLocation/CPR:" + e);
    p.push_back(pay);
    // These are the direct children of payrollInfo. employees stands last, so the single employee
    // and everything under it can follow to the end of the list.
    for (const char* e : {"statementOfNP", "payrollNum", "amendmentNum", "forWeekEnding", "employees"})
        p.push_back(pay + "/CPR:" + e);
    const std::string em = pay + "/CPR:employees/CPR:employee";
    p.push_back(em);
    p.push_back(em + "/CPR:name");
    p.push_back(em + "/CPR:address");
    for (const char* e : {"street", "city", "state", "zip"})
        p.push_back(em + "/CPR:address/CPR:" + e);
    for (const char* e : {"ssn", "numWithholdingExemp", "workClass", "payroll"})
        p.push_back(em + "/CPR:" + e);
    const std::string py = em + "/CPR:payroll";
    p.push_back(py + "/CPR:hrsWorkedEachDay");
    // Each of the seven days repeats the same five paths, the day and its four values, which makes
    // 35 entries. The comparison thus also proves that no day is missing or doubled.
    for (int d = 0; d < 7; ++d) {
        p.push_back(py + "/CPR:hrsWorkedEachDay/CPR:day");
        for (const char* e : {"date", "straightTime", "overtime", "doubletime"})
            p.push_back(py + "/CPR:hrsWorkedEachDay/CPR:day/CPR:" + e);
    }
    p.push_back(py + "/CPR:totHrs");
    for (const char* e : {"totHrsStraightTime", "totHrsOvertime", "totHrsDoubletime"})
        p.push_back(py + "/CPR:totHrs/CPR:" + e);
    p.push_back(py + "/CPR:hrlyPayRate");
    for (const char* e : {"hrlyPayRateStraightTime", "hrlyPayRateOvertime", "hrlyPayRateDoubletime"})
        p.push_back(py + "/CPR:hrlyPayRate/CPR:" + e);
    p.push_back(py + "/CPR:grossAmountEarned");
    for (const char* e : {"thisProject", "allWork"})
        p.push_back(py + "/CPR:grossAmountEarned/CPR:" + e);
    p.push_back(py + "/CPR:deductionsContribPay");
    // All fifteen deduction elements are expected even where the week has no such deduction, since
    // the layout keeps an element with a zero or empty value.
    for (const char* e : {"fedTax", "FICA", "stateTax", "SDI", "vacationHoliday", "healthWelfare", "pension",
                          "training", "fundAdmin", "dues", "travelSubs", "savings", "other", "total", "notes"})
        p.push_back(py + "/CPR:deductionsContribPay/CPR:" + e);
    p.push_back(py + "/CPR:netWagePaidWeek");
    p.push_back(py + "/CPR:checkNum");
    return p;
}

// The elements whose content is a number in plain form.
const std::set<std::string> kNumbers = {
    "CPR:numWithholdingExemp", "CPR:straightTime",   "CPR:overtime",  "CPR:doubletime",
    "CPR:totHrsStraightTime",  "CPR:totHrsOvertime", "CPR:totHrsDoubletime",
    "CPR:hrlyPayRateStraightTime", "CPR:hrlyPayRateOvertime", "CPR:hrlyPayRateDoubletime",
    "CPR:thisProject", "CPR:allWork", "CPR:fedTax", "CPR:FICA", "CPR:stateTax", "CPR:SDI", "CPR:other",
    "CPR:netWagePaidWeek"};

// The base LineRecords supplies the records a week is built from (definition, job, employee,
// check) and the helpers week() and line(). A test changes those records before it writes. The
// company is declared before the session reference and the folder, because both are initialised
// from it.
struct EcprExport : ::testing::Test, ex::LineRecords {
    TestCompany c;
    ScriptUi ui;
    Session& s = c.session();
    fs::path folder = c.folder() / "xml";

    EcprExport()
    {
        s.setUi(ui);
        fs::create_directories(folder);
        definition.MATERIAL = 2;
        // W2Filename carries the output folder for this export, and the folder is created first so
        // that the files have a place to go.
        definition.W2Filename = folder.string();
        check.Federal = Decimal("60.10");
        // The two FICA parts are set separately and come out as one element: 55.83 + 13.06 =
        // 68.89.
        check.SSWithheld = Decimal("55.83");
        check.MCWithheld = Decimal("13.06");
        check.State = Decimal("20.00");
        check.SDIWithheld = Decimal("9.01");
    }

    std::vector<std::string> run(const cert::CertifiedWeek& week, const std::vector<cert::CraftLine>& lines)
    {
        // One whole writer life for a single week: open, write, close. A new writer starts with no
        // memory of names used before, so tests about several jobs in one run keep a writer of
        // their own instead.
        auto w = cert::makeEcprWriter(s, definition);
        w->open(s);
        auto files = ex::writeWeek(*w, s, c.shell(), week, lines);
        w->close(s);
        return files;
    }

    pugi::xml_document parsed(const fs::path& file)
    {
        // xmllint judges the file first; pugixml is a lenient parser, so a successful load alone
        // would say less about its form.
        EXPECT_EQ(ex::xmllintComplaint(file), "");
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(file.c_str()));
        return doc;
    }
};

TEST_F(EcprExport, ElementsInOrderWithTheirFormats)
{
    const auto files = run(week(), {line()});
    ASSERT_EQ(files.size(), 1u);
    const fs::path file = files[0];
    EXPECT_EQ(file, folder / "6789_A1_010921.xml");
    // The raw bytes are checked because parsing hides these things: the declaration, the CR LF
    // line ends, the indentation, the escaped ampersand and the difference between a start and end
    // tag pair and a self-closed tag.
    const std::string bytes = testing::fileBytes(file);
    EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n")) << bytes.substr(0, 80);
    EXPECT_NE(bytes.find("Ridge &amp; Sons Building"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n    <CPR:awardingBody></CPR:awardingBody>\r\n"), std::string::npos)
        << "an empty element has its start and end tag, indented two blanks a level";

    pugi::xml_document doc = parsed(file);
    std::vector<std::string> paths;
    ex::elementPaths(doc, "", paths);
    // Comparing the whole list catches a missing, extra or misplaced element at once, whatever its
    // value.
    EXPECT_EQ(paths, expectedPaths());

    const pugi::xml_node root = doc.child("CPR:eCPR");
    struct Expected {
        const char* element;
        const char* value;
    };
    // Amounts lose their trailing zeros (600.10 becomes 600.1), while rates are rounded to cents.
    // The three rates fit a base of 27.125: times 1.5 is 40.6875, shown as 40.69, and times 2 is
    // 54.25. Doubling the rounded 27.13 would give 54.26. The SSN keeps its leading zero because
    // it is text.
    const Expected values[] = {
        {"CPR:contractorName", "Ridge & Sons Building"}, {"CPR:contractorFEIN", "123456789"},
        {"CPR:street", "100 Main St  Suite 4"},          {"CPR:zip", "93721"},
        {"CPR:contractorEmail", "pay@ridge.example"},    {"CPR:projectID", "A1"},
        {"CPR:statementOfNP", "false"},                  {"CPR:forWeekEnding", "2021-01-09"},
        {"CPR:ssn", "012345678"},                        {"CPR:numWithholdingExemp", "2"},
        {"CPR:workClass", "Carpenter Journeyman"},       {"CPR:totHrsStraightTime", "15.5"},
        {"CPR:hrlyPayRateStraightTime", "27.13"},        {"CPR:hrlyPayRateOvertime", "40.69"},
        {"CPR:hrlyPayRateDoubletime", "54.25"},          {"CPR:thisProject", "600.1"},
        {"CPR:allWork", "900.5"},                        {"CPR:fedTax", "60.1"},
        {"CPR:FICA", "68.89"},                           {"CPR:SDI", "9.01"},
        {"CPR:vacationHoliday", "0.0"},                  {"CPR:other", "31"},
        {"CPR:total", "0.0"},                            {"CPR:netWagePaidWeek", "700.25"},
        {"CPR:checkNum", "1001"},
    };
    for (const Expected& v : values)
        EXPECT_EQ(ex::textOf(root, v.element), v.value) << v.element;

    const pugi::xml_node employee = root.child("CPR:payrollInfo").child("CPR:employees").child("CPR:employee");
    // The id joins the SSN and the name in capitals, while the element's text keeps the name as
    // entered. The quotation mark in the name matters here: unescaped, it would end the attribute
    // early.
    EXPECT_EQ(std::string(employee.child("CPR:name").attribute("id").value()), "012345678::DAN O\"BRIEN, JR");
    EXPECT_EQ(std::string(employee.child("CPR:name").text().get()), "Dan O\"Brien, Jr");
    // Three address blocks have a zip element, so the employee's is reached by its path. It keeps
    // the hyphen and the four extra digits.
    EXPECT_EQ(std::string(employee.child("CPR:address").child("CPR:zip").text().get()), "93612-6789");
    // Day 1 is six days before the week's end.
    int id = 1;
    for (const pugi::xml_node& day : employee.child("CPR:payroll").child("CPR:hrsWorkedEachDay").children("CPR:day")) {
        SCOPED_TRACE(id);
        EXPECT_EQ(day.attribute("id").as_int(), id);
        // The week ends on January 9, so id 1 gives January 3 and id 7 gives January 9.
        EXPECT_EQ(std::string(day.child("CPR:date").text().get()), cert::isoDate(Date::fromYmd(2021, 1, 2 + id)));
        ++id;
    }
    const pugi::xml_node day1 = employee.child("CPR:payroll").child("CPR:hrsWorkedEachDay").child("CPR:day");
    EXPECT_EQ(std::string(day1.child("CPR:straightTime").text().get()), "8");
    EXPECT_EQ(std::string(day1.child("CPR:overtime").text().get()), "0");

    // Every number plain: no grouping, no trailing zeros, no point for a whole value.
    const std::regex plainNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
    // The XPath picks elements without child elements, and kNumbers narrows them to the numeric
    // ones. vacationHoliday and total are not in that set: their "0.0" would fail the pattern,
    // which accepts 0, 31 and 15.5 but refuses 0.0, 600.10 and 1,000.
    for (const pugi::xpath_node& n : doc.select_nodes("//*[not(*)]"))
        if (kNumbers.count(n.node().name())) {
            EXPECT_TRUE(std::regex_match(std::string(n.node().text().get()), plainNumber)) << n.node().name();
        }
    // After writing, the last program started must be the desktop's opener with a single argument.
    EXPECT_TRUE(c.shell().runs.back().program == "xdg-open" && c.shell().runs.back().args.size() == 1);
}

TEST_F(EcprExport, WeekWithoutWorkAndWh347Week)
{
    // No work, printed because the definition prints such weeks: no employees element.
    auto files = run(week(false), {});
    ASSERT_EQ(files.size(), 1u);
    pugi::xml_document idle = parsed(files[0]);
    // The statement of non-performance turns true for a week without work, and the employees
    // element is then left out altogether instead of being written empty.
    EXPECT_EQ(ex::textOf(idle, "CPR:statementOfNP"), "true");
    EXPECT_FALSE(idle.child("CPR:eCPR").child("CPR:payrollInfo").child("CPR:employees"));

    // The WH-347 layout hands no craft lines: the employees element stands empty.
    fs::remove(files[0]);
    // The first file is removed beforehand because this week yields the same file name, and an
    // existing file would raise the question whether to replace it.
    files = run(week(true, cert::Layout::WH347), {});
    ASSERT_EQ(files.size(), 1u);
    pugi::xml_document wh347 = parsed(files[0]);
    const pugi::xml_node employees = wh347.child("CPR:eCPR").child("CPR:payrollInfo").child("CPR:employees");
    // A missing node tests false in pugixml, so this separates an element that is present but
    // empty from one that was left out, as in the idle week.
    ASSERT_TRUE(employees);
    EXPECT_FALSE(employees.first_child());
    // The flag follows the week's work, not the list of employees: work was done, so it stays
    // false although no employee is listed.
    EXPECT_EQ(ex::textOf(wh347, "CPR:statementOfNP"), "false");
}

TEST_F(EcprExport, ProjectIdsNeverLeadOutOfTheFolderNorOverwrite)
{
    const fs::path earlier = folder / "6789_A1_010921.xml";
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before the writer looks for it.
    std::ofstream(earlier) << "an earlier run's file";
    const fs::path outside = c.folder() / "x_010921.xml";

    // One writer serves all four jobs, because it has to remember which names this run has already
    // written. The helper run() makes a new writer per call and could not show the clash.
    auto w = cert::makeEcprWriter(s, definition);
    w->open(s);
    // A job whose Project ID climbs out of the folder, then two jobs sharing Project ID A1 in one week,
    // while A1's file of an earlier run is there: the clerk keeps that file, so the first A1 job writes
    // nothing and the second (its own name taken by nobody in this run) is asked about again.
    job.ProjectID = "../x";
    auto traversal = ex::writeWeek(*w, s, c.shell(), week(), {line()});
    job.ProjectID = "A1";
    // The answer 2 keeps the earlier file, and the job then returns no file at all. The name
    // remains unused by this run, which is why the next job is asked the same question.
    ui.expectMessage("Replace File?", "The file " + earlier.string() + " already exists.|Do you want to replace it?", 2);
    auto first = ex::writeWeek(*w, s, c.shell(), week(), {line()});
    // The answer 1 lets the second job take over the earlier file's name. From here on the name
    // belongs to this run.
    ui.expectMessage("Replace File?", "The file " + earlier.string() + " already exists.|Do you want to replace it?", 1);
    job.JOBID = "J200";
    auto second = ex::writeWeek(*w, s, c.shell(), week(), {line()});
    job.JOBID = "J300";
    // No question is expected for the third job: the file now under that name was written by this
    // run, so replacing it would lose a job's export. It gets the suffix _2 instead.
    auto third = ex::writeWeek(*w, s, c.shell(), week(), {line()});
    // The renaming is reported when the writer closes, in one message for the run, so the
    // expectation is set just before that call.
    ui.expectMessage("XML Files Renamed",
                     "Two or more jobs of this run share a Project ID in the same week.  So that no file replaces "
                     "another, these files were written under other names:||6789_A1_010921.xml as "
                     "6789_A1_010921_2.xml|");
    w->close(s);
    ui.done();

    ASSERT_EQ(traversal.size(), 1u);
    EXPECT_EQ(fs::path(traversal[0]).parent_path(), folder);
    // Each of the three characters "../" turns into an underscore. With the separator after 6789
    // that makes four in a row before the x.
    EXPECT_EQ(fs::path(traversal[0]).filename(), "6789____x_010921.xml");
    EXPECT_FALSE(fs::exists(outside));
    // Declining the replacement yields an empty list, so a caller can tell that nothing was
    // written for this job.
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], earlier.string());
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0], (folder / "6789_A1_010921_2.xml").string());
    // Every file written lies in the folder; the earlier file was replaced only on the clerk's yes.
    for (const auto& f : fs::recursive_directory_iterator(c.folder()))
        if (f.path().extension() == ".xml") {
            // The search starts at the company's folder, one level above the export folder, so a
            // file that had slipped out into it would be found here.
            EXPECT_EQ(f.path().parent_path(), folder) << f.path();
        }
    EXPECT_EQ(ex::xmllintComplaint(third[0]), "");
}

TEST_F(EcprExport, TextXmlCannotCarryIsRefused)
{
    // The blank after \x01 ends the hex escape, so the name holds the single control character 1.
    // XML 1.0 has no way to write that character, not even as a numeric reference, so escaping
    // cannot help.
    employee.FullName = "Dan\x01 O'Brien";
    // The message names the attribute, CPR:name@id, although the same name is also the element's
    // text: the refusal comes at the first value that holds the character.
    ui.expectMessage("Creating File", "The XML file 6789_A1_010921.xml was not written: the value of CPR:name@id "
                                      "holds a character that XML cannot carry.");
    EXPECT_TRUE(run(week(), {line()}).empty());
    ui.done();
    // The refusal leaves nothing behind, not even a partly written file that could be mistaken for
    // a finished export.
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
} // namespace tespr::ecpr_export_test
