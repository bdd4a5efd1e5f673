// Rotary cards of the employees a definition chooses, on sheet 5385 (two across, four down): name and
// address as on the mailing labels, the phones, the e-mail address, the hire date, the emergency contact
// and, when the definition asks for it, the employee's photograph.
#include <array>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/LabelLines.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace employeelists {

namespace rotary {

using report::Rect;

// The sheet's cards are 4 in by 2.167 in, from 0.25 in left and 1.167 in down the paper.
constexpr Rect kArea{250, 1167, 8000, 8670};
// Two cards fill the area's width of 8000, and four take 8668 of its height of 8670, so a taller
// card would cost the sheet its fourth row.
constexpr int kCardWidth = 4000, kCardHeight = 2167;
constexpr int kPhotoRight = 3667, kPhotoTop = 385, kPhotoLimit = 1500;

// The band's texts hold pointers to these strings, so one Card lives for the whole run and is
// refilled for each employee.
struct Card {
    std::string FULLNAME, PHONE2, PHONE, EMAIL, HIRED, CONTACT, CONTACTPHONE;
    std::array<std::string, 5> ALINE;
};

void printPhotoCards(Session& s)
{
    report::Report r(report::Paper::letter(), kArea);
    report::Band& band = labelBand(r, kCardWidth, kCardHeight);
    Card c;
    auto field = [&](std::string name, Rect at, const std::string* value) -> report::Control& {
        return labelText(band, std::move(name), at, value);
    };
    field("?MOD:FULLNAME", Rect{156, 0, 1800, 170}, &c.FULLNAME);
    field("?LOC:PHONE2", Rect{2000, 0, 1900, 170}, &c.PHONE2);
    const int lineTops[] = {146, 292, 437, 583, 740};
    // The first address line shares its row with the home phone at 2000, so it is 1800 wide and
    // ends at 1956; the lines below have room for 2300.
    for (std::size_t i = 0; i < 5; ++i)
        field("?ALINE" + std::to_string(i + 1), Rect{156, lineTops[i], i == 0 ? 1800 : 2300, 170}, &c.ALINE[i]);
    field("?LOC:PHONE", Rect{2000, 146, 1900, 170}, &c.PHONE);
    field("?LOC:EMAIL", Rect{156, 969, 3700, 170}, &c.EMAIL);
    band.text("?STRING1", Rect{156, 1219, 400, 170}, std::string("Hired:"));
    field("?PRE:HireDate", Rect{552, 1219, 900, 170}, &c.HIRED);
    band.text("?STRING2", Rect{156, 1417, 700, 170}, std::string("Contact:"));
    field("?PRE:EmergencyCont", Rect{250, 1594, 1900, 170}, &c.CONTACT);
    field("?PRE:EmergencyContPhone", Rect{250, 1760, 1900, 170}, &c.CONTACTPHONE);
    auto& photo = band.image("?EMPLOYEEPHOTO", Rect{kPhotoRight - kPhotoLimit, kPhotoTop, kPhotoLimit, kPhotoLimit}, "");
    PhotoPlaceholder placeholder = addPhotoPlaceholder(band, "?NOPHOTO");
    placeholder.place(kPhotoRight, kPhotoTop);

    // Declared outside the run's callback, so the extracted picture files still exist until
    // runCards has returned.
    RunPictures pictures;
    auto& PRLIM = s.buffer<PRLIMITS>();
    runCards(s, r, "Rotary Cards 5385",
        [&](report::ReportFrame& f) {
            const PRLIMITS d = PRLIM;
            eachLabelEmployee(s, f, d, false, [&](const PREMP& e) {
                // A blank value gives an empty string, so no caption stands alone. The limit
                // includes the caption: "Mobile: " takes 8 of the 22 characters and leaves 14 for
                // the number.
                auto prefixed = [](std::string_view label, const auto& value, std::size_t keep) {
                    return clip(value.view()).empty() ? std::string() : cutTo(std::string(label) + value.padded(), keep);
                };
                c.PHONE2 = clip(prefixed("Mobile: ", e.Phone2, 22));
                c.PHONE = clip(prefixed("Home: ", e.Phone, 22));
                c.EMAIL = clip(prefixed("Email: ", e.Email, 60));
                c.HIRED = e.HireDate.isNull() ? std::string() : trim(format(e.HireDate, "@d1"));
                c.CONTACT = clip(e.EmergencyCont.view());
                c.CONTACTPHONE = clip(cutTo(std::string(e.EmergencyContPhone.view()), 14));
                // The controls are reused from card to card, so both are hidden first; otherwise
                // an employee without a photo would show the previous one's picture or
                // placeholder.
                photo.hidden = true;
                placeholder.show(false);
                if (d.NONTAXDEDUCTIONS == 1) {
                    // No photo row, or a row without a file name, leaves the space empty. The
                    // placeholder appears for a picture that is on file but could not be written
                    // out or read.
                    if (const auto p = pictures.employeePhoto(s, e.EmployeeID)) {
                        if (p->path.empty()) {
                            placeholder.show(true);
                        } else {
                            // The picture hangs from its top right corner. A 2000 by 3000 photo is
                            // fitted to 1000 by 1500 and starts at 3667 - 1000 = 2667, while one
                            // 1500 wide starts at 2167.
                            Rect at = fitPicture(p->width, p->height, kPhotoLimit);
                            at.x = kPhotoRight - at.width;
                            at.y = kPhotoTop;
                            photo.rect = at;
                            photo.imagePath = p->path;
                            photo.hidden = false;
                        }
                    }
                }
                // Name and address are filled before the print, because the band's texts are
                // evaluated there.
                c.FULLNAME = labelName(e, d.GENERAL != 0);
                c.ALINE = labelAddressLines(e);
                f.print(band);
            });
        });
}

} // namespace rotary

} // namespace employeelists

void PRAvery5385(Session& s) { employeelists::rotary::printPhotoCards(s); }

} // namespace tespr
