// Our own drawing of Form W-2, made by the report engine: a box per item with its caption, the year and the
// form's title. The W-2 view shows it as a picture and puts each field over its box; one table gives both
// the drawing and the places of the fields.
#include <filesystem>
#include <string>

#include "platform/runtime/Paths.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/report/Report.h"

namespace tespr {

namespace w2_form {

using report::Rect;

// Thousandths of an inch on the drawn form.
constexpr int FormWidth = 8000, FormHeight = 4000;

const std::vector<W2FormBox>& boxes()
{
    static const std::vector<W2FormBox> table = {
        {"a", "a Employee's social security number", {2000, 0, 2400, 400}},
        {"b", "b Employer identification number (EIN)", {0, 400, 4400, 400}},
        {"c", "c Employer's name, address, and ZIP code", {0, 800, 4400, 1000}},
        {"e", "e Employee's first name and initial    Last name    Suff.", {0, 1800, 4400, 500}},
        {"f", "f Employee's address and ZIP code", {0, 2300, 4400, 700}},
        {"1", "1 Wages, tips, other compensation", {4400, 400, 1800, 400}},
        {"2", "2 Federal income tax withheld", {6200, 400, 1800, 400}},
        {"3", "3 Social security wages", {4400, 800, 1800, 400}},
        {"4", "4 Social security tax withheld", {6200, 800, 1800, 400}},
        {"5", "5 Medicare wages and tips", {4400, 1200, 1800, 400}},
        {"6", "6 Medicare tax withheld", {6200, 1200, 1800, 400}},
        {"7", "7 Social security tips", {4400, 1600, 1800, 400}},
        {"8", "8 Allocated tips", {6200, 1600, 1800, 400}},
        {"10", "10 Dependent care benefits", {6200, 2000, 1800, 400}},
        {"11", "11 Nonqualified plans", {4400, 2400, 1800, 400}},
        {"12a", "12a", {6200, 2400, 1800, 300}},
        {"12b", "12b", {6200, 2700, 1800, 300}},
        {"12c", "12c", {6200, 3000, 1800, 300}},
        {"12d", "12d", {6200, 3300, 1800, 300}},
        {"13", "13 Statutory employee / Retirement plan / Third-party sick pay", {4400, 2800, 1800, 500}},
        {"14", "14 Other", {4400, 3300, 1800, 700}},
        {"15", "15 State  Employer's state ID number   16 State wages   17 State income tax   "
               "18 Local wages   19 Local income tax   20 Locality name",
         {0, 3000, 4400, 1000}},
    };
    return table;
}

} // namespace w2_form

const std::vector<W2FormBox>& w2FormBoxes() { return w2_form::boxes(); }

report::PageMetafile drawW2Form(int year)
{
    using namespace w2_form;
    report::PageMetafile page;
    page.width = FormWidth;
    page.height = FormHeight + 400;
    const report::Font caption{.family = "Arial", .size = 6};
    for (const auto& b : boxes()) {
        page.items.emplace_back(report::BoxItem{.rect = {b.at.x, b.at.y, b.at.width, b.at.height}, .pen = report::Black});
        page.items.emplace_back(report::TextItem{.x = b.at.x + 30, .y = b.at.y + 20, .text = b.caption, .font = caption});
    }
    page.items.emplace_back(report::TextItem{.x = 0, .y = FormHeight + 60, .text = "Form W-2 Wage and Tax Statement",
                                             .font = {.family = "Arial", .size = 11, .bold = true}});
    page.items.emplace_back(report::TextItem{.x = FormWidth / 2, .y = FormHeight + 40, .text = std::to_string(year),
                                             .font = {.family = "Arial", .size = 18, .bold = true},
                                             .align = report::Align::Center});
    return page;
}

std::string writeW2FormPicture(int year)
{
    // Drawn once per year in the process's private folder, which goes at exit.
    const auto path = processTempFolder() / ("w2-" + std::to_string(year) + ".png");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !report::writePng(drawW2Form(year), path.string(), 96))
        return {};
    return path.string();
}

} // namespace tespr
