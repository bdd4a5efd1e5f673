// What the state form and the province form share: a new row's defaults, the lists of the state's rows
// of other files with the buttons that open their forms, the workers' compensation and liability tabs,
// and the refresh of unposted timesheet lines after a change.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/Form.h"
#include "platform/data/Records.h"

namespace tespr {

struct PRSTATE;

inline constexpr const char* stateLogArea = "Setup Payroll State & Local Taxes";

// The defaults of a new state or province row, shown or not.
void primeState(PRSTATE& st);

// Carries the state's unemployment rates and its current compensation and liability rate rows onto the
// unposted timesheet lines charged to it. Only lines whose rates change are written.
void refreshTimesheetRates(Session& s, const PRSTATE& st);

// Lists on a form of the state's rows of another file, each with send-to, "&Add", "&Change" and
// "&Delete" buttons that open the row's form.
class StateRowLists {
public:
    using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>;   // (key, column texts)
    struct List {
        std::string name;                      // the list is "?<name>", its buttons "?<name>:Insert" and so on
        std::string sendToTitle;               // followed by the state's name
        std::vector<std::string> headers;
        std::function<Rows()> rows;
        std::function<bool(const std::string&)> load;   // the row with this key into its file's buffer
        Procedure form;
        std::vector<std::string> keys;
    };

    StateRowLists(FormWindow& w, PRSTATE& st) : w_(w), st_(st) {}
    // Adds the list and its buttons where the window is building; `remove` replaces the plain delete.
    List* add(List spec, std::function<void()> remove = {});
    void fill(List& l);
    void fillAll();
    bool loadSelected(List& l);

private:
    FormWindow& w_;
    PRSTATE& st_;
    std::deque<List> lists_;
};

struct RateTabs {
    Control* workersComp = nullptr;
    Control* liability = nullptr;
};
// The "Workers Compensation" and "General Liability" tabs of the sheet with their accounts, limits,
// methods and rate lists; a list shows dollars while its method is an amount per hour.
RateTabs addRateTabs(FormWindow& w, Control& sheet, StateRowLists& lists, PRSTATE& st);

// The tabbed forms' keys and help: Insert and Alt+I press the add button of the list on the tab showing
// (`adds` pairs a tab's number with that button), and the Help button opens `page` at the anchor of the
// tab showing.
void addKeysByTab(FormWindow& w, Control& sheet, std::vector<std::pair<int, std::string>> adds);
void helpByTab(FormWindow& w, Control& sheet, std::string page, const char* (*anchor)(int tab));

// One row of the payments grid: the vendor and batch that receive a withholding, and what to do when
// the vendor's invoice is already in the batch.
struct StatePayment {
    const char* prompt;
    std::string vendorUse, batchUse, optionUse;
    ULong& vendor;
    UShort& batch;
    Byte& createNew;
};
// The grid where the window is building: a line per row, then the invoice choice of each row.
void addPayments(FormWindow& w, std::vector<StatePayment>& rows, const std::string& vendorPicture,
                 const std::string& batchPicture, Procedure batchPicker);
// The rules of OK, in this order: the first payment with a vendor but no batch is refused (its batch shown
// on the payments tab); the row is saved; a change carries its rates onto the unposted timesheet lines;
// the log row "Added State (..." or, when something changed since the form opened, "Changed State (...".
// Call it while building the form, with the row as the form opens it.
void stateSaveRules(FormWindow& w, PRSTATE& st, Control& sheet, int paymentsTab,
                    const std::vector<StatePayment>& payments);

} // namespace tespr
