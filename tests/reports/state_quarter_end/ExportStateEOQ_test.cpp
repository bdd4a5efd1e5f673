// The state wage-file export: how every wage file reaches the clerk (written whole privately, faults shown
// and the clerk asked, the target replaced only on a yes, nothing with SSNs left behind), and the export
// window's fields, checks and settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "core/library/Library.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "reports/w2/W2.h"
#include "platform/runtime/IniFile.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/state_quarter_end/FloridaLayout.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/reports/state_quarter_end/WageFileClerk.h"
#include "tests/support/FileBytes.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(folder))
        out.insert(fs::relative(e.path(), folder).string());
    return out;
}

// Files this process keeps in its private temporary folder that a wage file run made.
int workFilesLeft()
{
    int n = 0;
    for (auto& e : fs::directory_iterator(processTempFolder()))
        n += e.path().filename().string().starts_with("wagefile");
    return n;
}

struct Delivery : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    WageFileRequest request;
    WageFileErrorList errors;
    fs::path target = c.folder() / "wages.txt";
    // What the error list window was handed when it opened, and the definition REPORTFILTER named then.
    std::vector<EFileError> listed;
    std::string listedFilter;

    Delivery()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.currentFolder = c.folder();
        request.definition.LimitID = 12;
        request.definition.Filename = target.string();
        overrideProcedure(s, "BROWSEW2ERRORS@F", [this](Session& x, const std::vector<ExportValue>&) {
            listed = x.slot<EFileErrorListing>().errors;
            listedFilter = x.REPORTFILTER;
            return ExportValue{};
        });
    }

    WageFileOutcome run()
    {
        WageFile file(s, request, errors, {.recordLength = 4});
        file.add("AB\xC3\xA9 ");     // a name with an accent: four characters, four bytes in the file
        file.add("CDEF");
        return file.deliver();
    }
};

TEST_F(Delivery, WritesTheRecordsWholeToTheNamedFileAndLeavesNoWorkFile)
{
    const auto before = namesIn(c.folder());
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    EXPECT_EQ(run(), WageFileOutcome::Written);
    ui.done();

    EXPECT_EQ(testing::fileBytes(target), "AB\xE9 \r\nCDEF\r\n");
    auto after = namesIn(c.folder());
    after.erase("wages.txt");
    // The record that the file was written for the clerk, and its lock.
    after.erase(".file-origins");
    after.erase(".file-origins.lock");
    EXPECT_EQ(after, before);            // nothing else in the company folder
    EXPECT_EQ(workFilesLeft(), 0);
    EXPECT_EQ(ui.filesWritten, std::vector<std::string>{target.string()});
    ASSERT_EQ(c.shell().runs.size(), 1u);
    EXPECT_EQ(c.shell().runs[0].program, "xdg-open");
    EXPECT_EQ(c.shell().runs[0].args, std::vector<std::string>{c.folder().string()});
    EXPECT_TRUE(listed.empty());         // no faults: no list shown
}

TEST_F(Delivery, FaultsAreListedAndTheClerkDecides)
{
    for (bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        std::ofstream(target, std::ios::binary) << "old";
        s.REPORTFILTER = "99";
        errors.clear();
        errors.add("123456789", "City [Position 141 through 162]", std::string(22, ' '), "RE", 1);
        errors.add("123456789", "State [Position 163 through 164]", "  ", "RE", 1);
        ui.expectMessage("NOTE...", "File Export found 2 Error(s).");
        ui.expectMessage("Question", "Do you wish to continue File Export at this time?", goOn ? 1 : 2);
        if (goOn) {
            ui.expectMessage("Replace File?", "The file " + target.string() + " already exists.|Do you want to replace it?");
            ui.expectMessage("File Export Complete", "File Export is now complete.");
        } else
            ui.expectMessage("NOTE...", "Export Process was halted due to errors.  Please make the necessary "
                                        "corrections before reporting again.");
        EXPECT_EQ(run(), goOn ? WageFileOutcome::Written : WageFileOutcome::Halted);
        ui.done();

        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1].ERRNUM, 2u);
        EXPECT_EQ(listed[1].REFERENCE, "State [Position 163 through 164]");
        EXPECT_EQ(listed[1].USERENTRY.str(), "[  ]");
        EXPECT_EQ(listed[1].ERRORDESCRIPTION, WageFileErrorList::kMustNotBeBlank);
        EXPECT_EQ(listed[1].ERRRECORDNUMBER, 1u);
        EXPECT_EQ(listed[1].RECORDINDICATORCODE, "RE");
        EXPECT_EQ(listedFilter, "12");
        EXPECT_EQ(s.REPORTFILTER, "99");
        EXPECT_EQ(testing::fileBytes(target), goOn ? "AB\xE9 \r\nCDEF\r\n" : "old");
        EXPECT_EQ(workFilesLeft(), 0);
    }
}

