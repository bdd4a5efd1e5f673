// The form designer window: a clerk changes a designed form in the browser. The objects are listed with
// their band, kind, place and value; the highlighted one's properties are edited below the list and put
// back with Change (a move is a change of X and Y); Add puts a new object on a band; Preview lays the form
// out once with the values in the buffers. Nothing reaches the file before Save.
#include <filesystem>
#include <optional>

#include "platform/report/Designer.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"

namespace tespr::report {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "Form Designer";

// Zero-based indexes into form_.bands and that band's objects. A Place holds good only until an
// object is added, moved or deleted, so fill() has to run after each such change.
struct Place {
    std::size_t band, object;
};

// The properties of one object as the clerk types them.
struct Fields {
    // Everything is text because the window's entries edit these members directly, and nothing is
    // checked before fromFields() or bandIndex() reads them. The band is counted from 1 here,
    // unlike Place. The starting values describe a plain text object, so Add has something to work
    // with on a form with no objects.
    std::string band = "1", kind = "text", x = "0", y = "0", width = "1000", height = "167", value, picture,
                font = "Arial", size = "10";
};

// None when the text is not a whole number or lies outside low to high, both ends allowed. The
// range is tested before the cast, so the value always fits an int.
std::optional<int> whole(const std::string& t, int low, int high)
{
    auto n = wholeNumber(t);
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return int(*n);
}

// Edits the caller's form in place: Add, Change and Delete alter form_ at once, and closing
// without Save does not undo them. The list is only a view of the form, rebuilt by fill() after
// each change.
class Designer {
public:
    // No column can be sorted, because a row's number in the list is also its index in places_; a
    // reordered list would make Change and Delete act on another object.
    Designer(Session& s, DesignedForm& form, const fs::path& path, const BoundNames& names)
        : s_(s), form_(form), path_(path), names_(names), w_(s, "FormDesigner", std::string(kCaption) + " - " + form.name),
          list_(w_, "?Objects",
                {{.header = "Band", .sortable = false}, {.header = "Object", .sortable = false},
                 {.header = "X", .sortable = false}, {.header = "Y", .sortable = false},
                 {.header = "Width", .sortable = false}, {.header = "Height", .sortable = false},
                 {.header = "Value", .sortable = false}}),
          nameList_(w_, "?Names", {{.header = "Names the form may use", .sortable = false}})
    {
    }

    bool run()
    {
        w_.prompt("Form name:");
        // Name, filter and order are tied to the form itself, so Preview and Save see them without
        // Change. The object's entries below go to f_ and reach the form only through Add or
        // Change.
        w_.entry("?ReportName", form_.name);
        w_.prompt("Filter:");
        w_.entry("?Filter", form_.filter);
        w_.prompt("Order:");
        w_.entry("?Order", form_.order);
        w_.prompt("Band:");
        w_.entry("?Band", f_.band);
        w_.prompt("Object:");
        std::vector<std::string> kinds;
        // Counts on Barcode being the last FormObjectKind; a kind declared after it would be
        // missing from the drop list.
        for (int k = 0; k <= int(FormObjectKind::Barcode); ++k)
            kinds.emplace_back(kindName(FormObjectKind(k)));
        w_.dropList("?Kind", f_.kind, kinds);
        w_.prompt("X:");
        w_.entry("?X", f_.x);
        w_.prompt("Y:");
        w_.entry("?Y", f_.y);
        w_.prompt("Width:");
        w_.entry("?Width", f_.width);
        w_.prompt("Height:");
        w_.entry("?Height", f_.height);
        w_.prompt("Value:");
        w_.entry("?Value", f_.value);
        w_.prompt("Picture:");
        w_.entry("?Picture", f_.picture);
        w_.prompt("Font:");
        w_.entry("?Font", f_.font);
        w_.prompt("Size:");
        w_.entry("?Size", f_.size);
        w_.button("?Add", "&Add", [this] { add(); });
        w_.button("?Change", "C&hange", [this] { change(); });
        w_.button("?Delete", "&Delete", [this] { remove(); });
        w_.button("?Preview", "&Preview", [this] { preview(); });
        w_.button("?Save", "&Save", [this] { save(); });
        w_.button("?Close", "&Close", [this] { w_.close(saved_ ? RequestCompleted : RequestCancelled); });
        // Highlighting another row reloads the fields, so typing that was not put back with Change
        // or Add is replaced.
        w_.after(EventKind::NewSelection, "?Objects", [this](const UiEvent&) {
            showSelected();
            return Proceed;
        });
        for (const std::string& n : names_.names())
            nameList_.add({.values = {n}});
        nameList_.show();
        // The rows must exist before the first can be highlighted, and the highlight must be set
        // before showSelected() reads it.
        fill();
        list_.selectFirst();
        showSelected();
        w_.run();
        return saved_;
    }

private:
    // Rebuilds the list and places_ together, band by band, so that row i is always places_[i].
    // With 2 objects in the first band and 3 in the second, row 3 is {1, 1}, the second band's
    // second object.
    void fill(std::optional<std::size_t> select = std::nullopt)
    {
        list_.clear();
        places_.clear();
        for (std::size_t b = 0; b < form_.bands.size(); ++b)
            for (std::size_t o = 0; o < form_.bands[b].objects.size(); ++o) {
                const FormObject& obj = form_.bands[b].objects[o];
                list_.add({.values = {std::to_string(b + 1) + " " + std::string(kindName(form_.bands[b].kind)),
                                      std::string(kindName(obj.kind)), std::int64_t(obj.rect.x), std::int64_t(obj.rect.y),
                                      std::int64_t(obj.rect.width), std::int64_t(obj.rect.height), obj.value}});
                places_.push_back({b, o});
            }
        list_.show();
        // A row past the end is ignored, which covers deleting the last remaining object: remove()
        // then asks for row 0 of an empty list.
        if (select && *select < places_.size())
            list_.select(*select);
    }

