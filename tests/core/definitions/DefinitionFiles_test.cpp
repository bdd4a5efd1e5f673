// The three files of saved definitions: their record images byte for byte as other programs of the suite
// read them, and what goes with a definition when it is deleted.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {
namespace {

// One expected fact about a record image: where a field starts and how many bytes it takes. A row
// with a blank field name gives the length of the whole record in size, and its offset is not
// looked at.
struct Layout {
    const char* file;
    const char* field;     // blank: the record length
    std::size_t offset;
    std::size_t size;
};

// Turns the file name of a table row into the schema compiled for that record type, since the type
// itself cannot be kept in the table.
const Schema& schemaNamed(const std::string& file)
{
    if (file == "PRLIMITS")
        return schemaOf<PRLIMITS>();
    if (file == "LIMLIST")
        return schemaOf<LIMLIST>();
    // Any other name ends here too, so a misspelt file in the table is compared with MEMLIMIT and
    // fails on its field names or offsets.
    return schemaOf<MEMLIMIT>();
}

// The rows of a file follow each other without gaps: each offset is the one before plus its size,
// as LimitID at 0 with 4 bytes puts USERID at 4, and USERID with 10 puts Report at 14. The last
// PRLIMITS field, at 705 with 1 byte, ends at the record length of 706. A field that changes its
// size therefore moves all rows after it in that file.
const Layout kLayouts[] = {
    {"PRLIMITS", "", 0, 706},
    {"PRLIMITS", "LimitID", 0, 4},
    {"PRLIMITS", "USERID", 4, 10},
    {"PRLIMITS", "Report", 14, 30},
    {"PRLIMITS", "ReportTitle", 44, 40},
    {"PRLIMITS", "MODIFYDATE", 84, 4},
    {"PRLIMITS", "SELECTEDEMPLOYEES", 88, 1},
    {"PRLIMITS", "EMPLOYEEFROM", 89, 2},
    {"PRLIMITS", "EMPLOYEETO", 91, 2},
    {"PRLIMITS", "PAIDEARNINGS", 93, 1},
    {"PRLIMITS", "UNPAIDEARNINGS", 94, 1},
    {"PRLIMITS", "SKIPNOEARNINGS", 95, 1},
    {"PRLIMITS", "INCLUDEGL", 96, 1},
    {"PRLIMITS", "INCLUDEJOBS", 97, 1},
    {"PRLIMITS", "INCLUDEEQUIPMENT", 98, 1},
    {"PRLIMITS", "SELECTEDACCOUNTS", 99, 1},
    {"PRLIMITS", "AccountFrom", 100, 12},
    {"PRLIMITS", "AccountTo", 112, 12},
    {"PRLIMITS", "SELECTEDEQUIPMENT", 124, 1},
    {"PRLIMITS", "EquipmentFrom", 125, 10},
    {"PRLIMITS", "EquipmentTo", 135, 10},
    {"PRLIMITS", "SELECTEDJOBS", 145, 1},
    {"PRLIMITS", "JobFrom", 146, 10},
    {"PRLIMITS", "JobTo", 156, 10},
    {"PRLIMITS", "SELECTEDCOSTCODES", 166, 1},
    {"PRLIMITS", "CostCodeFrom", 167, 10},
    {"PRLIMITS", "CostCodeTo", 177, 10},
    {"PRLIMITS", "LABOR", 187, 1},
    {"PRLIMITS", "MATERIAL", 188, 1},
    {"PRLIMITS", "SUBCONTRACT", 189, 1},
    {"PRLIMITS", "EQUIPMENT", 190, 1},
    {"PRLIMITS", "GENERAL", 191, 1},
    {"PRLIMITS", "BURDEN", 192, 1},
    {"PRLIMITS", "SELECTEDDATES", 193, 1},
    {"PRLIMITS", "DATEFROM", 194, 4},
    {"PRLIMITS", "DATETO", 198, 4},
    {"PRLIMITS", "SELECTEDCHECKDATES", 202, 1},
    {"PRLIMITS", "CHECKDATEFROM", 203, 4},
    {"PRLIMITS", "CHECKDATETO", 207, 4},
    {"PRLIMITS", "SELECTEDFP", 211, 1},
    {"PRLIMITS", "FPFROM", 212, 2},
    {"PRLIMITS", "FPTO", 214, 2},
    {"PRLIMITS", "SELECTEDSTATE", 216, 1},
    {"PRLIMITS", "StateID", 217, 2},
    {"PRLIMITS", "INCLUDEADDRESS", 219, 1},
    {"PRLIMITS", "INCLUDEPERSONALDATA", 220, 1},
    {"PRLIMITS", "INCLUDEEARNINGSSUMMARY", 221, 1},
    {"PRLIMITS", "INCLUDEDEDUCTIONSUMMARY", 222, 1},
    {"PRLIMITS", "INCLUDESTATESSUMMARY", 223, 1},
    {"PRLIMITS", "INCLUDELOCALITYSUMMARY", 224, 1},
    {"PRLIMITS", "INCLUDEADDRESSINFO", 225, 1},
    {"PRLIMITS", "INCLUDEFRINGES", 226, 1},
    {"PRLIMITS", "INCLUDEOTHER", 227, 1},
    {"PRLIMITS", "INCLUDETAXDEFERRED", 228, 1},
    {"PRLIMITS", "INCLUDEUNIONFRINGES", 229, 1},
    {"PRLIMITS", "SELECTEDREF", 230, 1},
    {"PRLIMITS", "REFFROM", 231, 8},
    {"PRLIMITS", "REFTO", 239, 8},
    {"PRLIMITS", "SELECTEDWCID", 247, 1},
    {"PRLIMITS", "WCIDFrom", 248, 8},
    {"PRLIMITS", "WCIDTo", 256, 8},
    {"PRLIMITS", "SELECTEDCERTID", 264, 1},
    {"PRLIMITS", "CertIDFrom", 265, 8},
    {"PRLIMITS", "CertIDTo", 273, 8},
    {"PRLIMITS", "PRINTORDER", 281, 1},
    {"PRLIMITS", "PRINTINACTIVE", 282, 1},
    {"PRLIMITS", "PRINTSTATEMENTOFCOMPLIANCE", 283, 1},
    {"PRLIMITS", "QUARTER", 284, 1},
    {"PRLIMITS", "STATEFEDERAL", 285, 1},
    {"PRLIMITS", "REPORTTYPE", 286, 3},
    {"PRLIMITS", "REPORTBASEDON", 289, 1},
    {"PRLIMITS", "Groups", 290, 30},
    {"PRLIMITS", "LOCALTAX", 320, 1},
    {"PRLIMITS", "NONTAXDEDUCTIONS", 321, 1},
    {"PRLIMITS", "OTHERINCOME", 322, 1},
    {"PRLIMITS", "DEFERREDCOMPENSATION", 323, 1},
    {"PRLIMITS", "PRIORYEAR", 324, 1},
    {"PRLIMITS", "W2YEAR", 325, 2},
    {"PRLIMITS", "W2Filename", 327, 60},
    {"PRLIMITS", "WCREPORTTYPE", 387, 1},
    {"PRLIMITS", "LABELFORMAT", 388, 10},
    {"PRLIMITS", "NameFrom", 398, 50},
    {"PRLIMITS", "NameTo", 448, 50},
    {"PRLIMITS", "FieldList", 498, 100},
    {"PRLIMITS", "Filename", 598, 100},
    {"PRLIMITS", "LOCKED", 698, 1},
    {"PRLIMITS", "COLORBARS", 699, 1},
    {"PRLIMITS", "BarColor", 700, 4},
    {"PRLIMITS", "ORIENTATION", 704, 1},
    {"PRLIMITS", "COLORCODING", 705, 1},
    {"LIMLIST", "RecordID", 0, 4},
    {"LIMLIST", "LimitFile", 4, 10},
    {"LIMLIST", "LimitID", 14, 4},
    {"LIMLIST", "ListName", 18, 20},
    {"LIMLIST", "StringValue", 38, 30},
    {"LIMLIST", "NumericValue", 68, 4},

    {"MEMLIMIT", "RecordID", 0, 4},
    {"MEMLIMIT", "LimitID", 4, 4},
    {"MEMLIMIT", "UserID", 8, 10},
    {"MEMLIMIT", "LimitFile", 18, 12},
    {"MEMLIMIT", "ReportName", 30, 30},
    {"MEMLIMIT", "ReportTitle", 60, 40},
};

} // namespace

