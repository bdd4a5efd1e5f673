// The ledger accounts' next check and voucher numbers, written by the check run and the instant check alike.
#include <optional>

#include "platform/data/Database.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesgl/Tesgl.h"

namespace tespr {

int storeNextNumber(Session& s, const std::string& account, const Decimal& next, bool voucher)
{
    Database& db = *s.database();
    const std::string& table = schemaOf<GLMASTER>().table;
    std::optional<Transaction> own;
    int rc = err::None;
    if (db.inTransaction()) {
        if (!db.transactionHas(table))
            rc = db.join(table);
    } else {
        own.emplace(db);
        rc = own->begin({table}, db.lockWait());
    }
    Alias<GLMASTER> gl(s);
    bool found = false;
    if (rc == err::None) {
        gl.Account = account;
        rc = get(gl, GLM::KEYACCOUNT);
        found = rc == err::None;
        if (rc == err::RecordNotFound)
            rc = err::None;   // an account no longer in the ledger keeps no numbers
    }
    auto& stored = voucher ? gl.NextDepositNo : gl.NextCheckNo;
    if (found && (stored.value() - next).sign() < 0) {
        stored = next;
        rc = put(gl);
    }
    if (own && own->active())
        rc = rc == err::None ? own->commit() : (own->rollback(), rc);
    return rc;
}

} // namespace tespr
