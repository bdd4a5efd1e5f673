// Every file of the data dictionary: its record image has the length and field offsets the layouts give.
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/ARINVCP.h"
#include "suite/tesdata/CHECKLOG.h"
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/EQBATCH.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCPIECE.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/EMAILLOG.h"
#include "suite/tesdata/APINV.h"
#include "suite/tesdata/APINVPMT.h"
#include "suite/tesdata/POSTLOG.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRCHIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace tespr;

namespace {

// One expected position from the included list. An empty field name marks a row about the whole
// record: its size is then the record length and its offset is not compared.
struct LayoutRow {
    const char* file;
    const char* field;
    std::size_t offset;
    std::size_t size;
};

// The included text must supply brace initialisers in the order of the members above: file, field,
// offset, size.
const LayoutRow kLayouts[] = {
#include "tests/suite/tesdata/layouts.inc"
};

// Looks up a schema by file name at run time, which the templates alone cannot do. The list is
// kept by hand: a file named in the layout rows but absent here stops the layout test, while a
// file absent from both goes unnoticed.
const std::map<std::string, const Schema*>& schemas()
{
    // Built on the first call and kept for the rest of the run. It holds addresses, not copies, so
    // the checks see the same schema objects that schemaOf hands out.
    static const std::map<std::string, const Schema*> all = {
        {"APBATCH", &schemaOf<APBATCH>()},
        {"APVENDOR", &schemaOf<APVENDOR>()},
        {"CHECKLOG", &schemaOf<CHECKLOG>()},
        {"CONTROL", &schemaOf<CONTROL>()},
        {"NETUSER", &schemaOf<NETUSER>()},
        {"POSTLOG", &schemaOf<POSTLOG>()},
        {"PRHCKDET", &schemaOf<PRHCKDET>()},
        {"ARINVB", &schemaOf<ARINVB>()},
        {"ARINV", &schemaOf<ARINV>()},
        {"ARINVC", &schemaOf<ARINVC>()},
        {"ARINVCP", &schemaOf<ARINVCP>()},
        {"ARCUST", &schemaOf<ARCUST>()},
        {"EQBATCH", &schemaOf<EQBATCH>()},
        {"EQCODE", &schemaOf<EQCODE>()},
        {"EQCOST", &schemaOf<EQCOST>()},
        {"EQHEADER", &schemaOf<EQHEADER>()},
        {"GLMASTER", &schemaOf<GLMASTER>()},
        {"JCCOD", &schemaOf<JCCOD>()},
        {"JCCOH", &schemaOf<JCCOH>()},
        {"JCHEADER", &schemaOf<JCHEADER>()},
        {"JCPIECE", &schemaOf<JCPIECE>()},
        {"JCWAGE", &schemaOf<JCWAGE>()},
        {"PRBATCH", &schemaOf<PRBATCH>()},
        {"PRBCRAFT", &schemaOf<PRBCRAFT>()},
        {"PRCERT", &schemaOf<PRCERT>()},
        {"PRCHIST", &schemaOf<PRCHIST>()},
        {"PRCPRINT", &schemaOf<PRCPRINT>()},
        {"PRCTABLE", &schemaOf<PRCTABLE>()},
        {"PRCTDET", &schemaOf<PRCTDET>()},
        {"PRDED", &schemaOf<PRDED>()},
        {"PRDETAIL", &schemaOf<PRDETAIL>()},
        {"PREMP", &schemaOf<PREMP>()},
        {"PREMPD", &schemaOf<PREMPD>()},
        {"PREMPHST", &schemaOf<PREMPHST>()},
        {"PREMPS", &schemaOf<PREMPS>()},
        {"PRFRINGE", &schemaOf<PRFRINGE>()},
        {"PRLIAB", &schemaOf<PRLIAB>()},
        {"PRLOCAL", &schemaOf<PRLOCAL>()},
        {"PRSTATE", &schemaOf<PRSTATE>()},
        {"PRSTLIAB", &schemaOf<PRSTLIAB>()},
        {"PRSTWC", &schemaOf<PRSTWC>()},
        {"PRTAXITM", &schemaOf<PRTAXITM>()},
        {"PRTAXTBL", &schemaOf<PRTAXTBL>()},
        {"PRTDED", &schemaOf<PRTDED>()},
        {"PRTFRNG", &schemaOf<PRTFRNG>()},
        {"PRTRANS", &schemaOf<PRTRANS>()},
        {"GLBANK", &schemaOf<GLBANK>()},
        {"PRTIMDET", &schemaOf<PRTIMDET>()},
        {"PRTIMHD", &schemaOf<PRTIMHD>()},
        {"PRTIMHDJ", &schemaOf<PRTIMHDJ>()},
        {"PRUNDET", &schemaOf<PRUNDET>()},
        {"PRUNHD", &schemaOf<PRUNHD>()},
        {"PRUNTABL", &schemaOf<PRUNTABL>()},
        {"PRUNTRAN", &schemaOf<PRUNTRAN>()},
        {"PRWC", &schemaOf<PRWC>()},
        {"SYSTEMS", &schemaOf<SYSTEMS>()},
        {"USERFILE", &schemaOf<USERFILE>()},
        {"USERLOG", &schemaOf<USERLOG>()},
        {"GLLIMITS", &schemaOf<GLLIMITS>()},
        {"IMAGES", &schemaOf<IMAGES>()},
        {"EMAILLOG", &schemaOf<EMAILLOG>()},
        {"APINV", &schemaOf<APINV>()},
        {"APINVPMT", &schemaOf<APINVPMT>()},
    };
    return all;
}

} // namespace

