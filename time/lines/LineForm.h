// What the line forms share, kept small: the save checks talking through the form, the rate and hours
// fields tied to the open timesheet's running totals and the overtime derivation, and OK running the save
// checks before the final pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "time/lines/TimesheetLines.h"

namespace tespr {

class FormWindow;
class ListRows;

// A rate or hours entry already built over the line: what it held before the user typed is remembered, and
// when the user accepts it (never in the final pass) the timesheet's totals follow; a rate accepted also
// derives the overtime and premium rates, but only when the user changed it. `then` runs afterwards.
void watchLineAmount(FormWindow& w, PRTIMDET& line, const std::string& control, LineField f,
                     const LineRuleVariant& v = {}, std::function<void()> then = {});

// OK runs the save checks before the final pass and the save: a refused line keeps the form open, a new
// line without hours closes it unsaved, and an existing line without hours is deleted when the user says
// so. Opened to view, the checks run on a copy and OK then only closes: nothing is kept.
void checkLineOnOk(FormWindow& w, PRTIMDET& line, LineCheckVariant v = {});



// The buttons "Ch&ange" (the tax and accrual codes window) and "&Equipment" (the equipment time log), both
// on the line in its buffer. A certified craft the codes window changed (or a fringe table, when
// `fringeTable`) brings back the employee's rates, the premium rate only when `premium`, under the
// prevailing floor; `then` follows either window.
struct LineCodesReset {
    bool fringeTable = false;
    bool premium = true;
    LineRuleVariant rules = {};
};
void lineCodesButtons(FormWindow& w, PRTIMDET& line, LineCodesReset reset = {}, std::function<void()> then = {});

// The hours the employee already has on the line's date, in a list beside the form, with their total (shown
// in red past a day's hours). The panel's button, declared by the form where it stands, toggles it; the
// list and total are added where the panel is made. It opens as the user last left it, and the form's close
// keeps that (SaveHoursPanelSetting).
class LineHoursPanel {
public:
    struct Layout {
        std::string button = "?HoursPanel", list = "?HoursList", total = "?HoursTotal";
        std::vector<std::string> alsoShown = {};    // headings shown with the panel
        int closedHeight = 150, openHeight = 210;
        bool currentWithoutChangeOrder = false;     // the line's own entry names no change order
    };
    LineHoursPanel(FormWindow& w, Layout layout);
    ~LineHoursPanel();

    void open(bool on);
    void toggle();
    // The line's own entry and the total follow its codes and hours (never in the OK pass).
    void refresh();
    // The line moved to another date: the list is built again.
    void rebuild();

private:
    void fill();
    FormWindow& w_;
    Layout layout_;
    std::unique_ptr<ListRows> list_;
};

} // namespace tespr
