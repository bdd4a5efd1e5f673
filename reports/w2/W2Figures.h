// The W-2 figures of one run: every form the run makes (W2Queue), the state and local lines waiting for an
// additional W-2, the state totals and run totals, the W-3 values and the run's switches. PrintW2Server
// empties and fills them; the layouts and the W-3 read only these, never the employee files. They live
// in the session (one clerk's run never sees another's) and keep the last run's contents afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;

namespace w2 {

// What an entry of W2Queue is. The layouts print every kind alike; the kind says which boxes it fills.
enum class FormKind : std::uint8_t {
    First,         // an employee's W-2: every box
    Continuation,  // the employee's box-12 entries and box-14 lines after the first four, four per form;
                   // boxes 1 to 11 zero, box 13 empty, no state lines (federal figures are filed once)
    Additional,    // a third or later state or local line: boxes 1 to 14 of the employee's first W-2
    Summary,       // the totalling W-2 ("Summary-Total")
    SummaryContinuation,  // the totalling W-2's box-12 codes after the first four
};

// One printed form. Amounts are the runtime's wide decimals, exact, never rounded.
struct W2Entry {
    FormKind kind = FormKind::First;
    Str<20> W2CONTROL;        // box d; "Summary-Total" on the totalling W-2
    Str<12> W2FEDTAXID;       // box b
    Str<50> W2COMPANYNAME;    // box c, capitals
    Str<50> W2COMPANYONE, W2COMPANYTWO, W2COMPANYTHREE;
    Str<11> W2SSN;            // "###-##-####"
    Str<11> W2SSNMASKED;      // "XXX-XX-" and the last four digits
    Str<40> W2FIRSTMIDDLE;    // first name and middle initial with ".", capitals
    Str<40> W2LASTNAME;
    Str<30> W2LASTNOSUFFIX;
    Str<5> W2SUFFIX;
    Str<50> W2FULLNAME;
    Str<50> W2LINEONE, W2LINETWO, W2LINETHREE;   // employee address, city line last
    Decimal W2BOX1, W2BOX2, W2BOX3, W2BOX4, W2BOX5, W2BOX6, W2BOX7, W2BOX8, W2BOX9, W2BOX10, W2BOX11;
    // Box 12 a to d: one code each (never a merged "D E G"; further codes go on a continuation form).
    Str<10> W2BOX12ACODE;
    Decimal W2BOX12AAMT;
    Str<10> W2BOX12BCODE;
    Decimal W2BOX12BAMT;
    Str<10> W2BOX12CCODE;
    Decimal W2BOX12CAMT;
    Str<10> W2BOX12DCODE;
    Decimal W2BOX12DAMT;
    Str<1> W2BOX13A, W2BOX13B, W2BOX13C;   // "x" or empty: statutory, retirement plan, third-party sick pay
    Str<20> W2BOX14ADESC;
    Decimal W2BOX14AAMT;
    Str<20> W2BOX14BDESC;
    Decimal W2BOX14BAMT;
    Str<20> W2BOX14CDESC;
    Decimal W2BOX14CAMT;
    Str<20> W2BOX14DDESC;
    Decimal W2BOX14DAMT;
    // First state or local line.
    Str<2> W2BOX15STATE;
    Str<20> W2BOX15ID;
    Decimal W2BOX16, W2BOX17, W2BOX18, W2BOX19;
    Str<20> W2BOX20;
    // Second state or local line.
    Str<2> W2BOX15STATEB;
    Str<20> W2BOX15IDB;
    Decimal W2BOX16B, W2BOX17B, W2BOX18B, W2BOX19B;
    Str<20> W2BOX20B;
    std::uint32_t W2EMPLOYEEID = 0;   // 0 on the totalling W-2

