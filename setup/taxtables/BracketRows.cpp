// The windows of one kind of a table's rows, typed in place in their own list.
#include "setup/taxtables/BracketRows.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

std::vector<DetailKey> stateTableRows(Session& s, RowKind kind)
{
    auto& PRTI = s.buffer<PRTAXITM>();
    return {parentKey(PRTI.TableID, s.buffer<PRTAXTBL>().TABLEID), fixedKey(PRTI.SecondaryTable, "0"),
            fixedKey(PRTI.Type, std::to_string(kind))};
}

BrowseColumn minimumColumn(PRTAXITM& PRTI) { return BrowseColumn("Minimum", PRTI.Minimum, "@n-13"); }

BrowseColumn trimmedColumn(BrowseColumn c)
{
    c.value.get = [get = c.value.get, picture = c.picture] {
        const std::string v = get();
        return trim(picture.empty() ? v : pictureConverter().format(v, picture));
    };
    c.picture.clear();
    return c;
}

void runRowsWindow(Session& s, const RowsWindow& how)
{
    auto& PRTI = s.buffer<PRTAXITM>();
    WindowManager w(s, how.procedure, how.caption);
    w.help(how.help).keepsPlace();
    DetailList rows(w, PRTI, PRTI::KEYTABLEID,
                    {.name = "Browse:1",
                     .keys = stateTableRows(s, how.kind),
                     .buttons = browseButtons()},
                    {minimumColumn(PRTI), realColumn(how.amountHeader, PRTI.RATE, how.amountPicture)});
    rows.list().editGoesOn();
    w.button("?Close", "Close", [&w] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
