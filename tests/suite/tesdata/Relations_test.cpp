// The delete rules of the whole dictionary: each declared relation takes its rows (and only its rows) with
// the parent, and docs/relations.md lists exactly the declared ones. This program links every schema source
// of the dictionary, so every relation is declared here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Relations.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/APLIMITS.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMX.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "tests/suite/tesdata/RelationsTable.h"

using namespace tespr;

namespace {

// A row of a file filled through its schema, added, and deleted by its row id through the file verbs.
using Fill = std::function<void(const Schema&, void*)>;

struct Files {
    std::function<std::int64_t(Session&, const Fill&)> addParent;
    std::function<std::int64_t(Session&, const Fill&)> addChild;
    std::function<int(Session&, std::int64_t)> deleteParent;
};

template <class R>
std::int64_t addRow(Session& s, const Fill& fill)
{
    Alias<R> a(s);
    fill(schemaOf<R>(), static_cast<R*>(&a));
    if (int rc = add(a))
        throw std::runtime_error("cannot add to " + schemaOf<R>().table + ": " + err::text(rc));
    return a.fileBuffer().current();
}

template <class P, class C>
std::pair<std::pair<const Schema*, const Schema*>, Files> files()
{
    return {{&schemaOf<P>(), &schemaOf<C>()},
            {&addRow<P>, &addRow<C>, [](Session& s, std::int64_t row) {
                 Alias<P> a(s);
                 if (int rc = reget(On<P>(a), row))
                     return rc;
                 return del(a);
             }}};
}

// The pairs of files the dictionary relates; a relation without its pair here fails the test below.
const std::map<std::pair<const Schema*, const Schema*>, Files>& relatedFiles()
{
    static const std::map<std::pair<const Schema*, const Schema*>, Files> all = {
        files<PREMP, PREMPD>(),      files<PREMP, PREMPS>(),       files<PREMP, PREMPL>(),
        files<PREMP, PREMPDEP>(),    files<PREMP, PRDDEP>(),       files<PREMP, EXPIRE>(),
        files<PREMP, NOTES>(),       files<PREMP, IMAGES>(),       files<PRSTATE, PRTAXTBL>(),
        files<PRSTATE, PRLOCAL>(),   files<PRSTATE, PRSTWC>(),     files<PRSTATE, PRSTLIAB>(),
        files<PRTAXTBL, PRTAXITM>(), files<PRLOCAL, PRTAXITM>(),   files<PRCTABLE, PRCTDET>(),
        files<PRUNHD, PRUNTABL>(),   files<PRUNTABL, PRUNDET>(),   files<PRPAYPAK, PRPAYITM>(),
        files<PRBATCH, PRTIMHD>(),   files<PRBATCH, PRTIMHDJ>(),   files<PRTIMHD, PRTIMDET>(),
        files<PRTIMHD, PRHCKDET>(),  files<PRTIMHD, NOTES>(),      files<PRTIMHD, IMAGES>(),
        files<PRTRANS, PRDETAIL>(),  files<PRTRANS, PRTDED>(),     files<PRTRANS, IMAGES>(),
        files<PRTRANS, PRTFRNG>(),   files<PRTRANS, PRUNTRAN>(),
        files<PRLIMITS, LIMLIST>(),  files<PRLIMITS, MEMLIMIT>(),   files<PRLIMITS, PRTIMX>(),
        files<PRLIMITS, APLIMITS>(), files<PRLIMITS, JCLIMITS>(),
        files<GLLIMITS, LIMLIST>(),  files<GLLIMITS, MEMLIMIT>(),
    };
    return all;
}

std::string nameOf(const Ownership& o)
{
    std::string links;
    for (const std::string& l : o.links)
        links += " " + l;
    return o.parent->table + " -> " + o.child->table + ":" + links;
}

bool isText(const Schema& s, int column) { return s.fields[s.columns[column].field].isText(); }

// A linking value of a parent: `n` as a number or as its digits.
Value linkValue(const Schema& s, int column, int n)
{
    return isText(s, column) ? Value(std::to_string(n)) : Value(std::int64_t(n));
}

// A value of a unique key part that differs from row to row, even in a field of one character.
Value uniqueValue(const Schema& s, int column, int n)
{
    return isText(s, column) ? Value(std::string(1, char('A' + n))) : Value(std::int64_t(100 + n));
}

// Another value than the constant a child's column must hold.
Value otherThan(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i + 1;
    return std::string("Other");
}

bool present(Session& s, const Schema& schema, std::int64_t row)
{
    Row r;
    return s.database()->fetch(schema, row, r) == err::None;
}

// Deleting the parent takes the child rows that carry its link values and the required constants; a row
// of another parent, and a row of this parent with another value where a constant is required, stay.
TEST(DeleteRules, EachRelationTakesItsOwnRowsWithTheParent)
{
    ASSERT_FALSE(ownerships().empty());
    for (const Ownership& o : ownerships()) {
        SCOPED_TRACE(nameOf(o));
        auto found = relatedFiles().find({o.parent, o.child});
        if (found == relatedFiles().end()) {
            ADD_FAILURE() << "no case for this relation: add files<" << o.parent->table << ", " << o.child->table
                          << ">() to relatedFiles()";
            continue;
        }
        const Files& f = found->second;
        TestCompany c;
        Session& s = c.session();

        const std::int64_t parent = f.addParent(s, [&](const Schema& schema, void* r) {
            for (std::size_t i = 0; i < o.columns.size(); ++i)
                schema.set(r, o.columns[i].first, linkValue(schema, o.columns[i].first, 7 + int(i)));
        });
        // Each child row differs from the others in every part of the child's unique keys it need not share.
        int made = 0;
        auto child = [&](int parentNumber, bool constantsHeld) {
            ++made;
            return f.addChild(s, [&](const Schema& schema, void* r) {
                for (const KeyDef& k : schema.keys)
                    if (k.unique() && !k.autoInc())
                        for (const KeyPart& part : k.parts)
                            schema.set(r, part.column, uniqueValue(schema, part.column, made));
                for (std::size_t i = 0; i < o.columns.size(); ++i)
                    schema.set(r, o.columns[i].second, linkValue(*o.parent, o.columns[i].first, parentNumber + int(i)));
                for (const auto& [column, value] : o.constants)
                    schema.set(r, column, constantsHeld ? value : otherThan(value));
            });
        };
        const std::int64_t owned = child(7, true);
        const std::int64_t ownedToo = child(7, true);
        const std::int64_t ofAnother = child(17, true);
        const std::int64_t otherKind = o.constants.empty() ? 0 : child(7, false);

        ASSERT_EQ(f.deleteParent(s, parent), err::None) << errorText(s);
        EXPECT_FALSE(present(s, *o.parent, parent));
        EXPECT_FALSE(present(s, *o.child, owned));
        EXPECT_FALSE(present(s, *o.child, ownedToo));
        EXPECT_TRUE(present(s, *o.child, ofAnother));
        if (otherKind) {
            EXPECT_TRUE(present(s, *o.child, otherKind)) << "a row of another kind of owner went";
        }
    }
}

// Zero and blank mean "none": a stray parent row without a number (the employee list removes one with
// number 0) must not take every unlinked row with it.
TEST(DeleteRules, AParentWithoutALinkValueOwnsNothing)
{
    TestCompany c;
    Session& s = c.session();
    Alias<PREMP> stray(s);
    ASSERT_EQ(add(stray), err::None);
    c.add(NOTES{.JobID = "J1"});   // no employee
    ASSERT_EQ(del(stray), err::None);
    EXPECT_EQ(c.count<NOTES>(), 1);

    // A locality without a code would otherwise own every table-0 row without one.
    Alias<PRLOCAL> blank(s);
    ASSERT_EQ(add(blank), err::None);
    c.add(PRTAXITM{.TableID = 0, .LOCALID = ""});
    ASSERT_EQ(del(blank), err::None);
    EXPECT_EQ(c.count<PRTAXITM>(), 1);
}

// The rows are found as the child's key finds them: a kind or code in other capitals is the same owner's.
TEST(DeleteRules, RowsAreMatchedAsTheChildsKeyComparesThem)
{
    TestCompany c;
    Session& s = c.session();
    Alias<PRTIMHD> header(s);
    header.TimesheetID = 7;
    ASSERT_EQ(add(header), err::None);
    c.add(NOTES{.Filename = "PRTIMHD", .ENTITYID = "7"});
    Alias<PRCTABLE> table(s);
    table.TableID = "ABC";
    ASSERT_EQ(add(table), err::None);
    c.add(PRCTDET{.Craft = "EL", .TABLEID = "abc"});

    ASSERT_EQ(del(header), err::None);
    ASSERT_EQ(del(table), err::None);
    EXPECT_EQ(c.count<NOTES>(), 0);
    EXPECT_EQ(c.count<PRCTDET>(), 0);
}

// Parents removed as a set take their rows as one parent's delete does: a kind in other capitals is the same
// owner's, a number kept as text is matched, and the rows of parents outside the set stay.
TEST(DeleteRules, ASetOfParentsTakesItsRowsAsEachParentWould)
{
    TestCompany c;
    Session& s = c.session();
    for (ULong id : {7u, 8u, 9u}) {
        Alias<PRTIMHD> header(s);
        header.TimesheetID = id;
        ASSERT_EQ(add(header), err::None);
    }
    c.add(NOTES{.Filename = "PRTIMHD", .ENTITYID = "7"});
    c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = "8"});
    c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = "9"});
    c.add(IMAGES{.Type = "prtimhd", .NUMERICID = 8});
    c.add(IMAGES{.Type = "PRTimHd", .NUMERICID = 9});

    Scan found;
    found.where.push_back({columnOf(&PRTIMHD::TimesheetID), Condition::In, {}, {std::int64_t(7), std::int64_t(8)}});
    ASSERT_EQ(removeFoundWithOwned(*s.database(), schemaOf<PRTIMHD>(), found), err::None);
    EXPECT_EQ(c.count<PRTIMHD>(), 1);
    EXPECT_EQ(c.count<NOTES>(), 1);
    EXPECT_EQ(c.count<IMAGES>(), 1);
}

