// The Form 941 header: the employer's name and address from the company record, and the IRS address the
// return is mailed to, with the envelope to it.
#include "reports/federal_returns/FederalReturnFigures.h"

#include <algorithm>
#include <string_view>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void fillHeaderFromCompany(Session& s, FederalReturnFigures& f)
{
    f.ModTradeName = "";
    f.DateSigned = s.clock().today();
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return;
    f.ModCompanyName = sys.COMPANYNAME.view();
    f.ModAddress = sys.ADDRESS1.view();
    f.ModAddress2 = sys.Address2.view();
    f.ModCity = sys.CITY.view();
    f.ModState = sys.STATE.view();
    f.ModZip = sys.ZIP.view();
    f.ModEmployerID = sys.FedTaxID.view();
    f.SignerPhone = utf8Left(sys.PHONE.view(), 14);
}

IrsAddress IrsAddressTable(std::string_view state, bool withPayment)
{
    static constexpr std::string_view firstGroup[] = {"CT", "DE", "DC", "FL", "GA", "IL", "IN", "KY", "ME",
                                                      "MD", "MA", "MI", "NH", "NJ", "NY", "NC", "OH", "PA",
                                                      "RI", "SC", "TN", "VT", "VA", "WV", "WI"};
    const std::string code = upper(clip(state));
    const bool first = std::find(std::begin(firstGroup), std::end(firstGroup), code) != std::end(firstGroup);
    if (first)
        return withPayment ? IrsAddress{"Internal Revenue Service", "P.O. Box 804522", "Cincinnati, OH 45280-4522",
                                        "Cincinnati", "OH", "45280-4522"}
                           : IrsAddress{"Department of the Treasury", "Internal Revenue Service",
                                        "Cincinnati, OH 45999-0005", "Cincinnati", "OH", "45999-0005"};
    return withPayment ? IrsAddress{"Internal Revenue Service", "PO Box 37941", "Hartford, CT 06176-7941", "Hartford",
                                    "CT", "06176-7941"}
                       : IrsAddress{"Department of the Treasury", "Internal Revenue Service", "Ogden, UT 84201-0005",
                                    "Ogden", "UT", "84201-0005"};
}

namespace {

// `text` fitted to `width` characters: cut, or filled with blanks.
std::string padded(std::string_view text, std::size_t width)
{
    std::string out(utf8Left(text, width));
    std::size_t chars = 0;
    for (unsigned char c : out)
        chars += (c & 0xC0) != 0x80;
    return out.append(width - chars, ' ');
}

} // namespace

std::string envelopeRequest(const IrsAddress& a)
{
    // The third line is not passed: the envelope's last line comes from the city, state and ZIP.
    return padded("Custom", 10) + padded(a.line1, 50) + padded("", 50) + padded(a.line2, 50) + padded("", 50) +
           padded(a.city, 50) + padded(a.state, 2) + padded(a.zip, 10);
}

void printIrsEnvelope(Session& s, const IrsAddress& a)
{
    if (!procedureExists(s, "BROWSEENVELOPE@F"))
        return;
    s.REPORTFILTER = envelopeRequest(a);
    callProcedure(s, "BROWSEENVELOPE@F");
}

} // namespace tespr
