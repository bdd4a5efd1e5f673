// The cost codes of one job (JOBFIELD); timesheets asking for labour codes only get the codes of type L.
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void BROWSEJCCOST(Session& s)
{
    auto& JCC = s.buffer<JCCOST>();
    const std::string job = dataArguments(s).JOBFIELD;
    const bool labourOnly = s.REPORTFILTER == "TimesheetsFiltered";
    const auto typeAt = static_cast<std::size_t>(payrollGlobals(s).COSTCODELEN);
    BrowseWindow w(s, "BROWSEJCCOST", "Select a Cost Code");
    auto& list = w.list(JCC, {{"Cost Code", JCC.COSTCODE}, {"Description", JCC.DESCRIPTION}})
                     .order(JCC::KEYJOBCODETYPE)
                     .range(job, job)
                     .incrementalLocator();
    if (labourOnly)
        list.filter([&JCC, typeAt] { return JCC.COSTCODE.view().size() > typeAt && JCC.COSTCODE.view()[typeAt] == 'L'; });
    const auto kept = JCC;
    if (w.run() != RequestCompleted)
        JCC = kept;
}

} // namespace tespr