TEST_F(Delivery, AFileThereIsReplacedOnlyOnYes)
{
    std::ofstream(target, std::ios::binary) << "old";
    ui.expectMessage("Replace File?", "The file " + target.string() + " already exists.|Do you want to replace it?", 2);
    EXPECT_EQ(run(), WageFileOutcome::NotWritten);
    ui.done();
    EXPECT_EQ(testing::fileBytes(target), "old");
    EXPECT_TRUE(c.shell().runs.empty());
    EXPECT_EQ(workFilesLeft(), 0);
}

TEST_F(Delivery, APathOutsideTheCompanyIsRefused)
{
    request.definition.Filename = "/etc/wages.txt";
    ui.expectMessage("File Not Allowed", resolveClerkPath(s, "/etc/wages.txt").refusal);
    EXPECT_EQ(run(), WageFileOutcome::NotWritten);
    ui.done();
    EXPECT_FALSE(fs::exists("/etc/wages.txt"));
    EXPECT_EQ(workFilesLeft(), 0);
}

TEST_F(Delivery, ARecordOfAnotherLengthIsTheWritersFault)
{
    WageFile file(s, request, errors, {.recordLength = 4});
    EXPECT_THROW(file.add("ABC"), std::logic_error);
    EXPECT_THROW(file.add("ABCDE"), std::logic_error);
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

struct ExportWindow : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    ExportWindow()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.currentFolder = c.folder();
        s.USERID = "PAT";
        suiteSettings(s).INIPATH = c.folder().string();
        c.clock().set(Date::fromYmd(2026, 2, 10));
        c.add(USERFILE{.USERID = "PAT", .FirstName = "Pat", .filler4 = "q", .LastName = "Moore"});
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Demo Builders", .PHONE = "(850) 555-0142 ext 7", .FAX = "850-555-0143"});
    }

    // The definition form's buffer: a state definition of the state given.
    void definition(const char* state, const char* file = "")
    {
        auto& PRLIM = s.buffer<PRLIMITS>();
        clear(On<PRLIMITS>(s));
        PRLIM.Report = "Quarter End";
        PRLIM.StateID = state;
        PRLIM.W2YEAR = 2025;
        PRLIM.QUARTER = 4;
        PRLIM.Filename = file;
    }
    void run()
    {
        callProcedure(s, "EXPORTSTATEEOQ@F");
        ui.done();
    }
    std::string settingsAccount()
    {
        return IniFile(c.folder() / "ZWSetup.ini").getString("Norvane Tessaro", "State Account Number", "none");
    }
};

TEST_F(ExportWindow, OpensWithTheLayoutOfTheDefinitionsStateAndTheClerksContact)
{
    const std::string folder = c.folder().string();
    for (auto [state, layout, file] : {std::tuple{"FL", "Florida Unemployment Tax", std::string()},
                                       {"MA", "Massachusetts Quarterly Wages", folder + "/QTRWAGE.TXT"},
                                       {"OK", "Oklahoma Unemployment Tax", folder + "/OklahomaUI.txt"},
                                       {"CA", "", std::string()}}) {
        SCOPED_TRACE(state);
        definition(state);
        ui.on("ExportStateEOQ")
            .check([&, layout = std::string(layout), file = file](Window& w) {
                EXPECT_EQ(w.caption, "Electronic Export");
                EXPECT_EQ(w.control("?Format").display(), layout);
                EXPECT_EQ(w.control("?PRLIM:Filename").display(), file);
                EXPECT_EQ(w.control("?PRLIM:W2YEAR").choices,
                          (std::vector<std::string>{"2026", "2025", "2024", "2023", "2022"}));
                EXPECT_EQ(w.control("?ContactName").display(), "PAT Q MOORE");
                EXPECT_EQ(w.control("?ContactPhone").display(), "(850) 555-0142");   // cut to 15
                EXPECT_EQ(w.control("?ContactFax").display(), "850-555-0143");
                EXPECT_EQ(w.control("?ContactExtension").display(), "");
                EXPECT_EQ(w.control("?Amended").display(), "");
            })
            .press("?Close");
        run();
    }
}

