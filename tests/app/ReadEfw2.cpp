// The demo's electronic W-2 file read back by the reader written from the SSA's publication: prints each
// fault the reader finds and, for each employee record, the SSN and the wages of box 1 and box 3 in cents as the file holds them,
// so that the demo's test can check them. Exits 1 when the file has faults or holds no employee.
// Usage: read_efw2 FILE
#include <iostream>

#include "tests/reports/w2/Efw2Reader.h"

int main(int argc, char** argv)
{
    namespace ef = tespr::testing::efw2;
    if (argc != 2) {
        std::cerr << "usage: read_efw2 FILE\n";
        return 2;
    }
    const ef::File f = ef::readEfw2(ef::fileBytes(argv[1]));
    for (const std::string& fault : f.faults)
        std::cout << "fault: " << fault << "\n";
    const auto employees = f.of("RW");
    for (const ef::Record& rw : employees)
        std::cout << "RW " << rw["Social Security Number"] << " " << rw["Wages, Tips and Other Compensation"]
                  << " " << rw["Social Security Wages"] << "\n";
    const auto totals = f.of("RT");
    if (!totals.empty())
        std::cout << "RT " << totals[0]["Number of Records"] << " "
                  << totals[0]["Wages, Tips and Other Compensation"] << "\n";
    return f.faults.empty() && !employees.empty() ? 0 : 1;
}
