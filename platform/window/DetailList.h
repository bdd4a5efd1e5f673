// A detail list: the rows of a child file that belong to the row a window shows (its parent), inside that
// window beside any other lists. The rows listed are those whose leading key parts equal the parent's
// values, read from the parent's buffer at every fill; a new row is primed with those values (and any fixed
// values the list names) whatever another list left in the buffer. Rows are added, changed and deleted
// through a form procedure or typed into the list's cells. Rows added while the parent itself is being added
// go again when the parent's window is abandoned, and a row being added in place is released then.
//
//   DetailList brackets(w, PRTI, PRTI::KEYTABLEID,
//                       {.name = "Brackets", .keys = {parentKey(PRTI.TableID, PRTT.TABLEID)}},
//                       {{"Minimum", PRTI.Minimum, "@n-13"}, ...});
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/window/Browse.h"

namespace tespr {

// One key part of the child's rows: the child's field and the value it must hold (the parent's field, or a
// fixed value). Compared as text, ignoring case and trailing blanks.
struct DetailKey {
    Binding child;
    std::function<std::string()> value;
    bool fixed = false;         // a fixed value (a row kind), not the parent's: a blank or zero is a value
};
template <class C, class P>
DetailKey parentKey(C& child, P& parent)
{
    return DetailKey{bind(child), [b = bind(parent)] { return b.get(); }};
}
template <class C>
DetailKey parentKey(C& child, std::function<std::string()> parent)
{
    return DetailKey{bind(child), std::move(parent)};
}
template <class C>
DetailKey fixedKey(C& child, std::string value)
{
    return DetailKey{bind(child), [value] { return value; }, true};
}

// A button of the list: "Insert", "Change", "Delete" or "SendTo", with its use ("?<name>:<role>" when
// blank) and text (the standard one when blank).
struct DetailButton {
    std::string role;
    std::string use{};
    std::string text{};
};

// Add, Change and Delete under the names a browse's own buttons have ("?Insert", "?Change", "?Delete"),
// for the one list of a form that stands in for a browse.
std::vector<DetailButton> browseButtons();

struct DetailSetup {
    std::string name;                     // the list is "?<name>" unless `use` names it
    std::string use{};
    // The leading key parts of the list's order first (the first of them ranges the reads), then fixed
    // values the rows must hold.
    std::vector<DetailKey> keys;
    Procedure form{};                     // none: every column is typed in place
    std::vector<DetailButton> buttons{{"Insert"}, {"Change"}, {"Delete"}};
    std::function<std::string()> sendToTitle{};     // for a "SendTo" button
    // Rows added while the parent is being added go when its window is abandoned; false where the parent
    // itself stays (a row made at once and kept).
    bool withParent = true;
    // The list's own order when it is not the key's: columns ("+PRTR:EmployeeID,-PRTR:TransID") whose first
    // is the first key part, so that the reads stay ranged.
    std::string order{};
};

class DetailList {
public:
    // A list over the session's buffer of the child file, in the order of `key` (makeFileSource() and
    // keyName() come with the file's row source).
    template <class R, class K>
    DetailList(WindowManager& w, R& buffer, const K& key, DetailSetup setup, std::vector<BrowseColumn> columns)
        : DetailList(w, adopt(makeFileSource(w.session(), buffer)), keyName(key), std::move(setup),
                     std::move(columns))
    {
    }
    ~DetailList();
    DetailList(const DetailList&) = delete;
    DetailList& operator=(const DetailList&) = delete;

    BrowseClass& list() { return *list_; }
    Control& control() { return list_->control(); }
    // More to do when a new row is primed, after the keys are set.
    DetailList& onPrime(std::function<void()> h) { primeHooks_.push_back(std::move(h)); return *this; }
    // Rows of the parent the list leaves out (tested on the child's buffer).
    DetailList& filter(std::function<bool()> keep) { keep_ = std::move(keep); return *this; }
    // Whether the parent has its values yet; a list without them shows nothing and adds nothing.
    bool hasParent() const;
    // Reads the rows again, keeping the highlighted row where it can.
    void refresh();

private:
    struct Rows;
    struct Owned {
        std::unique_ptr<BrowseSource> source;
        FormRecord* record;
    };
    template <class S>
    static Owned adopt(std::unique_ptr<S> s)
    {
        FormRecord* r = s.get();
        return Owned{std::move(s), r};
    }
    DetailList(WindowManager& w, Owned file, std::string order, DetailSetup setup, std::vector<BrowseColumn> columns);
    bool inScope() const;
    void prime();

    WindowManager& w_;
    DetailSetup setup_;
    std::unique_ptr<BrowseSource> file_;
    std::unique_ptr<Rows> rows_;
    std::unique_ptr<BrowseClass> list_;
    std::function<bool()> keep_;
    std::vector<std::function<void()>> primeHooks_;
    std::set<std::string> emptied_;       // buttons disabled because the list is empty
};

} // namespace tespr
