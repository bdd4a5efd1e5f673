// The drawing of Form 940's pages on blank letter paper: where each data box sits, and the fixed texts,
// lines and boxes around them. Internal to reports/federal_returns.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"

namespace tespr {

class Session;

// A data box of Form 940 by its control's name ("TAXID1", "FUTAWAGES_53", "TAXID1:2"), in thousandths of
// an inch from the top left corner of its page; nothing for a name the form has no box for.
std::optional<report::Rect> form940Box(std::string_view name);

class Form940Layout {
public:
    Form940Layout();
    report::Report& report() { return report_; }

    // A band that fills one page.
    report::Band& page(std::string name);
    // The data box `name` drawn, with its value printed inside it when the band prints.
    void field(report::Band& b, const std::string& name, std::function<std::string()> value);
    // The caption beside a box, one or two lines.
    void label(report::Band& b, const std::string& box, std::string line1, std::string line2 = {});
    void title(report::Band& b, std::string title, std::string subtitle, std::string department, std::string omb,
               std::string scan);
    void scan(report::Band& b, std::string number);
    void einCaption(report::Band& b, int x, int y);
    // The type-of-return frame and the heads of Parts 1 to 4.
    void page1Heads(report::Band& b);
    void foot(report::Band& b, std::string left, std::string right);
    void preparer(report::Band& b);
    void scheduleAHeads(report::Band& b);
    void stateLabel(report::Band& b, std::size_t row);
    void voucher(report::Band& b);

private:
    report::Report report_;
};

// Runs the form through the federal form print frame: `print` lays out the pages once, after the walk of
// the saved report definitions; then preview or print, the PDF `pdfName` under DATAPATH, and its e-mail.
void runForm940(Session& s, Form940Layout& form, std::string procedure, std::string pdfName,
                const std::function<void(report::ReportFrame&)>& print);

} // namespace tespr
