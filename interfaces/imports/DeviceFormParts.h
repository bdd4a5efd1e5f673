// What the two import device forms (timesheet and handcheck devices) share: a field list edited item by item
// (Add, Change, Delete, the four move buttons; lengths and start positions for fixed-position files), the
// item form, the list of the device's distribution-code translation entries, and the handcheck code tables.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/imports/Imports.h"
#include "platform/window/ListRows.h"

namespace tespr {

struct PRLIMITS;

// One kind of field of a list: its code and the contents name the forms show.
struct ItemCode {
    char code;
    const char* name;
};
// The handcheck device's header and detail code tables (the same letter means different things in each).
const std::vector<ItemCode>& handcheckHeaderCodes();
const std::vector<ItemCode>& handcheckDetailCodes();
// The name of a code in a table ("Unused" for one outside it), and the code of a name ('U' for none).
std::string itemName(const std::vector<ItemCode>& table, char code);
char itemCode(const std::vector<ItemCode>& table, std::string_view name);

// A field list of a device form: its rows are `items`, shown with their number, column letters and contents
// name, and for a fixed-position device their length and start position.
class FieldListEditor {
public:
    FieldListEditor(WindowManager& w, std::string use, std::vector<ListRows::Column> columns,
                    std::vector<FieldItem>& items, std::function<std::string(char)> nameOf,
                    std::function<bool()> fixed);
    // Shows the items again (after every change), highlighting `select` or the row highlighted before.
    void refresh(std::optional<std::size_t> select = std::nullopt);
    // The Length and Start Position columns are headed only for a fixed-position device.
    void showFormat();
    // Add and Change open the item form on a new item or the highlighted one; Delete removes the highlighted
    // item at once. Without a highlighted row Change and Delete do nothing.
    void add(const std::function<void()>& itemForm);
    void change(const std::function<void()>& itemForm);
    void remove();
    // The list's Add, Change and Delete buttons, under these use names and texts; Add and Change open
    // `itemForm`.
    struct Buttons {
        const char* add;
        const char* change;
        const char* remove;
        const char* changeText = "Change";
        const char* removeText = "Delete";
    };
    void buttons(WindowManager& w, const Buttons& b, std::function<void()> itemForm);
    enum Move { Top, Up, Down, Bottom };
    // Moves the highlighted item; at the edge of the list nothing moves.
    void move(Move how);
    ListRows& rows() { return rows_; }

private:
    Session& s_;
    ListRows rows_;
    std::vector<FieldItem>& items_;
    std::function<std::string(char)> nameOf_;
    std::function<bool()> fixed_;
    std::function<void()> itemForm_;
};

// The item form over one list: the contents `offered` and, for a fixed-position device, the length. With
// the module's ItemAction 'I' it appends an item, with 'C' it rewrites item FieldSelected.
struct ItemForm {
    const char* procedure;
    const char* contentsUse;
    const char* lengthUse;
};
void editFieldItem(Session& s, const ItemForm& form, std::vector<FieldItem>& queue,
                   const std::vector<std::string>& offered, const std::function<std::string(char)>& nameOf,
                   const std::function<char(std::string_view)>& codeOf);

// The device's translation entries (PRTIMX rows of its LimitID), edited through UpdateTranslateTable: a
// saved Add opens the entry form again for the next entry, until the clerk cancels it.
class TranslationList {
public:
    TranslationList(WindowManager& w, std::string use, std::string equivalentHeader, const PRLIMITS& device);
    void fill();
    void open(int request);
    ListRows& rows() { return rows_; }

private:
    WindowManager& w_;
    Session& s_;
    const PRLIMITS& device_;
    ListRows rows_;
    std::vector<std::uint32_t> ids_;
};

} // namespace tespr
