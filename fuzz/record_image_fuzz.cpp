// Record images as fixed-width files and the data-file layer hand them over: any bytes fill a record of
// every field type without failing, and the image written from it reads back to the same record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Schema.h"

using namespace tespr;

namespace {

// Turns arbitrary bytes into a record, writes that record as an image, reads the image into a
// second record and traps unless the second image equals the first. The schema is built once from
// a sample record and then shared by all runs. Images are compared with each other and not with
// the input, since the input may have any length and the first pass may change its bytes.
struct EveryType {
    Byte flag;
    Short count;
    UShort number;
    Long amountCents;
    ULong id;
    Real rate;
    SReal factor;
    Str<12> name;
    CStr<8> code;
    PStr<8> label;
    Dec<9, 2> amount;
    Dec<31, 16> wide;
    Dec<4, 4> fraction;
    Date hired;
    Time clockedIn;
    std::array<Dec<7, 2>, 3> hours;
};

const Schema& schema()
{
    static const Schema s = [] {
        Schema s;
        s.table = "FUZZ";
        s.prefix = "FZ";
        EveryType r{};
        // A new member of EveryType needs an entry here and its name, spelled the same, in the
        // list given to finishSchema.
        s.fields = {detail::makeField("Flag", &r, r.flag),         detail::makeField("Count", &r, r.count),
                    detail::makeField("Number", &r, r.number),     detail::makeField("AmountCents", &r, r.amountCents),
                    detail::makeField("Id", &r, r.id),             detail::makeField("Rate", &r, r.rate),
                    detail::makeField("Factor", &r, r.factor),     detail::makeField("Name", &r, r.name),
                    detail::makeField("Code", &r, r.code),         detail::makeField("Label", &r, r.label),
                    detail::makeField("Amount", &r, r.amount),     detail::makeField("Wide", &r, r.wide),
                    detail::makeField("Fraction", &r, r.fraction), detail::makeField("Hired", &r, r.hired),
                    detail::makeField("ClockedIn", &r, r.clockedIn), detail::makeField("Hours", &r, r.hours)};
        detail::finishSchema(s, "Flag,Count,Number,AmountCents,Id,Rate,Factor,Name,Code,Label,Amount,Wide,Fraction,"
                                "Hired,ClockedIn,Hours");
        return s;
    }();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Schema& s = schema();
    EveryType first{}, second{};
    s.fromImage(&first, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string image = s.toImage(&first);
    // Short, long and empty input must still give an image of exactly recordSize bytes.
    if (image.size() != s.recordSize)
        __builtin_trap();
    s.fromImage(&second, image);
    if (s.toImage(&second) != image)
        __builtin_trap();
    // The values are thrown away; only a crash or an escaping exception counts here.
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        (void)s.get(&first, int(c));
    return 0;
}