// Goes from the table to the schemas, row by row, and names the file and field in each failure so
// that a shifted layout can be traced to the first row that differs.
TEST(DefinitionFiles, RecordImagesMatchTheirLayouts)
{
    // Counts the field rows of each file; the record-length row leaves the loop before it is
    // counted.
    std::map<std::string, int> fields;
    for (const Layout& row : kLayouts) {
        const Schema& schema = schemaNamed(row.file);
        if (std::string(row.field).empty()) {
            EXPECT_EQ(schema.recordSize, row.size) << row.file;
            continue;
        }
        ++fields[row.file];
        const int f = schema.findField(row.field);
        // An assertion that stops the test, because f is used as an index right below and a
        // negative one would read outside the fields.
        ASSERT_GE(f, 0) << row.file << ":" << row.field;
        EXPECT_EQ(schema.fields[f].imageOffset, row.offset) << row.file << ":" << row.field;
        // An array field is stored as count elements of size bytes, and the table gives the bytes
        // of the whole field.
        EXPECT_EQ(schema.fields[f].size * schema.fields[f].count, row.size) << row.file << ":" << row.field;
        // The lookup has already accepted the name; this comparison holds its exact spelling,
        // capitals included.
        EXPECT_EQ(schema.fields[f].name, row.field) << "spelled as the dictionary spells it";
    }
    // Every PRLIMITS field is in the table, in record order, and none else.
    EXPECT_EQ(fields["PRLIMITS"], 89);
    // The loop finds a table row that the schema lacks, but not a schema field that the table
    // lacks. The two equal counts close that side: a new field in PRLIMITS raises this one to 90
    // and fails until its row is added and both numbers are changed.
    EXPECT_EQ(schemaOf<PRLIMITS>().fields.size(), 89u);
}

