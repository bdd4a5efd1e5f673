// The saved definitions a report test puts into its company and reads back as they are stored.
#pragma once

#include <optional>
#include <string>

#include "platform/data/Records.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

// A member of one list of definition `id` ("EmployeeID", "JobID", "Deduction", "PREmpUD", ...).
inline void addListMember(TestCompany& c, ULong id, const std::string& list, long number, std::string text = {})
{
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = list, .StringValue = text,
                  .NumericValue = static_cast<Long>(number)});
}

// The definition with this id as it is stored now; none when it is gone.
inline std::optional<PRLIMITS> storedDefinition(Session& s, ULong id)
{
    Alias<PRLIMITS> a(s);
    a.LimitID = id;
    if (get(a, PRLIM::KEYLIMITID) != err::None)
        return std::nullopt;
    return static_cast<PRLIMITS&>(a);
}

} // namespace tespr
