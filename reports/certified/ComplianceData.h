// What a run of the certified payroll report gathers for its statements of compliance and its payroll
// number prompt: one statement row per job and week, the deductions of each row, the weeks without work
// and the payment date. Kept per session (two clerks never share it), emptied when a run starts and kept
// afterwards, so that the procedures the run calls in its closing step read this run's rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/DataSession.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

namespace certified {

// SCQ: one job and week.
struct StatementRow {
    Str<10> JOB;
    std::int32_t TRANSID = 0;
    Date FIRSTDAY, LASTDAY;
    Decimal FED, FICA, STATE, LOCAL;   // the week's job totals of the withholdings (LOCAL: local + SDI)
    Decimal DEDUCTIONS;                // the assessments (PRD:CERTPRASSESSMENT 1) of the week's checks
    std::uint8_t NOWORK = 0;           // 1 = no qualifying work on the job that week
    Date PAYMENTDATE;                  // the check date of the week's first qualifying line
    std::array<Str<30>, 16> CRAFT{};   // the job's exception crafts (JCEXCEPT, in key order)
    std::array<Str<30>, 16> EXPCRAFT{};
    std::uint32_t SCQID = 0;           // 1, 2, ... within the run
};

// DQ: the sum of one deduction's check amounts for one statement row (deductions that are not
// assessments).
struct StatementDeduction {
    std::uint32_t DQDEDUCTIONID = 0;
    Str<10> DQJOBID;
    Decimal DQAMOUNT;
    std::uint32_t DQSCQID = 0;
};

// SCQF: emptied by the run, filled by nothing.
struct StatementFringe {
    Str<10> JOBID;
    Str<20> FRINGENAME;
    Decimal AMOUNT;
};

struct StatementData {
    std::vector<StatementRow> SCQ;
    std::vector<StatementDeduction> DQ;
    std::vector<Str<10>> NWQ;          // NWQJOBID: one entry per job and week without work
    std::vector<StatementFringe> SCQF;
    Date PAYMENTDATE;                  // MOD:PAYMENTDATE: box 2 of DD Form 879, confirmed before it prints
    std::uint8_t GENERAL = 0;          // the run's statement form (PRLIM:GENERAL)
    // The jobs the run reported a week with work for, in the order met: the jobs whose payroll numbers
    // the prompt after the run may raise.
    std::vector<Str<10>> jobsWithWork;

    void clear() { *this = StatementData{}; }
};

// The session's statement data.
inline StatementData& statementData(DataSession& s) { return s.slot<StatementData>(); }

} // namespace certified
} // namespace tespr
