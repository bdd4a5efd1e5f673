// Every window of the interfaces that takes a typed or stored path, tried with paths to the company's
// private files, paths climbing out of the company folder, an absolute path elsewhere and symlinks leading
// out: each is refused with the reason, and nothing is read from or written to where the path leads.
#include "tests/interfaces/imports/ImportFixture.h"

#include <functional>

#include <unistd.h>

#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/report/Frame.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/session/ClerkFiles.h"
#include "platform/window/Window.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "platform/runtime/IniFile.h"
#include "suite/posting/Posting.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

struct TypedPaths : ImportFixture {
    fs::path outside = fs::temp_directory_path() / ("tespr-out-" + std::to_string(::getpid()));
    std::string key = "the company's key";

    TypedPaths()
    {
        fs::remove_all(outside);
        fs::create_directories(outside / "in");
        std::ofstream(outside / "in" / "time.csv") << "7,01/06/2025,8\n";
        fs::create_directories(c.folder() / "keys");
        if (!fs::exists(c.folder() / "keys" / "company.key"))
            std::ofstream(c.folder() / "keys" / "company.key") << key;
        key = text(c.folder() / "keys" / "company.key");
        fs::create_symlink(outside / "in" / "time.csv", c.folder() / "out-file.csv");
        fs::create_symlink(outside / "in", c.folder() / "out-folder");
        fs::create_symlink(c.folder() / "keys" / "company.key", c.folder() / "key-link.csv");
        suiteSettings(s).INIPATH = c.folder().string();
        c.add(PRTIMDET{.TIMESHEETID = Long(c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"}).TimesheetID),
                       .RecordType = 1, .GLAccount = "5000", .REGHOURS = Decimal(8)});
        postingGlobals(s).TAGQUE = {1};
    }
    ~TypedPaths() override { fs::remove_all(outside); }

    static std::string text(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What the outside folder holds, by name and contents.
    std::vector<std::pair<std::string, std::string>> outsideFiles()
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::recursive_directory_iterator(outside))
            out.emplace_back(e.path().string(), e.is_regular_file() ? text(e.path()) : std::string());
        return out;
    }
    std::string unique(const std::string& base) { return base + " " + std::to_string(++made); }
    int made = 0;
    // Highlighting a handcheck device: the device list is in the order of its key.
    UiEvent pickCheckDevice(const std::string& name)
    {
        int row = 0, at = 0;
        eachRow<PRLIMITS>(s, PRLIM::KEYREPORT, [&](PRLIMITS& d) {
            ++at;
            if (clip(d.ReportTitle.view()) == name)
                row = at;
        }, std::string("Handcheck Import"));
        return UiEvent{.kind = EventKind::NewSelection, .control = "?LIST", .row = row};
    }
    std::string refusal(const std::string& typed, std::vector<fs::path> setup = {})
    {
        const ClerkPath p = resolveClerkPath(s, typed, setup);
        EXPECT_FALSE(p) << typed << " leads to " << p.path;
        // The clerk is told the file as she knows it, never the server's folders.
        EXPECT_EQ(p.refusal.find(c.folder().string()), std::string::npos) << p.refusal;
        return p.refusal;
    }
    // What the attachment store holds, by file and size.
    std::vector<std::string> storedFiles()
    {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(c.folder() / "Attachments", ec))
            if (e.is_regular_file())
                out.push_back(e.path().string() + ": " + std::to_string(e.file_size()));
        return out;
    }
    // A saved employee-list definition for the ID card designer, in the PRLIMITS buffer.
    PRLIMITS& cardDefinition()
    {
        PRLIMITS d{};
        d.Report = "Employee List";
        d.ReportTitle = unique("Cards");
        d.LABELFORMAT = "8371";
        d.REPORTBASEDON = "C";
        return s.buffer<PRLIMITS>() = c.add(d);
    }
};

// A file or a folder.
enum class Kind { File, Folder };

struct Entry {
    const char* window;
    Kind kind;
    std::function<void(TypedPaths&, ScriptUi&, const std::string&)> run;
};

