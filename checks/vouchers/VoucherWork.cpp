// Address and header checks, the merge of payment-notice texts, and the rights the e-mail windows check.
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"

#include <cctype>
#include <random>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

VoucherModule& voucherModule(Session& s) { return s.slot<VoucherModule>(); }

std::string fromAddressPart(std::string_view from)
{
    if (from.find('>') == std::string_view::npos)
        return clip(from);
    const auto lt = from.find('<');
    const std::string clipped = clip(from);
    if (lt == std::string_view::npos || lt + 1 >= clipped.size())
        return clipped;
    // Between the first "<" and the last character (the ">").
    return clipped.substr(lt + 1, clipped.size() - lt - 2);
}

std::string mergeCode(std::string text, std::string_view code, std::string_view value, std::size_t keep)
{
    text = clip(text);
    if (code.empty())
        return text;
    std::size_t from = 0;
    while (true) {
        const auto at = text.find(code, from);
        if (at == std::string::npos)
            return text;
        std::string after = text.substr(at + code.size(), keep);
        text = text.substr(0, at) + std::string(value) + after;
        from = at + value.size();
    }
}

NoticeTexts defaultNoticeTexts()
{
    return {"To whom it may concern:",
            "This email is to inform you that {VendorName} has been issued a payment in the amount of {PayAmount} "
            "by {PayMethod} dated {PayDate}.\r\nThis payment covers the following invoice(s):",
            "Invoice #{InvoiceNumber} dated {InvoiceDate} - {InvoiceAmount}",
            "Invoice #{InvoiceNumber} dated {InvoiceDate} - {InvoiceAmount}",
            "If you have any questions, please contact us.",
            "Regards,\r\n{CompanyName}"};
}

NoticeTexts loadNoticeTexts(Session& s)
{
    NoticeTexts t = defaultNoticeTexts();
    const std::pair<const char*, std::string*> rows[] = {{"Greeting", &t.Greeting},       {"Message1", &t.Message1},
                                                         {"TradeDetail", &t.TradeDetail}, {"SubDetail", &t.SubDetail},
                                                         {"Message2", &t.Message2},       {"Message3", &t.Message3}};
    for (auto& [name, text] : rows) {
        Alias<NOTES> n(s);
        n.Filename = std::string("APEmail");
        n.ENTITYID = std::string(name);
        if (get(n, NOTE::KEYENTITYID) == err::None)
            *text = cutTo(clip(n.NOTE.view()), name == std::string_view("Greeting") ? 100 : 500);
    }
    return t;
}

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    clear(sys);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return {};
    return clip(sys.COMPANYNAME.view());
}

void fillMergeFields(Session& s)
{
    auto& l = voucherModule(s).LFQ;
    const Date today = s.clock().today();
    l = {{"Contact Name", "{ContactName}", "Sample Contact"},
         {"Vendor Name", "{VendorName}", "ABC Supply Company"},
         {"Payment Method", "{PayMethod}", "check number 551487"},
         {"Payment Amount", "{PayAmount}", "$2,500.00"},
         {"Payment Date", "{PayDate}", format(today, "@d01")},
         {"Invoice Number", "{InvoiceNumber}", "885472"},
         {"Invoice Date", "{InvoiceDate}", format(Date(today.dayNumber() - 15), "@d01")},
         {"Invoice Amount", "{InvoiceAmount}", "$1,250.00"},
         {"Company Name", "{CompanyName}", cutTo(companyName(s), 50)}};
}

std::string mergeSamples(Session& s, const std::string& text)
{
    std::string out = clip(text);
    if (out.empty())
        return out;
    for (const auto& f : voucherModule(s).LFQ)
        out = mergeCode(out, clip(f.CODENAME), clip(f.SAMPLEVALUE));
    return out;
}

bool userSeesEmployee(Session& s, const PREMP& employee)
{
    return employee.Executive == 0 || userRights(s).EXECPR != 0;
}

} // namespace tespr
