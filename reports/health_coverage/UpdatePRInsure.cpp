// The form of one coverage provider: its name, EIN, telephone and address as Part III of Form 1095-B
// prints them.
#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {

void UpdatePRInsure(Session& s)
{
    auto& PRIN = s.buffer<PRINSURE>();
    FormWindow w(s, "UpdatePRInsure", "Viewing a Coverage Provider");
    w.record(PRIN).confirmDelete(false).okClosesView();
    w.captions("Adding a Coverage Provider", "Changing a Coverage Provider");
    w.keepsPlace();
    w.window().helpTopic = "UpdatePRInsure";
    // Record 1 is the employer's own transmittal row: the first provider makes it, so that providers number
    // from 2. It goes with the provider when the form is given up.
    w.onPrime([&] {
        if (records<PRINSURE>(s) != 0)
            return;
        Alias<PRINSURE> base(s);
        clear(base);
        base.RecordID = baseRecordId;
        base.ProviderName = "Base Company Record";
        if (add(base) != err::None)
            message(s, clip(errorText(s)) + " Adding PRInsure", "");
    });
    w.history(Key::CtrlH);
    w.remembers({"?PRIN:ProviderName", "?PRIN:ProviderEIN", "?PRIN:ProviderPhone", "?PRIN:ProviderAddress",
                 "?PRIN:ProviderCity", "?PRIN:ProviderState", "?PRIN:ProviderZip", "?PRIN:ProviderCountry"});
    w.prompt("Name");
    w.entry("?PRIN:ProviderName", PRIN.ProviderName, "@s50");
    w.prompt("EIN");
    w.entry("?PRIN:ProviderEIN", PRIN.ProviderEIN, "@s10");
    w.prompt("Phone");
    w.entry("?PRIN:ProviderPhone", PRIN.ProviderPhone, "@s14");
    w.prompt("Address");
    w.entry("?PRIN:ProviderAddress", PRIN.ProviderAddress, "@s60");
    w.prompt("City State Zip");
    w.entry("?PRIN:ProviderCity", PRIN.ProviderCity, "@s30");
    w.entry("?PRIN:ProviderState", PRIN.ProviderState, "@s2");
    w.entry("?PRIN:ProviderZip", PRIN.ProviderZip, "@s10");
    w.prompt("Country");
    w.entry("?PRIN:ProviderCountry", PRIN.ProviderCountry, "@s30");
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");
    coverageEntryMenu(w);
    w.run();
}

} // namespace tespr
