// The ID-card fonts as the definition stores them.
#include "reports/employee_lists/IdCardDesign.h"

#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::employeelists {

CardDesign cardDesign(const PRLIMITS& d)
{
    CardDesign c;
    c.companyFont = {clip(d.Filename.view()), d.SELECTEDCHECKDATES, d.CHECKDATEFROM.dayNumber(), d.CHECKDATETO.dayNumber()};
    c.dataFont = {clip(d.FieldList.view()), d.SELECTEDDATES, d.DATEFROM.dayNumber(), d.DATETO.dayNumber()};
    return c;
}

void storeCompanyFont(PRLIMITS& d, const StoredFont& f)
{
    d.Filename = f.typeface;
    d.SELECTEDCHECKDATES = static_cast<Byte>(f.size);
    d.CHECKDATEFROM = Date(static_cast<std::int32_t>(f.colour));
    d.CHECKDATETO = Date(static_cast<std::int32_t>(f.style));
}

void storeDataFont(PRLIMITS& d, const StoredFont& f)
{
    d.FieldList = f.typeface;
    d.SELECTEDDATES = static_cast<Byte>(f.size);
    d.DATEFROM = Date(static_cast<std::int32_t>(f.colour));
    d.DATETO = Date(static_cast<std::int32_t>(f.style));
}

void applyFont(report::Control& c, const StoredFont& f)
{
    if (!f.typeface.empty())
        c.font.family = f.typeface;
    if (f.size > 0)
        c.font.size = f.size;
    c.font.color = report::Color::fromRef(static_cast<std::uint32_t>(f.colour));
    if (f.style != 0) {
        c.font.bold = (f.style & 0xFFF) >= 600;
        c.font.italic = (f.style & 0x1000) != 0;
        c.font.underline = (f.style & 0x2000) != 0;
    }
}

} // namespace tespr::employeelists
