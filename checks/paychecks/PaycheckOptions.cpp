// The window the clerk prints paychecks from: the run's settings (posting period and date, accounts, check
// date, first numbers, print position, messages), the unpaid employees and the pay list, and the buttons
// that start the preview, the check run and the alignment check. The settings stay in the check module
// for the builder and the layouts; the two messages are kept in the company's "Print Paychecks" row.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/ClerkFiles.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// This one string is both the Report key under which the company's row is looked up and the
// ReportTitle given to a new row. Changing it would leave the messages already saved under the old
// key unread.
constexpr const char* definition = "Print Paychecks";
// The order is data: a height is saved in SYSTEMS as its position here, so "Normal" is 0, "Higher"
// 1, "Lower" 2 and "Lowest" 3. Reordering or inserting entries would change what stored numbers
// mean.
const std::vector<std::string> heights = {"Normal", "Higher", "Lower", "Lowest"};
// The procedures the window's lookups open, by number.
enum Lookups { CheckingPicker = 1, CashPicker = 2, PeriodPicker = 3 };

// A text variable whose entry takes at most `width` characters (trailing blanks aside).
Binding textOf(std::string& v, std::size_t width)
{
    // The closures hold the variable by reference, so it must outlive the control's use of the
    // binding. The settings bound here sit in the check module, and avMessage sits in the window
    // object.
    Binding b;
    b.get = [&v] { return v; };
    b.set = [&v, width](std::string_view t) {
        // An entry that is too long is refused whole instead of being cut, and the variable keeps
        // its former value. Length is counted in characters, not bytes, after trailing blanks are
        // dropped, so twelve letters and three blanks pass a width of 12.
        if (utf8Length(clipView(t)) > width)
            return false;
        v = clip(t);
        return true;
    };
    b.width = width;
    return b;
}

// A whole number of at most `digits` digits, not below zero.
Binding wholeOf(Decimal& v, int digits)
{
    Binding b;
    b.get = [&v] { return v.toString(); };
    b.set = [&v, digits](std::string_view t) {
        // A blank entry counts as zero. Text that is not a number, a negative value, too many
        // digits or a fraction is refused: 12.5 does not equal its own whole part, so it fails the
        // last test and the variable is left alone.
        auto d = Decimal::parse(clip(t).empty() ? "0" : clip(t));
        if (!d || d->sign() < 0 || !fitsDecimalField(*d, digits, 0) || *d != Decimal(d->toInt()))
            return false;
        v = *d;
        return true;
    };
    return b;
}

// An INI folder set for the suite wins, and a relative one is resolved against the session's
// current folder. Without a setting the file is looked for in the current folder itself.
std::filesystem::path settingsFile(Session& s, const char* name)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : toLocalPath(folder, s.currentFolder)) / name;
}

// Looks up one account and period pair. A pair without a row gives zero, so an unknown or empty
// account shows a zero balance instead of an error.
Decimal balanceOf(Session& s, const std::string& account, std::uint16_t period)
{
    Alias<GLBAL> b(s);
    b.Account = account;
    b.FiscalPeriod = period;
    return get(b, GLB::KEYACCOUNTFP) == err::None ? b.Balance.value() : Decimal(0);
}

// Takes the last row in the order of the fiscal period key, or 0 when there are no periods. The
// balances are read for this period, not for the posting period the clerk has chosen.
std::uint16_t latestPeriod(Session& s)
{
    Alias<GLFISCAL> f(s);
    return last(f, GLF::KEYFISCALPERIODUP) == err::None ? f.FiscalPeriod : 0;
}

// The Alias gives the lookup a record buffer of its own, so testing an account does not disturb
// the session's GLMASTER buffer, through which the pickers hand over their choice.
bool inLedger(Session& s, const std::string& account)
{
    Alias<GLMASTER> g(s);
    g.Account = account;
    return get(g, GLM::KEYACCOUNT) == err::None;
}

// NFG and NBG become the first pair and SFG and SBG the second; the order must match the fields of
// the list's colour type, since they are filled by position.
Colours coloursOf(const PaycheckRow::Colours& c) { return {c.NFG, c.NBG, c.SFG, c.SBG}; }

// Three states: 2 shows the ticked box, 1 the empty box, and any other value shows no icon.
std::string tagIcon(const PaycheckRow& r)
{
    return r.TAGICON == 2 ? "~Checkon.ico" : r.TAGICON == 1 ? "~Checkoff.ico" : "";
}

// The message for all checks is spread over four text fields of the row, cut at 100, 200 and 250
// characters. Each of the first three parts is padded back to its full width before joining,
// because a blank that fell at the end of a part would otherwise vanish and run two words
// together. writeDefinition makes the same cuts, so the widths must change in both.
std::string joinedMessage(const PRLIMITS& row)
{
    return clip(padTo(row.FieldList.view(), 100) + padTo(row.Filename.view(), 100) + padTo(row.NameFrom.view(), 50) +
                std::string(row.NameTo.view()));
}