    void showSelected()
    {
        auto row = list_.selected();
        // With no usable row the fields keep what they held, so their contents can still serve for
        // Add.
        if (!row || *row >= places_.size())
            return;
        const Place p = places_[*row];
        const FormObject& o = form_.bands[p.band].objects[p.object];
        f_.band = std::to_string(p.band + 1);
        f_.kind = std::string(kindName(o.kind));
        f_.x = std::to_string(o.rect.x);
        f_.y = std::to_string(o.rect.y);
        f_.width = std::to_string(o.rect.width);
        f_.height = std::to_string(o.rect.height);
        f_.value = o.value;
        f_.picture = o.picture;
        f_.font = o.font.family;
        f_.size = pointSizeText(o.font.size);
    }

    void refuse(const std::string& text) { message(s_, text, kCaption, Icon::Exclamation); }

    // The object the fields describe; nothing (the clerk told why) when a field is wrong.
    std::optional<FormObject> fromFields(const FormObject& base)
    {
        // Starting from a copy keeps the properties that have no entry in this window, such as the
        // alignment, pen width and fill, through a Change.
        FormObject o = base;
        auto kind = objectKind(trim(f_.kind));
        // refuse() returns nothing, so the comma operator tells the clerk first and then yields
        // the empty result.
        if (!kind)
            return refuse("Choose the kind of object."), std::nullopt;
        o.kind = *kind;
        auto x = whole(f_.x, -100000, 100000), y = whole(f_.y, -100000, 100000);
        auto width = whole(f_.width, -100000, 100000), height = whole(f_.height, -100000, 100000);
        if (!x || !y || !width || !height)
            return refuse("X, Y, Width and Height are whole numbers of thousandths of an inch."), std::nullopt;
        o.rect = {*x, *y, *width, *height};
        auto size = pointSize(trim(f_.size));
        if (!size)
            return refuse("The font size is a number of points from 1 to 500."), std::nullopt;
        o.font.family = trim(f_.font).empty() ? std::string("Arial") : trim(f_.font);
        o.font.size = *size;
        o.value = f_.value;
        o.picture = trim(f_.picture);
        if (!o.picture.empty()) {
            // Called only to see whether it throws on an unknown picture; the width itself is not
            // used.
            try {
                (void)pictureWidth(o.picture);
            } catch (const std::exception&) {
                return refuse("The picture " + o.picture + " is not one the formatter knows."), std::nullopt;
            }
        }
        if (o.kind == FormObjectKind::Field && !names_.bound(trim(o.value)))
            return refuse("A field shows one of the names the form may use; " + trim(o.value) + " is not one."),
                   std::nullopt;
        if (o.kind == FormObjectKind::Text && !o.value.empty() && o.value[0] == '=') {
            // The "=" only marks an expression and is cut off before parsing: "=PRCP:NetPayWTD" is
            // parsed as "PRCP:NetPayWTD".
            auto e = Expression::parse(std::string_view(o.value).substr(1));
            if (!e)
                return refuse("The expression cannot be read: " + e.error().describe()), std::nullopt;
            // Parsing does not consult the bound names, so each name the expression reads is
            // looked up separately.
            for (const std::string& n : e->names())
                if (!names_.bound(n))
                    return refuse("The expression reads " + n + ", which the form may not use."), std::nullopt;
        }
        return o;
    }

    std::optional<std::size_t> bandIndex()
    {
        // With no bands the range is 1 to 0 and every number is refused, which is why add() makes
        // sure of a band first.
        auto b = whole(f_.band, 1, int(form_.bands.size()));
        if (!b) {
            refuse("The band is a number from 1 to " + std::to_string(form_.bands.size()) + ".");
            return std::nullopt;
        }
        return std::size_t(*b - 1);
    }

