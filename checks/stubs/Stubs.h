// The pay-stub reprint: stubs of posted checks printed again, long after the paycheck run, from saved
// definitions ("Print Pay Stubs" rows of PRLIMITS); and the stub e-mail mode in which the voucher e-mail has
// the stubs of direct-deposit checks made into one PDF, one page sequence per employee.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;

void registerStubExports(ExportTable& table);

// The report: the definition whose id is the text in REPORTFILTER; always previews (no arguments).
void PrintPayStubs(Session& s);
// The list of the reprint definitions, and the form of one (request in GLOBALREQUEST).
void BrowsePrintPayStubs(Session& s);
void UpdatePrintPayStubs(Session& s);
// The reprint's family of saved definitions, shared by its list and its form.
const DefinitionFamily& payStubFamily();

// Rebuilds the session's print records from the pay list (checkModule(s).pay) of posted checks: each
// check's own figures and the year's up to and including it, summed over the employee's posted checks.
// Answers 0.
int BuildStubRecords(Session& s);

// One employee's first stub of a stub e-mail run, and the page of the run's PDF it starts on: each employee
// starts a page, and an employee with more stubs than a page holds has more than one.
struct StubVoucher {
    std::uint32_t MVQEMPLOYEEID = 0;
    std::string MVQCHECKNUMBER;       // 20
    int MVQPAGE = 0;
};

// The reprint's module values, one set per session.
struct StubModule {
    // "1" makes the next PrintPayStubs run its stub e-mail mode; any other value is the ordinary mode.
    std::string EmailStubsMode;       // 20
    std::vector<StubVoucher> MVQ;     // filled by the stub e-mail mode
    bool UseMultiRateStub = false;    // the builder's layout choice for the record in hand
};
StubModule& stubModule(Session& s);

// Whether the multi-rate stub is the layout for a check format: "90" whose fifth character from it is "M"
// ("9000M"). The designer format "Quillon" is judged by its form file's name.
bool multiRateFormat(const std::string& checkFormat, const std::string& designerFile);

} // namespace tespr