// Lives for one opening of the window. The settings and both lists belong to the check module and
// are held by reference, so what the clerk changes is seen at once by the functions that build
// lists and run checks. The window itself owns the controls, the two balances, the highlighted
// employee's message and the id of the messages row.
class OptionsWindow {
public:
    explicit OptionsWindow(Session& session)
        : s(session), m(checkModule(session)), l(paycheckLists(session)),
          viewing(session.GLOBALREQUEST == ViewRecord), w(session, "PaycheckOptions", "Paycheck Printing")
    {
    }
    // The hook set in open captures this window, while the lists it hangs on outlive it. Clearing
    // it here also covers an exception thrown before run reaches its own cleanup.
    ~OptionsWindow() { l.shown = nullptr; }

    void run();

private:
    static std::vector<ListRows::Column> columns()
    {
        return {{.header = "", .width = 10, .sortable = false, .icon = true},
                {.header = "Emp ID", .picture = "@n_6", .sortable = false},
                {.header = "Name", .picture = "@s40", .sortable = false}};
    }

    void build();
    void open();
    void close();
    void readDefinition();
    void writeDefinition();
    void setCheckFormat();
    void storePrintPosition();
    void postingAlert();
    void endPostingAlert();
    void checkingAccepted();
    void cashAccepted();
    Reply mustExist(const std::string& field, std::string& account, int picker);
    Reply firstCheckAccepted();
    void pickPeriod();
    void showLists();
    void showSelectEmployees();
    void showHighlighted();
    void startRun(CheckRunKind kind);
    void dateKeys(const std::string& field, Date& date);

    Session& s;
    CheckModule& m;
    PaycheckLists& l;
    // Fixed when the window is constructed, so a later change of the session's request cannot
    // alter the mode. While it is true, the window's own saves to the settings file, the bank, the
    // messages row and NETUSER are skipped.
    const bool viewing;
    WindowManager w;
    // Made where they stand among the controls.
    std::unique_ptr<ListRows> unpaidList, payingList;
    Decimal accountBalance, ddAccountBalance;
    std::string avMessage;
    std::string avMessagePrompt = "Message for Highlighted Employee";
    // Zero means there is no stored row for the messages, and writeDefinition then saves nothing.
    std::uint32_t limitId = 0;
    // Set by postingAlert when clearance to post is not given; run then cleans up and returns
    // without showing the window to the clerk.
    bool closeAtOnce = false;
};

// Registers each listed character as an alert on the date field and hands it to EDITDATE with the
// current date as a day number. The date is captured by reference, so it must be a setting that
// outlives the window's event handling, not a local copy.
void OptionsWindow::dateKeys(const std::string& field, Date& date)
{
    static constexpr char keys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    auto& c = w.window().control(field);
    for (char k : keys)
        c.alerts.insert(charKey(k));
    w.before(EventKind::AlertKey, field, [this, &date](const UiEvent& e) {
        // Keys that stand for no character, such as F2, go on to the other handlers.
        const char key = keyChar(e.key);
        if (!key || viewing)
            return Proceed;
        const auto answer = callProcedure(s, "EDITDATE@Fbd*c", {static_cast<long long>(date.dayNumber()), std::string(1, key)});
        // An answer that is not a whole number leaves the date as it was. The key is swallowed
        // either way, so it is not typed into the entry.
        if (auto day = std::get_if<long long>(&answer))
            date = Date(static_cast<std::int32_t>(*day));
        return Refuse;
    });
}