TEST_F(ExportWindow, RefusesAMissingFileNameOrOklahomaAccountBeforeWritingAnything)
{
    definition("FL");
    ui.on("ExportStateEOQ").press("?ExportNow").expectFocus("?PRLIM:Filename").press("?Close");
    ui.expectMessage("Missing Filename", "Please provide a filename.");
    run();

    definition("OK", "wages.txt");
    ui.on("ExportStateEOQ").press("?ExportNow").expectFocus("?StateAccountNumber").press("?Close");
    ui.expectMessage("Missing Account Number", "Please provide a state account number.");
    run();

    // An account longer than the field holds is told as it is typed, naming the field, rather than taken
    // for a missing one at the export.
    definition("OK", "wages.txt");
    ui.on("ExportStateEOQ")
        .type("?StateAccountNumber", "OK-ABC-1234567890")
        .expectFocus("?StateAccountNumber")
        .press("?Close");
    ui.expectMessage("Invalid Entry", "State Account Number: \"OK-ABC-1234567890\" is longer than the 15 characters "
                                      "this field holds.|It stays blank.");
    run();

    // A definition of a month to date or a fiscal range has no quarter a wage file could report.
    definition("FL", "wages.txt");
    s.buffer<PRLIMITS>().QUARTER = 5;
    ui.on("ExportStateEOQ").press("?ExportNow").press("?Close");
    ui.expectMessage("Missing Quarter", "Please choose the earnings year and the quarter of the file.");
    run();
    EXPECT_FALSE(std::filesystem::exists(c.folder() / "wages.txt"));
}

TEST_F(ExportWindow, TheAccountNumberTypedOnceIsProposedNextTime)
{
    EXPECT_EQ(settingsAccount(), "none");
    definition("OK");
    ui.on("ExportStateEOQ").type("?StateAccountNumber", "OK-778899").press("?Close");
    run();
    EXPECT_EQ(settingsAccount(), "OK-778899");
    definition("FL");
    ui.on("ExportStateEOQ")
        .check([](Window& w) { EXPECT_EQ(w.control("?StateAccountNumber").display(), "OK-778899"); })
        .press("?Close");
    run();
}

TEST_F(ExportWindow, TheLookupAsksForTheFileToWrite)
{
    definition("FL");
    ui.on("ExportStateEOQ")
        .press("?LookupFilename")
        .check([&](Window& w) { EXPECT_EQ(w.control("?PRLIM:Filename").display(), (c.folder() / "fl.txt").string()); })
        .press("?Close");
    ui.answerFile((c.folder() / "fl.txt").string());
    run();
    // Inside the company the definition keeps it relative to the company.
    EXPECT_EQ(s.buffer<PRLIMITS>().Filename.str(), "fl.txt");
}

// Every layout's writer refuses, before it builds anything, a clerk who may not see pay amounts (as the
// federal and unemployment reports do) and a file outside the company: no error list is shown, nothing asked,
// nothing written. The contact left blank would be a fault of Florida's and Massachusetts' files.
struct WageFileRefusals : ::testing::Test, testing::wagefile::WageFileClerk {
    WageFileRefusals()
    {
        companyIdentity([](SYSTEMS&) {});
        for (const char* state : {"FL", "MA", "OK"}) {
            addState(state, "12-3456", "2.7");
            reportQuarter(testing::quarter::hourlyOregon, state, 1, 1000'00, 1000'00);
        }
    }
    // The first quarter of 2025 of `state`'s definition, written to `file`.
    static WageFileRequest request(const char* state, const fs::path& file)
    {
        WageFileRequest r;
        r.definition.LimitID = 5;
        r.definition.StateID = state;
        r.definition.W2YEAR = 2025;
        r.definition.QUARTER = 1;
        r.definition.NONTAXDEDUCTIONS = 12;
        r.definition.Filename = file.string();
        r.stateAccount = "OK-1";
        return r;
    }
};

