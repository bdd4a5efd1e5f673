// "Apply Pay Package": the user picks a package from the tree of packages and their items, states the
// quantities of its units and perhaps one job, and the package's lines go into the timesheet in the header
// buffer. What was written is left in PayPakResult for the timesheet form.
#include <optional>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/TreeList.h"
#include "platform/window/Window.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "time/timesheet/PayPackage.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

// The units of the quantity rows, in the rows' order.
const char* const units[] = {"Hour", "Day", "Week", "Mile"};

std::vector<TreeList::Line> packageLines(Session& s)
{
    std::vector<TreeList::Line> out{{.text = "Pay Packages"}};
    Alias<PRPAYPAK> pak(s);
    set(pak, PRPP::KEYRECORDID);
    while (next(pak) == err::None)
        out.push_back({.text = clip(pak.Description.view()), .level = 1, .key = std::to_string(pak.RECORDID),
                       .branch = true, .hasChildren = exists(s, PRPI::KEYPAYPAKID, pak.RECORDID)});
    return out;
}

} // namespace

void SelectPayPak(Session& s)
{
    auto& st = payPackage(s);
    st.PAYPAKHOURS = 0;
    st.PAYPAKDAYS = 0;
    st.PAYPAKWEEKS = 0;
    st.PAYPAKMILEAGE = 0;
    st.PAYPAKHOURRATE = 0;
    st.PAYPAKDAYRATE = 0;
    st.PAYPAKWEEKRATE = 0;
    st.PAYPAKMILEAGERATE = 0;
    st.PayPakResult = 0;
    const auto& PRE = s.buffer<PREMP>();

    WindowManager w(s, "SelectPayPak", "Apply Pay Package");
    w.keepsPlace();
    auto& win = w.window();
    ULong chosen = 0;

    auto& first = w.group("", "?FirstPage");
    win.inside(&first);
    w.prompt("If this employee has a default Pay Package , it is highlighted. You may apply the default Pay "
             "Package or any other Pay Package to this timesheet.", "?Intro");
    TreeList tree(w, "?PackageTree", [&s](const TreeList::Line& package) {
        std::vector<TreeList::Line> items;
        for (const auto& item : payItems(s, ULong(std::stoul(package.key))))
            items.push_back({.text = payItemText(item), .level = 2, .key = std::to_string(item.RECORDID)});
        return items;
    });
    tree.toolbar();
    w.button("?Apply", "Apply Highlighted Pay Package");
    w.button("?DoNotApply", "DO NOT Apply a Pay Package", [&w] { w.close(RequestCancelled); });

    win.inside(nullptr);
    auto& second = w.group("", "?SecondPage");
    win.inside(&second);
    w.group("Quantities", "?Quantities");
    win.inside(&win.control("?Quantities"));
    w.prompt("Number of Hours", "?HoursPrompt");
    w.entry("?MOD:PAYPAKHOURS", st.PAYPAKHOURS, "@n-10.2b");
    w.prompt("@", "?HoursAt");
    w.entry("?MOD:PAYPAKHOURRATE", st.PAYPAKHOURRATE, "@n-14.3b").readonly();
    w.prompt("Number of Days", "?DaysPrompt");
    w.entry("?MOD:PAYPAKDAYS", st.PAYPAKDAYS, "@n-10.2b");
    w.prompt("@", "?DaysAt");
    w.entry("?MOD:PAYPAKDAYRATE", st.PAYPAKDAYRATE, "@n-14.3b").readonly();
    w.prompt("Number of Weeks", "?WeeksPrompt");
    w.entry("?MOD:PAYPAKWEEKS", st.PAYPAKWEEKS, "@n-10.2b");
    w.prompt("@", "?WeeksAt");
    w.entry("?MOD:PAYPAKWEEKRATE", st.PAYPAKWEEKRATE, "@n-14.3b").readonly();
    w.prompt("Number of Miles", "?MilesPrompt");
    w.entry("?MOD:PAYPAKMILEAGE", st.PAYPAKMILEAGE, "@n-13.2b");
    w.prompt("@", "?MilesAt");
    w.entry("?MOD:PAYPAKMILEAGERATE", st.PAYPAKMILEAGERATE, "@n-14.3b").readonly();
    const char* rowUses[4][4] = {{"?HoursPrompt", "?MOD:PAYPAKHOURS", "?HoursAt", "?MOD:PAYPAKHOURRATE"},
                                 {"?DaysPrompt", "?MOD:PAYPAKDAYS", "?DaysAt", "?MOD:PAYPAKDAYRATE"},
                                 {"?WeeksPrompt", "?MOD:PAYPAKWEEKS", "?WeeksAt", "?MOD:PAYPAKWEEKRATE"},
                                 {"?MilesPrompt", "?MOD:PAYPAKMILEAGE", "?MilesAt", "?MOD:PAYPAKMILEAGERATE"}};
    auto hideRows = [&] {
        for (auto& row : rowUses)
            for (auto* use : row)
                win.control(use).hide();
    };
    hideRows();

    win.inside(&second);
    w.group("Job", "?JobGroup");
    win.inside(&win.control("?JobGroup"));
    w.prompt("If a Job ID number is provided here, all pay package items will be charged to their respective "
             "default Cost Codes on the selected job.", "?JobText");
    w.prompt("Job ID:", "?JobPrompt");
    auto& jobField = w.entry("?MOD:JobID", st.JobID, "@s10");
    auto pickJob = [&] {
        auto& JCH = s.buffer<JCHEADER>();
        JCH.JOBID = st.JobID;
        if (w.run(tableProcedure("BROWSEJCHEADER@F"), SelectRecord) != RequestCompleted)
            return false;
        st.JobID = JCH.JOBID;
        return true;
    };
    w.button("?JobLookup", "...", [&] {
        pickJob();
        win.select("?MOD:JobID");
    }).linkTo(jobField);
    w.onKey(Key::F2, [&] {
        if (win.focus() == "?MOD:JobID")
            w.press("?JobLookup");
    });
    // No time goes to a closed job: the job is refused here and again, for every line, when it is applied.
    w.onAccepted("?MOD:JobID", [&] {
        if (clipView(st.JobID.view()).empty())
            return Proceed;
        if (!exists(s, JCH::KEYJOBID, st.JobID) && !pickJob())
            return Refuse;
        Alias<JCHEADER> job(s);
        job.JOBID = st.JobID;
        if (get(job, JCH::KEYJOBID) == err::None && job.Closed != 0) {
            message(s, "Job " + st.JobID.str() + " is closed. No time can be charged to it.", "Job Closed",
                    Icon::Exclamation);
            return Refuse;
        }
        return Proceed;
    }, false);

    win.inside(&second);
    w.button("?GoBack", "Go Back");
    w.button("?Proceed", "Proceed");
    w.button("?Cancel", "Cancel", [&w] { w.close(RequestCancelled); });
    win.inside(nullptr);
    second.hide();

    auto rebuild = [&] { tree.load(packageLines(s)); };
    rebuild();
    if (PRE.DEFAULTPAYPAK != 0)
        for (std::size_t n = 0; n < tree.size(); ++n)
            if (tree.line(n).level == 1 && tree.line(n).key == std::to_string(PRE.DEFAULTPAYPAK)) {
                tree.select(n);
                break;
            }

    // The package of the highlighted line: a package line is itself, an item line its package's.
    auto highlightedPackage = [&]() -> std::optional<ULong> {
        auto n = tree.selected();
        if (!n || tree.line(*n).level == 0)
            return std::nullopt;
        while (tree.line(*n).level > 1)
            --*n;
        return ULong(std::stoul(tree.line(*n).key));
    };

    w.after(EventKind::Accepted, "?Apply", [&](const UiEvent&) {
        const auto package = highlightedPackage();
        // The root line names no package: nothing is applied from it.
        if (!package) {
            message(s, "Highlight the pay package to apply.", "No Pay Package", Icon::Exclamation);
            return Proceed;
        }
        chosen = *package;
        Decimal rate[4];
        int count[4] = {0, 0, 0, 0};
        for (const auto& item : payItems(s, chosen))
            for (int u = 0; u < 4; ++u)
                if (item.UNITNAME == units[u]) {
                    rate[u] += Decimal::fromDouble(item.RATE, 10);
                    ++count[u];
                }
        st.PAYPAKHOURRATE = rate[0];
        st.PAYPAKDAYRATE = rate[1];
        st.PAYPAKWEEKRATE = rate[2];
        st.PAYPAKMILEAGERATE = rate[3];
        for (int u = 0; u < 4; ++u) {
            for (auto* use : rowUses[u])
                win.control(use).hide(count[u] == 0);
            win.control(rowUses[u][3]).disable(count[u] >= 2);
        }
        first.hide();
        second.show();
        for (int u = 0; u < 4; ++u)
            if (count[u] > 0) {
                win.select(rowUses[u][1]);
                return Proceed;
            }
        win.select("?MOD:JobID");
        return Proceed;
    });
    // A double-click on a line applies its package.
    w.after(EventKind::Accepted, "?PackageTree", [&](const UiEvent&) {
        w.press("?Apply");
        return Proceed;
    });
    w.after(EventKind::Accepted, "?GoBack", [&](const UiEvent&) {
        hideRows();
        second.hide();
        first.show();
        rebuild();
        win.select("?PackageTree");
        return Proceed;
    });
    w.after(EventKind::Accepted, "?Proceed", [&](const UiEvent&) {
        if (applyPayPackage(s, chosen).written)
            w.close(RequestCompleted);
        return Proceed;
    });
    w.run();
}

void TOGGLEEASYAUTOENTRYP2(Session& s) { callProcedure(s, "TOGGLEEASYAUTOENTRYPR@F"); }

} // namespace tespr
