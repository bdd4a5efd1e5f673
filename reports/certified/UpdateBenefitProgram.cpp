// The form of one benefit program of a certified definition: its name, account, trustee contact, type and
// class. A new program belongs to the definition in the PRLIMITS buffer; the form adds no checks of its own.
#include <vector>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/window/Form.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/APLIMITS.h"

namespace tespr {

void UpdateBenefitProgram(Session& s)
{
    auto& APL = s.buffer<APLIMITS>();
    FormWindow w(s, "UpdateBenefitProgram", "Benefit Program");
    w.record(APL);
    w.captions("Adding a Benefit Program", "Changing a Benefit Program");
    w.keepsPlace();
    w.history(Key::CtrlH);
    w.remembers({"?APL:LienCPFilename", "?APL:LienUPFilename", "?APL:NameFrom", "?APL:NameTo", "?APL:LienUFFilename"});
    w.before(EventKind::AlertKey, {}, [&w](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(w, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
    w.onPrime([&] {
        APL.REPORT = std::string(kBenefitProgramReport);
        APL.VendorFrom = static_cast<Long>(s.buffer<PRLIMITS>().LimitID);
    });

    std::vector<std::string> types(kBenefitProgramTypes.begin(), kBenefitProgramTypes.end());
    w.prompt("Name:");
    w.entry("?APL:LienCPFilename", APL.LienCPFilename, "@s80");
    w.prompt("Account ID:");
    w.entry("?APL:LienUPFilename", APL.LienUPFilename, "@s40");
    w.prompt("Contact:");
    w.entry("?APL:NameFrom", APL.NameFrom, "@s40");
    w.prompt("Phone:");
    w.entry("?APL:NameTo", APL.NameTo, "@s13");
    w.prompt("Program Type:");
    w.dropList("?APL:LIENCFFILENAME", APL.LIENCFFILENAME, types);
    w.prompt("Program Class:");
    w.entry("?APL:LienUFFilename", APL.LienUFFilename, "@s20");
    w.button("?OK", "&OK").withTip("Accept data and close the window");
    w.button("?Cancel", "&Cancel").withTip("Cancel operation");
    if (s.GLOBALREQUEST == ViewRecord)
        w.window().control("?APL:LIENCFFILENAME").disable();
    w.run();
}

} // namespace tespr