TEST_F(WageFileRefusals, APayRightOrAFileOutsideTheCompanyIsRefusedBeforeTheFileIsBuilt)
{
    using Writer = WageFileOutcome (*)(Session&, const WageFileRequest&, WageFileErrorList&);
    const std::tuple<const char*, Writer, const char*> layouts[] = {
        {"FL", WriteFloridaWageFile, "Florida Wage File"},
        {"MA", WriteMassachusettsWageFile, "Massachusetts Wage File"},
        {"OK", WriteOklahomaWageFile, "Oklahoma Wage File"}};
    const fs::path inside = company.folder() / "wages.txt";
    for (auto [state, writer, caption] : layouts) {
        SCOPED_TRACE(state);
        WageFileRequest r = request(state, inside);
        WageFileErrorList errors;

        seePay(testing::quarter::clerkUser, false);
        r.definition.Filename = inside.string();
        ui.expectMessage(caption, "You are not allowed to view pay amounts.");
        EXPECT_EQ(writer(s, r, errors), WageFileOutcome::NotWritten);
        ui.done();
        EXPECT_FALSE(fs::exists(inside));

        seePay(testing::quarter::clerkUser, true);
        r.definition.Filename = "/tmp/wages.txt";
        ui.expectMessage("File Not Allowed",
                         "The file ../wages.txt is outside the company folder and the folders its setup names.");
        EXPECT_EQ(writer(s, r, errors), WageFileOutcome::NotWritten);
        ui.done();
        EXPECT_TRUE(errors.empty());
    }
}

// A wage file is filed under the company's EIN: without its nine digits every layout's writer says where to
// set it and builds nothing.
TEST_F(WageFileRefusals, WithoutTheCompanysEinNoFileIsBuilt)
{
    using Writer = WageFileOutcome (*)(Session&, const WageFileRequest&, WageFileErrorList&);
    const std::pair<const char*, Writer> layouts[] = {
        {"FL", WriteFloridaWageFile}, {"MA", WriteMassachusettsWageFile}, {"OK", WriteOklahomaWageFile}};
    const std::string fix = "the company's nine-digit EIN as the Federal ID in Federal Tax Setup before writing the file.";
    const std::pair<const char*, std::string> eins[] = {
        {"", "The employer identification number (EIN) is blank.|A wage file cannot be filed without it: enter " + fix},
        {"12-34567890", "The employer identification number (EIN) 12-34567890 does not have nine digits.|Enter " + fix}};
    const fs::path inside = company.folder() / "wages.txt";
    for (auto [state, writer] : layouts)
        for (const auto& [ein, text] : eins) {
            SCOPED_TRACE(std::string(state) + " " + ein);
            companyIdentity([ein = ein](SYSTEMS& sys) { sys.FedTaxID = ein; });
            WageFileRequest r = request(state, inside);
            WageFileErrorList errors;
            ui.expectMessage("Employer Identification Number", text);
            EXPECT_EQ(writer(s, r, errors), WageFileOutcome::NotWritten);
            ui.done();
            EXPECT_FALSE(fs::exists(inside));
            EXPECT_TRUE(errors.empty());
        }
}