// Owned rows of owned rows go too, and a rollback of the parent's transaction brings every level back.
TEST(DeleteRules, AStateTakesItsLocalitiesBracketsAndARollbackKeepsThem)
{
    TestCompany c;
    Session& s = c.session();
    Alias<PRSTATE> state(s);
    state.StateID = "OH";
    ASSERT_EQ(add(state), err::None);
    const std::int64_t stateRow = state.fileBuffer().current();
    c.add(PRLOCAL{.LocalID = "CLEV", .StateID = "OH"});
    c.add(PRTAXITM{.TableID = 0, .LOCALID = "CLEV"});
    c.add(PRTAXITM{.TableID = 0, .LOCALID = "DAYT"});   // a locality of another state

    {
        Transaction t(*s.database());
        ASSERT_EQ(t.begin({schemaOf<PRSTATE>().table}), err::None);
        ASSERT_EQ(del(state), err::None);
        EXPECT_EQ(c.count<PRTAXITM>(), 1);
        ASSERT_EQ(t.rollback(), err::None);
    }
    EXPECT_EQ(c.count<PRSTATE>(), 1);
    EXPECT_EQ(c.count<PRLOCAL>(), 1);
    EXPECT_EQ(c.count<PRTAXITM>(), 2);

    ASSERT_EQ(reget(On<PRSTATE>(state), stateRow), err::None);
    ASSERT_EQ(del(state), err::None);
    EXPECT_EQ(c.count<PRLOCAL>(), 0);
    EXPECT_EQ(c.count<PRTAXITM>(), 1);
}

