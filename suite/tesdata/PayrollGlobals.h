// The suite's own globals of a session: the site's job-cost lengths, its names of the time-off classes, the
// company's country, the user activity log switch and the posting request. Held per session, so that two
// clerks in one process never share them: `payrollGlobals(s).COSTCODELEN`.
#pragma once

#include <string>

#include "platform/data/DataSession.h"

namespace tespr {

struct PayrollGlobals {
    // The suite's configured lengths of a job cost code and a job id; a cost-type letter follows the
    // code at COSTCODELEN + 1, and short job ids are filled out with zeros to JOBIDLEN (0: not at all).
    int COSTCODELEN = 10;
    int JOBIDLEN = 0;
    // GLO:VACATIONTITLE, GLO:SICKTITLE, GLO:PENSIONTITLE: the site's names of its three time-off classes.
    std::string VACATIONTITLE = "Vacation";
    std::string SICKTITLE = "Sick Pay";
    std::string PENSIONTITLE = "Pension";
    std::string COUNTRY;
    // GLO:LOGUSERACTIVITY: 2 writes the user activity log.
    int LOGUSERACTIVITY = 0;
    // The posting service's request and answer (suite/posting/Posting.h).
    int POSTTYPE = 0;
};

inline PayrollGlobals& payrollGlobals(DataSession& s) { return s.slot<PayrollGlobals>(); }

} // namespace tespr
