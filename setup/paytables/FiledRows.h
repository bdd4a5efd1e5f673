// Rows of one file filed under a code of their parent in another (a craft table's ID, a union's number, a
// union table's number): they follow the code when it changes, so that none stays behind under the old
// code, lost to its parent and turning up again under any later parent of that code. Also the check that
// a code typed for a new or renamed parent is no other parent's (inside this folder only).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"

namespace tespr {

// A code as the rows hold it: text clipped, a number as its digits.
template <class V>
std::string codeText(const V& v)
{
    if constexpr (requires { v.str(); })
        return std::string(clipView(v.view()));
    else
        return std::to_string(v);
}
bool sameCode(std::string_view a, std::string_view b);

// Moves the rows of C whose `field` reads `from` to `to`, inside the caller's transaction; `order` is a key
// whose first part is `field`. Answers the first file error.
template <class C, class F>
int refile(Session& s, KeyRef<C> order, F C::*field, const std::string& from, const std::string& to)
{
    Alias<C> row(s);
    std::vector<std::int64_t> found;
    clear(row, ClearTo::Lowest);
    if constexpr (requires { (row.*field).str(); })
        row.*field = from;
    else
        row.*field = static_cast<F>(std::stoul(from.empty() ? "0" : from));
    setAt(row, order);
    while (next(row) == err::None && sameCode(codeText(row.*field), from))
        found.push_back(position(On<C>(row)));
    for (auto at : found) {
        if (int rc = reget(On<C>(row), at))
            return rc;
        if constexpr (requires { (row.*field).str(); })
            row.*field = to;
        else
            row.*field = static_cast<F>(std::stoul(to));
        if (int rc = put(row))
            return rc;
    }
    return err::None;
}

// Opens a filed row's form with the parent's code field holding the code the rows are filed under (the
// stored one, not a new one typed and not yet saved), so that a row added there joins its siblings; the
// field is put back as typed afterwards.
template <class F>
Procedure withFiledCode(Procedure form, F& field, const F& filed)
{
    return [form = std::move(form), &field, &filed](Session& s) {
        struct Back {
            F& field;
            F typed;
            ~Back() { field = typed; }
        } back{field, field};
        field = filed;
        form(s);
    };
}

// Whether a row of R other than the one at `own` (0 = none) holds `code` in its unique key `key`.
template <class R, class F, class V>
bool codeInUse(Session& s, KeyRef<R> key, F R::*field, const V& code, std::int64_t own)
{
    Alias<R> row(s);
    row.*field = code;
    return get(row, key) == err::None && position(On<R>(row)) != own;
}
// Says that a typed code is another row's, as saving it would find ("Creates Duplicate Key").
void sayDuplicate(Session& s, const std::string& file);

// The parent's code field `use` (row.*field): a code another row of R holds (not the one at `own`) is
// refused at once and the field put back to `filed`, as the list would show that row's rows and rows
// added would join them; the first code a new parent gets is the one its rows are filed under.
template <class R, class F>
void claimsCode(FormWindow& w, std::string use, R& row, KeyRef<R> key, F R::*field, F& filed, std::int64_t own,
                const char* file, DetailList& rows)
{
    const auto blank = [](const F& code) {
        if constexpr (requires { code.view(); })
            return code.view().empty();
        else
            return code == 0;
    };
    w.onAccepted(std::move(use), [&w, &row, key, field, &filed, own, file, &rows, blank] {
        F& code = row.*field;
        if (blank(code))
            return Proceed;
        if (codeInUse(w.session(), key, field, code, own)) {
            sayDuplicate(w.session(), file);
            code = filed;
            return Refuse;
        }
        if (blank(filed)) {
            filed = code;
            rows.refresh();
        }
        return Proceed;
    });
}

// A form's record whose code other rows are filed under: a save that gives the row another code moves
// those rows to it in the same transaction, so that the row and its rows change together or not at all.
class CarryingRecord : public WrappedFormRecord {
public:
    struct Carry {
        std::string file;                                // the row's file, named when the carrying fails
        std::function<int(Transaction&)> begin;          // over the row's file and the rows' files
        std::function<std::string()> filedUnder;         // the code the rows are under now
        std::function<std::string()> code;               // the code the row is saved with
        std::function<int(const std::string& from, const std::string& to)> move;
    };
    CarryingRecord(Session& s, std::unique_ptr<FormRecord> row, Carry carry)
        : WrappedFormRecord(std::move(row)), s_(s), carry_(std::move(carry))
    {
    }

    SaveResult insert() override { return save(true); }
    SaveResult update() override { return save(false); }

private:
    SaveResult save(bool isNew);

    Session& s_;
    Carry carry_;
};

} // namespace tespr
