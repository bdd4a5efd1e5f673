// The stored file-name fields with the company kept 200 characters deep in the disk: a file inside the
// company is kept relative to it, so a definition goes with a company copied or moved and fits its field
// however deep the company lies, and the run finds the file whole; a path its field cannot hold whole is
// refused with a message naming the field, and nothing of it is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "interfaces/imports/Imports.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/Window.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// The test's temporary folder, removed after the company in it.
struct Top {
    fs::path path = TestCompany::makeFolder();
    ~Top() { fs::remove_all(path); }
};

fs::path deepIn(const fs::path& top)
{
    fs::path folder = top;
    for (char part = 'a'; folder.string().size() < 200; ++part)
        folder /= std::string(40, part);
    fs::create_directories(folder);
    return folder;
}

// The script, keeping the name each file dialog proposes.
struct DialogUi : ScriptUi {
    std::vector<std::string> proposed;
    std::optional<std::string> fileDialog(const FileDialog& d) override
    {
        proposed.push_back(d.fileName);
        return ScriptUi::fileDialog(d);
    }
};

struct StoredPaths : ::testing::Test {
    Top top;
    TestCompany c{deepIn(top.path)};
    Session& s = c.session();
    DialogUi ui;

    StoredPaths()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ"});
        c.add(SYSTEMS{.COMPANYNAME = "Deep Builders"});
        suiteSettings(s).INIPATH = c.folder().string();
    }
    std::string file(const std::string& name)
    {
        std::ofstream(c.folder() / name) << "7,01/06/2025,8\n";
        return (c.folder() / name).string();
    }
    PRLIMITS row(const char* report, const std::string& title)
    {
        Alias<PRLIMITS> d(s);
        d.Report = report;
        d.ReportTitle = title;
        EXPECT_EQ(get(d, PRLIM::KEYREPORT), err::None) << title;
        return d;
    }
    std::string tooLong(std::size_t width) { return (c.folder() / (std::string(width - 3, 'x') + ".csv")).string(); }
    // The company record as stored, changed by `edit` when given.
    SYSTEMS company(const std::function<void(SYSTEMS&)>& edit = {})
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        EXPECT_EQ(next(sys), err::None);
        if (edit) {
            edit(sys);
            EXPECT_EQ(put(sys), err::None);
        }
        return sys;
    }
};

