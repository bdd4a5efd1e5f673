// The bank list the bank lookup offers: every (bank name, routing number) pair on file once, by name. It is
// the session's, so two users in one process never see each other's list being refilled.
#include <algorithm>

#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDDEP.h"

namespace tespr {

BankList& bankList(Session& s) { return s.slot<BankList>(); }

void FillBankList(Session& s)
{
    auto& list = bankList(s);
    list.entries.clear();
    Alias<PRDDEP> a(s);
    setStored(On<PRDDEP>(a));
    while (next(a) == err::None) {
        BankEntry e{clip(a.BankName.view()), clip(a.Routing.view())};
        const bool known = std::any_of(list.entries.begin(), list.entries.end(), [&](const BankEntry& b) {
            return b.bankName == e.bankName && b.routing == e.routing;
        });
        if (!known)
            list.entries.push_back(std::move(e));
    }
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const BankEntry& a, const BankEntry& b) { return a.bankName < b.bankName; });
}

} // namespace tespr
