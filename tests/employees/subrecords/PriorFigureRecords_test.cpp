// The year-figure records: their fixed images as the dictionary lays them out, one row per employee and year,
// and the readers for which a missing year is a row of zeros.
#include <gtest/gtest.h>

#include "employees/subrecords/SubRecords.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORF.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {
namespace {

// Checks the record schemas against literal offsets and sizes, then exercises the year-figure
// files through a throwaway company. The layout test needs no company, since it reads only what
// schemaOf returns. The other two tests each build their own TestCompany, so no rows pass between
// them. They store rows first and then go either through the session's PRPRIOR buffer, for the
// refused add, or through the prior...Figures readers, which take the key as arguments and must
// leave that buffer alone.
struct Layout {
    const Schema& schema;
    const char* field;      // "" = the record's length
    std::size_t offset, size;
};

// An offset that moves here means stored images would be read at the wrong place, so a failure
// calls for a look at the record before the numbers are touched. The rows are samples, mostly
// around group boundaries, not the whole field list.
TEST(PriorFigureRecords, ImagesMatchTheirLayouts)
{
    // Offsets count from zero and sizes are in bytes, so the end of a last field can be checked
    // against the length: COLORCODING at 705 with size 1 ends at 706, the length given for
    // PRLIMITS. For a row with an empty field name the offset is not looked at.
    const Layout rows[] = {
        {schemaOf<PRPRIOR>(), "", 0, 1826},
        {schemaOf<PRPRIOR>(), "Q1RegHours", 8, 8},
        {schemaOf<PRPRIOR>(), "YTDMedicareUser", 640, 8},
        {schemaOf<PRPRIOR>(), "Q1AddMedicare", 648, 8},
        {schemaOf<PRPRIOR>(), "YTDAddMedicareUser", 720, 8},
        {schemaOf<PRPRIOR>(), "YTDNonFUTA", 728, 8},
        {schemaOf<PRPRIOR>(), "YTDSickHours", 824, 8},
        {schemaOf<PRPRIOR>(), "Q1EIC", 920, 8},
        {schemaOf<PRPRIOR>(), "W27", 1000, 8},
        {schemaOf<PRPRIOR>(), "W212aCode", 1048, 2},
        {schemaOf<PRPRIOR>(), "W213aDesc", 1088, 1},
        {schemaOf<PRPRIOR>(), "W214Desc", 1115, 20},
        {schemaOf<PRPRIOR>(), "W213a", 1227, 1},
        {schemaOf<PRPRIOR>(), "Q1Tier2Emple", 1234, 8},
        {schemaOf<PRPRIOR>(), "YTDSocialSecurityAtSave", 1554, 8},
        {schemaOf<PRPRIOR>(), "YTDFUTATax", 1562, 8},
        {schemaOf<PRPRIOR>(), "Q1SSWAGE", 1570, 8},
        {schemaOf<PRPRIOR>(), "YTDMCWAGEUSER", 1722, 8},
        {schemaOf<PRPRIORS>(), "", 0, 1002},
        {schemaOf<PRPRIORS>(), "Q1StateGross", 10, 8},
        {schemaOf<PRPRIORS>(), "Q1WCEmployee", 570, 8},
        {schemaOf<PRPRIORS>(), "YTDSDIWage", 914, 8},
        {schemaOf<PRPRIORS>(), "YTDUnemploymentWagesUser", 994, 8},
        {schemaOf<PRPRIORL>(), "", 0, 333},
        {schemaOf<PRPRIORL>(), "Q1LocalGross", 13, 8},
        {schemaOf<PRPRIORD>(), "", 0, 274},
        {schemaOf<PRPRIORD>(), "DedNumber", 8, 2},
        {schemaOf<PRPRIORD>(), "MATCHQUARTER1", 90, 8},
        {schemaOf<PRPRIORD>(), "JAN", 170, 8},
        {schemaOf<PRPRIORF>(), "QUARTER1", 9, 8},
        {schemaOf<PRPRIORF>(), "YEARUSER", 81, 8},
        {schemaOf<PRLIMITS>(), "", 0, 706},
        {schemaOf<PRLIMITS>(), "REFFROM", 231, 8},
        {schemaOf<PRLIMITS>(), "W2YEAR", 325, 2},
        {schemaOf<PRLIMITS>(), "BarColor", 700, 4},
        {schemaOf<PRLIMITS>(), "COLORCODING", 705, 1},
    };
    for (const Layout& r : rows) {
        if (std::string(r.field).empty()) {
            EXPECT_EQ(r.schema.recordSize, r.size) << r.schema.table;
            continue;
        }
        // A name the schema lacks gives a negative index. The ASSERT on it leaves the test before
        // the cast to std::size_t could turn it into a huge subscript, which also means the rows
        // after it go unchecked.
        const int f = r.schema.findField(r.field);
        ASSERT_GE(f, 0) << r.schema.table << ":" << r.field;
        EXPECT_EQ(r.schema.fields[std::size_t(f)].imageOffset, r.offset) << r.schema.table << ":" << r.field;
        EXPECT_EQ(std::size_t(r.schema.fields[std::size_t(f)].size), r.size) << r.schema.table << ":" << r.field;
    }
    // The counts catch a field added or dropped between the sampled ones, which the offsets alone
    // could miss if the lengths still agreed. PRPRIORF has no count here.
    EXPECT_EQ(schemaOf<PRPRIOR>().fields.size(), 225u);
    EXPECT_EQ(schemaOf<PRPRIORS>().fields.size(), 128u);
    EXPECT_EQ(schemaOf<PRPRIORL>().fields.size(), 44u);
    EXPECT_EQ(schemaOf<PRPRIORD>().fields.size(), 37u);
    EXPECT_EQ(schemaOf<PRLIMITS>().fields.size(), 89u);
}

TEST(PriorFigureRecords, ASecondRowForTheSameEmployeeAndYearIsRefused)
{
    TestCompany c;
    // These three rows share the employee or the year but never both, so all of them must go in;
    // only the pair 7 and 2025 is tried a second time.
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025});
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2024});
    c.add(PRPRIOR{.EmployeeID = 8, .EarningsYear = 2025});
    auto& PRP = c.session().buffer<PRPRIOR>();
    PRP = PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025};
    // The add works on the session's own buffer, filled on the line before, and its error code
    // comes back to be compared. The count of 3 then shows that the refused row left nothing
    // behind.
    EXPECT_EQ(add(On<PRPRIOR>(c.session())), err::DuplicateKey);
    EXPECT_EQ(c.count<PRPRIOR>(), 3);
}

