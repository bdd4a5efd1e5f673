// The company's employer identification number written to its set-up row, as the company set-up stores
// it: a return is printed for filing only with one.
#pragma once

#include <gtest/gtest.h>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::testing {

inline void giveCompanyEin(Session& s, const char* ein = "93-1234567")
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.FedTaxID = ein;
    ASSERT_EQ(put(sys), err::None);
}

} // namespace tespr::testing
