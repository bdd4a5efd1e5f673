#include "app/serve/FileRights.h"

#include "app/serve/CompanyFiles.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr::serve {
namespace {

constexpr AnyRight payAmounts{.payAmounts = true};
constexpr AnyRight wageRates{.wageRates = true};
constexpr AnyRight checks{.printChecks = true};
// Vouchers come from the check run (the check printing right) and from the voucher e-mail (pay amounts).
constexpr AnyRight vouchers{.payAmounts = true, .printChecks = true};

struct Named {
    const char* name;
    AnyRight needs;
};

// Folders that hold nothing but pay documents.
constexpr Named folders[] = {
    {"Printed", payAmounts},       // every print job, checks, stubs and registers among them
    {"Attachments", payAmounts},   // check images filed on checks, employees' documents
    {"Mail", payAmounts},          // the messages vouchers went out in
    {"Norvane", vouchers},         // the check run's own PDFs where the clerk's folder lies in the company's
};

// The names the windows give the pay documents they keep.
constexpr Named files[] = {
    {"Payroll Check Register.pdf", payAmounts},
    {"CheckStubs.pdf", payAmounts},
    {"Timesheet Proof Listing.pdf", wageRates},
    {"Paychecks.pdf", checks},
    {"Vouchers.pdf", vouchers},
    {"ADP_Time_Export.csv", payAmounts},
    {"forms.txt", payAmounts},     // the tax forms' wages and Social Security numbers
};

bool startsNoCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && equalNoCase(text.substr(0, head.size()), head);
}

bool endsNoCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && equalNoCase(text.substr(text.size() - tail.size()), tail);
}

// A voucher copied out of the e-mail list: "MM-DD-YY <employee> <last name> <initial>.pdf".
bool voucherCopy(std::string_view name)
{
    if (!endsNoCase(name, ".pdf") || name.size() < 14)
        return false;
    for (std::size_t i = 0; i < 8; ++i) {
        const bool dash = i == 2 || i == 5;
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    }
    std::size_t at = 9;
    if (name[8] != ' ' || !std::isdigit(static_cast<unsigned char>(name[at])))
        return false;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])))
        ++at;
    return at < name.size() && name[at] == ' ';
}

AnyRight ofName(std::string_view name)
{
    for (auto& f : files)
        if (equalNoCase(name, f.name))
            return f.needs;
    if (endsNoCase(name, ".pdf")) {
        if (startsNoCase(name, "Paycheck #"))
            return checks;
        if (startsNoCase(name, "Voucher #"))
            return vouchers;
        if (voucherCopy(name))
            return payAmounts;
    }
    return {};
}

} // namespace

std::vector<AnyRight> neededRights(std::string_view relative)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at <= relative.size();) {
        std::size_t end = relative.find('/', at);
        if (end == std::string_view::npos)
            end = relative.size();
        if (end > at && relative.substr(at, end - at) != ".")
            parts.push_back(relative.substr(at, end - at));
        at = end + 1;
    }
    std::vector<AnyRight> needs;
    const auto need = [&needs](AnyRight r) {
        if (r != AnyRight{} && std::find(needs.begin(), needs.end(), r) == needs.end())
            needs.push_back(r);
    };
    for (auto part : parts)
        for (auto& f : folders)
            if (equalNoCase(part, f.name))
                need(f.needs);
    if (!parts.empty())
        need(ofName(parts.back()));
    return needs;
}

bool mayOpen(const PayRights& rights, std::string_view relative)
{
    for (const AnyRight& r : neededRights(relative))
        if (!(r.payAmounts && rights.payAmounts) && !(r.wageRates && rights.wageRates) &&
            !(r.printChecks && rights.printChecks))
            return false;
    return true;
}

bool mayOpen(const PayRights& rights, const CompanyFiles& files, std::string_view typed)
{
    if (!mayOpen(rights, typed))
        return false;
    const auto path = files.resolve(typed);
    const auto real = path ? files.relative(*path) : std::nullopt;
    return !real || mayOpen(rights, *real);
}

RightsReader::RightsReader(std::filesystem::path folder) : folder_(std::move(folder)) {}

RightsReader::~RightsReader() = default;

PayRights RightsReader::of(const std::string& user)
{
    std::lock_guard lock(mu_);
    try {
        if (!session_) {
            auto s = std::make_unique<Session>();
            if (s->openCompany(folder_.string()) != 0)
                return {};
            session_ = std::move(s);
        }
        Session& s = *session_;
        s.USERID = user;
        return {mayViewPayAmounts(s), mayViewWageRates(s), mayPrintChecks(s)};
    } catch (const std::exception&) {
        session_.reset();
        return {};
    }
}

} // namespace tespr::serve