TEST(DeleteRules, DeclarationsThatCannotWorkAreRefused)
{
    const Schema& header = schemaOf<PRTIMHD>();
    const Schema& notes = schemaOf<NOTES>();
    const std::size_t declared = ownerships().size();
    const std::vector<std::vector<const char*>> refused = {
        {"Filename='PRTimHd'"},                          // no parent field: every header would own the same notes
        {"Filename=7", "ENTITYID=TimesheetID"},          // a number for a text field
        {"EmployeeID='7'", "ENTITYID=TimesheetID"},      // text for a number
        {"Nothing=TimesheetID"},                         // unknown child field
        {"ENTITYID=Nothing"},                            // unknown parent field
    };
    for (const auto& links : refused) {
        SCOPED_TRACE(links.front());
        switch (links.size()) {
        case 1: EXPECT_THROW(declareOwnership(header, notes, {links[0]}), std::logic_error); break;
        default: EXPECT_THROW(declareOwnership(header, notes, {links[0], links[1]}), std::logic_error); break;
        }
    }
    EXPECT_EQ(ownerships().size(), declared);
}

// docs/relations.md's "Owned" table has one row per declared relation and no other; the rows the code
// gives are printed by tesdata_relations_table (or below, when one is missing).
TEST(DeleteRules, TheDocumentListsExactlyTheDeclaredRelations)
{
    const char* root = std::getenv("TESPR_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const auto rows = relations_table::documented(std::string(root) + "/docs/relations.md");
    ASSERT_FALSE(rows.empty()) << "no \"## Owned\" table in docs/relations.md";

    std::multiset<relations_table::Entry> listed(rows.begin(), rows.end());
    for (const Ownership& o : ownerships()) {
        auto at = listed.find(relations_table::entryOf(o));
        if (at == listed.end())
            ADD_FAILURE() << "docs/relations.md does not list: " << relations_table::rowOf(o);
        else
            listed.erase(at);
    }
    for (const relations_table::Entry& e : listed) {
        std::string links;
        for (const std::string& l : e.links)
            links += " `" + l + "`";
        ADD_FAILURE() << "docs/relations.md lists a relation the code does not declare: " << e.parent << " -> "
                      << e.child << ":" << links;
    }
}

} // namespace
