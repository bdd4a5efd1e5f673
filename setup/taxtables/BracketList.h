// The brackets of a tax table on a form: rows of the bracket file listed by a key over one owner, typed
// straight into the list (minimum, then rate) and written as each row's editing ends, whatever the form
// does afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window/Window.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

template <class R>
class FileSource;

class BracketList {
public:
    struct Setup {
        std::string use;                        // the list; its buttons are use + ":Insert", ":Change", ":Delete"
        std::string minimumPicture;
        std::string ratePicture;
        KeyRef<PRTAXITM> order;
        std::function<std::string()> owner;     // the value of the order's first column the rows share
        std::function<bool(const PRTAXITM&)> keep;   // tested on each row read; none = every row of the owner
        // Sets a new row's owning fields; false when there is no owner to add to yet.
        std::function<bool(PRTAXITM&)> prime;
    };
    // Builds the list and its three buttons in the order given (`buttons` holds "Insert", "Change" and
    // "Delete" in the order the window shows them).
    BracketList(WindowManager& w, Setup setup, std::vector<std::string> buttons = {"Insert", "Change", "Delete"});
    ~BracketList();
    BracketList(const BracketList&) = delete;
    BracketList& operator=(const BracketList&) = delete;

    // A list that only shows: its buttons start nothing.
    void readOnly(bool on = true) { readOnly_ = on; }
    // Reads the owner's rows again, keeping the highlighted row where it can.
    void fill();

    void add();
    void change();
    void remove();
    bool editing() const { return editRow_ != 0; }
    // Writes the row being edited and ends the editing (another control took the focus).
    void commit();

private:
    Reply takeCell(const UiEvent& e);
    void startEdit(int row, bool isNew);
    void endEdit(std::optional<std::int64_t> show);
    void showEdit();

    WindowManager& w_;
    Setup setup_;
    Control& list_;
    Alias<PRTAXITM> row_;
    std::unique_ptr<FileSource<PRTAXITM>> rows_;
    std::vector<std::int64_t> ids_;
    bool readOnly_ = false;
    int editRow_ = 0;        // 0 = not editing
    int editColumn_ = 0;     // 1 minimum, 2 rate
    bool editNew_ = false;
};

} // namespace tespr
