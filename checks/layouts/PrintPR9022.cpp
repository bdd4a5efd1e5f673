// Paychecks on the 9022 stock (codes "9022", "9022M") and the 9025 stock ("9025", "9025M"), which shares
// its stubs and has faces of its own: the check on top, the stub below it.
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/SevenInchForm.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

// The constructor prepares two sets of faces, one without a suffix and one under 9025, and a
// shared set of stubs; run picks a face and a stub from the stock code and the premium setting.
// Both sets of faces are 3698 high, so the stub starts at the same place under either.
class Layout9022 {
public:
    explicit Layout9022(Session& s) : f_(s, "PrintPR9022")
    {
        const int payee9022[4] = {1010, 1010, 1010, 1010}, rows9022[4] = {1781, 1958, 2135, 2302};
        FacePlaces check{.number = {6479, 458}, .date = {5073, 1458}, .words = {1021, 1271}, .amount = {6479, 1458}};
        FacePlaces other{.number = {6479, 458}, .date = {5063, 875}, .words = {1010, 1031}, .amount = {6469, 875}};
        // The loop goes over pointers so that it fills the two structures themselves and not
        // copies. It must run before faces is given them.
        for (FacePlaces* p : {&check, &other})
            for (int i = 0; i < 4; ++i)
                p->payeeX[i] = payee9022[i], p->payeeY[i] = rows9022[i];
        f_.faces({.height = 3698,
                  .check = check,
                  .voids = other,
                  .voucher = other,
                  .coName = {0, 94},
                  .coLineX = 271,
                  .coLineY = {292, 427, 563, 698},
                  .nonNegotiable = {5594, 1781}});

        const FacePlaces face9025{.number = {6167, 563}, .date = {5000, 1354}, .words = {750, 1063},
                                  .amount = {6156, 1354}, .payeeX = {750, 750, 750, 750},
                                  .payeeY = {1625, 1802, 1979, 2146}};
        FacePlaces void9025 = face9025;
        void9025.words = {750, 708};
        f_.faces({.suffix = "9025",
                  .height = 3698,
                  .check = face9025,
                  .voids = void9025,
                  .voucher = face9025,
                  .coName = {10, 188},
                  .coLineX = 281,
                  .coLineY = {385, 521, 656, 792},
                  .nonNegotiable = {5333, 1781}});
        addStubs9022And9024(f_, false);
    }

    void run()
    {
        f_.run(nullptr, [this](report::ReportFrame& f) {
            const std::string code = clip(f_.module().CHECKFORMAT);
            // Only the first four characters count, so 9022M uses the 9022 faces; any code that
            // starts otherwise gets the 9025 ones.
            f.print(f_.faceFor(code.compare(0, 4, "9022") != 0 ? "9025" : ""));
            // The length is tested first so that a short code is not read past its end. The M
            // outranks the premium setting: 9025M prints the multi-rate stub even when premium
            // hours are tracked, while 9025 then prints the premium stub.
            f.print(code.size() >= 5 && code[4] == 'M' ? "MULTIRATESTUB"
                    : f_.settings().trackPremium       ? "PREMIUMSTUB"
                                                       : "STUB");
        });
    }

private:
    SevenInchForm f_;
};

} // namespace

void PrintPR9022(Session& s)
{
    Layout9022 layout(s);
    layout.run();
}

} // namespace tespr
