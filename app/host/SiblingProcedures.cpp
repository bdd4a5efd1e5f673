// The sibling libraries' procedures that the library's windows open, entered in the procedure table so
// that every subsystem reaches them by name and a test can put its own in their place.
#include "app/host/tespr.h"

#include "core/library/Library.h"
#include "suite/pickers/Pickers.h"
#include "suite/posting/Posting.h"
#include "suite/tesar/Tesar.h"
#include "suite/teseq/Teseq.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesm2/Tesm2.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void registerSiblingProcedures(ExportTable& table)
{
    // The payroll batch picker is also one of the library's own exports.
    table.add("SELECTAPBATCHPR@F", noArguments(SelectAPBatchPR));
    table.addInternal("BROWSEGLMASTER@F", noArguments(BROWSEGLMASTER));
    table.addInternal("BROWSEGLFISCAL@F", noArguments(BROWSEGLFISCAL));
    table.addInternal("BROWSEAPVENDOR@F", noArguments(BROWSEAPVENDOR));
    table.addInternal("BROWSEAPBATCH@F", noArguments(BROWSEAPBATCH));
    table.addInternal("SELECTAPBATCH@F", noArguments(SELECTAPBATCH));
    table.addInternal("BROWSEJCHEADER@F", noArguments(BROWSEJCHEADER));
    table.addInternal("BROWSEJCCODE@F", noArguments(BROWSEJCCODE));
    table.addInternal("BROWSEJCCOST@F", noArguments(BROWSEJCCOST));
    table.addInternal("LOOKUPCHANGEORDER@F", noArguments(LOOKUPCHANGEORDER));
    table.addInternal("BROWSEEQHEADER@F", noArguments(BROWSEEQHEADER));
    table.addInternal("BROWSEEQCOST@F", noArguments(BROWSEEQCOST));
    table.addInternal("BROWSEARCUST@F", noArguments(BROWSEARCUST));
    // The date (a day number) and the key's character in; the new date out.
    table.addInternal("EDITDATE@Fbd*c", [](Session& s, const std::vector<ExportValue>& args) {
        const auto day = static_cast<int>(std::get<long long>(args.at(0)));
        const std::string& key = std::get<std::string>(args.at(1));
        return ExportValue{static_cast<long long>(EDITDATE(s, Date(day), key.empty() ? '\0' : key[0]).dayNumber())};
    });
    table.addInternal("SELECTCHECKFORMAT@F", noArguments(SELECTCHECKFORMAT));
    table.addInternal("UPDATEDIRECTDEPOSITSETTINGS@F", noArguments(UPDATEDIRECTDEPOSITSETTINGS));
    table.addInternal("REPORTMANAGERCHECKSONLY@F", noArguments(REPORTMANAGERCHECKSONLY));
    for (auto [name, proc] : {std::pair{"DISPLAYMAP@F", &DISPLAYMAP}, {"SENDEMAILMESSAGE@F", &SENDEMAILMESSAGE},
                              {"BROWSEENVELOPE@F", &BROWSEENVELOPE}, {"LIMITPRINTNOTES@F", &LIMITPRINTNOTES},
                              {"UPDATENOTES@F", &UPDATENOTES}, {"UPDATEIMAGES@F", &UPDATEIMAGES},
                              {"OVVIEWPRTRANS@F", &OVVIEWPRTRANS}, {"NUM2WORDSFRENCH@F", &NUM2WORDSFRENCH}})
        table.addInternal(name, noArguments(proc));
    // The posting service and the steps around it.
    for (auto [name, proc] : {std::pair{"POSTINGCONTROL@F", &POSTINGCONTROL}, {"PREPOSTBACKUP@F", &PREPOSTBACKUP},
                              {"GETPOSTINGCLEARANCE@F", &GETPOSTINGCLEARANCE},
                              {"DATAINTEGRITYPROGRESS@F", &DATAINTEGRITYPROGRESS}})
        table.addInternal(name, noArguments(proc));
    table.addInternal("REMOVEIMAGEFILE@F", [](Session& s, const std::vector<ExportValue>&) {
        REMOVEIMAGEFILE(s);
        return ExportValue{};
    });
    table.addInternal("PLAYTRAINING@F*c", [](Session& s, const std::vector<ExportValue>& args) {
        PLAYTRAINING(s, std::get<std::string>(args.at(0)));
        return ExportValue{};
    });
}

} // namespace tespr
