// The superintendents, whatever their status, as a picker for the job cost module.
#include "employees/master/EmployeeList.h"

#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

void SelectSuper(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    BrowseWindow w(s, "SelectSuper", "Select a Superintendent");
    w.help("SelectSuper");
    w.picksOnly();
    w.list(PRE, {BrowseColumn("", PRE.FullName, "@s30")})
        .order(PRE::KEYEMPLOYEENAME)
        .filter([&] { return PRE.Superintendent != 0; })
        .stepLocator();
    w.run();
}

} // namespace tespr
