// The browse of one family's saved definitions: the family's rows of its file in title order, with add, change and
// delete through the family's form, duplicate, favourites and print. Another user's locked definition is
// not deleted while its owner is still a user.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "core/definitions/DefinitionRows.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

class DefinitionsBrowse : public BrowseWindow {
public:
    DefinitionsBrowse(Session& s, const DefinitionFamily& family, bool onlyOne)
        : BrowseWindow(s, family.browseProcedure, family.browseCaption), family_(family), onlyOne_(onlyOne)
    {
    }
    bool init() override
    {
        BrowseWindow::init();
        // Close answers "cancelled" when the browse was picking; otherwise as the family says.
        actions_["?Close"] = [this] {
            close(family_.closeCompletes && request_ != SelectRecord ? RequestCompleted : RequestCancelled);
        };
        if (onlyOne_)
            for (const std::string& use : {std::string("?Insert"), std::string("?Delete"), family_.uses.favourite})
                w_.control(use).hide();
        return true;
    }

private:
    const DefinitionFamily& family_;
    bool onlyOne_;
};

template <class R>
void browse(Session& s, const DefinitionFamily& family)
{
    using File = definitions::FileOf<R>;
    auto& definition = s.buffer<R>();
    const auto& uses = family.uses;
    // The host may ask for one definition alone, to change or print it.
    const long long only = wholeNumber(clip(s.GLOBALREPORTLIMIT)).value_or(0);
    DefinitionsBrowse w(s, family, only != 0);
    w.help(family.help);

    const std::string named = File::columns;
    std::vector<std::string> kinds{family.report};
    kinds.insert(kinds.end(), family.alsoLists.begin(), family.alsoLists.end());
    auto& list = w.list(definition, {BrowseColumn("Report Title", definition.ReportTitle).as(named + "ReportTitle"),
                                BrowseColumn("User ID", definition.USERID).as(named + "USERID"),
                                BrowseColumn("Modify Date", definition.MODIFYDATE, File::modifyPicture)
                                    .as(named + "MODIFYDATE")})
                     .incrementalLocator("ReportTitle")
                     .form(family.form);
    // One kind: its rows of the kind key; several (of PRLIMITS): all rows by title, the kinds filtered below.
    if constexpr (std::is_same_v<R, PRLIMITS>)
        if (kinds.size() > 1)
            list.order(PRLIM::KEYREPORTTITLE);
    if (kinds.size() == 1 || !std::is_same_v<R, PRLIMITS>)
        list.order(File::byReport).range(family.report, family.report);
    if (only != 0)
        list.filter([&definition, only] { return definition.LimitID == only; });
    else if (kinds.size() > 1)
        list.filter([&definition, &kinds] {
            const std::string kind = upper(clip(definition.Report.view()));
            return std::any_of(kinds.begin(), kinds.end(), [&kind](const std::string& k) { return upper(k) == kind; });
        });
    if (family.fullHeight && s.OPENMAX == 1) {
        Alias<R> row(s);
        row.fileBuffer().prefix = {View<R>::fieldValue(family.report)};
        set(row.fileBuffer(), File::byReport.index);
        int rows = 0;
        while (rows <= 16 && next(row) == err::None)
            ++rows;
        if (rows > 16)
            w.window().at.height = s.MAXHEIGHT;
    }
    w.prompt("Locate:");
    list.locatorEntry(uses.locator).withPicture("@s20");

    // The highlighted definition into the buffer; false when the list is empty.
    auto highlighted = [&list] {
        auto at = list.selectedRow();
        return at && list.source().load(*at);
    };
    auto show = [&](std::uint32_t limitId) {
        definition.LimitID = limitId;
        if (get(s, File::byId) == err::None)
            if (auto id = list.source().current())
                return list.resetTo(*id);
        list.reset();
    };

    list.beforeDelete([&] {
        if (!lockedByOther(s, definition))
            return Proceed;
        const std::string owner = clip(definition.USERID.view());
        // A definition whose owner is no longer a user may be deleted by anyone.
        if (!exists(s, USR::KEYUSERID, owner))
            return Proceed;
        message(s, "This report is locked and can only be modified or deleted by user " + owner + ".",
                "Report Cannot Be Deleted", family.notices);
        return Refuse;
    });

    if (family.mayEdit) {
        list.beforeInsert([&] { return family.mayEdit(s) ? Proceed : Refuse; });
        list.beforeChange([&] { return family.mayEdit(s) ? Proceed : Refuse; });
    }
    for (const DefinitionFamily::Button& b : family.buttons)
        w.button(b.use, b.text, [&s, &b, &list] {
            b.action(s);
            list.reset();
        });

    for (const DefinitionFamily::Chord& c : family.chords) {
        w.window().alert(c.key);
        w.before(EventKind::AlertKey, "", [&s, &c](const UiEvent& e) {
            const Modifiers& m = e.modifiers;
            if (e.key != c.key || m.shift != c.modifiers.shift || m.ctrl != c.modifiers.ctrl || m.alt != c.modifiers.alt)
                return Proceed;
            c.action(s);
            return Refuse;
        });
    }

    w.button(uses.favourite, "", [&] {
        if (highlighted())
            addFavourite(s, family);
    }).withTip("Add to Favorite Reports").hide(!family.favourites);
    w.button(uses.duplicate, "", [&] {
        if (!highlighted())
            return;
        if (const std::uint32_t copy = duplicateDefinition(s, definition.LimitID, family.file, family.duplicatesLists))
            show(copy);
        else
            list.reset();
    }).withTip("Duplicate Highlighted Report").hide(!family.duplicates);

    auto print = [&] {
        if (!highlighted()) {
            message(s,
                    "This report cannot be printed without first creating |a 'Report Format' with the desired "
                    "report limits.|Press the Insert button to create a report format.",
                    "No Report Format Selected", family.notices);
            return;
        }
        const auto at = list.selectedRow();
        printDefinition(s, family);
        // The report reads the definitions file itself: the list goes back to the row it printed.
        if (at)
            list.resetTo(*at);
    };
    w.button(uses.print, "&Print", print);
    printChoiceOnRightClick(w, uses.print, print);
    w.run();
}

} // namespace

void BrowseDefinitions(Session& s, const DefinitionFamily& family)
{
    definitions::onFile(family.file, [&]<class R>(std::type_identity<R>) { browse<R>(s, family); });
}

} // namespace tespr