void OptionsWindow::build()
{
    auto& g = postingGlobals(s);
    w.help("html/PR_Print_Paychecks.htm").keepsPlace();
    // The clerk's settings and the employees' marks stand as they are made: there is nothing to OK.
    w.storesAtOnce();
    // The order matches the numbers in Lookups: checking account first, cash account second,
    // period third. The two account lookups open the same browse but keep separate numbers,
    // because mustExist tells from the number which account it is correcting.
    w.calls({[](Session& x) { callProcedure(x, "BROWSEGLMASTER@F"); },
             [](Session& x) { callProcedure(x, "BROWSEGLMASTER@F"); },
             [](Session& x) { callProcedure(x, "BROWSEGLFISCAL@F"); }});

    w.prompt("Post to the following date && fiscal period:");
    w.entry("?OFFSETDATE", g.OFFSETDATE, "@d2");
    calendarButton(w, "?OFFSETDATE", "?POPCALENDAR:3");
    w.spin("?POSTINGFP", m.POSTINGFP, "@n5");
    w.button("?CALLLOOKUP:2", "...").linkTo(w.window().control("?POSTINGFP"));
    w.text("?POSTINGFPDESC", m.POSTINGFPDESC);

    w.prompt("Checking Account", "?LOC:CheckingAccount:Prompt");
    w.entry("?LOC:CheckingAccount", m.checkingAccount, "@s12").value = textOf(m.checkingAccount, 12);
    w.button("?CALLLOOKUP", "...").linkTo(w.window().control("?LOC:CheckingAccount"));
    w.prompt("Direct Deposit Cash", "?DDCASHACCOUNT:Prompt");
    w.entry("?DDCASHACCOUNT", m.DDCASHACCOUNT, "@s12").value = textOf(m.DDCASHACCOUNT, 12);
    w.button("?CALLLOOKUP:3", "...").linkTo(w.window().control("?DDCASHACCOUNT"));
    auto& balances = w.group("Balances", "?BALANCEGROUP");
    w.window().inside(&balances);
    w.text("?ACCOUNTBALANCE", accountBalance).withPicture("@n-15.2");
    w.text("?DDACCOUNTBALANCE", ddAccountBalance).withPicture("@n-15.2");
    w.window().inside(nullptr);
    // The balances are shown only to a clerk with the right to see them, which this suite does not record.
    balances.hide();

    w.prompt("Last Day of Pay Period", "?PAYPERIODEND:Prompt");
    w.entry("?PAYPERIODEND", m.PAYPERIODEND, "@d2");
    calendarButton(w, "?PAYPERIODEND", "?POPCALENDAR");
    w.prompt("Check Date", "?CHECKDATE:Prompt");
    w.entry("?CHECKDATE", m.CHECKDATE, "@d2");
    calendarButton(w, "?CHECKDATE", "?POPCALENDAR:2");
    w.prompt("Number of First Check", "?FIRSTCHECK:Prompt");
    w.entry("?FIRSTCHECK", m.FIRSTCHECK, "@n_15").value = wholeOf(m.FIRSTCHECK, 15);
    w.prompt("Number of First Voucher", "?VOUCHERNUMBER:Prompt");
    // At most nine digits are taken, although the picture is wide enough for ten places.
    w.entry("?VOUCHERNUMBER", m.VOUCHERNUMBER, "@n_10").value = wholeOf(m.VOUCHERNUMBER, 9);
    w.prompt("Laser Print Height", "?PRINTHEIGHT:Prompt");
    w.dropList("?PRINTHEIGHT", m.PRINTHEIGHT, heights);
    w.check("?FORCEPAYCHECKS", "Force Printed Checks (Ignore Direct Deposit)", m.FORCEPAYCHECKS);
    w.check("?MOD:INCLUDEACCRUALSINGROSS", "Include Employer Accruals in Wages on Check Stub", m.INCLUDEACCRUALSINGROSS);
    w.option("?PAYPERIODPRINTTYPE", "Pay Period", m.PAYPERIODPRINTTYPE,
             {{"Print Period End Date", "0"}, {"Print Range of Pay Dates", "1"}});
    w.prompt("Message for All Checks", "?USERMESSAGE:Prompt");
    w.entry("?USERMESSAGE", m.USERMESSAGE, "@s255").value = textOf(m.USERMESSAGE, 255);
    w.prompt("Message for Tagged Checks", "?TAGGEDPAYCHECKMESSAGE:Prompt");
    // Only 60 characters of the tagged message are kept, so the entry takes no more.
    w.entry("?TAGGEDPAYCHECKMESSAGE", m.TAGGEDPAYCHECKMESSAGE, "@s60").value = textOf(m.TAGGEDPAYCHECKMESSAGE, 60);

    w.check("?SELECTEMPLOYEES", "Print for Selected Employees", m.SELECTEMPLOYEES);
    w.prompt("Unpaid Employees", "?AVLIST:Prompt");
    unpaidList = std::make_unique<ListRows>(w, "?AVLIST", columns());
    // The ids cross over: each list accepts drops that carry the other list's drag id. The drop
    // handlers further down compare the same strings.
    w.window().control("?AVLIST").dragId = "FromAVList";
    w.window().control("?AVLIST").dropId = "FromPayList";
    w.window().control("?AVLIST").at = {0, 0, 325, 150};
    w.prompt("Paychecks to Print", "?PAYLIST:Prompt");
    payingList = std::make_unique<ListRows>(w, "?PAYLIST", columns());
    w.window().control("?PAYLIST").dragId = "FromPayList";
    w.window().control("?PAYLIST").dropId = "FromAVList";
    // The pay list starts at 177 and is 148 wide, so it ends at 325, the full width of the unpaid
    // list when that stands alone. showSelectEmployees uses the same 148 and 325.
    w.window().control("?PAYLIST").at = {177, 0, 148, 150};
    w.button("?ADD", ">").withTip("Add Highligted Employee to Pay List");
    w.button("?DELETE", "<").withTip("Remove Highligted Employee from Pay List");
    w.button("?ADDALL", ">>").withTip("Add All Unpaid Employees to Pay List");
    w.button("?DELETEALL", "<<").withTip("Remove All Employees from Pay List");
    w.button("?TAG", "Tag");
    w.button("?TAGALL", "Tag All");
    w.button("?UNTAGALL", "Untag All");
    w.prompt("Executive Paychecks Have Been Omitted", "?EXECPROMPT").hide();
    w.prompt(avMessagePrompt, "?AVMESSAGE:Prompt");
    w.entry("?AVMESSAGE", avMessage, "@s50").value = textOf(avMessage, 50);
    w.prompt("Number of Checks to be Printed:", "?TOTALCHECKS:Prompt");
    w.text("?TOTALCHECKS", l.TOTALCHECKS);
    w.prompt("Highest Check Number Needed:", "?HIGHESTNUMBER:Prompt");
    w.text("?HIGHESTNUMBER", l.HIGHESTNUMBER);
    w.check("?INCLUDEVOUCHERSINCOUNT", "Include DD Vouchers", l.INCLUDEVOUCHERSINCOUNT);

    w.button("?PREVIEW", "Preview", [this] { startRun(CheckRunKind::Preview); });
    w.button("?PRINT", "&Print Checks", [this] { startRun(CheckRunKind::Print); });
    w.button("?ALIGNMENT", "Print &Alignment Check", [this] { startRun(CheckRunKind::Alignment); });
    w.button("?CANCELBUTTON", "&Cancel", [this] { w.close(RequestCancelled); }).showsOnly();
    w.button("?HELP", "&Help", [this] { s.ui().showHelp(windowSettings(s).helpName, w.window().helpFile); })
        .showsOnly();
    w.training("PRCheck", "?TRAINING").withTip("Play training video");

    // Placed after the controls have been made, so that the read-only setting finds them.
    if (viewing) {
        w.window().viewOnly = true;
        w.window().makeReadOnly();
    }

    // Dates: F2 opens the calendar (the calendar buttons do it); the date keys through EDITDATE.
    dateKeys("?OFFSETDATE", g.OFFSETDATE);
    dateKeys("?CHECKDATE", m.CHECKDATE);

    // Lookups.
    for (auto [field, button] : {std::pair{"?LOC:CheckingAccount", "?CALLLOOKUP"}, {"?DDCASHACCOUNT", "?CALLLOOKUP:3"},
                                 {"?POSTINGFP", "?CALLLOOKUP:2"}}) {
        w.window().control(field).alert({Key::F2});
        w.before(EventKind::AlertKey, field, [this, button = std::string(button)](const UiEvent& e) {
            if (e.key != Key::F2)
                return Proceed;
            w.press(button);
            return Refuse;
        });
    }
    // The GLMASTER buffer carries the account both ways: the current one is put in before the
    // browse opens, and the chosen one is read out when it completes. A cancelled browse leaves
    // the setting untouched.
    w.after(EventKind::Accepted, "?CALLLOOKUP", [this](const UiEvent&) {
        s.buffer<GLMASTER>().Account = m.checkingAccount;
        if (w.run(CheckingPicker, SelectRecord) == RequestCompleted) {
            m.checkingAccount = clip(s.buffer<GLMASTER>().Account.view());
            checkingAccepted();
        }
        return Proceed;
    });
    w.after(EventKind::Accepted, "?CALLLOOKUP:3", [this](const UiEvent&) {
        s.buffer<GLMASTER>().Account = m.DDCASHACCOUNT;
        if (w.run(CashPicker, SelectRecord) == RequestCompleted) {
            m.DDCASHACCOUNT = clip(s.buffer<GLMASTER>().Account.view());
            cashAccepted();
        }
        return Proceed;
    });
    w.after(EventKind::Accepted, "?CALLLOOKUP:2", [this](const UiEvent&) {
        pickPeriod();
        return Proceed;
    });
    // The balance, numbers and format are refreshed first, even for an account not in the ledger.
    // If mustExist then has the clerk pick another, it runs the same refresh again for the new
    // one.
    w.onAccepted("?LOC:CheckingAccount", [this] {
        checkingAccepted();
        return mustExist("?LOC:CheckingAccount", m.checkingAccount, CheckingPicker);
    }, false);
    w.onAccepted("?DDCASHACCOUNT", [this] {
        cashAccepted();
        return mustExist("?DDCASHACCOUNT", m.DDCASHACCOUNT, CashPicker);
    }, false);
    w.onAccepted("?FIRSTCHECK", [this] { return firstCheckAccepted(); }, false);
    w.onAccepted("?POSTINGFP", [this] {
        applyPostingMonth(s);
        return Proceed;
    }, false);
    w.onAccepted("?INCLUDEVOUCHERSINCOUNT", [this] {
        recomputeCounts(s);
        return Proceed;
    }, false);
    w.onAccepted("?FORCEPAYCHECKS", [this] {
        buildUnpaidList(s);
        return Proceed;
    }, false);
    // Switching the selection off hides the pay list, so it is emptied as well; otherwise rows the
    // clerk can no longer see would stay in it. The counts are worked out after that, from the
    // emptied list.
    w.onAccepted("?SELECTEMPLOYEES", [this] {
        showSelectEmployees();
        if (!m.SELECTEMPLOYEES)
            removeAllFromPayList(s);
        recomputeCounts(s);
        return Proceed;
    }, false);
    // The message belongs to the employee highlighted in the unpaid list. With nothing highlighted
    // the text is not stored.
    w.onAccepted("?AVMESSAGE", [this] {
        if (auto row = unpaidList->selected())
            changeMessage(s, *row, avMessage);
        return Proceed;
    }, false);

    // The lists.
    w.after(EventKind::Accepted, "?ADD", [this](const UiEvent&) {
        if (auto row = unpaidList->selected())
            if (auto at = addToPayList(s, *row))
                payingList->select(*at);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?DELETE", [this](const UiEvent&) {
        if (auto row = payingList->selected())
            if (auto at = removeFromPayList(s, *row)) {
                // Selecting from code is followed by an explicit showHighlighted, so that the
                // message prompt and entry follow the employee who has just returned.
                unpaidList->select(*at);
                showHighlighted();
            }
        return Proceed;
    });
    w.after(EventKind::Accepted, "?ADDALL", [this](const UiEvent&) {
        addAllToPayList(s);
        payingList->selectFirst();
        return Proceed;
    });
    w.after(EventKind::Accepted, "?DELETEALL", [this](const UiEvent&) {
        removeAllFromPayList(s);
        unpaidList->selectFirst();
        showHighlighted();
        return Proceed;
    });
    w.after(EventKind::Accepted, "?TAG", [this](const UiEvent&) {
        if (auto row = unpaidList->selected())
            toggleTag(s, *row);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?TAGALL", [this](const UiEvent&) {
        tagAll(s, true);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?UNTAGALL", [this](const UiEvent&) {
        tagAll(s, false);
        return Proceed;
    });
    w.after(EventKind::NewSelection, "?AVLIST", [this](const UiEvent&) {
        showHighlighted();
        return Proceed;
    });
    w.window().control("?AVLIST").alert({Key::MouseLeft2, charKey(' ')});
    w.window().control("?PAYLIST").alert({Key::MouseLeft2});
    w.before(EventKind::AlertKey, "?AVLIST", [this](const UiEvent& e) {
        if (e.key == Key::MouseLeft2) {
            // While employees are not being selected, the pay list and its buttons are hidden, so
            // a double click on an unpaid employee does nothing.
            if (m.SELECTEMPLOYEES)
                w.press("?ADD");
            return Refuse;
        }
        if (e.key == charKey(' ')) {
            if (auto row = unpaidList->selected()) {
                toggleTag(s, *row);
                // After a tag the highlight moves down, so repeated presses of the space bar work
                // through the list. With five employees, row 3 moves on to row 4, and row 4 stays
                // because 5 is not below 5.
                if (*row + 1 < m.unpaid.size())
                    unpaidList->select(*row + 1);
                showHighlighted();
            }
            return Refuse;
        }
        return Proceed;
    });
    w.before(EventKind::AlertKey, "?PAYLIST", [this](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        w.press("?DELETE");
        return Refuse;
    });
    // Drops press the same buttons the clerk could click, so dragging, double clicking and the
    // buttons share one handler for each direction.
    w.onDrop("?PAYLIST", [this](const UiEvent& e) {
        if (e.dragId == "FromAVList")
            w.press("?ADD");
    });
    w.onDrop("?AVLIST", [this](const UiEvent& e) {
        if (e.dragId == "FromPayList")
            w.press("?DELETE");
    });
}

