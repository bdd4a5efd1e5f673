// The employee form opened to view, by a clerk with the employee right and by one without it (also when a
// caller opens it with no request at all): every button that would write is refused, a dropped file too,
// and nothing in the files changes; the buttons that only show stay live, the W-2 view among them, opened
// to view and never written back.
#include <filesystem>
#include <fstream>

#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"

namespace tespr {

namespace {

struct EmployeeFormView : EmployeeFormTest {
    EmployeeFormView()
    {
        c.add(USERFILE{.USERID = "NR", .ViewWageRates = 1, .EditEmployees = 0});
        c.add(DROPLIST{.FIELDNAME = "PRE Classification", .STRINGVAL = "Foreman", .COLOR = 255});
        c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray",
                    .Classification = "Foreman", .PayPeriods = Decimal(26)});
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Union dues"});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Parking"});
        c.add(PREMPD{.EmployeeID = 4, .DedNumber = 1, .PRIORITY = 1});
        c.add(PREMPD{.EmployeeID = 4, .DedNumber = 2, .PRIORITY = 2});
        c.add(IMAGES{.Type = "PREmp", .NUMERICID = 4, .CAPTION = "Badge", .IMAGETYPE = "Other"});
        c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = 2025, .W28 = Decimal(5)});
        std::filesystem::create_directories(c.folder() / "in");
        std::ofstream(dropped) << "x";
    }
    // Every row of the files the form's buttons write, as stored.
    std::string files()
    {
        std::string out;
        for (auto& r : walk<PREMP>(s, PRE::KEYEMPLOYEEID))
            out += toImage(r);
        for (auto& r : walk<PREMPD>(s, PRED::KEYRECORDID))
            out += toImage(r);
        for (auto& r : walk<IMAGES>(s, IMG::KEYRECORDID))
            out += toImage(r);
        for (auto& r : walk<DROPLIST>(s, DPL::KEYFIELDNAME))
            out += toImage(r);
        for (auto& r : walk<PRPRIOR>(s, PRP::KEYRECORDID))
            out += toImage(r);
        return out;
    }
    std::string dropped = (c.folder() / "in" / "scan.pdf").string();
};

// Each button that writes at once or opens a window that writes, on the tab that shows it.
const std::vector<std::pair<const char*, std::vector<const char*>>> writingButtons = {
    {"&General", {"?CLASSCOLOR", "?HEALTHCOVERAGE"}},
    {"&Personal", {"?PASSWORDBUTTON", "?LOOKUPFILE"}},
    {"&Rates", {"?W4BUTTON", "?DIRECTDEPOSIT", "?EDITVACATION"}},
    {"&Deductions/Fringes", {"?MOVEUP", "?MOVEDOWN", "?MOVETOP", "?MOVEBOTTOM"}},
    {"&Attachments", {"?INSERTIMAGE", "?DELETEIMAGE"}},
};

TEST_F(EmployeeFormView, EveryWritingButtonIsRefusedAndTheButtonsThatOnlyShowStayLive)
{
    struct Case {
        const char* clerk;
        int request;
    };
    for (const Case& k : {Case{"JQ", ViewRecord}, Case{"NR", ViewRecord}, Case{"NR", NoRequest}}) {
        SCOPED_TRACE(std::string(k.clerk) + " " + std::to_string(k.request));
        s.USERID = k.clerk;
        const std::string before = files();
        ui.refusals.clear();
        auto& v = ui.on("UpdatePREmp");
        std::size_t presses = 0;
        for (auto& [tab, buttons] : writingButtons) {
            v.choose("?CURRENTTAB", tab);
            for (const char* use : buttons) {
                v.check([use](Window& w) { EXPECT_TRUE(w.control(use).disabled) << use; });
                v.send(UiEvent{.kind = EventKind::Accepted, .control = use});
                ++presses;
            }
        }
        v.choose("?CURRENTTAB", "&Attachments")
            .send(UiEvent{.kind = EventKind::Drop, .control = "?IMAGELIST", .dragId = "~FILE", .files = {dropped}})
            .check([](Window& w) {
                for (auto use : {"?MAPADDRESS", "?VIEWPRPRIORF", "?FEDW2BUTTON", "?PRINTNOTES", "?PRINTHISTORY",
                                 "?HELP", "?Cancel"})
                    EXPECT_FALSE(w.control(use).disabled) << use;
            })
            .press("?Cancel");
        load(4);
        EXPECT_EQ(run(k.request), RequestCancelled);
        EXPECT_EQ(ui.refusals.size(), presses + 1);
        EXPECT_EQ(files(), before);
    }
}

TEST_F(EmployeeFormView, TheW2ViewIsOpenedToViewAndItsYearIsNotWrittenBack)
{
    const std::string before = files();
    int opened = 0;
    ui.on("UpdatePRPriorW2")
        .check([&opened](Window& w) {
            ++opened;
            EXPECT_TRUE(w.control("?PRP:W28").readOnly);
            EXPECT_TRUE(w.control("?PRP:W214Desc").readOnly);
        })
        .press("&Close");
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Federal")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?PRPRIORLIST", .row = 1})
        .press("?FEDW2BUTTON")
        .press("?Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(files(), before);
}

} // namespace

} // namespace tespr