// An employee named in the employee form with accented letters, an apostrophe and a comma: each layout's
// employee record holds upper-case ASCII, the letters folded to their base letters, read back by the
// layouts' readers (which refuse any byte outside ASCII); a character with no such letter is an entry of the
// error list naming him, and the clerk decides.
TEST_F(WageFileRefusals, NamesAreFoldedToUpperCaseAsciiAndWhatCannotBeIsListed)
{
    editEmployee(testing::quarter::hourlyOregon, [](ScriptUi::Visit& v) {
        v.type("?PRE:FIRSTNAME", "Zo\xC3\xAB").type("?PRE:MIDDLE", "\xC3\x89mile").type("?PRE:LASTNAME", "O'Brien-Pe\xC3\xB1" "a, Jr");
    });
    using Writer = WageFileOutcome (*)(Session&, const WageFileRequest&, WageFileErrorList&);
    struct Case {
        const char* state;
        Writer writer;
        const char* record;
        const char* last;         // as the record holds it
        const char* first;
        const char* middle;
        const char* lastField;    // the error list's field of the last name
    } cases[] = {
        {"FL", WriteFloridaWageFile, "RS", "O'BRIEN-PENA, JR", "ZOE", "EMILE", "Position 49 through 68"},
        {"MA", WriteMassachusettsWageFile, "S", "O'BRIEN-PENA, JR", "ZOE", "E", "Position 11 through 30"},
        {"OK", WriteOklahomaWageFile, "S", "O'BRIEN-PENA, JR", "ZOE", "E", "Position 11 through 30"},
    };
    const fs::path target = company.folder() / "wages.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        WageFileRequest r = request(c.state, target);
        r.contactName = "PAT MOORE";
        WageFileErrorList errors;
        std::filesystem::remove(target);
        ui.expectMessage("File Export Complete", "File Export is now complete.");
        EXPECT_EQ(c.writer(s, r, errors), WageFileOutcome::Written);
        ui.done();
        EXPECT_TRUE(errors.empty());
        const std::string bytes = testing::fileBytes(target);
        const testing::fixed::File f =
            std::string(c.state) == "FL" ? testing::florida::read(bytes)
                                          : testing::icesa::read(bytes, std::string(c.state) == "MA"
                                                                           ? testing::icesa::massachusettsLayout()
                                                                           : testing::icesa::oklahomaLayout());
        for (auto& fault : f.faults)
            ADD_FAILURE() << fault;
        const auto employees = testing::fixed::ofCode(f, c.record);
        ASSERT_EQ(employees.size(), 1u);
        EXPECT_EQ(trim(employees[0]["Employee Last Name"]), c.last);
        EXPECT_EQ(trim(employees[0]["Employee First Name"]), c.first);
        EXPECT_EQ(trim(employees[0][std::string(c.state) == "FL" ? "Employee Middle Name" : "Employee Middle Initial"]),
                  c.middle);
        for (unsigned char ch : bytes)
            EXPECT_LT(ch, 0x80);
    }

    // The ICESA file of the unemployment report, from the same records.
    {
        PRLIMITS d;
        d.StateID = "OK";
        d.W2YEAR = 2025;
        d.QUARTER = 1;
        const fs::path ice = company.folder() / "wages.ice";
        ui.answerFile(ice.string());
        ui.expectMessage("Export File Created", "The program has created a file called wages.ice|located in the " +
                                                    company.folder().string() + " folder.");
        EXPECT_EQ(IcesaWageFile(s, d, false), 0);
        ui.done();
        const std::string bytes = testing::fileBytes(ice);
        const testing::fixed::File f = testing::icesa::read(bytes, testing::icesa::icesaLayout());
        for (auto& fault : f.faults)
            ADD_FAILURE() << fault;
        const auto employees = testing::fixed::ofCode(f, "S");
        ASSERT_EQ(employees.size(), 1u);
        EXPECT_EQ(trim(employees[0]["Employee Last Name"]), "O'BRIEN-PENA, JR");
        EXPECT_EQ(trim(employees[0]["Employee First Name"]) + "/" + employees[0]["Employee Middle Initial"], "ZOE/E");
        for (unsigned char ch : bytes)
            EXPECT_LT(ch, 0x80);
    }

    // A letter of no Latin alphabet: blanked, and listed under the field with the name as typed.
    editEmployee(testing::quarter::hourlyOregon,
                 [](ScriptUi::Visit& v) { v.type("?PRE:LASTNAME", "O'Brien-\xE6\x9D\x8E, Jr"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        WageFileRequest r = request(c.state, target);
        r.contactName = "PAT MOORE";
        WageFileErrorList errors;
        std::vector<EFileError> listed;
        spyProcedure(s, "BROWSEW2ERRORS@F", [&](Session& x) { listed = x.slot<EFileErrorListing>().errors; });
        ui.on("BrowseW2Errors").press("?Close");
        ui.expectMessage("NOTE...", "File Export found 1 Error(s).");
        ui.expectMessage("Question", "Do you wish to continue File Export at this time?", 2);
        ui.expectMessage("NOTE...", "Export Process was halted due to errors.  Please make the necessary corrections "
                                    "before reporting again.");
        EXPECT_EQ(c.writer(s, r, errors), WageFileOutcome::Halted);
        ui.done();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].ERRORSSN, "456789012");
        EXPECT_EQ(listed[0].REFERENCE.str(), c.lastField);
        EXPECT_EQ(upper(listed[0].USERENTRY.str()), "[O'BRIEN-\xE6\x9D\x8E, JR]");   // the name, as stored or in capitals
        EXPECT_EQ(listed[0].RECORDINDICATORCODE, c.record);
    }
}

} // namespace
} // namespace tespr