TEST_F(TypedPaths, EveryTypedPathIsConfined)
{
    const std::string out = outside.string();
    const std::vector<std::string> files = {
        (c.folder() / "company.db").string(), "company.db", "keys/company.key", "keys\\company.key",
        "key-link.csv", "../tespr-out-" + std::to_string(::getpid()) + "/in/time.csv", out + "/in/time.csv",
        "out-file.csv", "out-folder/time.csv"};
    const std::vector<std::string> folders = {"keys", (c.folder() / "keys").string(), "..", out, "out-folder"};

    const std::vector<Entry> entries = {
        {"timesheet import device file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const std::string name = t.unique("Typed");
             t.device(name, 'C', "E00D00R00", typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             ui.on("ImportTimeBrowse").pick(name).press("&Preview").press("&Close");
             ImportTimeBrowse(t.s);
         }},
        {"timesheet import run", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             PRLIMITS d = t.device(t.unique("Run"), 'C', "E00D00R00", typed);
             TimesheetPreview preview;
             ui.expectMessage("Import File Not Read",
                                "The import file " + typed + " could not be read.|" + t.refusal(typed));
             EXPECT_FALSE(ReadTimesheetFile(t.s, d, preview));
             EXPECT_TRUE(preview.records.empty());
         }},
        {"handcheck import header file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const std::string name = t.unique("Checks");
             t.handcheckDevice(name, 'C', 1, 0, "*01E05C10$10", "*01@01R05A09", typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             ui.on("ImportCheckBrowse").send(t.pickCheckDevice(name)).press("&Preview").press("&Close");
             ImportCheckBrowse(t.s);
         }},
        {"handcheck import detail file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             PRLIMITS d = t.handcheckDevice(t.unique("Two"), 'C', 2, 0, "I05E05C10$10", "I05@01R05A09",
                                            t.writeFile("head.csv", "1,7,100\n"), typed);
             HandcheckPreview preview;
             ui.expectMessage("Handcheck Import", "The file " + typed + " cannot be read.|" + t.refusal(typed));
             EXPECT_FALSE(ReadHandcheckFiles(t.s, d, preview));
         }},
        {"employee information file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             // The information file is named after the device's file: "PXP" becomes "PXE".
             std::string device = typed;
             const std::string name = employeeInfoFileName(device.replace(device.rfind('.'), 0, "PXP"));
             if (name.empty() || resolveClerkPath(t.s, name))
                 return;    // only the paths whose information file leads where no clerk's path may
             t.s.buffer<PRLIMITS>().W2Filename = device;
             ui.expectMessage("Employee Info Not Imported",
                                "Import File: " + name + " is unavailable.|" + t.refusal(name));
             EXPECT_FALSE(employeeInfoText(t.s, true));
         }},
        {"import device file dialog", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.answerFile(typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             ui.on("ImportTimeBrowse").press("&Add").press("&Close");
             ui.on("UpdateTimeImport").press("?FILEDIALOG").check([](Window& w) {
                 EXPECT_EQ(clip(w.control("?PRLIM:W2FILENAME").value.get()), "");
             }).press("?Cancel");
             ImportTimeBrowse(t.s);
         }},
        {"any file dialog", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const auto folder = t.s.currentFolder;
             ui.answerFile(typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             EXPECT_FALSE(chooseFile(t.s, {.title = "Select"}));
             EXPECT_EQ(t.s.currentFolder, folder);
         }},
        {"several files in one dialog", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const fs::path p = toLocalPath(typed, t.s.currentFolder);
             // The file before it may be refused already (a private folder); else the one typed is.
             const std::string first = (p.parent_path() / "allowed.txt").string();
             ui.answerFile(p.parent_path().string() + "|allowed.txt|" + p.filename().string());
             const ClerkPath before = resolveClerkPath(t.s, first);
             ui.expectMessage("File Not Allowed", before ? t.refusal(p.string()) : before.refusal);
             EXPECT_FALSE(chooseFile(t.s, {.title = "Select", .multiple = true}));
         }},
        {"attachment file dialog", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.answerFile(typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             EXPECT_TRUE(chooseAttachmentFiles(t.s).empty());
         }},
        {"stored check form file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             Alias<SYSTEMS> sys(t.s);
             setStored(On<SYSTEMS>(sys));
             ASSERT_EQ(next(sys), err::None);
             sys.PRCheckFilename = typed;
             ASSERT_EQ(put(sys), err::None);
             // No designer window opens on it (the script expects none).
             ui.expectMessage("Form File", t.refusal(pathFrom(t.s.DATAPATH, t.s.currentFolder, storedPath(t.s, typed))));
             DesignCheckForm(t.s);
         }},
        {"company's attachment folder", Kind::Folder,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             auto& SYS = t.s.buffer<SYSTEMS>();
             SYS.COMPANYNAME = "Demo";
             SYS.AttachmentFolder = typed;
             ui.expectMessage("Attachment Folder",
                              t.refusal(storedPath(t.s, typed).string()) + "|The attachment folder is not opened.");
             ui.answerFile(std::nullopt);
             EXPECT_TRUE(chooseAttachmentFiles(t.s).empty());
         }},
        {"dropped attachment", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             EXPECT_TRUE(attachmentFilesToAdd(t.s, {t.writeFile("fine.txt", "x"), typed}, "employee").empty());
         }},
        {"report export file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             report::reportState(t.s).RXQUEUE = {"a\tb"};
             ui.answerFile(typed);
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             EXPECT_FALSE(report::ReportExport(t.s));
         }},
        {"timesheet export file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.expectMessage("Export Failed", t.refusal(typed));
             ui.on("ExportTimesheets").type("?ExportFilename", typed).press("?PROCEED").press("?CANCEL");
             callProcedure(t.s, "EXPORTTIMESHEETS@F");
         }},
        {"ADP transfer folder", Kind::Folder,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.expectMessage("Process Failed", t.refusal(typed) + "|No export file was created.");
             ui.on("ExportADP").type("?LOC:DESTINATION", typed).press("?PROCEED").press("?CLOSE");
             callProcedure(t.s, "EXPORTADP@F");
         }},
        {"Paychex transfer folder", Kind::Folder,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ui.expectMessage("Process Failed", t.refusal(typed) + "|No export file was created.");
             ui.on("ExportPaychex").type("?LOC:PCCOMPANYID", "AB12").type("?LOC:DESTINATION:2", typed)
                 .press("?PROCEED").press("?CLOSE");
             callProcedure(t.s, "EXPORTPAYCHEX@F");
         }},
        {"ID card logo file", Kind::File,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const PRLIMITS d = t.cardDefinition();
             const auto stored = t.storedFiles();
             ui.expectMessage("File Not Allowed", t.refusal(typed));
             ui.on("DesignIDCards").type("?PhotoFile", typed).press("?OK").expectFocus("?PhotoFile").close();
             callProcedure(t.s, "DESIGNIDCARDS");
             Alias<IMAGES> logo(t.s);
             logo.Type = "PRLimits";
             logo.NUMERICID = long(d.LimitID);
             EXPECT_NE(get(logo, IMG::KEYTYPENUMERICID), err::None) << "no logo row for a refused file";
             EXPECT_EQ(t.storedFiles(), stored);
         }},
        {"stored-file service", Kind::File,
         [](TypedPaths& t, ScriptUi&, const std::string& typed) {
             // Whoever fills the row, the service takes in no file a clerk's path may not reach.
             const auto stored = t.storedFiles();
             auto& IMG = t.s.buffer<IMAGES>();
             IMG = IMAGES{};
             IMG.RECORDID = 900 + ULong(++t.made);
             IMG.FILENAME = typed;
             EXPECT_FALSE(STOREIMAGEFILE(t.s));
             EXPECT_EQ(t.storedFiles(), stored);
         }},
        {"tax-forms setup data folder", Kind::Folder,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             const fs::path settings = taxFormsSettingsFile(t.s);
             const std::string before = fs::exists(settings) ? text(settings) : std::string();
             ui.expectMessage("Aatrix Program Interface", t.refusal(typed));
             ui.on("SetupAatrix").type("?AatrixDataPath", typed).press("?OK").expectFocus("?AatrixDataPath")
                 .press("?Cancel");
             callProcedure(t.s, "SETUPAATRIX@F");
             EXPECT_EQ(fs::exists(settings) ? text(settings) : std::string(), before);
         }},
        {"tax-forms data folder", Kind::Folder,
         [](TypedPaths& t, ScriptUi& ui, const std::string& typed) {
             ASSERT_TRUE(writeTaxFormsFolders(t.s, {typed, typed}));
             ui.expectMessage("Aatrix Write Error",
                                t.refusal(typed) + "|Nothing was handed to the forms program.");
             t.s.buffer<PRLIMITS>() =
                 t.c.add(PRLIMITS{.Report = "Aatrix", .ReportTitle = t.unique("Form"), .FPFROM = 2025, .StateID = "NY"});
             AatrixExport(t.s);
         }},
    };

    for (const Entry& e : entries) {
        const auto& cases = e.kind == Kind::File ? files : folders;
        for (const std::string& typed : cases) {
            SCOPED_TRACE(std::string(e.window) + ": " + typed);
            const auto before = outsideFiles();
            const auto errorsBefore = errors();
            ASSERT_LT(typed.size(), 60u) << "a device keeps 60 characters";
            ScriptUi script;
            s.setUi(script);
            e.run(*this, script, typed);
            script.done();
            EXPECT_TRUE(script.filesWritten.empty());
            EXPECT_EQ(outsideFiles(), before);
            EXPECT_EQ(text(c.folder() / "keys" / "company.key"), key);
            EXPECT_EQ(errors(), errorsBefore);
            EXPECT_EQ(c.count<PREMP>(), 2);
            s.setUi(ui);
        }
    }
    // The database was never written over: its rows are all there.
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_TRUE(fs::is_regular_file(c.folder() / "company.db"));
}

} // namespace
} // namespace tespr
