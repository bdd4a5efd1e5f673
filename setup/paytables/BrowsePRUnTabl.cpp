// The union fringe benefit table picker: general tables, and the job-specific ones when asked for. Tables
// are kept in the union forms; nothing is changed here.
#include "platform/window/Browse.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace {

// The name of the union a table names by its number as text; blank when there is none.
std::string unionName(Session& s, std::string_view unionId)
{
    auto n = wholeNumber(unionId);
    if (!n || *n <= 0 || *n > std::numeric_limits<UShort>::max())
        return {};
    Alias<PRUNHD> u(s);
    u.UNIONID = static_cast<UShort>(*n);
    return get(u, PRUH::KEYUNIONID) == err::None ? u.Description.str() : std::string();
}

} // namespace

void BrowsePRUnTabl(Session& s)
{
    auto& PRUT = s.buffer<PRUNTABL>();
    Byte includeJob = 0;
    BrowseWindow w(s, "BrowsePRUnTabl", "Union Fringe Benefit Tables");
    w.picksOnly();
    w.window().helpTopic = "BrowsePRUnTabl";
    w.keepsPlace();
    w.sendTo("Union Fringe Benefit Tables");

    auto name = BrowseColumn::computed("", [&s, &PRUT] { return unionName(s, PRUT.UNIONID.view()); })
                    .as("PRUH:DESCRIPTION");
    auto& list = w.list(PRUT, {BrowseColumn("Table ID", PRUT.TABLEID, "@n_6").as("PRUT:TABLEID"),
                               BrowseColumn("Description", PRUT.Description).as("PRUT:DESCRIPTION"),
                               BrowseColumn("Union ID & Name", PRUT.UNIONID).as("PRUT:UNIONID"), name})
                     .order(PRUT::KEYTABLEID)
                     .filter([&] { return includeJob == 1 || PRUT.JobID.view().empty(); });

    // Without job cost there are no job-specific tables to offer.
    w.check("?IncludeJob", "Display Job Specific Fringe Tables", includeJob).hide(s.slot<ProductVariant>().GENERIC != 0);
    w.after(EventKind::Accepted, "?IncludeJob", [&](const UiEvent&) {
        list.reset();
        return Proceed;
    });
    w.run();
}

} // namespace tespr
