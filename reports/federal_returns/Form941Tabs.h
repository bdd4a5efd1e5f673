// What the two Form 941 setups (the 2020 layout and the earlier one) show alike: Parts 4 and 5, the
// Schedule B tab with a list of days for each month of the quarter and its rules, the texts that follow
// the quarter, and the buttons along the bottom. Internal to reports/federal_returns.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

class Form941Tabs {
public:
    // Parts 4 and 5 on a tab of `sheet`: the designee (open only with "Yes") and the signer.
    void addPartsFourAndFive(WindowManager& w, Control& sheet, FederalReturnFigures& f);
    // The daily liabilities of a semiweekly depositor, a list and a total per month, on a tab of `sheet`.
    void addScheduleB(WindowManager& w, Control& sheet, FederalReturnFigures& f, const std::string& caption,
                      const std::string& amountPicture);
    // The bottom buttons: Print 941, the blank voucher, Restore, Close and Help.
    static void addButtons(WindowManager& w);

    void showLists(const FederalReturnFigures& f);
    void showSchedule(const FederalReturnFigures& f, Control& monthlyGroup);
    // The quarter's month headings and the date of line 1's prompt.
    void showQuarterTexts(const FederalReturnFigures& f, Control& twelfth, const std::string& twelfthPrompt);
    void showDesignee(const FederalReturnFigures& f);

    // The change button and a double click change the highlighted day of a month, then `changed` runs.
    void dayRules(WindowManager& w, FederalReturnFigures& f, std::function<void()> changed);
    // Print and the blank voucher, with the print choice on a right click; Close saves through `save`
    // (telling when it cannot); Help.
    static void buttonRules(WindowManager& w, std::function<void()> print, std::function<void()> printBlank,
                            std::function<bool()> save);

private:
    Control* designee_ = nullptr;
    Control* scheduleB_ = nullptr;
    std::array<Control*, 3> headings_{};
    std::vector<std::unique_ptr<ListRows>> lists_;
};

} // namespace tespr
