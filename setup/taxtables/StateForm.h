// What the state form and the province form share: a new row's defaults, the lists of the state's rows
// of other files with the buttons that open their forms, the workers' compensation and liability tabs,
// and the refresh of unposted timesheet lines after a change.
#pragma once

#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/DetailList.h"
#include "platform/window/FormTabs.h"
#include "platform/data/Records.h"

namespace tespr {

struct PRSTATE;

inline constexpr const char* stateLogArea = "Setup Payroll State & Local Taxes";
// The wage limits are shown in whole dollars.
inline constexpr const char* wholeDollarPicture = "@n13";

// The defaults of a new state or province row, shown or not. Its FUTA credit agrees with the company's
// stored FUTA rate: the full 5.40 against the gross rate (6.0), none against a rate already net of it.
void primeState(Session& s, PRSTATE& st);

// Carries the state's unemployment rates and its current compensation and liability rate rows onto the
// unposted timesheet lines charged to it, all in one transaction. Only lines whose rates change are
// written; when the transaction cannot begin (another user is writing lines) none is, and the user is
// told once.
void refreshTimesheetRates(Session& s, const PRSTATE& st);

// The lists on a form of the state's rows in other files, each with send-to, "&Add", "&Change" and
// "&Delete" buttons ("?<name>:SendTo" and so on) that open the row's form.
class StateLists {
public:
    explicit StateLists(PRSTATE& st) : st_(st) {}
    // The setup of one list: its rows hold the state's code in `stateField`; send-to names them by
    // `sendToTitle` followed by the state's name.
    DetailSetup setup(std::string name, std::string sendToTitle, DetailKey stateField, Procedure form);
    DetailList& add(std::unique_ptr<DetailList> l);
    void fillAll();

private:
    PRSTATE& st_;
    std::vector<std::unique_ptr<DetailList>> lists_;
};

struct RateTabs {
    Control* workersComp = nullptr;
    Control* liability = nullptr;
};
// The "Workers Compensation" and "General Liability" tabs of the sheet with their accounts, limits,
// methods and rate lists; a list shows dollars while its method is an amount per hour. The windows these
// tabs open are given the form's view request; in a form opened to view the rate increases are off.
RateTabs addRateTabs(FormWindow& w, Control& sheet, StateLists& lists, PRSTATE& st);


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
