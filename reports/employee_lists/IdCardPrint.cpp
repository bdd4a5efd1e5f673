// Employee ID cards of the definition whose id is in REPORTFILTER, ten to a sheet of business cards
// (8371: two across, five down): the company logo and name as the card's design asks, the employee's name,
// address, hire date and Social Security number as far as the design includes them, and the photograph.
#include <array>
#include <string>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "reports/employee_lists/IdCardDesign.h"
#include "reports/employee_lists/LabelLines.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace employeelists {

namespace idcard {

using report::Align;
using report::Rect;

// The sheet's cards are 3.5 in by 2 in from 0.75 in left and 0.5 in down the paper, without gaps; the
// lines sit a little closer than on a taller card so that the last one stays on its card.
constexpr Rect kArea{750, 500, 7000, 10000};
constexpr int kCardWidth = 3500, kCardHeight = 2000;
constexpr int kPhotoRight = 3400, kPhotoTop = 450, kPhotoTopLogoOnly = 146, kPhotoLimit = 1500;
constexpr Rect kLogo{135, 146, 1450, 650};
constexpr int kNameTop = 800;
constexpr std::array<int, 5> kLineTops{935, 1065, 1195, 1325, 1455};
constexpr int kHiredTop = 1600, kSsnTop = 1760;

struct CardText {
    std::string COMPANYNAME, FULLNAME, HIRED, HIREDATE, SSN;
    std::array<std::string, 5> ALINE;
};

void printIdCards(Session& s)
{
    report::Report r(report::Paper::letter(), kArea);
    report::Band& band = labelBand(r, kCardWidth, kCardHeight);
    CardText c;
    auto field = [&](std::string name, Rect at, const std::string* value, Align a = Align::Left) -> report::Control& {
        return labelText(band, std::move(name), at, value, a);
    };
    auto& logo = band.image("?LOGO", kLogo, "");
    logo.hidden = true;
    auto& company = field("?COMPANYNAME", Rect{10, 167, 3465, 210}, &c.COMPANYNAME, Align::Center);
    company.font = report::Font{"Times New Roman", 12, true, true};
    std::vector<report::Control*> data;
    data.push_back(&field("?MOD:FULLNAME", Rect{156, kNameTop, 1700, 170}, &c.FULLNAME));
    for (std::size_t i = 0; i < 5; ++i)
        data.push_back(&field("?ALINE" + std::to_string(i + 1), Rect{156, kLineTops[i], 1700, 170}, &c.ALINE[i]));
    data.push_back(&field("?STRING1", Rect{156, kHiredTop, 400, 170}, &c.HIRED));
    data.push_back(&field("?PRE:HireDate", Rect{552, kHiredTop, 1200, 170}, &c.HIREDATE));
    data.push_back(&field("?PRE:SSN", Rect{156, kSsnTop, 1600, 170}, &c.SSN));
    auto& photo = band.image("?EMPLOYEEPHOTO", Rect{kPhotoRight - kPhotoLimit, kPhotoTop, kPhotoLimit, kPhotoLimit}, "");
    PhotoPlaceholder placeholder = addPhotoPlaceholder(band, "?NOPHOTO");

    RunPictures pictures;
    auto& PRLIM = s.buffer<PRLIMITS>();
    runCards(s, r, "ID Cards", [&](report::ReportFrame& f) {
        const PRLIMITS d = PRLIM;
        const EmployeeListDefinition def(d);
        const CardDesign design = cardDesign(d);
        applyFont(company, design.companyFont);
        for (report::Control* t : data)
            applyFont(*t, design.dataFont);

        // The logo, as the mode asks; a missing or unreadable one prints the card as without a logo.
        char mode = def.logoMode();
        std::optional<RunPictures::Picture> logoPicture;
        if (mode != 'N' && (logoPicture = pictures.definitionLogo(s, d.LimitID))) {
            const Rect fitted = fitPicture(logoPicture->width, logoPicture->height, kLogo.width, kLogo.height);
            logo.rect = Rect{kLogo.x, kLogo.y, fitted.width, fitted.height};
            logo.imagePath = logoPicture->path;
        } else {
            mode = 'N';
        }
        logo.hidden = mode == 'N';
        company.hidden = mode == 'L';
        if (mode == 'C') {
            company.align = Align::Left;
            company.rect.x = logo.rect.x + logo.rect.width + 50;
            company.rect.width = 3450 - company.rect.x;
        }
        const int photoTop = mode == 'L' ? kPhotoTopLogoOnly : kPhotoTop;
        c.COMPANYNAME = cutTo(companyName(s), 40);
        c.HIRED = def.cardHireDate() ? "Hired:" : "";
        // The card honours the definition's choice for the number; a clerk who may not see numbers gets
        // the last four digits at most.
        SsnPrinting ssn = def.cardSsn() ? def.ssn() : SsnPrinting::None;
        if (ssn == SsnPrinting::Full && !mayViewPayAmounts(s))
            ssn = SsnPrinting::LastFour;

        eachLabelEmployee(s, f, d, true, [&](const PREMP& e) {
            c.FULLNAME = shownName(d, e, 50);
            c.ALINE = labelAddressLines(e, def.cardAddress());
            c.HIREDATE = def.cardHireDate() && !e.HireDate.isNull() ? trim(format(e.HireDate, "@d1")) : std::string();
            c.SSN = ssnText(e.SSN, ssn);
            photo.hidden = true;
            placeholder.show(false);
            const auto p = pictures.employeePhoto(s, e.EmployeeID);
            if (p && !p->path.empty()) {
                Rect at = fitPicture(p->width, p->height, kPhotoLimit);
                photo.rect = Rect{kPhotoRight - at.width, photoTop, at.width, at.height};
                photo.imagePath = p->path;
                photo.hidden = false;
            } else {
                placeholder.place(kPhotoRight, photoTop);
                placeholder.show(true);
            }
            f.print(band);
        });
    });
}

} // namespace idcard

} // namespace employeelists

void PrintIDCards(Session& s) { employeelists::idcard::printIdCards(s); }

} // namespace tespr
