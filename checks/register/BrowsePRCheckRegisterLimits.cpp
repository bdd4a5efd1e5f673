// The check register definitions: the "PR Check Register" rows of GLLIMITS in title order, added, changed
// and deleted through their form, duplicated, added to the clerk's favourites and printed. Another user's
// locked definition is not deleted while its owner is still a user.
#include "checks/register/Register.h"
#include "checks/register/RegisterDefinitions.h"
#include "core/library/Library.h"
#include "platform/data/FileSource.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Browse.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// The listing window. When it was opened for a single definition, the insert, delete and favourite
// buttons are hidden, while duplicating and printing stay available.
class RegisterBrowse : public BrowseWindow {
public:
    RegisterBrowse(Session& s, bool onlyOne)
        : BrowseWindow(s, "BrowsePRCheckRegisterLimits", "Payroll Check Register Listing"), onlyOne_(onlyOne)
    {
    }
    bool init() override
    {
        BrowseWindow::init();
        // Leaving a window that was opened to pick a record counts as cancelling the pick. In a
        // plain listing it counts as completed.
        actions_["?Close"] = [this] { close(request_ == SelectRecord ? RequestCancelled : RequestCompleted); };
        if (onlyOne_)
            for (const char* use : {"?Insert", "?Delete", "?MEMORIZE"})
                w_.control(use).hide();
        return true;
    }

private:
    bool onlyOne_;
};

// A copy of the definition: a new id, "Copy of " + its title, the clerk's, dated today, unlocked, without
// its deduction list. Answers the new id, or 0 when it could not be added (the clerk was told).
std::uint32_t duplicate(Session& s, std::uint32_t limitId)
{
    // The copy is made in a buffer of its own, so the new id and title do not overwrite the
    // highlighted definition in the session's GLLIMITS buffer.
    Alias<GLLIMITS> copy(s);
    copy.LimitID = limitId;
    if (get(copy, GLL::KEYLIMITID) != err::None)
        return 0;
    copy.LimitID = 0;     // the file numbers it
    // "Copy of " takes 8 of the 40 characters, so only the first 32 of the old title are kept.
    copy.ReportTitle = cutTo("Copy of " + clip(copy.ReportTitle.view()), 40);
    copy.USERID = s.USERID;
    copy.MODIFYDATE = s.clock().today().dayNumber();
    copy.LOCKED = 0;
    if (add(copy) != err::None) {
        message(s, clip(errorText(s)) + " Adding GLLimits", "", Icon::Exclamation);
        return 0;
    }
    return copy.LimitID;
}

// A favourite is identified by the kind of definition, its id and the clerk together. The same
// clerk cannot add a definition twice, but another clerk can still add it.
void addFavourite(Session& s, const GLLIMITS& d)
{
    const std::string owner(kCheckRegisterLimitFile);
    if (exists(s, ML::KEYLIMIT, owner, d.LimitID, s.USERID)) {
        s.ui().beep();
        message(s, "This report has already been added to your Favorite Report list.", "Report Already Added",
                Icon::Information);
        return;
    }
    Alias<MEMLIMIT> favourite(s);
    favourite.LimitID = d.LimitID;
    favourite.UserID = s.USERID;
    favourite.LimitFile = owner;
    favourite.ReportName = "P/R Check Register";
    favourite.ReportTitle = d.ReportTitle.view();
    if (add(favourite) != err::None) {
        message(s, clip(errorText(s)) + " Adding MemLimit", "", Icon::Exclamation);
        return;
    }
    message(s, "This report has now been added to your Favorite Report list", "Report Added");
}

} // namespace