TEST(Dictionary, RecordImagesMatchTheirLayouts)
{
    for (const LayoutRow& row : kLayouts) {
        auto it = schemas().find(row.file);
        // Fatal, because the iterator is dereferenced next. The first unknown file therefore ends
        // the test, and the rows after it are not compared.
        ASSERT_NE(it, schemas().end()) << row.file;
        const Schema& schema = *it->second;
        // Converting to a string compares the characters; comparing the two pointers would say
        // nothing about the text.
        if (std::string(row.field).empty()) {
            EXPECT_EQ(schema.recordSize, row.size) << row.file;
            continue;
        }
        int f = schema.findField(row.field);
        // A negative index means the schema has no such field. The check is fatal because the
        // index is used as a subscript below.
        ASSERT_GE(f, 0) << row.file << ":" << row.field;
        EXPECT_EQ(schema.fields[f].imageOffset, row.offset) << row.file << ":" << row.field;
        // The schema keeps the size of one element and the number of elements, while the layout
        // row gives the whole extent. An array of 7 elements of 5 bytes would need a row size of
        // 35.
        EXPECT_EQ(schema.fields[f].size * schema.fields[f].count, row.size) << row.file << ":" << row.field;
    }
}

TEST(Dictionary, EveryFileHasItsPrefixKeysAndFieldsSpelledAsDeclared)
{
    for (auto& [name, schema] : schemas()) {
        // Catches an entry in the map whose name was paired with another file's schema.
        EXPECT_EQ(schema->table, name);
        EXPECT_FALSE(schema->prefix.empty()) << name;
        EXPECT_FALSE(schema->keys.empty()) << name;
        // Shows that the prefix is registered for lookup. It asks only that some file is found,
        // not that it is this one.
        ASSERT_NE(findFile(schema->prefix), nullptr) << name;
        // A trailing underscore belongs to a C++ spelling and must not reach the dictionary's
        // field name. Calling back() also relies on each name having at least one character.
        for (auto& field : schema->fields)
            EXPECT_NE(field.name.back(), '_') << name << ":" << field.name;
        for (auto& key : schema->keys)
            EXPECT_FALSE(key.parts.empty()) << name << ":" << key.name;
    }
}

#include "platform/session/testing/TestCompany.h"

// The delete rule is declared between the two files, so the test removes only the parent and then
// counts both.
TEST(Dictionary, OwnedRowsGoWithTheirParentAndOthersStay)
{
    TestCompany c;
    // Two parents with two and one detail rows. Removing parent 1 must leave one of each, so both
    // a delete that spares the details and one that empties the whole detail file would fail.
    c.add(PRTAXTBL{.TABLEID = 1, .StateID = "CA"});
    c.add(PRTAXTBL{.TABLEID = 2, .StateID = "NY"});
    c.add(PRTAXITM{.TableID = 1});
    c.add(PRTAXITM{.TableID = 1});
    c.add(PRTAXITM{.TableID = 2});
    // The variable has the same name as the scope that holds the keys. This compiles because a
    // name in front of :: is looked up only among namespaces, types and templates, so the variable
    // does not hide PRTT::KEYTABLEID.
    auto& PRTT = c.session().buffer<PRTAXTBL>();
    PRTT.TABLEID = 1;
    // The delete acts on the record last read, so the parent must be fetched first; filling in the
    // key value alone is not enough.
    ASSERT_EQ(get(c.session(), PRTT::KEYTABLEID), 0);
    ASSERT_EQ(del<PRTAXTBL>(c.session()), 0);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
    // The survivor is the detail row of table 2.
    EXPECT_EQ(c.count<PRTAXITM>(), 1);
}
