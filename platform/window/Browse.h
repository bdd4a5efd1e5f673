// A list over an ordered row source, with its buttons: select when picking, add, change and delete through
// the list's form (or editing in place), paging, locators, the list's popup menu and send-to.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/window/Form.h"

namespace tespr {

// Ordered rows as a key-ordered view offers them; rows are read into the file's record buffer.
class BrowseSource {
public:
    virtual ~BrowseSource() = default;
    virtual void setOrder(const std::string& order) = 0;       // a key name or an order expression
    // Limits rows to those whose order's first column lies between the two values; nothing = unlimited.
    virtual void setRange(std::optional<std::string> from, std::optional<std::string> to) = 0;
    virtual void setFilter(std::function<bool()> keep) = 0;     // tested on the record buffer
    // Up to `count` rows after (forward) or before `from` in the order, nearest first; from the first (or
    // last) row when `from` is empty.
    virtual std::vector<RowId> fetch(std::optional<RowId> from, bool forward, std::size_t count) = 0;
    // The first row whose `column` (the order's first column when blank) is at or after `prefix`,
    // ignoring case.
    virtual std::optional<RowId> locate(const std::string& column, const std::string& prefix) = 0;
    virtual bool load(RowId id) = 0;
    virtual std::optional<RowId> current() const = 0;           // the row in the buffer
    // The label ("PRS:StateName") of the field at `address` when it lies in the rows' record; blank otherwise.
    virtual std::string fieldLabel(const void* address) const { (void)address; return {}; }
    // Whether setOrder() can order the rows by the field with this label.
    virtual bool canOrderBy(const std::string& label) const { (void)label; return true; }
};

struct BrowseColumn {
    template <class T>
    BrowseColumn(std::string header_, T& var, std::string picture_ = {}, int width_ = 0)
        : header(std::move(header_)), value(bind(var)), address(&var), picture(std::move(picture_)), width(width_)
    {
    }
    std::string header;
    Binding value;
    const void* address = nullptr;           // the variable shown, whose field labels the column when it has none
    std::string picture;
    int width = 0;
    std::function<Colours()> colours;        // per-cell colours of the row in the buffer
    std::function<std::string()> icon;       // per-cell icon of the row in the buffer
    bool coloured = true;                    // takes the shading of odd rows
    std::string field;                       // the label of the field shown; blank for computed values
    BrowseColumn& as(std::string label) { field = std::move(label); return *this; }
    // A column the window works out for the row in the buffer, under `picture`; read-only.
    static BrowseColumn computed(std::string header, std::function<std::string()> text, std::string picture = {});
    // A column over a value bound some other way (a REAL seen as text) that still shows `var`, so that
    // the field's label names it.
    static BrowseColumn bound(std::string header, Binding value, const void* var, std::string picture = {});

private:
    BrowseColumn() = default;
};

class BrowseWindow;

// The buttons a list answers to, by use; blank = the list has none. The popup menu offers the usable ones.
struct ListButtons {
    std::string select, insert, change, remove, sendTo;
};

// A list in any window: it takes its own events (typed locator, header press, in-place cells, Enter or a
// double click, a new selection, paging keys and right click while it has the focus) through the window's
// hooks, so that a window may own several, each with its own buttons.
class BrowseClass {
public:
    BrowseClass(WindowManager& w, Control& list, BrowseSource& source, std::vector<BrowseColumn> columns);
    ~BrowseClass();
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;

