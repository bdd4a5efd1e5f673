#include "app/serve/FileRights.h"

#include "app/serve/CompanyFiles.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/runtime/Strings.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"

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
    return needs;
}

bool holds(const PayRights& rights, std::string_view right)
{
    for (std::size_t at = 0; at < right.size();) {
        std::size_t end = right.find('+', at);
        if (end == std::string_view::npos)
            end = right.size();
        const std::string_view one = right.substr(at, end - at);
        at = end + 1;
        if (one.empty())
            continue;
        if (one == viewPayAmountsRight ? !rights.payAmounts
            : one == viewWageRatesRight ? !rights.wageRates
            : one == printChecksRight  ? !rights.printChecks
            : one == executivesRight   ? !rights.executives
                                       : true)
            return false;
    }
    return true;
}

bool mayOpen(const PayRights& rights, std::string_view relative)
{
    for (const AnyRight& r : neededRights(relative))
        if (!(r.payAmounts && rights.payAmounts) && !(r.wageRates && rights.wageRates) &&
            !(r.printChecks && rights.printChecks))
            return false;
    return true;
}

bool mayOpen(const PayRights& rights, const CompanyFiles& files, const FileOrigins& origins, std::string_view typed)
{
    if (!mayOpen(rights, typed))
        return false;
    const auto path = files.resolve(typed);
    const auto real = path ? files.relative(*path) : std::nullopt;
    if (real && !mayOpen(rights, *real))
        return false;
    // A file is given by the right of the window that wrote it, whatever it is called now; one whose origin
    // is not recorded only to a clerk with the pay right.
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec))
        return true;
    return holds(rights, origins.of(*path).value_or(std::string(viewPayAmountsRight)));
}

bool mayOpen(const PayRights& rights, const CompanyFiles& files, std::string_view typed)
{
    return mayOpen(rights, files, FileOrigins::read(files.root()), typed);
}

std::string uploadRight(const PayRights& uploader)
{
    return uploader.payAmounts ? std::string(viewPayAmountsRight) : std::string();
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
        Alias<USERFILE> row(s);
        row.USERID = user;
        const bool executives = get(row, USR::KEYUSERID) == err::None && row.ViewExecutivePayroll == 1;
        return {mayViewPayAmounts(s), mayViewWageRates(s), mayPrintChecks(s), executives};
    } catch (const std::exception&) {
        session_.reset();
        return {};
    }
}

} // namespace tespr::serve
