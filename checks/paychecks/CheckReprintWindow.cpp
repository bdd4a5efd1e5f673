// After a check run whose checks did not all print properly: which checks print again and from which blank
// form, or go on without reprinting, or undo the whole run (its transaction is still open).
#include <algorithm>
#include <cctype>
#include <iterator>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// Moves the printed rows of a check run between two lists in the shared check module: `unpaid`
// holds what is offered, `pay` what prints again. The clerk either names the last good check or
// picks rows by hand, and both ways also need the next blank form's number. The buttons leave
// their result in module fields (`pay`, `FIRSTCHECK`, `REPRINTSKIPPED`, `CHECKRUNUNDONE`), which
// the print loop in CheckRun.cpp reads once the window has closed. `choice` records whether a
// button settled the matter; if none did, abandoning the window rolls the run back.
enum ReprintChoice { NoChoice, ReprintNow, ContinueWithout, UndoRun };

// The number a check was printed with, without the letters of a voucher prefix ("DD123" is 123); 0 when
// no digits follow.
std::uint64_t printedNumber(const std::string& checkNo)
{
    // Blanks, letters and digits are taken strictly in that order, so " DD123" gives 123 but "DD
    // 123" gives 0, because the blank after the letters ends the scan.
    std::size_t i = 0;
    while (i < checkNo.size() && checkNo[i] == ' ')
        ++i;
    while (i < checkNo.size() && std::isalpha(static_cast<unsigned char>(checkNo[i])))
        ++i;
    std::uint64_t n = 0;
    // The bound is tested before each digit is added, so n stays below about 1.1e13 and cannot
    // overflow; the digits after that are ignored.
    for (; i < checkNo.size() && std::isdigit(static_cast<unsigned char>(checkNo[i])) && n < (1ull << 40); ++i)
        n = n * 10 + std::uint64_t(checkNo[i] - '0');
    return n;
}

void sortByCheckNo(std::vector<PaycheckRow>& rows)
{
    // The numbers are compared as text, and rows with equal numbers keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PaycheckRow& a, const PaycheckRow& b) { return clip(a.CHECKNO) < clip(b.CHECKNO); });
}

int laserPrintHeight(Session& s)
{
    Alias<SYSTEMS> SYS(s);
    clear(SYS);
    setStored(On<SYSTEMS>(SYS));
    // A company record that cannot be read gives 0, which the window shows as "Normal".
    return next(SYS) == err::None ? int(SYS.LaserPrintHeight) : 0;
}

} // namespace