void BrowsePRCheckRegisterLimits(Session& s)
{
    auto& GLLd = s.buffer<GLLIMITS>();
    // A blank or non-numeric GLOBALREPORTLIMIT becomes 0, which lists every register definition.
    // Any other number narrows the list to that one id.
    const long long only = wholeNumber(clip(s.GLOBALREPORTLIMIT)).value_or(0);
    RegisterBrowse w(s, only != 0);
    w.help("html/PR_Check_Register_Listing.htm");

    auto& list = w.list(GLLd, {BrowseColumn("Report Title", GLLd.ReportTitle).as("GLL:ReportTitle"),
                               BrowseColumn("User ID", GLLd.USERID).as("GLL:USERID"),
                               BrowseColumn("Modify Date", GLLd.MODIFYDATE, "@d1b").as("GLL:MODIFYDATE")})
                     .order(GLL::KEYREPORT)
                     .range(std::string(kCheckRegisterReport), std::string(kCheckRegisterReport))
                     .incrementalLocator("ReportTitle")
                     .form(UpdatePRCheckRegisterLimits);
    if (only != 0)
        list.filter([&GLLd, only] { return GLLd.LimitID == only; });
    w.prompt("Locate:");
    list.locatorEntry("?LOC:LOCATOR").withPicture("@s20");

    // Loads the selected row into the session's GLLIMITS buffer, which GLLd refers to. The
    // handlers below must call this before reading GLLd; false means that no row is selected or
    // that it could not be loaded.
    auto highlighted = [&list] {
        auto at = list.selectedRow();
        return at && list.source().load(*at);
    };

    // The checks run from cheapest to rarest: a definition not locked by somebody else goes
    // straight through, and only then is the owner looked up among the users.
    list.beforeDelete([&] {
        if (!registerLockedByOther(s, GLLd))
            return Proceed;
        const std::string owner = clip(GLLd.USERID.view());
        // A definition whose owner is no longer a user may be deleted by anyone.
        if (!exists(s, USR::KEYUSERID, owner))
            return Proceed;
        message(s, "This report is locked and can only be modified or deleted by user " + owner + ".",
                "Report Cannot Be Deleted", Icon::Information);
        return Refuse;
    });

    w.button("?MEMORIZE", "", [&] {
        if (highlighted())
            addFavourite(s, GLLd);
    }).withTip("Add to Favorite Reports");
    w.button("?DUPLICATE", "", [&] {
        if (!highlighted())
            return;
        // A failed copy answers 0, and the list is then only refreshed. Otherwise the new record
        // is read by its id so that the source stands on it, and the highlight moves to the copy
        // wherever its title sorts.
        const std::uint32_t copy = duplicate(s, GLLd.LimitID);
        GLLd.LimitID = copy;
        if (copy && get(s, GLL::KEYLIMITID) == err::None)
            if (auto id = list.source().current())
                return list.resetTo(*id);
        list.reset();
    }).withTip("Duplicate Highlighted Report");

    auto print = [&] {
        if (!highlighted()) {
            message(s,
                    "This report cannot be printed without first creating |a 'Report Format' with the desired "
                    "report limits.|Press the Insert button to create a report format.",
                    "No Report Format Selected", Icon::Information);
            return;
        }
        // The row is remembered before printing because the report reads GLLIMITS through the same
        // session buffer. Afterwards the list is put back on that row.
        const auto at = list.selectedRow();
        printCheckRegister(s, GLLd.LimitID);
        if (at)
            list.resetTo(*at);
    };
    w.button("?PRINT", "&Print", print).alert({Key::MouseRight});
    // A right click on the print button offers the choice of preview or printer. It is refused
    // afterwards whichever entry was chosen, so the click gets no further handling; Cancel or
    // leaving the menu prints nothing.
    w.before(EventKind::AlertKey, "?PRINT", [&](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        switch (s.ui().popup("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel")) {
        case 1: print(); break;
        case 2:
            // The report reads PRINTPREVIEW when it starts, so it has to be cleared before print
            // is called.
            definitionPrinting(s).PRINTPREVIEW = 0;
            print();
            break;
        default: break;
        }
        return Refuse;
    });
    w.run();
}

} // namespace tespr