TEST_F(StoredPaths, EveryFieldKeepsAFileOfTheCompanyRelativeToItAndRefusesOneItCannotHoldWhole)
{
    ASSERT_GE(c.folder().string().size(), 200u);
    const std::string time = file("time.csv"), head = file("head.csv"), detail = file("detail.csv");
    std::string problem;

    {
        SCOPED_TRACE("timesheet import device");
        ui.on("ImportTimeBrowse").press("&Add").press("&Close");
        ui.on("UpdateTimeImport").type("?PRLIM:REPORTTITLE", "Deep clock").type("?PRLIM:W2FILENAME", time).press("?OK");
        ImportTimeBrowse(s);
        ui.done();
        const PRLIMITS d = row(kTimesheetDevice, "Deep clock");
        EXPECT_EQ(clip(d.W2Filename.view()), "time.csv");
        EXPECT_TRUE(importFileFound(s, d.W2Filename.view(), problem)) << problem;

        const std::string typed = tooLong(d.W2Filename.capacity);   // one more than the field, kept relative
        ui.on("ImportTimeBrowse").press("&Add").press("&Close");
        ui.on("UpdateTimeImport").type("?PRLIM:REPORTTITLE", "Too deep").type("?PRLIM:W2FILENAME", typed)
            .press("?OK").expectFocus("?PRLIM:W2FILENAME").press("?Cancel");
        ui.expectMessage("File Name Too Long",
                         "The file name given for \"File to be Imported\" is 61 characters long, and \"File to be "
                         "Imported\" keeps 60 at most: cut short it would name another file, so it was not kept.");
        ImportTimeBrowse(s);
        ui.done();
        Alias<PRLIMITS> none(s);
        none.Report = kTimesheetDevice;
        none.ReportTitle = "Too deep";
        EXPECT_NE(get(none, PRLIM::KEYREPORT), err::None);
    }
    {
        SCOPED_TRACE("handcheck import device");
        ui.on("ImportCheckBrowse").press("&Add").press("&Close");
        ui.on("UpdateCheckImport").type("?PRLIM:REPORTTITLE", "Deep checks").type("?PRLIM:W2FILENAME", head)
            .choose("?SHEET1", "Timesheet Detail File").type("?PRLIM:FILENAME", detail).press("?OK");
        ImportCheckBrowse(s);
        ui.done();
        const PRLIMITS d = row("Handcheck Import", "Deep checks");
        EXPECT_EQ(clip(d.W2Filename.view()), "head.csv");
        EXPECT_EQ(clip(d.Filename.view()), "detail.csv");
        EXPECT_TRUE(importFileFound(s, d.Filename.view(), problem)) << problem;
    }
    {
        SCOPED_TRACE("state wage file");
        PRLIMITS& PRLIM = s.buffer<PRLIMITS>();
        PRLIM = PRLIMITS{};
        PRLIM.Report = "Quarter End";
        PRLIM.StateID = "MA";
        PRLIM.W2YEAR = 2025;
        PRLIM.QUARTER = 4;
        // Proposed whole in the company's folder, kept relative to it.
        ui.on("ExportStateEOQ")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?PRLIM:Filename").display(), (s.currentFolder / "QTRWAGE.TXT").string());
            })
            .press("?Close");
        callProcedure(s, "EXPORTSTATEEOQ@F");
        ui.done();
        EXPECT_EQ(clip(PRLIM.Filename.view()), "QTRWAGE.TXT");
        EXPECT_EQ(storedPath(s, PRLIM.Filename.view()), fs::path(s.DATAPATH) / "QTRWAGE.TXT");

        ui.on("ExportStateEOQ").type("?PRLIM:Filename", tooLong(PRLIM.Filename.capacity)).press("?Close");
        ui.expectMessage("File Name Too Long",
                         "The file name given for \"Exported File Name\" is 101 characters long, and \"Exported File "
                         "Name\" keeps 100 at most: cut short it would name another file, so it was not kept.");
        callProcedure(s, "EXPORTSTATEEOQ@F");
        ui.done();
        EXPECT_EQ(clip(PRLIM.Filename.view()), "QTRWAGE.TXT");
    }
    {
        SCOPED_TRACE("attachment");
        // Whole or not, a file of the company is named relative to it: the row goes with the company.
        for (const std::string& name : {std::string("scan.pdf"), std::string(56, 's') + ".pdf"}) {
            const std::string scan = file(name);
            ASSERT_TRUE(attachFile(s, "PREmp", 7, scan, "Scan"));
            const IMAGES& row = s.buffer<IMAGES>();
            EXPECT_EQ(clip(row.FILENAME.view()), name);
            std::ifstream stored(storedImageFile(s, row.RECORDID));
            std::string text;
            std::getline(stored, text);
            EXPECT_EQ(text, "7,01/06/2025,8");
        }
    }
    {
        SCOPED_TRACE("attachment folder");
        // Kept relative to the company, the dialog starts in it whole; one outside is told and not opened.
        fs::create_directories(c.folder() / "scans");
        const std::vector<std::pair<std::string, std::string>> cases = {
            {"scans", fs::canonical(c.folder() / "scans").string()},
            {(c.folder() / "scans").string(), fs::canonical(c.folder() / "scans").string()},
            {fs::canonical(top.path).string(), ""}};
        const std::string up = fs::canonical(top.path).lexically_relative(fs::canonical(c.folder())).generic_string();
        for (const auto& [kept, start] : cases) {
            SCOPED_TRACE(kept);
            company([&](SYSTEMS& r) { r.AttachmentFolder = kept; });
            s.buffer<SYSTEMS>() = company();
            if (start.empty())
                ui.expectMessage("Attachment Folder", "The file " + up + " is outside the company folder and the "
                                                          "folders its setup names.|The attachment folder is not opened.");
            ui.proposed.clear();
            ui.answerFile(std::nullopt);
            EXPECT_TRUE(chooseAttachmentFiles(s).empty());
            ui.done();
            EXPECT_EQ(ui.proposed, std::vector<std::string>{start});
        }
    }
    {
        SCOPED_TRACE("check form file");
        const fs::path forms = c.folder() / "Forms";
        fs::create_directories(forms);
        ASSERT_FALSE(installShippedForms(forms.string()).empty());
        const fs::path form = forms / "Paycheck.frm";
        ASSERT_GT(form.string().size(), 144u);   // more than the designer keeps of a whole name
        auto setup = [&](const std::string& typed) -> ScriptUi::Visit& {
            return ui.on("UpdatePRSetup")
                .choose("?Sheet", "Postings && Paychecks")
                .check([](Window& w) { w.control("?SYS:PRCHECKFILENAME").show(); })
                .type("?SYS:PRCHECKFILENAME", typed);
        };
        setup(form.string()).press("?OK");
        callProcedure(s, "UPDATEPRSETUP@F");
        ui.done();
        EXPECT_EQ(clip(company().PRCheckFilename.view()), "Forms/Paycheck.frm");
        // The designer from the menu opens that form.
        auto designed = [&] {
            ui.on("FormDesigner").check([](Window& w) { EXPECT_EQ(w.caption, "Form Designer - Paycheck"); })
                .press("?Close");
            DesignCheckForm(s);
            ui.done();
        };
        designed();

        setup(tooLong(250)).press("?OK").expectFocus("?SYS:PRCHECKFILENAME").press("?Cancel");
        const std::string tooLongForIt = "The file name given for \"Quillon Check Filename\" is 251 characters long, "
                                         "and \"Quillon Check Filename\" keeps 250 at most: cut short it would name "
                                         "another file, so it was not kept.";
        ui.expectMessage("File Name Too Long", tooLongForIt);
        ui.expectMessage("File Name Too Long", tooLongForIt);   // the OK pass refuses it again
        callProcedure(s, "UPDATEPRSETUP@F");
        ui.done();
        EXPECT_EQ(clip(company().PRCheckFilename.view()), "Forms/Paycheck.frm");

        // An older row holding the whole path inside the company still opens.
        company([&](SYSTEMS& r) { r.PRCheckFilename = form.string(); });
        designed();
    }
    {
        SCOPED_TRACE("W-2 electronic file");
        const fs::path efile = c.folder() / "efile";
        fs::create_directories(efile);
        ui.on("BrowseW2Limits").press("?Insert").press("?Close");
        ui.on("UpdateW2Limits")
            .type("?PRLIM:ReportTitle", "Deep W-2")
            .choose("?Sheet", "Electronic Filing")
            .choose("?PRLIM:INCLUDEGL", "1")
            .choose("?PREFERREDMETHOD", "2")
            .type("?LOC:FOLDERNAME", efile.string())
            .press("?OK");
        callProcedure(s, "BROWSEW2LIMITS@F");
        ui.done();
        const PRLIMITS d = row("W2", "Deep W-2");
        EXPECT_EQ(clip(d.W2Filename.view()), "efile^W2Report" + std::to_string(c.clock().today().year()) + ".txt");
        EXPECT_EQ(keptFolderShown(s.DATAPATH, "efile"), fs::canonical(efile).string());
    }
}

} // namespace
} // namespace tespr
