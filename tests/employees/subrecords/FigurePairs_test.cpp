// The restore tip's figure and the year's unemployment tax floor, in decimals.
#include <gtest/gtest.h>

#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "suite/tesdata/PRPRIOR.h"

namespace tespr {
namespace {

TEST(FigurePairs, TheTipWritesTheCalculatedFigureGroupedWithTwoPlaces)
{
    EXPECT_EQ(restoreTip(Decimal("1234.5")), "Ctrl-Click to restore value of 1,234.50");
    EXPECT_EQ(restoreTip(Decimal("-1234.5")), "Ctrl-Click to restore value of -1,234.50");
    EXPECT_EQ(restoreTip(Decimal(0)), "Ctrl-Click to restore value of 0.00");
    EXPECT_EQ(restoreTip(Decimal("98765432.1")), "Ctrl-Click to restore value of 98,765,432.10");
}

TEST(FigurePairs, UnemploymentTaxIsRaisedToItsFloorAndNeverLowered)
{
    struct Case {
        const char* gross;
        const char* limit;
        const char* stored;
        const char* saved;
    };
    for (Case k : {Case{"10000", "7000", "30", "42"},        // the wage limit's 0.6% caps it
                   Case{"10000", "7000", "45", "45"},        // never lowered
                   Case{"5000", "7000", "0", "30"},          // 0.6% of the gross
                   Case{"0", "7000", "12", "12"},            // no gross, nothing changes
                   Case{"1234.56", "7000", "0", "7.41"},     // 7.40736 rounds to cents
                   Case{"1234.25", "7000", "0", "7.41"},     // 7.4055: half away from zero
                   Case{"-500", "7000", "0", "0"}}) {
        PRPRIOR PRP{};
        PRP.YTDFedGrossUser = Decimal(k.gross);
        PRP.YTDFUTATax = Decimal(k.stored);
        raiseFUTATax(PRP, Decimal(k.limit));
        EXPECT_EQ(PRP.YTDFUTATax, Decimal(k.saved)) << k.gross << " " << k.stored;
    }
}

} // namespace
} // namespace tespr
