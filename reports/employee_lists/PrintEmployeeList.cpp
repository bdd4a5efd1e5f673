// The full employee listing of one employee-list definition.
#include <string>

#include "reports/employee_lists/EmployeeListing.h"

namespace tespr::employeelists {

std::string listingSsn(const ListingRun& run, std::uint64_t number)
{
    if (number > 999999999)
        return {};
    std::string text = ssnText(long(number), run.ssn);
    if (run.ssn == SsnPrinting::LastFour && text.size() > 7)
        text = "xxx-xx-" + text.substr(7);
    return text;
}

std::string listingSsn(const ListingRun& run, std::string_view digits)
{
    std::uint64_t number = 0;
    int kept = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9' && kept++ < 18)
            number = number * 10 + std::uint64_t(c - '0');
    return listingSsn(run, number);
}

} // namespace tespr::employeelists