void CheckReprintWindow(Session& s)
{
    auto& mod = checkModule(s);
    std::string REPRINTTYPE = "R";
    int choice = NoChoice;

    WindowManager w(s, "CheckReprintWindow", "Reprint Checks");
    w.help("html/PR_Print_Paychecks.htm#PR_PP_Reprint_Checks_Defined");

    // Every check of the run is offered again under the number it was printed with.
    s.ui().setCursor(Cursor::Wait);
    mod.unpaid = std::move(mod.pay);
    // A vector that was moved from has no promised content, so it is emptied explicitly before
    // rows are added to it again.
    mod.pay.clear();
    sortByCheckNo(mod.unpaid);
    s.ui().setCursor(Cursor::Arrow);
    // Zero stands for "not entered": Reprint Now refuses a zero it needs, so numbers from an
    // earlier pass must not linger here.
    mod.LASTGOODCHECK = 0;
    mod.NEXTBLANKCHECK = 0;

    w.option("?REPRINTTYPE", "", REPRINTTYPE,
             {{"Reprint a Range of Check Numbers", "R"}, {"Reprint Selected Individual Checks", "I"}});
    w.prompt("Enter the number of the last check that printed properly", "?LASTGOODCHECK:Prompt");
    w.entry("?LASTGOODCHECK", mod.LASTGOODCHECK, "@n_10b");
    w.prompt("Enter the number of the next available blank check form", "?NEXTBLANKCHECK:Prompt");
    w.entry("?NEXTBLANKCHECK", mod.NEXTBLANKCHECK, "@n_10b");
    w.group("", "?PANEL1");
    w.prompt("Checks Printed by the System:", "?PROMPT3");
    // No column can be sorted, here or in the second list, because a selected row's position is
    // used directly as an index into the vector behind the list.
    ListRows printed(w, "?LIST1",
                     {{.header = "Emp ID", .picture = "@n_6b", .sortable = false},
                      {.header = "Name", .sortable = false},
                      {.header = "Check Number", .sortable = false}});
    w.group("", "?PANEL2");
    w.prompt("Checks to Reprint:", "?PROMPT4");
    ListRows reprint(w, "?LIST2",
                     {{.header = "Emp ID", .picture = "@n_6b", .sortable = false}, {.header = "Name", .sortable = false}});
    w.prompt("Enter the number of the next available blank check form", "?NEXTBLANKCHECK:2:Prompt");
    // This is bound to the same field as the entry of the range way, so a number typed in either
    // one serves both ways.
    w.entry("?NEXTBLANKCHECK:2", mod.NEXTBLANKCHECK, "@n_10b");
    w.prompt("Print Height", "?PRINTHEIGHT:Prompt").hide();
    w.dropList("?PRINTHEIGHT", mod.PRINTHEIGHT, {"Normal", "Higher", "Lower", "Lowest"}).hide();

    // Rows are added in vector order, which keeps list positions and vector indexes equal. It must
    // run after every change to either vector.
    auto showLists = [&] {
        printed.clear();
        for (auto& r : mod.unpaid)
            printed.add({.values = {std::int64_t(r.EMPID), r.FULLNAME, r.CHECKNO}});
        printed.show();
        reprint.clear();
        for (auto& r : mod.pay)
            reprint.add({.values = {std::int64_t(r.EMPID), r.FULLNAME}});
        reprint.show();
    };
    // A move carries the whole row; the list it lands in is sorted again.
    auto moveRows = [&](std::vector<PaycheckRow>& from, std::vector<PaycheckRow>& to, std::optional<std::size_t> only) {
        // An index past the end moves nothing, such as 0 on an empty list. An empty `only` means
        // the whole list, which is how the >> and << buttons use it.
        if (only && *only >= from.size())
            return;
        const auto first = only ? from.begin() + std::ptrdiff_t(*only) : from.begin();
        const auto last = only ? first + 1 : from.end();
        std::move(first, last, std::back_inserter(to));
        // The moved rows are still there as hollow elements until this erase. `from` and `to` must
        // be different vectors, or the append could invalidate `first` and `last`.
        from.erase(first, last);
        sortByCheckNo(to);
        showLists();
    };
    auto add = [&] { moveRows(mod.unpaid, mod.pay, printed.selected()); };
    auto remove = [&] { moveRows(mod.pay, mod.unpaid, reprint.selected()); };
    w.button("?ADD", ">", add).withTip("Add the highlighted check to the checks to reprint");
    w.button("?DELETE", "<", remove).withTip("Remove the highlighted check from the checks to reprint");
    w.button("?ADDALL", ">>", [&] { moveRows(mod.unpaid, mod.pay, std::nullopt); })
        .withTip("Reprint every check");
    w.button("?DELETEALL", "<<", [&] { moveRows(mod.pay, mod.unpaid, std::nullopt); })
        .withTip("Reprint none of the checks");

    // A double click, or a drop on the other list, moves a row across.
    printed.control().alert({Key::MouseLeft2});
    reprint.control().alert({Key::MouseLeft2});
    printed.control().dragId = "PrintedChecks";
    reprint.control().dragId = "ReprintChecks";
    // Each list takes the drag id of the other one, so a row dropped back on its own list does not
    // move.
    printed.control().dropId = "ReprintChecks";
    reprint.control().dropId = "PrintedChecks";
    w.before(EventKind::AlertKey, "?LIST1", [&](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        add();
        // The double click has been handled by the move, so it is refused further treatment; other
        // alerted keys proceed.
        return Refuse;
    });
    w.before(EventKind::AlertKey, "?LIST2", [&](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        remove();
        return Refuse;
    });
    w.onDrop("?LIST2", [&](const UiEvent& e) {
        if (e.dragId == "PrintedChecks")
            add();
    });
    w.onDrop("?LIST1", [&](const UiEvent& e) {
        if (e.dragId == "ReprintChecks")
            remove();
    });

    auto chooseWay = [&] {
        // Everything but "I" counts as the range way. Only the controls change here: rows already
        // moved to `pay` stay there when the clerk switches.
        const bool range = REPRINTTYPE != "I";
        for (const char* use : {"?LASTGOODCHECK", "?LASTGOODCHECK:Prompt", "?NEXTBLANKCHECK", "?NEXTBLANKCHECK:Prompt"})
            w.window().control(use).disable(!range);
        for (const char* use : {"?NEXTBLANKCHECK:2", "?NEXTBLANKCHECK:2:Prompt", "?PANEL1", "?PANEL2", "?PROMPT3",
                                "?PROMPT4", "?LIST1", "?LIST2", "?ADD", "?DELETE", "?ADDALL", "?DELETEALL"})
            w.window().control(use).disable(range);
    };
    for (const char* use : {"?REPRINTTYPE", "?REPRINTTYPE:R", "?REPRINTTYPE:I"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) {
            chooseWay();
            return Proceed;
        });

    auto cannotContinue = [&](const char* text) {
        if (s.AUDIBLEBEEPS)
            s.ui().beep();
        message(s, text, "Cannot Continue", Icon::Exclamation);
        // The window stays open after a refusal, so the choice is taken back; otherwise closing it
        // later would skip the undo.
        choice = NoChoice;
    };
    w.button("?REPRINT", "&Reprint Now", [&] {
        choice = ReprintNow;
        if (REPRINTTYPE == "R") {
            // Both numbers are needed: the first decides which checks print again, the second
            // where their new numbers start.
            if (mod.LASTGOODCHECK == 0 || mod.NEXTBLANKCHECK == 0)
                return cannotContinue("In order to reprint a range of checks, you |must enter both the number of the "
                                      "last check |that printed properly and the number of the |next available "
                                      "check in the printer.");
            // Checks moved across before the range way was chosen are printed checks all the same.
            std::move(mod.pay.begin(), mod.pay.end(), std::back_inserter(mod.unpaid));
            mod.pay.clear();
            sortByCheckNo(mod.unpaid);
            // With 105 as the last good check and 104 to 108 printed, 106, 107 and 108 are copied
            // to `pay` with their old numbers blanked, while 104 and 105 go with the clearing of
            // `unpaid`.
            for (auto& r : mod.unpaid)
                if (printedNumber(r.CHECKNO) > mod.LASTGOODCHECK) {
                    mod.pay.push_back(r);
                    mod.pay.back().CHECKNO.clear();
                }
            mod.unpaid.clear();
        } else if (mod.pay.empty() || mod.NEXTBLANKCHECK == 0) {
            return cannotContinue("In order to reprint individual checks, you |must move one or more of the printed "
                                  "checks |into the 'Reprint the Following Checks' box |and enter the number of the "
                                  "next available |check in the printer.");
        }
        // The reprint draws from the check stock's next blank check; what was printed stays used.
        mod.FIRSTCHECK = Decimal(std::int64_t(mod.NEXTBLANKCHECK));
        w.close(RequestCompleted);
    });
    w.button("?CONTINUE", "&Continue Without Reprinting", [&] {
        choice = ContinueWithout;
        // The print loop sets this to 0 before each call of the window and, finding 1, leaves the
        // loop and goes on towards posting.
        mod.REPRINTSKIPPED = 1;
        w.close(RequestCompleted);
    });

    // Undoing puts back everything the run wrote inside its transaction; a failure is told, and the run
    // counts as undone all the same.
    auto undoRun = [&](const char* failure) {
        Transaction* run = postingGlobals(s).checkRun;
        // The tests run in this order so that a missing run is never dereferenced. No run, one no
        // longer active and a failed rollback all lead to the same message.
        if (!run || !run->active() || run->rollback() != err::None)
            message(s, failure, "ROLLBACK failed, P/R Check Posting", Icon::Exclamation);
        // This makes the caller end the run without posting. A transaction still active by then is
        // rolled back when its RunHold is destroyed.
        mod.CHECKRUNUNDONE = 1;
    };
    w.button("?CANCEL", "&Undo the Check Run", [&] {
        choice = UndoRun;
        if (message(s, "Are you sure you want to Undo the check printing?", "Confirm Undo", Icon::Question,
                    "&Yes|&No") != 1) {
            // Any answer but Yes (1) restores the undecided state, so closing the window
            // afterwards still undoes the run.
            choice = NoChoice;
            return;
        }
        undoRun("The system was unable to properly Undo |the check posting, please call for |technical support");
        w.close(RequestCancelled);
    });
    w.button("?HELP", "&Help", [&w] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    const std::string format = mod.CHECKFORMAT.substr(0, 4);
    if (format == "9039" || format == "9085" || format == "9099") {
        static const char* const heights[] = {"Normal", "Higher", "Lower", "Lowest"};
        const int h = laserPrintHeight(s);
        // The stored height is an index into this list, in the order that storePrintPosition uses
        // to save it: 2 gives "Lower", and a value outside 0 to 3 falls back to "Normal".
        mod.PRINTHEIGHT = heights[h >= 0 && h < 4 ? h : 0];
        w.window().control("?PRINTHEIGHT").show();
        w.window().control("?PRINTHEIGHT:Prompt").show();
    }
    // Closed any other way (the close box, Escape, the host closing its windows): the run is undone.
    w.whenAbandoned([&] {
        // The buttons that close the window have set `choice` by then, so a confirmed undo is not
        // rolled back a second time.
        if (choice == NoChoice)
            undoRun("The system was unable to properly |Undo the check posting, please call for |technical support");
    });
    // A close-down by the host is noted in the session's window settings, where the run's next
    // hostClosesRun test finds it and stops before posting.
    endRunWhenHostCloses(w, s);
    // The lists are filled and the controls of the unused way disabled before the window runs, so
    // that its first display matches the preset range way.
    showLists();
    chooseWay();
    w.window().select("?LASTGOODCHECK");
    // The handlers hold references to locals of this function, so they may be called only until it
    // returns.
    w.run();
}

} // namespace tespr