// Redraws both lists from the module's rows. It is reached through the hook l.shown, which is why
// the handlers above change the rows and do not refill the lists themselves.
void OptionsWindow::showLists()
{
    auto fill = [](ListRows& list, const std::vector<PaycheckRow>& q) {
        // The selection is read before clear empties the list. It is put back by position, not by
        // employee, and held to the last row: position 7 in a list that now has five rows becomes
        // 4. With no earlier selection the first row is taken, and an empty list gets none.
        const auto at = list.selected();
        list.clear();
        // Values and colours follow the order of columns(). The first value is empty because that
        // column shows just the tag icon.
        for (const auto& r : q)
            list.add({.values = {std::string(), std::int64_t(r.EMPID), r.FULLNAME},
                      .icons = {tagIcon(r)},
                      .cellColours = {coloursOf(r.TAGGEDColours), coloursOf(r.EMPIDColours),
                                      coloursOf(r.FULLNAMEColours)}});
        list.show();
        if (!q.empty())
            list.select(at ? std::min(*at, q.size() - 1) : 0);
    };
    fill(*unpaidList, m.unpaid);
    fill(*payingList, m.pay);
    w.window().control("?EXECPROMPT").hide(!l.executiveOmitted);
    showHighlighted();
}

void OptionsWindow::showHighlighted()
{
    auto& prompt = w.window().control("?AVMESSAGE:Prompt");
    const auto row = unpaidList->selected();
    // The list control and the module's rows are separate, so a position beyond the rows is
    // treated as no selection. The entry is emptied then, so that one employee's message is not
    // left standing without its owner.
    if (!row || *row >= m.unpaid.size()) {
        prompt.text = "Message for Highlighted Employee";
        avMessage.clear();
        return;
    }
    prompt.text = "Message for " + clip(m.unpaid[*row].DISPLAYNAME);
    avMessage = m.unpaid[*row].MESSAGE;
}

