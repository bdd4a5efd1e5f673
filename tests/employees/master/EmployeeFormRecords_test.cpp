// The records the employee form brings into the dictionary keep the byte places their layouts state.
#include <gtest/gtest.h>

#include <string>

#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Where one field is expected in the record's byte image: the offset counts from 0, and the size
// covers the whole field.
struct Place {
    const char* field;
    std::size_t offset;
    std::size_t size;
};

// An unknown name ends the check at once, because its negative index must not reach `fields`. A
// wrong place is merely noted, so one run lists them all.
void expectPlaces(const Schema& schema, std::initializer_list<Place> places)
{
    for (auto& p : places) {
        const int f = schema.findField(p.field);
        ASSERT_GE(f, 0) << p.field;
        EXPECT_EQ(schema.fields[f].imageOffset, p.offset) << p.field;
        // Size times count, so an array field is measured over all its elements.
        EXPECT_EQ(std::size_t(schema.fields[f].size * schema.fields[f].count), p.size) << p.field;
    }
}

TEST(EmployeeFormRecords, PostedTransactionsKeepTheirStatedPlaces)
{
    // The list has gaps: FPPosted ends at 23 and PostedJournalNo starts at 28. A field in a gap
    // that changes its width still shows, since it shifts the listed fields after it.
    expectPlaces(schemaOf<PRTRANS>(),
                 {{"TransID", 0, 4},        {"EmployeeID", 4, 2},      {"BatchID", 6, 10},      {"Paid", 16, 1},
                  {"PeriodEndDate", 17, 4}, {"FPPosted", 21, 2},       {"PostedJournalNo", 28, 4},
                  {"FPPaid", 32, 2},        {"CheckNo", 39, 15},       {"CheckDate", 54, 4},    {"GrossPay", 62, 8},
                  {"RegHours", 70, 8},      {"OvtHours", 78, 8},       {"PremiumHours", 86, 8},
                  {"VacationHours", 118, 4}, {"SickHours", 122, 4},    {"PensionHours", 126, 4},
                  {"RegEarnings", 130, 8},  {"PremiumEarnings", 146, 8}, {"NetPay", 202, 8},
                  {"NonTaxPay", 218, 8},    {"VacationPay", 226, 8},   {"SickPay", 234, 8},
                  {"PensionPay", 242, 8},   {"Federal", 250, 8},       {"SSWithheld", 258, 8},
                  {"MCWithheld", 274, 8},   {"State", 298, 8},         {"Local", 306, 8},
                  {"SDIWithheld", 378, 8},  {"CheckingAccount", 386, 12}, {"FedWages", 414, 8},
                  {"EICPaid", 526, 8},      {"Voided", 535, 4},        {"T2WITHHELD", 577, 8},
                  {"T2ACCRUED", 585, 8},    {"PayMonth", 602, 1}});
}

TEST(EmployeeFormRecords, TabRightsSitBetweenTheFixedRights)
{
    // EditEmployees ends at 262 and ViewPayAmounts starts at 287, which leaves 25 bytes between
    // them, room for the 20 of EmployeeTabs.
    expectPlaces(schemaOf<USERFILE>(), {{"EditEmployees", 261, 1}, {"ViewPayAmounts", 287, 1}});
    const Schema& u = schemaOf<USERFILE>();
    EXPECT_EQ(u.fields[u.findField("EmployeeTabs")].size, 20);
}

} // namespace

} // namespace tespr
