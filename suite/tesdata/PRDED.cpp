#include "suite/tesdata/PRDED.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRDED, PRD);

DeductionMethod deductionMethod(const PRDED& d)
{
    const std::string_view text = d.TYPE.view();
    if (text == "Flat Amount")
        return DeductionMethod::FlatAmount;
    if (text == "Amount per Hour")
        return DeductionMethod::AmountPerHour;
    if (text == "Percent of Gross")
        return DeductionMethod::PercentOfGross;
    if (text == "Percent of Net")
        return DeductionMethod::PercentOfNet;
    return text.starts_with("Percent") ? DeductionMethod::OtherPercent : DeductionMethod::None;
}
}
