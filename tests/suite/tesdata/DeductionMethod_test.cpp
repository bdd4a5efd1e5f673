// A deduction's method text and the kind every reader of it takes: the four stored texts exactly, blanks,
// case, and other texts, with or without the "Percent" that shows a rate as a percentage.
#include "suite/tesdata/PRDED.h"

#include <gtest/gtest.h>

namespace tespr {
namespace {

TEST(DeductionMethod, EachTextGivesOneKindAndOnlyPercentsShowAsPercentages)
{
    using M = DeductionMethod;
    struct Case {
        const char* text;
        M method;
        bool percent;
    };
    const Case cases[] = {
        {"Flat Amount", M::FlatAmount, false},
        {"Amount per Hour", M::AmountPerHour, false},
        {"Percent of Gross", M::PercentOfGross, true},
        {"Percent of Net", M::PercentOfNet, true},
        // Trailing blanks mean nothing in a text field.
        {"Flat Amount     ", M::FlatAmount, false},
        {"Percent of Net  ", M::PercentOfNet, true},
        // A blank method, or one with leading blanks, names nothing.
        {"", M::None, false},
        {"    ", M::None, false},
        {" Flat Amount", M::None, false},
        {" Percent of Net", M::None, false},
        // Case counts, as it does for every stored code.
        {"flat amount", M::None, false},
        {"AMOUNT PER HOUR", M::None, false},
        {"Amount Per Hour", M::None, false},
        {"percent of gross", M::None, false},
        {"PERCENT OF NET", M::None, false},
        // Other texts: no calculation, though one beginning "Percent" shows its rate as a percentage.
        {"Flat", M::None, false},
        {"Amount", M::None, false},
        {"Percent", M::OtherPercent, true},
        {"Percentage", M::OtherPercent, true},
        {"Percent of Wages", M::OtherPercent, true},
        {"Percent of Gross Pay", M::PercentOfGross, true},   // cut to the field's 16 characters
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.text + "\"");
        const PRDED d{.TYPE = k.text};
        EXPECT_EQ(deductionMethod(d), k.method);
        EXPECT_EQ(ratesAsPercent(deductionMethod(d)), k.percent);
    }
}

} // namespace
} // namespace tespr