// Sets up two definitions with lists and favourites, deletes number 5 through the session and
// counts what is left. Neighbours that share just one half of the owner's key, the file name or
// the number, must survive.
TEST(DefinitionFiles, ADefinitionTakesItsListsAndFavouritesButNoOtherOwners)
{
    TestCompany c;
    Session& s = c.session();
    c.add(PRLIMITS{.LimitID = 5, .Report = "Earnings Detail"});
    c.add(PRLIMITS{.LimitID = 6, .Report = "Earnings Detail"});
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 5, .ListName = "EmployeeID", .NumericValue = 7});
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 5, .ListName = "JobID", .StringValue = "J1"});
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 6, .ListName = "EmployeeID", .NumericValue = 7});
    // The same number under another LimitFile: a LimitID alone does not say whose member a row is.
    c.add(LIMLIST{.LimitFile = "GLLimits", .LimitID = 5, .ListName = "EmployeeID", .NumericValue = 7});
    c.add(MEMLIMIT{.LimitID = 5, .UserID = "ABC", .LimitFile = "PRLimits"});
    c.add(MEMLIMIT{.LimitID = 6, .UserID = "ABC", .LimitFile = "PRLimits"});

    auto& PRLIM = s.buffer<PRLIMITS>();
    PRLIM.LimitID = 5;
    // The delete below takes the record that the session's buffer holds, so it has to be read
    // first.
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    ASSERT_EQ(del<PRLIMITS>(s), err::None);

    EXPECT_EQ(c.count<LIMLIST>(), 2);     // definition 6's row and the check-register definition's
    // Of the two favourites the one for definition 6 stays, though it belongs to the same user and
    // file.
    EXPECT_EQ(c.count<MEMLIMIT>(), 1);
    // Looks up the owner key, file name and number together, so the remaining GLLimits row with
    // number 5 does not count as a hit.
    EXPECT_FALSE(exists(s, LL::KEYLIMIT, std::string("PRLimits"), ULong(5)));
    EXPECT_TRUE(exists(s, LL::KEYLIMIT, std::string("GLLimits"), ULong(5)));
}

} // namespace tespr