    void add()
    {
        if (form_.bands.empty())
            form_.bands.push_back(FormBand{});
        auto band = bandIndex();
        if (!band)
            return;
        // Built on a default object, not the highlighted one, so a new object starts with no fill
        // and a pen width of 0.
        auto o = fromFields(FormObject{});
        if (!o)
            return;
        form_.bands[*band].objects.push_back(*o);
        // The new object is the last of its band, so its row is the number of objects up to and
        // including that band, less one. If the bands now hold 2, 3 and 1 objects and it went to
        // the second, at is 5 and the row is 4.
        std::size_t at = 0;
        for (std::size_t b = 0; b <= *band; ++b)
            at += form_.bands[b].objects.size();
        fill(at - 1);
    }

    void change()
    {
        auto row = list_.selected();
        if (!row || *row >= places_.size())
            return refuse("Highlight the object to change.");
        const Place p = places_[*row];
        // Band and fields are both checked before the form is touched, so a refused change leaves
        // the object as it was.
        auto band = bandIndex();
        if (!band)
            return;
        auto o = fromFields(form_.bands[p.band].objects[p.object]);
        if (!o)
            return;
        // Within its own band the object is replaced where it stands, keeping its place in the
        // order and its row.
        if (*band == p.band) {
            form_.bands[p.band].objects[p.object] = *o;
            fill(*row);
            return;
        }
        // Moved to another band: it goes to the end of that band's objects.
        form_.bands[p.band].objects.erase(form_.bands[p.band].objects.begin() + long(p.object));
        form_.bands[*band].objects.push_back(*o);
        // Counted after the erase, so the old band is already one shorter. Moving an object from a
        // first band of 3 to a second of 2 gives 2 + 3 = 5, row 4.
        std::size_t at = 0;
        for (std::size_t b = 0; b <= *band; ++b)
            at += form_.bands[b].objects.size();
        fill(at - 1);
    }

    void remove()
    {
        auto row = list_.selected();
        if (!row || *row >= places_.size())
            return refuse("Highlight the object to delete.");
        const Place p = places_[*row];
        form_.bands[p.band].objects.erase(form_.bands[p.band].objects.begin() + long(p.object));
        // The highlight goes to the row above; deleting row 0 keeps row 0, now the object that
        // followed.
        fill(*row > 0 ? *row - 1 : 0);
        showSelected();
    }

    void preview()
    {
        std::string stopped;
        // Lays out form_ as it stands in memory, saved or not; the form file's folder is passed as
        // the place to look for pictures named without one.
        const auto pages = layOutOnce(s_, form_, names_, path_.parent_path(), stopped);
        PreviewToolbar pressed;
        if (!stopped.empty())
            refuse(stopped);
        else if (pages.empty())
            refuse("Nothing to Preview.");
        else
            s_.ui().preview(std::string(kCaption) + " - " + form_.name, pages, designerPreviewOpening(s_), {}, pressed);
        // The page files serve this preview only and are removed once it returns. The error_code
        // form of remove keeps a file that cannot be deleted from throwing out of the button's
        // handler.
        for (const std::string& p : pages) {
            std::error_code ec;
            fs::remove(p, ec);
        }
    }

    void save()
    {
        if (path_.empty())
            return refuse("The form has no file name to be saved under.");
        // What the reader would refuse is refused here, so a saved form always loads again.
        if (const FormLoad check = parseForm(formText(form_)); !check.form)
            return refuse("The form cannot be saved: " + check.error);
        // Resolved again as it is written: what the name leads to may have changed since the form opened.
        const ClerkPath where = resolveClerkPath(s_, path_.string());
        if (!where)
            return refuse(where.refusal);
        // Written to the path just resolved, not to path_ as it was given.
        const std::string error = writeFormFile(form_, where.path);
        if (!error.empty())
            return refuse("The form cannot be saved: " + error);
        // Reached only when the file was written. The window stays open, and the flag decides both
        // the request Close answers with and the result of run().
        saved_ = true;
    }

    Session& s_;
    DesignedForm& form_;
    fs::path path_;
    const BoundNames& names_;
    // Must stay declared before the two lists: members are built in declaration order, and both
    // lists are constructed on this window.
    WindowManager w_;
    ListRows list_;
    ListRows nameList_;
    std::vector<Place> places_;
    Fields f_;
    bool saved_ = false;
};

} // namespace

bool FormDesigner(Session& s, DesignedForm& form, const fs::path& path, const BoundNames& names)
{
    return Designer(s, form, path, names).run();
}

} // namespace tespr::report
