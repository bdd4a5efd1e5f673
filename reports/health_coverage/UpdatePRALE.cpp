// The form of one other member of the employer's aggregated large-employer group (Form 1094-C Part IV).
// Name and EIN are taken as typed.
#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/window/Form.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/PRALE.h"

namespace tespr {

void UpdatePRALE(Session& s)
{
    auto& PRA = s.buffer<PRALE>();
    FormWindow w(s, "UpdatePRALE", "Viewing a Group Member");
    w.record(PRA).confirmDelete(false).okClosesView();
    w.captions("Adding a Group Member", "Changing a Group Member");
    w.window().helpTopic = "UpdatePRALE";
    w.history(Key::CtrlH);
    w.remembers({"?PRA:NAME", "?PRA:EIN"});
    w.prompt("Name");
    w.entry("?PRA:NAME", PRA.Name, "@s50");
    w.prompt("EIN");
    w.entry("?PRA:EIN", PRA.EIN, "@s10");
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    coverageEntryMenu(w);
    w.run();
}

} // namespace tespr
