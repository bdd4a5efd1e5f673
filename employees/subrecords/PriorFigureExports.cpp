// The period-figure editors' entries in the procedure table.
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"

namespace tespr {

void registerPriorFigureExports(ExportTable& table)
{
    table.add("UPDATEPRPRIOR@F", noArguments(UpdatePRPrior));
    table.add("UPDATEPRPRIORS@F", noArguments(UpdatePRPriorS));
    table.add("UPDATEPRPRIORL@F", noArguments(UpdatePRPriorL));
    table.add("UPDATEPRPRIORD@F", noArguments(UpdatePRPriorD));
    table.add("VIEWPRPRIORF@F", noArguments(ViewPRPriorF));
}

} // namespace tespr
