// The form of one coverage provider: its name, EIN, telephone and address as Part III of Form 1095-B
// prints them.
#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {

namespace {

struct StoredAtOk : WrappedFormRecord {
    using WrappedFormRecord::WrappedFormRecord;
    bool numbered() const override { return false; }
};

} // namespace

void UpdatePRInsure(Session& s)
{
    auto& PRIN = s.buffer<PRINSURE>();
    // A new provider is numbered as it is stored at OK, not as the form opens: the employer's own
    // transmittal row, record 1, is made first when the file has none, so that providers number from 2 and
    // no number is given to a form that is given up.
    StoredAtOk record(makeFileSource(s, PRIN));
    FormWindow w(s, "UpdatePRInsure", "Viewing a Coverage Provider");
    w.record(record).confirmDelete(false).okClosesView();
    w.beforeSave([&] {
        if (w.request() != InsertRecord || records<PRINSURE>(s) != 0)
            return Proceed;
        Alias<PRINSURE> base(s);
        clear(base);
        base.RecordID = baseRecordId;
        base.ProviderName = "Base Company Record";
        if (add(base) == err::None)
            return Proceed;
        message(s, clip(errorText(s)) + " Adding PRInsure", "");
        return Refuse;
    });
    w.captions("Adding a Coverage Provider", "Changing a Coverage Provider");
    w.keepsPlace();
    w.window().helpTopic = "UpdatePRInsure";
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
