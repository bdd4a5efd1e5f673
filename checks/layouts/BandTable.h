// A band written as its Part's table: fixed texts, print-record fields with their display pictures, other
// values, double rules and the paycheck message, each at its (x, y) in thousandths of an inch.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "checks/layouts/CheckLayoutRun.h"
#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"

namespace tespr {

class BandTable {
public:
    BandTable(report::Band& band, const PrintRecordFields& fields) : b_(band), f_(fields) {}

    // A fixed text; a width of 0 is the text's natural size.
    report::Control& text(int x, int y, std::string fixed, int width = 0, report::Align a = report::Align::Left)
    {
        return b_.text("", {x, y, width, kLine}, std::move(fixed), a);
    }
    // A print-record field ("CheckNumber" is PRCP:CheckNumber) through its picture as the Part writes it:
    // "s15" a text, "n-10.2", "N9.2", "n$-17.2", "d02" a number or date. Named "?PRCP:<field>".
    report::Control& field(std::string_view name, std::string_view picture, int x, int y, int width = 0,
                           int height = kLine, report::Align a = report::Align::Left)
    {
        auto source = picture.starts_with("s") ? f_.text(name) : f_.shown(name, "@" + std::string(picture));
        return b_.text("?PRCP:" + std::string(name), {x, y, width, height}, std::move(source), a);
    }
    // A value that is not a field of the print record, named "?<name>".
    report::Control& value(std::string name, int x, int y, std::function<std::string()> source, int width = 0,
                           report::Align a = report::Align::Left)
    {
        if (!name.starts_with("?"))
            name = "?" + name;
        return b_.text(std::move(name), {x, y, width, kLine}, std::move(source), a);
    }
    // Two horizontal rules of the same length.
    void rules(int x, int length, int y1, int y2)
    {
        b_.line(x, y1, x + length, y1);
        b_.line(x, y2, x + length, y2);
    }
    // The paycheck message as a box of lines; the stubs show its first 255 characters.
    report::Control& message(int x, int y, int width, int height)
    {
        auto text = f_.text("PaycheckMessage");
        return b_.multiLine("?PRCP:PaycheckMessage", {x, y, width, height},
                            [text] { return sub(text(), 1, 255); });
    }

    static constexpr int kLine = 198;

private:
    report::Band& b_;
    const PrintRecordFields& f_;
};

} // namespace tespr
