#include "reports/federal_returns/Form941Tabs.h"

#include <algorithm>

#include "core/definitions/Definitions.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Messages.h"
#include "reports/federal_returns/TaxLiabilities.h"

namespace tespr {

namespace {

const char* const kTwelfth[] = {"", " March 12", " June 12", " September 12", " December 12"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kListUses[] = {"?LISTA", "?LISTB", "?LISTC"};
const char* const kEditUses[] = {"?EDITA", "?EDITB", "?EDITC"};

} // namespace

void Form941Tabs::addPartsFourAndFive(WindowManager& w, Control& sheet, FederalReturnFigures& f)
{
    Window& win = w.window();
    auto& parts = w.tab(sheet, "Parts 4-5");
    win.inside(&parts);
    w.check("?THIRDPARTYYES",
            "Allow an employee, a paid tax preparer, or another person to discuss this return with the IRS?",
            f.ThirdPartyYes, "X", "");
    designee_ = &w.group("Part 4: Third Party Designee", "?GROUP2");
    win.inside(designee_);
    w.prompt("Designee's Name");
    w.entry("?DESIGNEENAME", f.DesigneeName);
    w.prompt("Phone");
    w.entry("?DESIGNEEPHONE", f.DesigneePhone);
    w.prompt("Personal Identification Number (PIN)");
    w.entry("?DESIGNEEPIN", f.DesigneePIN).masked = true;
    win.inside(&parts);
    w.group("Part 5: Signature");
    w.prompt("Signer's Name");
    w.entry("?PRINTEDNAMETITLE", f.PrintedNameTitle);
    w.prompt("Signer's Title");
    w.entry("?SIGNERTITLE", f.SignerTitle);
    w.prompt("Date");
    w.entry("?DATESIGNED", f.DateSigned, "@d2b");
    calendarButton(w, "?DATESIGNED", "?CALENDAR");
    w.prompt("Phone");
    w.entry("?SIGNERPHONE", f.SignerPhone);
}

void Form941Tabs::addScheduleB(WindowManager& w, Control& sheet, FederalReturnFigures& f, const std::string& caption,
                               const std::string& amountPicture)
{
    Window& win = w.window();
    scheduleB_ = &w.tab(sheet, caption, "?TAB6");
    win.inside(scheduleB_);
    const char* totalUses[] = {"?MODATOTAL", "?MODBTOTAL", "?MODCTOTAL"};
    Amount* totals[] = {&f.ModATotal, &f.ModBTotal, &f.ModCTotal};
    for (int m = 0; m < 3; ++m) {
        headings_[std::size_t(m)] = &w.prompt(m == 0 ? "First Month" : m == 1 ? "Second Month" : "Third Month",
                                              std::string(kListUses[m]) + ":HEADING");
        lists_.push_back(std::make_unique<ListRows>(
            w, kListUses[m], std::vector<ListRows::Column>{{"Day", "@n2", 30}, {"Amount", "@n-15.2", 80}}));
        lists_.back()->control().alert({Key::MouseLeft2});
        w.button(kEditUses[m], "Change Highlighted Day");
        w.prompt("Total:");
        w.entry(totalUses[m], *totals[m], amountPicture).readOnly = true;
    }
    w.prompt("Total for Quarter:");
    w.entry("?MODABCTOTAL", f.ModABCTotal, amountPicture).readOnly = true;
    win.inside(nullptr);
}

void Form941Tabs::addButtons(WindowManager& w)
{
    w.button("?PRINT", "Print 941");
    w.button("?BUTTON8", "Print Blank 941-V");
    w.button("?RESTORE", "Restore Figures from Last Session");
    w.button("?CLOSE", "Close");
    w.button("?HELP", "Help");
}

void Form941Tabs::showLists(const FederalReturnFigures& f)
{
    for (std::size_t m = 0; m < lists_.size(); ++m) {
        auto& list = *lists_[m];
        const auto at = list.selected();
        list.clear();
        for (const auto& row : f.days[m].rows)
            list.add({.values = {Value(std::int64_t(row.day)), Value(row.amount.value())}});
        list.show();
        if (at)
            list.select(*at);
        else
            list.selectFirst();
    }
    scheduleB_->text = scheduleBCaption(f);
}

void Form941Tabs::showSchedule(const FederalReturnFigures& f, Control& monthlyGroup)
{
    monthlyGroup.hidden = f.DepositSchedule != 'M';
    scheduleB_->hidden = f.DepositSchedule != 'S';
}

void Form941Tabs::showQuarterTexts(const FederalReturnFigures& f, Control& twelfth, const std::string& twelfthPrompt)
{
    if (f.ModQuarter < 1 || f.ModQuarter > 4)
        return;
    twelfth.text = twelfthPrompt + kTwelfth[f.ModQuarter];
    for (int m = 0; m < 3; ++m)
        headings_[std::size_t(m)]->text = kMonths[(f.ModQuarter - 1) * 3 + m];
}

void Form941Tabs::showDesignee(const FederalReturnFigures& f) { designee_->disabled = f.ThirdPartyYes.view() != "X"; }

void Form941Tabs::dayRules(WindowManager& w, FederalReturnFigures& f, std::function<void()> changed)
{
    Session& s = w.session();
    auto editDay = [this, &s, &f, changed](int m) {
        auto at = lists_[std::size_t(m)]->selected();
        if (!at)
            return;
        changeDay(s, f, m + 1, static_cast<int>(*at) + 1);
        changed();
    };
    for (int m = 0; m < 3; ++m) {
        w.before(EventKind::Accepted, kEditUses[m], [editDay, m](const UiEvent&) {
            editDay(m);
            return Refuse;
        });
        // The day lists answer the keys every list answers: the arrows, Home, End and the paging keys move
        // the highlight, Enter changes the highlighted day as a double click does.
        w.before(EventKind::AlertKey, kListUses[m], [this, editDay, m](const UiEvent& e) {
            if (e.key == Key::MouseLeft2 || e.key == Key::Enter) {
                editDay(m);
                return Refuse;
            }
            Control& list = lists_[std::size_t(m)]->control();
            const int rows = static_cast<int>(list.rows.size()), at = std::max(list.selected, 1);
            constexpr int page = 10;
            int to = 0;
            switch (e.key) {
            case Key::Up: to = at - 1; break;
            case Key::Down: to = at + 1; break;
            case Key::PageUp: to = at - page; break;
            case Key::PageDown: to = at + page; break;
            case Key::Home: to = 1; break;
            case Key::End: to = rows; break;
            default: return Proceed;
            }
            if (rows > 0)
                list.selected = std::clamp(to, 1, rows);
            return Refuse;
        });
    }
}

void Form941Tabs::buttonRules(WindowManager& w, std::function<void()> print, std::function<void()> printBlank,
                              std::function<bool()> save)
{
    Session& s = w.session();
    w.before(EventKind::Accepted, "?PRINT", [print](const UiEvent&) {
        print();
        return Refuse;
    });
    w.before(EventKind::Accepted, "?BUTTON8", [printBlank](const UiEvent&) {
        printBlank();
        return Refuse;
    });
    printChoiceOnRightClick(w, "?PRINT", print);
    printChoiceOnRightClick(w, "?BUTTON8", printBlank);
    w.before(EventKind::Accepted, "?CLOSE", [&w, &s, save](const UiEvent&) {
        if (!save())
            message(s, "The figures could not be saved in forms.ini.", "Figures Not Saved", Icon::Exclamation);
        w.close(RequestCompleted);
        return Refuse;
    });
    w.before(EventKind::Accepted, "?HELP", [&w, &s](const UiEvent&) {
        s.ui().showHelp(w.window().helpFile, {});
        return Refuse;
    });
}

} // namespace tespr