    BrowseClass& order(std::string order);
    // A key of a data file (`PRS::KEYSTATEID`); keyName() comes with the file's row source.
    template <class K>
        requires requires(const K& k) { keyName(k); }
    BrowseClass& order(const K& key) { return order(keyName(key)); }
    BrowseClass& storedOrder() { return order(std::string{}); }
    BrowseClass& range(std::optional<std::string> from, std::optional<std::string> to);
    BrowseClass& filter(std::function<bool()> keep);
    BrowseClass& stepLocator(std::string column = {});
    BrowseClass& incrementalLocator(std::string column = {});
    BrowseClass& pageSize(std::size_t rows) { pageSize_ = rows; return *this; }
    BrowseClass& form(Procedure p) { form_ = std::move(p); return *this; }
    // Deletes without a form go through the record.
    BrowseClass& records(FormRecord& r) { record_ = &r; return *this; }
    // Checks before the standard actions (an access check, a rule of the window); Refuse stops the action.
    BrowseClass& beforeInsert(std::function<Reply()> h) { beforeInsert_.push_back(std::move(h)); return *this; }
    BrowseClass& beforeChange(std::function<Reply()> h) { beforeChange_.push_back(std::move(h)); return *this; }
    BrowseClass& beforeDelete(std::function<Reply()> h) { beforeDelete_.push_back(std::move(h)); return *this; }
    // Readies a new row once the checks passed, before its form opens or its editing starts; Refuse
    // stops the add.
    BrowseClass& prepareInsert(std::function<Reply()> h) { prepareInsert_ = std::move(h); return *this; }
    BrowseClass& onHeader(std::function<void(int column)> h) { onHeader_ = std::move(h); return *this; }
    // Whether a click on a column header sorts the list (the default, through the session's header
    // sorting); a list whose order is the window's own turns it off before the window opens.
    BrowseClass& sortsByHeader(bool on) { sortsByHeader_ = on; return *this; }
    // The font weight of the row in the buffer, for all its cells (400 regular, 700 bold; 0 = the list's own).
    BrowseClass& rowWeight(std::function<int()> h) { rowWeight_ = std::move(h); return *this; }
    BrowseClass& popupItem(std::string text, std::function<void()> h);
    // The button a double click or Enter on a row presses, where it is not the list's Change (or Select).
    BrowseClass& acceptsWith(std::string use) { acceptButton_ = std::move(use); return *this; }
    // Told of each row the list adds (through its form or in place), with the row's identity.
    BrowseClass& onAdded(std::function<void(RowId)> h) { added_.push_back(std::move(h)); return *this; }
    // Told each time the list's rows are read again.
    BrowseClass& onFilled(std::function<void()> h) { filled_.push_back(std::move(h)); return *this; }
    // Editing in place: the editable columns (by number from 1) with their case rule, saved through the
    // record. `section` names the auto-entry history ("EIP:PRWC:WCID").
    struct EditColumn {
        int column;
        Case textCase = Case::AsTyped;
        std::string autoEntryName{};
        std::string picture{};      // the cell editor's own picture (the cell shows it while edited); blank = the column's
    };
    BrowseClass& editInPlace(FormRecord& r, std::vector<EditColumn> columns);
    // After Enter (or Tab from the last column) the editor goes on to the next row instead of ending.
    BrowseClass& editGoesOn(bool on = true) { editGoesOn_ = on; return *this; }

    // The list's buttons: each is added to the window where it is building, wired to the list's action.
    // The action starts nothing in a window opened to view.
    Control& selectButton(std::string use, std::string text = "&Select");
    Control& insertButton(std::string use, std::string text = "&Add");
    Control& changeButton(std::string use, std::string text = "&Change");
    Control& deleteButton(std::string use, std::string text = "&Delete");
    // The send-to button: the list's rows as shown, under `title` (read when pressed); disabled while the
    // list is empty.
    Control& sendToButton(std::string use, std::function<std::string()> title,
                          std::string text = "Send List Contents To...");
    const ListButtons& buttons() const { return buttons_; }

    // Another order for the list (an order expression) and back to the browse's own, both re-reading it.
    void replaceSort(const std::string& expression);
    void restoreSort();
    // The locator, if the list has one, searches the current order's first column from now on; the next
    // restoreSort() gives it back its own column.
    void setLocatorFromSort();
    // Told when the browse switches to another of its own orders.
    BrowseClass& onOrderChanged(std::function<void()> h) { orderChanged_.push_back(std::move(h)); return *this; }

    Control& control() { return list_; }
    WindowManager& window() { return w_; }
    BrowseSource& source() { return source_; }
    std::optional<RowId> selectedRow() const;
    const std::vector<RowId>& page() const { return page_; }
    bool filled() const { return filledOnce_; }
    // An entry, added where the window is building, that shows what has been typed into the list's
    // locator; the focus it receives goes back to the list.
    Control& locatorEntry(std::string use);
    void reset();
    void resetTo(RowId id);
    // Every row of the list as shown, for send-to.
    std::vector<std::vector<std::string>> allRows();
    std::vector<std::string> headers() const;