    // Box n (1 to 11).
    Decimal& box(int n);
    const Decimal& box(int n) const;
    // Box 12 and box 14 by position, 0 = a ... 3 = d.
    Str<10>& box12Code(int i);
    Decimal& box12Amount(int i);
    Str<20>& box14Desc(int i);
    Decimal& box14Amount(int i);
    const Str<10>& box12Code(int i) const;
    const Decimal& box12Amount(int i) const;
    const Str<20>& box14Desc(int i) const;
    const Decimal& box14Amount(int i) const;
};

// A state or local line of an employee (AQ:), gathered from the year records of the employee's states
// and localities. Lines that do not fit on the employee's W-2 wait here for additional W-2s.
struct W2StateLine {
    std::uint16_t EMPLOYEEID = 0;
    Str<20> FIRSTNAME, LASTNAME, MIDDLE;   // capitals
    Str<2> STATEID;
    Str<15> STATETAXID;
    Decimal STATEWAGES, STATETAX;
    Str<20> LOCALID;
    Str<30> LOCALNAME;                     // capitals
    Decimal LOCALWAGES, LOCALTAX;
    std::string SORTNAME;                  // last, preferred (or first, middle, suffix) at full widths
};

// One state's sums over the run's forms (read by the W-3).
struct W2StateTotal {
    Str<2> QSTATE;
    Str<20> QSTATEID;
    Decimal QBOX16, QBOX17, QBOX18, QBOX19;
    std::uint16_t QCOUNT = 0;   // W-2 lines of the state
};

// A box-12 entry (an employee's, or a run total by code) and a box-14 line with its rank.
struct Box12Line {
    Str<10> code;
    Decimal amount;
};
struct Box14Line {
    Str<20> description;
    Decimal amount;
    int rank = 0;
};

// The sums of the forms the run made, for the totalling W-2 and the W-3.
struct W2RunTotals {
    std::array<Decimal, 11> boxes;        // boxes 1 to 11 at [0] to [10]
    std::vector<Box12Line> box12;         // by code, in the order the codes first occur
    std::array<Decimal, 4> box14;         // box-14 amounts by position a to d
    std::array<Decimal, 4> box16to19;     // first line plus second line
    void clear() { *this = W2RunTotals{}; }
};

// The module data of the W-2 family, one per session.
struct W2Data {
    std::vector<W2Entry> W2Queue;   // first W-2s (each followed by its continuations) in name order, the
                                    // totalling W-2 (and its continuation), then the additional W-2s
    std::vector<W2StateTotal> W2StateTotals;
    std::vector<W2StateLine> W2StateLineQueue;
    W2RunTotals RunTotals;
    std::vector<Box12Line> Box12List;   // the employee in hand's box-12 entries
    std::vector<Box14Line> Box14List;   // the employee in hand's box-14 lines
    W2Entry buffer;                     // the form being built (the W2Queue buffer)

    std::uint32_t COUNT = 0;        // forms made in the run, continuations and additional W-2s included,
                                    // the totalling W-2 not: the W-3's "Total number of Forms W-2"
    Str<4> TAXYEAR;                 // MOD:TAXYEAR: the W-2 year as text
    Decimal SSLIMIT;                // MOD:SSLIMIT: the Social Security wage base of the year
    Str<3> COPYKIND;                // MOD:COPYKIND: "Fed" (government copies, W-3) or "Emp"
    std::uint8_t PREFORMATTED = 0;  // MOD:PREFORMATTED: 1 draw the whole form, 0 fill pre-printed stock

    // The W-3 (set when a W-2 was made and a W-3 is chosen).
    Str<20> W3CONTROL;              // "Summary-Total"
    Decimal W3BOX1, W3BOX2, W3BOX3, W3BOX4, W3BOX5, W3BOX6, W3BOX7, W3BOX8, W3BOX9, W3BOX10, W3BOX11;
    Decimal W3BOX12;                // 12a: deferred compensation (codes D E F G H S Y AA BB EE)
    Decimal W3BOX13, W3BOX14;       // 0
    Decimal& w3Box(int n);          // W3BOXn, 1 to 14

    bool madeOne = false;           // at least one W-2 was made
    // Executives the user may not see were left out of the run: the government copies, the W-3 and the
    // electronic file are not made from it (they would understate the company's filing).
    std::uint32_t executivesLeftOut = 0;

    // Empties everything a run starts with: queues, totals, COUNT, the W-3 values, the flags.
    void startRun();
};

W2Data& w2Data(Session& s);

// ---- The figures of one employee (the run calls these per selected employee) ----

enum class BuildMode { First, Additional };

// For the employee in the PREMP buffer: fills W2StateLineQueue and Box14List from the year records of
// the employee's states and localities for the definition in the PRLIMITS buffer, and moves the
// employee's first two lines into the form buffer. True when a line of the definition's state was found
// (or any line, when the definition names no state).
bool GatherStateLines(Session& s);

// Builds the employee's form in the buffer (the employee in the PREMP buffer, the definition in the
// PRLIMITS buffer) and appends it, with continuation forms for box-12 entries and box-14 lines after
// the first four; updates the state totals, run totals and COUNT. A form with nothing to report in any
// box is not made.
void BuildEmployeeW2(Session& s, BuildMode mode);

// The control number of box d: "E", the employee id in six digits, "-S", the state's position in
// PRSTATE (0 when not there), "-" and the form count in at least three digits.
std::string controlNumber(std::uint32_t employeeId, int statePosition, std::uint32_t count);

// The Social Security wage base of a year: the tax tables' base, else the company's own.
Decimal socialSecurityBase(Session& s, int year);

} // namespace w2
} // namespace tespr
