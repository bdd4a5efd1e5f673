// Paychecks on the 9024 stock (codes "9024" and "9024M"): the stub on top, the check below it. A railroad
// payroll's stubs say "RR Tax" where others say "FICA".
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

class Layout9024 {
public:
    explicit Layout9024(Session& s) : f_(s, "PrintPR9024")
    {
        addStubs9022And9024(f_, true);
        FacePlaces check{.number = {6427, 656}, .date = {5156, 1448}, .words = {750, 1188}, .amount = {6375, 1448},
                         .payeeX = {750, 750, 750, 750}, .payeeY = {1875, 2052, 2229, 2396}};
        FacePlaces voids = check;
        voids.words = {750, 833};
        f_.faces({.height = 3333,
                  .check = check,
                  .voids = voids,
                  .voucher = check,
                  .coName = {0, 198},
                  .coLineX = 271,
                  .coLineY = {396, 531, 667, 802},
                  .nonNegotiable = {5469, 2010}});
    }

    void run()
    {
        f_.run(
            [this] {
                if (f_.settings().currency) {
                    const std::string rate = currencyPicture("n$9.3B");
                    for (int n = 1; n <= 12; ++n)
                        f_.repicture(f_.band("MULTIRATESTUB"), "PRCP:Rate" + std::to_string(n), rate);
                }
                if (f_.settings().payrollType == 1)
                    for (const char* stub : {"STUB", "PREMIUMSTUB", "MULTIRATESTUB"})
                        for (report::Control& c : f_.band(stub).controls())
                            if (!c.source && c.text == "FICA")
                                c.text = "RR Tax";
            },
            [this](report::ReportFrame& f) {
                const std::string code = clip(f_.module().CHECKFORMAT);
                const std::string face = f_.faceFor();
                f.print(code == "9024M" ? "MULTIRATESTUB" : f_.settings().trackPremium ? "PREMIUMSTUB" : "STUB");
                f.print(face);
            });
    }

private:
    SevenInchForm f_;
};

} // namespace

void PrintPR9024(Session& s)
{
    Layout9024 layout(s);
    layout.run();
}

} // namespace tespr