void OptionsWindow::showSelectEmployees()
{
    // Called when the window opens and whenever the check box changes, so visibility and width
    // always follow the setting.
    const bool on = m.SELECTEMPLOYEES != 0;
    auto& win = w.window();
    for (const char* use : {"?PAYLIST", "?PAYLIST:Prompt", "?ADD", "?DELETE", "?ADDALL", "?DELETEALL"})
        win.control(use).hide(!on);
    win.control("?AVLIST").at.width = on ? 148 : 325;
}

void OptionsWindow::readDefinition()
{
    Alias<PRLIMITS> row(s);
    row.Report = definition;
    // When the company has no row yet, one is added with empty messages and the clerk's id. In
    // view mode, or when the add fails, the buffer is cleared instead, which leaves limitId
    // without a row to save to.
    if (get(row, PRLIM::KEYREPORT, 1) != err::None) {
        clear(row);
        row.Report = definition;
        row.ReportTitle = definition;
        row.USERID = s.USERID;
        if (viewing || add(row) != err::None)
            clear(row);
    }
    limitId = row.LimitID;
    m.USERMESSAGE = joinedMessage(row);
    m.TAGGEDPAYCHECKMESSAGE = clip(row.W2Filename.view());
}

void OptionsWindow::writeDefinition()
{
    if (viewing || !limitId)
        return;
    Alias<PRLIMITS> row(s);
    // The row is read again by its id before saving, so the fields not set here go back with their
    // current contents.
    row.LimitID = limitId;
    if (get(row, PRLIM::KEYLIMITID) != err::None)
        return;
    // Padding to 300 guarantees that all four cuts exist. A message of 120 characters puts 100 in
    // FieldList and 20 in Filename and leaves the other two blank. The entry stops at 255, so
    // NameTo receives five characters at most.
    const std::string text = padTo(m.USERMESSAGE, 300);
    row.FieldList = clip(sub(text, 1, 100));
    row.Filename = clip(sub(text, 101, 100));
    row.NameFrom = clip(sub(text, 201, 50));
    row.NameTo = clip(sub(text, 251, 50));
    row.W2Filename = cutTo(m.TAGGEDPAYCHECKMESSAGE, 60);
    put(row);   // a failed save of the messages is not told
}

