#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PREMP, PRE);
// The rows each of its detail files holds for it go with it: a delete of this row knows them
// wherever it is linked.
TESPR_OWNED_BY(EXPIRE, PREMP, "EMPLOYEEID=EmployeeID");
TESPR_OWNED_BY(IMAGES, PREMP, "Type='PREmp'", "NUMERICID=EmployeeID");
// The photograph is a second relation of the same two files, so it has a scope of its own.
namespace photograph {
TESPR_OWNED_BY(IMAGES, PREMP, "Type='Employee'", "NUMERICID=EmployeeID");
}
TESPR_OWNED_BY(NOTES, PREMP, "EmployeeID");
TESPR_OWNED_BY(PRDDEP, PREMP, "EMPLOYEEID=EmployeeID");
TESPR_OWNED_BY(PREMPD, PREMP, "EmployeeID");
TESPR_OWNED_BY(PREMPDEP, PREMP, "EMPLOYEEID=EmployeeID");
TESPR_OWNED_BY(PREMPL, PREMP, "EmployeeID");
TESPR_OWNED_BY(PREMPS, PREMP, "EmployeeID");

std::string ssnDigits(long ssn)
{
    std::string digits = std::to_string(ssn < 0 ? -ssn : ssn);
    if (digits.size() < 9)
        digits.insert(0, 9 - digits.size(), '0');
    return digits;
}
}
