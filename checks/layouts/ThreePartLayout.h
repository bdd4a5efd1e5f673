// What the three-part check layouts share: two pay stubs and one check face a page, on the same stub
// bands but for a few positions, each layout with its own check face and band order. A layout's file
// gives its coordinates in a ThreePartForm; the bands are built from it here.
#pragma once

#include <array>

namespace tespr {

class Session;

struct ThreePartForm {
    const char* name;             // the print job's name: "PrintPR9039b"
    const char* multiRateCode;    // the format code that prints the multi-rate stub: "9039M(b)"
    enum class Order { StubCheckStub, CheckStubStub, StubStubCheck } order;

    struct At {
        int x, y;
    };
    // The faces (CHECK, VOIDCHECK, DDEPCHECK), thousandths of an inch in the band.
    int checkHeight;
    At number, date, amount, words, payee;
    std::array<int, 3> addressY;              // Address1 to Address3, at the payee's x
    At voidText;                              // "VOID**VOID**VOID**VOID**"
    At voidPayee;                             // the void face's name and addresses
    std::array<int, 3> voidAddressY;
    At coName;                                // the voucher's company name and lines
    int coLineX;
    std::array<int, 4> coLineY;
    At voucherCaption, nonNegotiable;

    // Where STUB and PREMIUMSTUB differ between the layouts.
    int stubTitleWidth, stubDisplayWidth, stubDateX, stubDateWidth;
    int stubWagesX, stubTaxableX;
    int stubMessageWidth, stubMessageHeight;
    int premiumTaxableX, premiumTitleWidth;
    bool premiumMessage;                      // PREMIUMSTUB carries the paycheck message
    int premiumMessageWidth, premiumMessageHeight;

    // Where MULTIRATESTUB differs.
    int rateCheckCaptionX, rateCheckNumberX, rateTitleX, rateDisplayX;
    int rateNameWidth, rateDescriptionWidth;
    int rateWagesX, rateTaxableX, rateQtyX, rateRateX, ratePayX, rateHoursX;
    int rateMessageY, rateMessageWidth, rateMessageHeight;
};

// Runs the check layout run over the form.
void printThreePart(Session& s, const ThreePartForm& form);

} // namespace tespr
