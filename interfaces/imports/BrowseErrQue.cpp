// The records an import could not take, listed before anything is written: Finish imports the others,
// Undo (or closing the window) imports nothing; Print prints the list and leaves the choice open.
#include "core/library/Library.h"
#include "interfaces/imports/Imports.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"

namespace tespr {

void BrowseErrQue(Session& s)
{
    auto& module = importModule(s);
    module.ImportFinishChosen = false;
    WindowManager w(s, "BrowseErrQue", "Errors Were Encountered!");
    w.keepsPlace();
    w.prompt("The following errors were encountered while importing the timesheet file:", "?PROMPT1");
    ListRows list(w, "?LIST1", {{.header = "Record", .picture = "@n6", .width = 33}, {.header = "Error Description", .width = 200}});
    auto fill = [&] {
        list.clear();
        for (const ImportError& e : importErrors(s))
            list.add({.values = {std::int64_t(e.record), e.description}});
        list.show();
    };
    fill();
    w.prompt("You may select to FINISH the import as-is, leaving out these records, or UNDO the import and fix the errors.",
             "?PROMPT2");
    w.button("?UNDO", "&Undo", [&] { w.close(RequestCancelled); });
    w.button("?FINISH", "&Finish", [&] {
        module.ImportFinishChosen = true;
        w.close(RequestCompleted);
    });
    w.button("?PRINT", "&Print", [&] {
        PrintErrQ(s);
        fill();
    }).showsOnly();
    w.run();
}

} // namespace tespr
