#include "core/library/Library.h"
#include "reports/designer/DesignerReports.h"

namespace tespr {

void registerDesignerReportExports(ExportTable&)
{
}

} // namespace tespr
