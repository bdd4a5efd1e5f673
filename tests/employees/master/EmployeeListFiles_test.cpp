// The federal period figures record keeps the layout other modules read it by.
#include <gtest/gtest.h>

#include "suite/tesdata/PRPRIOR.h"

namespace tespr {

// The record is read by position, so a field that moves or changes its size would shift the
// figures after it. The checks sample fields from start to end: EarningsYear takes 2 bytes from
// offset 6, and Q1RegHours follows at 8.
TEST(EmployeeListFiles, FederalFiguresKeepTheirLayout)
{
    const Schema& schema = schemaOf<PRPRIOR>();
    EXPECT_EQ(schema.recordSize, 1826u);
    struct Case {
        const char* field;
        std::size_t offset, size;
    };
    for (const Case& k : {Case{"EarningsYear", 6, 2}, Case{"Q1RegHours", 8, 8}, Case{"YTDFedGrossUser", 320, 8},
                          Case{"YTDNonFUTA", 728, 8}, Case{"YTDVacHours", 776, 8}, Case{"Q1EIC", 920, 8},
                          Case{"W212aCode", 1048, 2}, Case{"W214Desc", 1115, 20}, Case{"W213a", 1227, 1},
                          Case{"Q1Tier2Emple", 1234, 8}, Case{"YTDSocialSecurityAtSave", 1554, 8},
                          Case{"YTDMCWAGEUser", 1722, 8}}) {
        const int f = schema.findField(k.field);
        // An index below 0 means no such field, so the test stops before using it as a subscript.
        ASSERT_GE(f, 0) << k.field;
        EXPECT_EQ(schema.fields[std::size_t(f)].imageOffset, k.offset) << k.field;
        EXPECT_EQ(std::size_t(schema.fields[std::size_t(f)].size), k.size) << k.field;
    }
}

} // namespace tespr