void OptionsWindow::setCheckFormat()
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    // The suite's format and form file are the starting point; a bank account with a format of its
    // own replaces both below.
    m.CHECKFORMAT = clip(sys.PRCheckFormat.view());
    m.CHECKFORMFILE = clip(sys.PRCheckFilename.view());
    Alias<GLBANK> bank(s);
    bank.Account = m.checkingAccount;
    if (!m.checkingAccount.empty() && get(bank, GLBK::KEYACCOUNT) == err::None) {
        // A bank row with a blank format is marked "Default", which keeps the suite's format just
        // as the blank did. Any other name counts as the account's own format.
        if (clip(bank.CheckFormat.view()).empty()) {
            bank.CheckFormat = "Default";
            if (!viewing && put(bank) != err::None)
                message(s, errorText(s) + " Saving GLBank", "File Error", Icon::Exclamation);
        } else if (clip(bank.CheckFormat.view()) != "Default") {
            m.CHECKFORMAT = clip(bank.CheckFormat.view());
            m.CHECKFORMFILE = clip(bank.CheckFormFile.view());
        }
    }
    // The first four characters decide whether the format has a print height. For other formats
    // the control is hidden and PRINTHEIGHT is left as it was.
    const std::string kind = m.CHECKFORMAT.substr(0, 4);
    const bool laser = kind == "9039" || kind == "9085" || kind == "9099" || kind == "9209" || kind == "Magn";
    w.window().control("?PRINTHEIGHT").hide(!laser);
    w.window().control("?PRINTHEIGHT:Prompt").hide(!laser);
    // A stored number above 3 is held to 3, so 7 shows as "Lowest" and the index stays inside
    // heights.
    if (laser)
        m.PRINTHEIGHT = heights[std::min<std::size_t>(sys.LaserPrintHeight, 3)];
}

void OptionsWindow::storePrintPosition()
{
    // The position in heights is the number saved. Nothing is written in view mode, for a height
    // not in the list, or while the control is hidden, since the height then has no bearing on the
    // format.
    const auto at = std::find(heights.begin(), heights.end(), m.PRINTHEIGHT);
    if (viewing || at == heights.end() || w.window().control("?PRINTHEIGHT").hidden)
        return;
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    // An unchanged height ends here, which spares a write to the shared SYSTEMS row.
    if (next(sys) != err::None || sys.LaserPrintHeight == at - heights.begin())
        return;
    sys.LaserPrintHeight = static_cast<Byte>(at - heights.begin());
    if (put(sys) != err::None)
        message(s, errorText(s) + " Saving Systems", "File Error", Icon::Exclamation);
}

// The numbers are read for the new account before the counts are recomputed, because the counts
// depend on the first check number. The format comes from the account's bank row, so it is chosen
// again too.
void OptionsWindow::checkingAccepted()
{
    accountBalance = balanceOf(s, m.checkingAccount, latestPeriod(s));
    m.numbers.readChecks(s, m);
    recomputeCounts(s);
    setCheckFormat();
}

void OptionsWindow::cashAccepted()
{
    ddAccountBalance = balanceOf(s, m.DDCASHACCOUNT, latestPeriod(s));
    m.numbers.readVouchers(s, m);
}

Reply OptionsWindow::mustExist(const std::string& field, std::string& account, int picker)
{
    // An empty account is allowed through. An unknown one opens the picker, and if that is
    // cancelled the clerk is put back in the field and the entry is refused.
    if (account.empty() || inLedger(s, account))
        return Proceed;
    s.buffer<GLMASTER>().Account = account;
    if (w.run(picker, SelectRecord) != RequestCompleted) {
        w.window().select(field);
        return Refuse;
    }
    account = clip(s.buffer<GLMASTER>().Account.view());
    // The accept handler ran its refresh with the unknown account, so it has to run again for the
    // one picked.
    if (picker == CheckingPicker)
        checkingAccepted();
    else
        cashAccepted();
    return Proceed;
}

