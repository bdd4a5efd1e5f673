// The employees one employee-list definition chooses, for every list, label and card of the family: the
// walk over the employee file with the range, list, user-field, mailing-list, executive, inactive and
// expired-document tests, the order, the name an employee is shown by, and the parameter lines that
// describe the choice.
//
//   std::vector<PREMP> chosen = chooseEmployees(s, d, {.expiredDocuments = true, .tick = [&] { ... }});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "suite/tesdata/PREMP.h"

namespace tespr {

class Session;
struct PRLIMITS;

namespace employeelists {

struct Choosing {
    // The labels leave out the expired-documents test.
    bool expiredDocuments = true;
    // Called for every employee read (the progress bar); false stops the walk (a confirmed cancel).
    std::function<bool()> tick{};
};

// Every employee the definition chooses, in its print order (by name: last, first, middle and suffix,
// letter case aside; by id).
std::vector<PREMP> chooseEmployees(Session& s, const PRLIMITS& d, const Choosing& how = {});
// Whether one employee passes the tests that do not depend on the walk's range (list, user fields,
// mailing list, executive, inactive, expired documents); the employee is the PREMP buffer's for the
// user-field test.
bool employeePasses(Session& s, const PRLIMITS& d, const PREMP& e, bool expiredDocuments);

// The name an employee is shown by: the legal name (first, middle initial, last, ", " suffix) when the
// definition asks for it, else the full name; cut to `width` characters.
std::string shownName(const PRLIMITS& d, const PREMP& e, std::size_t width = 35);

// The parameter lines of the choice, after the report's own first lines.
std::vector<std::string> selectionLimitLines(Session& s, const PRLIMITS& d);

// A list parameter line of 100 characters or more ends before the first blank at positions 90 to 100,
// followed by "..."; without such a blank it stays as it is.
std::string cutListLine(std::string line);

} // namespace employeelists
} // namespace tespr
