// The figures of a federal return that its setup window computes and edits and hands to its print as a
// value: the header, the quarter, the Form 941 lines, the month and day liabilities, the designee and
// signer, and the print marks; kept between sessions in section "941" of forms.ini in the company folder.
// Internal to reports/federal_returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "reports/federal_returns/FederalReturns.h"

namespace tespr {

class Session;

// One month of Schedule B: the liability of each day, row n for day n.
struct DailyLiability {
    std::uint8_t day = 0;
    Dec<15, 2> amount;
};
struct DailyLiabilityList {
    std::array<DailyLiability, 31> rows = [] {
        std::array<DailyLiability, 31> r{};
        for (std::uint8_t d = 0; d < 31; ++d)
            r[d].day = static_cast<std::uint8_t>(d + 1);
        return r;
    }();
    DailyLiability& operator[](int day) { return rows[static_cast<std::size_t>(day - 1)]; }
    const DailyLiability& operator[](int day) const { return rows[static_cast<std::size_t>(day - 1)]; }
    Decimal total() const;
    // Odd days are shaded with the clerk's list shading, even days are not.
    static bool shaded(int day) { return day % 2 == 1; }
};

using Amount = Dec<15, 2>;

struct FederalReturnFigures {
    // Header.
    Str<40> ModCompanyName, ModTradeName;
    Str<50> ModAddress, ModAddress2;   // the suite or room is never saved
    Str<30> ModCity;
    Str<2> ModState;
    Str<10> ModZip;
    Str<20> ModEmployerID;
    Str<5> ModStateCode;
    Str<1> ModDifferentAddress, ModNoMoreReturns, ModSeasonalEmployer;
    Date ModFinalWageDate;
    Str<1> ThirdPartyYes;
    Str<50> DesigneeName;
    Str<14> DesigneePhone;
    Str<5> DesigneePIN;
    Str<100> PrintedNameTitle;
    Str<40> SignerTitle;   // never saved
    Date DateSigned;
    Str<14> SignerPhone;

    // Quarter.
    std::uint8_t ModQuarter = 0;
    std::uint16_t ModYear = 0;
    Date ModQuarterEnd;

    // Form 941 lines.
    std::uint32_t Mod941_1 = 0;
    Amount Mod941_2, Mod941_3;
    Str<1> Mod941_4;
    Amount Mod941_5a1, Mod941_5a2, Mod941_5ai1, Mod941_5ai2, Mod941_5aii1, Mod941_5aii2, Mod941_5b1, Mod941_5b2,
        Mod941_5c1, Mod941_5c2, Mod941_5d1, Mod941_5d2, Mod941_5e, Mod941_5f, Mod941_6;
    Dec<5, 2> Mod941_7;   // fractions of cents: at most 999.99 either way
    Amount Mod941_8, Mod941_9, Mod941_10, Mod941_11a, Mod941_11b, Mod941_11c, Mod941_11d, Mod941_12, Mod941_13a,
        Mod941_13b, Mod941_13c, Mod941_13d, Mod941_13e, Mod941_13f, Mod941_13g, Mod941_14, Mod941_15;
    Str<1> Mod941_15Check, Mod941_16;
    Amount Mod941_16_1, Mod941_16_2, Mod941_16_3, Mod941_16T;
    char DepositSchedule = 'S';   // 'L' line 10 under 2,500, 'M' monthly, 'S' semiweekly
    Amount Mod941_19, Mod941_20, Mod941_21, Mod941_22, Mod941_23, Mod941_24, Mod941_25;

    // Schedule B: months 1 to 3 of the quarter.
    std::array<DailyLiabilityList, 3> days;
    Amount ModATotal, ModBTotal, ModCTotal, ModABCTotal;

    // Print marks.
    std::array<char, 9> TAXID{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<char, 4> QCHECK{' ', ' ', ' ', ' '};
    char MOD941_15APPLY = ' ', MOD941_15REFUND = ' ';

    // What EditDailyTax changes: one day and its amount.
    std::uint8_t ModDay = 0;
    Amount ModTaxAmount;
};

// The Schedule B days into the form's boxes (day 1 to 31 of each month of the quarter); a day with no
// liability keeps its box as it was.
void scheduleBBoxes(const FederalReturnFigures& f, std::array<std::array<Amount, 31>, 3>& boxes);

// Writes every saved figure into section "941" of forms.ini in one rewrite under the file's lock, the
// designee PIN sealed in the company's secret store; the section's other keys (the earlier layout's) stay.
// False when the file cannot be written (nothing of the save is then on file).
bool SaveFigures(Session& s, const FederalReturnFigures& f);
// Reads section "941" back as one save left it: a missing key reads blank, zero or no date, a value that is
// no number zero; a PIN saved in plain text by an earlier release is taken as it stands (the next save
// seals it). Rebuilds the month total and the Schedule B totals from what it read.
void RestoreFigures(Session& s, FederalReturnFigures& f);

// The header from the company record (SYSTEMS' first row), each value fitted to its field; the trade name
// blank and the signing date today. Fields stay blank when the company record is missing.
void fillHeaderFromCompany(Session& s, FederalReturnFigures& f);

// Where the return is mailed: three lines of 50 and the envelope's city, state and ZIP, by the employer's
// state and whether a payment goes with it.
struct IrsAddress {
    std::string line1, line2, line3, city, state, zip;
};
IrsAddress IrsAddressTable(std::string_view state, bool withPayment);
// The 272-character request BROWSEENVELOPE prints an envelope or label from.
std::string envelopeRequest(const IrsAddress& a);
// The envelope or label to the IRS address, through the suite's envelope procedure.
void printIrsEnvelope(Session& s, const IrsAddress& a);

} // namespace tespr