Reply OptionsWindow::firstCheckAccepted()
{
    recomputeCounts(s);
    const std::string number = m.FIRSTCHECK.toString();
    // Zero stands for no number and is not looked up. Other numbers are checked in GLTRANS
    // together with the checking account, so the same number on another account raises no warning.
    if (m.FIRSTCHECK == Decimal(0) || !exists(s, GLT::KEYCHECKNO, number, m.checkingAccount))
        return Proceed;
    const int answer = message(s,
                               "Check Number " + number + " for account " + clip(m.checkingAccount) + "|" +
                                   "has already been posted.  Are you sure you want|" + "to use this check number?",
                               "Duplicate Check Number Warning", Icon::Exclamation, "&Yes|&No", 2);
    // Yes is the first button. Any other answer sets the number back to zero and recomputes the
    // counts, which had already been worked out from the refused number.
    if (answer == 1)
        return Proceed;
    m.FIRSTCHECK = Decimal(0);
    recomputeCounts(s);
    return Refuse;
}

void OptionsWindow::pickPeriod()
{
    s.buffer<GLFISCAL>().FiscalPeriod = m.POSTINGFP;
    if (w.run(PeriodPicker, SelectRecord) != RequestCompleted)
        return;
    // The choice comes back in the session's GLFISCAL buffer. applyPostingMonth must follow, since
    // it brings the period's description and month into line.
    m.POSTINGFP = s.buffer<GLFISCAL>().FiscalPeriod;
    applyPostingMonth(s);
}

// The run stores the print position itself, once it holds the clerk's mark.
void OptionsWindow::startRun(CheckRunKind kind)
{
    // runChecks fills this with the name of a field when it has one to point at. It stays empty
    // otherwise, and the focus then stays where it is.
    std::string refusedAt;
    switch (runChecks(s, kind, &refusedAt)) {
    case AfterCheckRun::Stay:
        // The clerk is taken to the field the refusal named, when this window shows it.
        if (auto* field = refusedAt.empty() ? nullptr : w.window().find(refusedAt); field && field->usable())
            w.window().select(field->use);
        break;
    case AfterCheckRun::RebuildLists:
        buildUnpaidList(s);
        break;
    case AfterCheckRun::Close:
        w.close(RequestCompleted);
        break;
    }
}

// ADVISEPOSTING decides how far this goes. With 0 just the clerk's activity is recorded; with 1
// the posting flags are raised and the company's other users alerted; with 2 clearance is asked
// for as well.
void OptionsWindow::postingAlert()
{
    if (viewing)
        return;
    const std::string company = clip(s.COMPANYID);
    const std::string me = clip(s.USERID);
    const auto saveRow = [this](Alias<NETUSER>& row) {
        if (put(row) != err::None)
            message(s, errorText(s) + " Saving NetUser", "File Error", Icon::Exclamation);
    };
    Alias<NETUSER> own(s);
    own.UserID = me;
    own.CompanyID = company;
    const bool haveOwn = get(own, NET::KEYUSERCOMPANY) == err::None;
    if (m.ADVISEPOSTING == 0 || (m.ADVISEPOSTING != 1 && m.ADVISEPOSTING != 2)) {
        // A value other than 0, 1 or 2 marks the alert file but alerts no one. endPostingAlert
        // resets that mark for any value but 0.
        if (m.ADVISEPOSTING != 0)
            IniFile(postingAlertFile(s)).write("Posting Alert", company, "1");
        if (haveOwn) {
            own.Activity = printingPaychecksActivity;
            saveRow(own);
        }
        return;
    }
    IniFile(postingAlertFile(s)).write("Posting Alert", company, "1");
    if (haveOwn) {
        own.Activity = printingPaychecksActivity;
        own.PostingFlag = m.ADVISEPOSTING == 1 ? 1 : 9;
        saveRow(own);
    }
    int alerted = 0;
    Alias<NETUSER> other(s);
    set(other.fileBuffer(), -1);
    while (next(other) == err::None) {
        // The clerk's own rows and those of other companies are passed over. Names are compared
        // without regard to case and trailing blanks.
        if (equalNoCase(clip(other.UserID.view()), me) || !equalNoCase(clip(other.CompanyID.view()), company))
            continue;
        other.AlertFlag = 1;
        saveRow(other);
        ++alerted;
    }
    // Clearance is sought just when someone was alerted; a clerk alone in the company goes
    // straight on. The permission is set to 0 before the call, so an answer left from an earlier
    // posting cannot count.
    if (m.ADVISEPOSTING == 2 && alerted) {
        postingGlobals(s).PERMISSIONGRANTED = 0;
        callProcedure(s, "GETPOSTINGCLEARANCE@F");
        if (postingGlobals(s).PERMISSIONGRANTED == 0)
            closeAtOnce = true;
    }
}

// Undoes the marks of postingAlert: the clerk's PostingFlag, the other users' ReplyFlag, the entry
// in the alert file and the activity. It runs on every way out through close.
void OptionsWindow::endPostingAlert()
{
    if (viewing)
        return;
    const std::string company = clip(s.COMPANYID);
    const std::string me = clip(s.USERID);
    if (m.ADVISEPOSTING != 0) {
        Alias<NETUSER> row(s);
        set(row.fileBuffer(), -1);
        while (next(row) == err::None) {
            if (!equalNoCase(clip(row.CompanyID.view()), company))
                continue;
            if (equalNoCase(clip(row.UserID.view()), me))
                row.PostingFlag = 0;
            else
                row.ReplyFlag = 0;
            if (put(row) != err::None)
                message(s, errorText(s) + " Saving NetUser", "File Error", Icon::Exclamation);
        }
        IniFile(postingAlertFile(s)).write("Posting Alert", company, "0");
    }
    // Read after the loop has saved its changes, so this save carries the cleared PostingFlag and
    // does not bring back the old one.
    Alias<NETUSER> own(s);
    own.UserID = me;
    own.CompanyID = company;
    if (get(own, NET::KEYUSERCOMPANY) == err::None && !clip(own.Activity.view()).empty()) {
        own.Activity = "";
        if (put(own) != err::None)
            message(s, errorText(s) + " Saving NetUser", "File Error", Icon::Exclamation);
    }
}

