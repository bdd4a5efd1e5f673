// What the line forms share, kept small: the save checks talking through the form, the rate and hours
// fields tied to the open timesheet's running totals and the overtime derivation, and OK running the save
// checks before the final pass.
#pragma once

#include <functional>
#include <string>

#include "time/lines/TimesheetLines.h"

namespace tespr {

class FormWindow;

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

} // namespace tespr
