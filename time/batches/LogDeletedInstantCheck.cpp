// The permanent record of a handcheck deleted without posting after its instant check was printed: the
// payee, the amount, the check number and date and the user, in the posting log.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/POSTLOG.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/BatchWork.h"

namespace tespr {

void LogDeletedInstantCheck(Session& s)
{
    const PRTIMHD& PRTH = s.buffer<PRTIMHD>();
    Alias<PREMP> e(s);
    e.EmployeeID = PRTH.EmployeeID;
    get(e, PRE::KEYEMPLOYEEID);
    std::string payee = clip(e.FirstName.view()) + " ";
    if (const std::string middle = clip(left(e.Middle.view())); !middle.empty())
        payee += cutTo(middle, 1) + ". ";
    payee = cutTo(payee + clip(e.LastName.view()), 32);
    const std::string amount = clip(cutTo(EDITCURRENCY(PRTH.NETPAY, "Amount", ""), 32));

    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    next(company);
    Alias<CONTROL> installation(s);
    setStored(On<CONTROL>(installation));
    next(installation);

    Alias<POSTLOG> PLG(s);
    clear(PLG);
    PLG.Kind = "D";
    PLG.Text = cutTo("PR Handcheck With Printed Instant Check Deleted Without Posting!  Amount: " + amount +
                         "  Payee: (" + std::to_string(PRTH.EmployeeID) + ")" + clip(payee) +
                         "  Check No: " + clip(PRTH.CheckNo.view()) +
                         "  Check Date: " + format(PRTH.CHECKDATE, "@d1"),
                     256);
    PLG.UserID = s.USERID;
    PLG.Reference = 0;
    PLG.SystemsValue = company.Revision.value();
    PLG.Installation = installation.Installation;
    PLG.SystemsDate = company.SystemsDate;
    PLG.UsersOnline = Byte(std::min<std::int64_t>(records<NETUSER>(s), 255));
    PLG.Date_ = s.clock().today();
    PLG.Time_ = s.clock().clock();
    PLG.Code = "";
    // The caller deletes the entry whatever happens here; a failed row is reported.
    if (add(PLG) != err::None)
        FileErrorMessage(s, " Inserting PostLog");
}

} // namespace tespr
