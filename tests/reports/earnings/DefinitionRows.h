// The saved definitions a report test puts into its company and reads back as they are stored.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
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

// The first stored definition with this title; none when there is none.
inline std::optional<PRLIMITS> definitionTitled(Session& s, std::string_view title)
{
    for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        if (clip(d.ReportTitle.view()) == title)
            return d;
    return std::nullopt;
}

// A family's definition form `procedure` on the definition with this id (0: a new one), as its list opens
// it for `request`.
inline void openDefinitionForm(Session& s, ULong id, int request, void (*procedure)(Session&))
{
    if (id != 0) {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    } else {
        clear(On<PRLIMITS>(s));
    }
    s.GLOBALREQUEST = request;
    procedure(s);
}

} // namespace tespr
