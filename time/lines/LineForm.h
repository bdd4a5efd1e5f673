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

// The checks' questions and messages through the session's Ui; a check that names a field puts the focus
// on that field of the form.
class LineFormChecks : public LineCheckWindow {
public:
    LineFormChecks(Session& s, FormWindow& w) : LineCheckWindow(s), w_(w) {}
    void focus(const std::string& control) override;

private:
    FormWindow& w_;
};

// A rate or hours entry already built over the line: what it held before the user typed is remembered, and
// when the user accepts it (never in the final pass) the timesheet's totals follow; a rate accepted also
// derives the overtime and premium rates, but only when the user changed it. `then` runs afterwards.
void watchLineAmount(FormWindow& w, PRTIMDET& line, const std::string& control, LineField f,
                     const LineRuleVariant& v = {}, std::function<void()> then = {});

// OK runs the save checks before the final pass and the save: a refused line keeps the form open, a new
// line without hours closes it unsaved, and an existing line without hours is deleted when the user says
// so. Opened to view, the checks run on a copy and OK then only closes: nothing is kept.
void checkLineOnOk(FormWindow& w, PRTIMDET& line, LineCheckVariant v = {});
// The same when the variant depends on the line as OK finds it (the other-pay line's pay type).
void checkLineOnOk(FormWindow& w, PRTIMDET& line, std::function<LineCheckVariant()> variant);

// The suite's date keys (those EDITDATE knows, and the keypad's + and -) in a line's date field: each
// moves the date at once; `then` follows each move. Nothing moves in a viewed line.
void lineDateKeys(FormWindow& w, const std::string& control, Date& date, std::function<void()> then = {});

// The keypad's 5, 6 and point in the kind list pick Job, G/L Account and Equipment at once, as accepted;
// a kind the list does not offer is refused.
void lineKindKeys(FormWindow& w, const std::string& control, PRTIMDET& line);

// F2 in one of these fields presses its lookup button, the field's use + ":Lookup".
void lineLookupKeys(FormWindow& w, std::vector<std::string> fields);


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