TEST(PriorFigureRecords, AMissingYearReadsAsZeros)
{
    TestCompany c;
    Session& s = c.session();
    PRPRIOR stored{.EmployeeID = 7, .EarningsYear = 2025};
    stored.YTDFedGrossUser = Decimal(5000);
    c.add(stored);
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "CA", .YTDStateTaxUser = Decimal(120)});
    c.add(PRPRIORL{.EmployeeID = 7, .EarningsYear = 2025, .LocalityID = "SF", .YTDLocalTaxUser = Decimal(15)});
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = 3, .YEARUSER = Decimal(600)});
    c.add(PRPRIORF{.EMPLOYEEID = 7, .EARNINGSYEAR = 2025, .FringeID = 1, .YEARUSER = Decimal(40)});
    c.add(PRPRIORF{.EMPLOYEEID = 7, .EARNINGSYEAR = 2025, .FringeID = 2, .YEARUSER = Decimal(90)});
    s.buffer<PRPRIOR>().EmployeeID = 99;     // the caller's buffer stays as it is

    EXPECT_EQ(priorFigures(s, 7, 2025).YTDFedGrossUser, Decimal(5000));
    // The row was stored under "CA", so the lower case key shows that the state is matched without
    // regard to case.
    EXPECT_EQ(priorStateFigures(s, 7, "ca", 2025).YTDStateTaxUser, Decimal(120));
    EXPECT_EQ(priorLocalFigures(s, 7, "SF", 2025).YTDLocalTaxUser, Decimal(15));
    EXPECT_EQ(priorDeductionFigures(s, 7, 3, 2025).YEARUSER, Decimal(600));
    // Two fringes are stored for the same employee and year; 90 rather than 40 proves that the
    // fringe number takes part in the lookup.
    EXPECT_EQ(priorFringeFigures(s, 7, 2, 2025).YEARUSER, Decimal(90));

    // The answer for a missing year still carries the employee and year asked for, so a caller can
    // use it as the start of a new row. RECORDID 0 tells it from the stored ones.
    const PRPRIOR none = priorFigures(s, 7, 2023);
    EXPECT_EQ(none.EmployeeID, 7);
    EXPECT_EQ(none.EarningsYear, 2023);
    EXPECT_TRUE(none.YTDFedGrossUser.isZero());
    EXPECT_EQ(none.RECORDID, 0u);
    // Each of these lookups differs from a stored row in one part of its key: the state, the
    // employee, the deduction number or the fringe number. A reader that settled for the nearest
    // row would give 120, 15, 600 or 90 instead of zero.
    EXPECT_TRUE(priorStateFigures(s, 7, "NV", 2025).YTDStateTaxUser.isZero());
    EXPECT_TRUE(priorLocalFigures(s, 8, "SF", 2025).YTDLocalTaxUser.isZero());
    EXPECT_TRUE(priorDeductionFigures(s, 7, 4, 2025).YEARUSER.isZero());
    EXPECT_TRUE(priorFringeFigures(s, 7, 3, 2025).YEARUSER.isZero());
    EXPECT_EQ(s.buffer<PRPRIOR>().EmployeeID, 99);
}

} // namespace
} // namespace tespr
