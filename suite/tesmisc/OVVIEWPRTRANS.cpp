// The view of one posted payment. Until the sibling library's window lands here it notes which payment
// was asked for and changes nothing.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

void OVVIEWPRTRANS(Session& s)
{
    miscRequests(s).asked.push_back("OVVIEWPRTRANS " + std::to_string(s.buffer<PRTRANS>().TransID));
    s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
