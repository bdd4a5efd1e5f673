// The five built-in other pay types, made whenever one is missing: the payroll setup window, the type list
// and the timesheet's other-pay line form all run this before they show types.
#include <algorithm>
#include <set>
#include <string>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PROTHER.h"

namespace tespr {

namespace {

struct BuiltIn {
    const char* description;
    Byte timesheetType;
    bool exempt;     // from all ten taxes and charges
    bool tips;       // also recognised by Tips 1
};
constexpr BuiltIn builtIns[] = {
    {"Taxable Other Pay", 3, false, false},
    {"Non-Taxable Other Pay", 4, true, false},
    {"Social Security Withholding Adjustment", 3, false, false},
    {"Retained Tips", 3, false, true},
    {"Reported Tips", 3, false, true},
};

// Failures already shown to this session: a row that blocks a built-in type (a "Retained Tips" without
// Tips 1 holds the name) would otherwise say the same at every opening.
struct BuiltInFailures {
    std::set<std::string> shown;
};

bool stands(const PROTHER& row, const BuiltIn& b)
{
    return row.Description == b.description && (!b.tips || row.Tips == 1);
}

// Which built-in types the file holds; true when none is missing.
bool scanBuiltIns(Session& s, bool (&present)[std::size(builtIns)])
{
    auto& PRO = s.buffer<PROTHER>();
    std::fill(std::begin(present), std::end(present), false);
    for (auto& row : walk(s, PRO::KEYRECORDID)) {
        for (std::size_t i = 0; i < std::size(builtIns); ++i)
            present[i] = present[i] || stands(row, builtIns[i]);
        PRO = row;
    }
    return std::all_of(std::begin(present), std::end(present), [](bool p) { return p; });
}

void reportBuiltInFailure(Session& s, const std::string& what, const std::string& text)
{
    if (s.slot<BuiltInFailures>().shown.insert(what + "\t" + text).second)
        message(s, text, "", Icon::Exclamation);
}

} // namespace

void EnsureBuiltInOtherPayTypes(Session& s)
{
    bool present[std::size(builtIns)] = {};
    if (scanBuiltIns(s, present))
        return;     // the usual case: nothing to write, no lock taken
    // Two clerks opening at once: the second waits here and then finds the first one's rows.
    Transaction t(*s.database());
    if (begin<PROTHER>(s, t) != err::None) {
        reportBuiltInFailure(s, "", clip(errorText(s)) + " Inserting PROther");
        return;
    }
    if (scanBuiltIns(s, present))
        return;
    auto& PRO = s.buffer<PROTHER>();
    for (std::size_t i = 0; i < std::size(builtIns); ++i) {
        if (present[i])
            continue;
        const BuiltIn& b = builtIns[i];
        PRO = PROTHER{};
        PRO.Description = b.description;       // numbered by the file as it is added
        PRO.TIMESHEETTYPE = b.timesheetType;
        if (b.exempt)
            for (Byte* flag : {&PRO.EXEMPTFEDTAX, &PRO.EXEMPTSTATETAX, &PRO.EXEMPTLOCALTAX, &PRO.EXEMPTSDI,
                               &PRO.EXEMPTFUTA, &PRO.EXEMPTSUTA, &PRO.EXEMPTWCOMP, &PRO.EXEMPTLIABILITY,
                               &PRO.EXEMPTSOCIALSECURITY, &PRO.EXEMPTMEDICARE})
                *flag = 1;
        PRO.Tips = b.tips ? 1 : 0;
        // A refused row (a same-named row without the tips mark holds the name) does not undo the others.
        if (add<PROTHER>(s) != err::None)
            reportBuiltInFailure(s, b.description, clip(errorText(s)) + " Inserting PROther");
    }
    if (t.commit() != err::None)
        reportBuiltInFailure(s, "", clip(errorText(s)) + " Inserting PROther");
}

} // namespace tespr