    // Standard actions (the buttons call them).
    void insert();
    void change();
    void remove();
    void select();
    bool editing() const { return editRow_ != 0; }
    // Saves the row edited in place and ends the editing; false when the save was refused.
    bool commitEdit();
    // Ends an edit in place without saving it; a new row being added is released.
    void abandonEdit();

private:
    friend class BrowseWindow;
    void route();
    void fill(std::vector<RowId> ids, int selected);
    void loadSelected();
    bool navigate(Key k);
    void locate(const std::string& typed);
    void runForm(int request);
    void keepPlace(std::optional<RowId> at);
    void takeCell(const UiEvent& e);
    void startEdit(int row, bool isNew, int column);
    bool saveEdit();
    void endEdit();
    void showEdit();
    void popupMenu();
    // The rows as shown, under their headers, to the send-to window.
    void sendRows(const std::string& title);
    void added(RowId id);
    bool viewing();
    void buildSorter();

    WindowManager& w_;
    Control& list_;
    BrowseSource& source_;
    std::vector<BrowseColumn> columns_;
    std::vector<RowId> page_;
    std::size_t pageSize_ = 10;
    bool filledOnce_ = false;
    Procedure form_;
    FormRecord* record_ = nullptr;
    ListButtons buttons_;
    std::function<std::string()> sendToTitle_;
    std::string acceptButton_;
    std::vector<std::function<Reply()>> beforeInsert_, beforeChange_, beforeDelete_;
    std::function<Reply()> prepareInsert_;
    std::function<void(int)> onHeader_;
    std::function<int()> rowWeight_;
    std::vector<std::function<void()>> orderChanged_, filled_;
    std::vector<std::function<void(RowId)>> added_;
    std::string ownOrder_;
    std::vector<std::pair<std::string, std::function<void()>>> popupItems_;
    std::optional<std::string> locatorColumn_;
    std::optional<std::string> ownLocatorColumn_;     // kept while the locator follows a replaced sort
    bool incremental_ = false;
    std::string locatorText_;
    // The header sorting of a list in a window that does not build it among its services.
    bool ownSorter_ = true;
    bool sortsByHeader_ = true;
    std::unique_ptr<WindowService> sorter_;
    // In-place editing.
    FormRecord* editRecord_ = nullptr;
    std::vector<EditColumn> editColumns_;
    int editRow_ = 0;            // row of the page being edited; 0 = not editing
    int editColumn_ = 0;
    bool editNew_ = false;
    bool editReserved_ = false;  // the new row was stored at once (an auto-number key numbered it)
    bool editGoesOn_ = false;
};

// The window of one main list (`?Browse:1`) with the standard buttons: Select when picking, Add, Change,
// Delete, Close, Help and Send To.
class BrowseWindow : public WindowManager {
public:
    BrowseWindow(Session& s, std::string procedure, std::string caption);

    BrowseClass& list(BrowseSource& source, std::vector<BrowseColumn> columns);
    // A list straight over a file's record buffer (`w.list(PRS, ...)`): the window owns the file's row
    // source, which also deletes rows for the list. makeFileSource() comes with the file's row source.
    template <class R>
        requires(!std::is_base_of_v<BrowseSource, R>)
    BrowseClass& list(R& buffer, std::vector<BrowseColumn> columns)
    {
        auto source = makeFileSource(s_, buffer);
        auto& l = list(*source, std::move(columns));
        l.records(*source);
        owned_.push_back(std::move(source));
        return l;
    }
    BrowseWindow& sendTo(std::string title);
    // A list that only picks: no Add, Change, Delete or Help button (F1 still shows its help).
    BrowseWindow& picksOnly() { picksOnly_ = true; return *this; }
    BrowseClass& browse() { return *browse_; }

    bool init() override;

protected:
    void initServices() override;
    void cancel() override { runAction("?Close"); }

private:
    std::unique_ptr<BrowseClass> browse_;
    std::vector<std::unique_ptr<BrowseSource>> owned_;
    std::string sendToTitle_;
    bool picksOnly_ = false;
};

} // namespace tespr