void OptionsWindow::open()
{
    auto& g = postingGlobals(s);
    const Date today = s.clock().today();
    m.FORCEPAYCHECKS = 0;
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    m.POSTINGFP = static_cast<std::uint16_t>(sys.CurrentFP.value().toInt());

    m.PAYPERIODEND = Date();
    {
        // Reads backward and stops at the first transaction not yet paid, whose period end becomes
        // the proposed last day. If there is none, the date stays empty and today is used below.
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), -1);
        while (previous(t) == err::None)
            if (t.Paid == 0) {
                m.PAYPERIODEND = t.PeriodEndDate;
                break;
            }
    }
    readDefinition();
    if (m.PAYPERIODEND.dayNumber() == 0)
        m.PAYPERIODEND = today;
    // The accounts must be set before setCheckFormat, the balances and the number reads, all of
    // which work from them.
    m.checkingAccount = clip(sys.PRChecking.view());
    m.DDCASHACCOUNT = clip(sys.DDCashAccount.view());
    setCheckFormat();

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    accountBalance = balanceOf(s, m.checkingAccount, latestPeriod(s));
    ddAccountBalance = balanceOf(s, m.DDCASHACCOUNT, latestPeriod(s));
    // Changing employees' payroll data is the employee editing right.
    w.window().control("?AVMESSAGE").readonly(!userFound || user.EditEmployees == 0);

    m.CHECKDATE = today;
    g.OFFSETDATE = today;
    m.numbers.readChecks(s, m);
    m.numbers.readVouchers(s, m);

    const IniFile setup(settingsFile(s, "ZWSetup.ini"));
    m.INCLUDEACCRUALSINGROSS =
        setup.getInt("Norvane Tessaro", "CheckStubIncludeAccrualsInGross", 0) != 0 ? 1 : 0;

    // Set before the lists are built, so that the first build can already be shown through it.
    l.shown = [this] { showLists(); };
    l.messagesChanged = false;
    l.viewOnly = viewing;
    showSelectEmployees();
    applyPostingMonth(s);   // the description and month of the period
    buildUnpaidList(s);
    unpaidList->selectFirst();
    showHighlighted();
    // Comes last because it may wait for other users' clearance and may set closeAtOnce, which run
    // looks at once open has returned.
    postingAlert();
}

// The counterpart of open. Each saving step checks for view mode, here or within the method
// called, so the whole sequence can run in either mode.
void OptionsWindow::close()
{
    storePrintPosition();
    writeDefinition();
    if (!viewing)
        IniFile(settingsFile(s, "ZWSetup.ini"))
            .write("Norvane Tessaro", "CheckStubIncludeAccrualsInGross", m.INCLUDEACCRUALSINGROSS ? "1" : "0");
    if (!viewing)
        offerChangedMessages(s);
    endPostingAlert();
    // The module outlives the window, so the selection is switched off here and the next opening
    // starts with all employees.
    m.SELECTEMPLOYEES = 0;
    l.shown = nullptr;
    l.viewOnly = false;
}

void OptionsWindow::run()
{
    build();
    open();
    offerRemembered(s, w.window(), {"?AVMESSAGE", "?DDCASHACCOUNT", "?LOC:CheckingAccount",
                                    "?TAGGEDPAYCHECKMESSAGE", "?USERMESSAGE"});
    // The window is not shown, but open has already raised the alert marks, so close must still
    // run to take them down.
    if (closeAtOnce) {
        close();
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    try {
        w.run();
    } catch (...) {
        // Without this an exception would leave the company's users marked as if posting were
        // still going on. The entries are not remembered on this path.
        close();
        throw;
    }
    rememberEntries(s, w.window(), {"?AVMESSAGE", "?DDCASHACCOUNT", "?LOC:CheckingAccount", "?TAGGEDPAYCHECKMESSAGE",
                                    "?USERMESSAGE"});
    // close can show messages and offer to save changed ones, which may alter the session's
    // response. The clerk's own is kept aside and put back for the caller.
    const int response = s.GLOBALRESPONSE;
    close();
    s.GLOBALRESPONSE = response;
}

} // namespace

void PaycheckOptions(Session& s)
{
    // Printing paychecks is a right of its own, as the instant check's print is.
    if (!mayPrintChecks(s)) {
        message(s, "User " + clip(s.USERID) + " is not authorized to print paychecks.", "Access Denied",
                Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // What the run writes for the clerk goes to clerks who may print checks.
    FileRightScope right(s, printChecksRight);
    // The window is a temporary that ends with this statement, inside the scope of the right, so
    // the files written during the run and on closing both fall under it.
    OptionsWindow(s).run();
}

} // namespace tespr
