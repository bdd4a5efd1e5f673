// What a run of the certified payroll report gathers for its statements of compliance: one statement row
// per job and week and the deductions of each row. Kept per session (two clerks never share it), emptied
// when a run starts and kept afterwards, so that the statements its closing step calls read this run's rows.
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

// The run's statement rows. The payment date, the weeks without work and the jobs with work, which the
// closing prompts read as well, are the run's jobs of Certified.h (certifiedRunJobs).
struct StatementData {
    std::vector<StatementRow> SCQ;
    std::vector<StatementDeduction> DQ;
    std::vector<StatementFringe> SCQF;
    std::uint8_t GENERAL = 0;          // the run's statement form (PRLIM:GENERAL)

    void clear() { *this = StatementData{}; }
};

// The second line of "Nothing to Print..." when a certified run or its statements printed nothing, counted
// in the company's jobs.
std::string nothingToPrint(long long jobs);

// The session's statement data.
inline StatementData& statementData(DataSession& s) { return s.slot<StatementData>(); }

} // namespace certified
} // namespace tespr
