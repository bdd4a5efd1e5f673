// The backup offered before a posting: a copy of every file the posting writes, each beside itself under
// the name "<file>_PREPOST", replacing the copy of the posting before. A copy that fails is told; the
// clerk then decides whether to post.
#include "suite/posting/Posting.h"

#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"

namespace tespr {

namespace {

template <class... R>
std::string copyAll(Session& s)
{
    std::string failed;
    ((copyFile<R>(s, schemaOf<R>().table + "_PREPOST") == err::None ? void()
                                                                       : void(failed += " " + schemaOf<R>().table)),
     ...);
    return failed;
}

} // namespace

void PREPOSTBACKUP(Session& s)
{
    if (!ask(s, "Would you like to back up the payroll and ledger files before posting?", "Backup Before Posting"))
        return;
    const std::string failed = copyAll<PRTRANS, PRDETAIL, PRTDED, PRTFRNG, PRUNTRAN, PRTIMHD, PRTIMDET, PRBATCH,
                                       PREMP, PREMPD, PRPRIOR, PRPRIORS, PRPRIORD, PRPRIORL, GLTRANS, GLBAL>(s);
    if (failed.empty())
        message(s, "The payroll and ledger files were backed up.", "Backup Before Posting", Icon::Information);
    else
        message(s, "These files could not be backed up:" + failed + ".", "Backup Before Posting", Icon::Exclamation);
}

} // namespace tespr
