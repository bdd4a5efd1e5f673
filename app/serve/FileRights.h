// Who may open a company file through the file API: a clerk who holds the right recorded for it when a window
// wrote it (platform/runtime/FileOrigins.h), the pay right for a file whose origin is not recorded, and for a
// folder that holds nothing but pay documents the right they need. The windows read the same rights from the
// user's row (core/library), so a file is no way round a window's refusal.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {
class Session;
class FileOrigins;
}

namespace tespr::serve {

// The rights of a user that pay documents need.
struct PayRights {
    bool payAmounts = false;    // USR:ViewPayAmounts: registers, stubs, vouchers, print jobs, attachments, exports
    bool wageRates = false;     // USR:ViewWageRates: the timesheet proof listing shows rates
    bool printChecks = false;   // USR:PrintChecks: the check run's checks and vouchers
    bool executives = false;    // USR:ViewExecutivePayroll: what a clerk who may see executives printed
};

// One need of a company file: any one of the rights set here meets it.
struct AnyRight {
    bool payAmounts = false, wageRates = false, printChecks = false;
    bool operator==(const AnyRight&) const = default;
};

// What the folders on the way to `relative` (a path inside the company folder, '/' between parts) need; every
// need must be met. A folder that only holds pay documents needs what they need.
std::vector<AnyRight> neededRights(std::string_view relative);
bool mayOpen(const PayRights& rights, std::string_view relative);

// Whether the rights hold the rights recorded for a file ("ViewPayAmounts", or several joined by '+': every
// one); blank: every clerk holds it; a right these do not know: none does.
bool holds(const PayRights& rights, std::string_view right);

class CompanyFiles;
// The same for a path the browser names: its folders as typed and where it really leads, and the file there
// by the right recorded for it (the pay right when none is). `origins` read once for a listing's entries.
bool mayOpen(const PayRights& rights, const CompanyFiles& files, const FileOrigins& origins, std::string_view typed);
bool mayOpen(const PayRights& rights, const CompanyFiles& files, std::string_view typed);

// The right a file uploaded by a clerk with these rights is recorded with: nothing of the company's came with
// it unless she may see pay, so a clerk without it keeps seeing her own upload.
std::string uploadRight(const PayRights& uploader);

// The users' rights as they stand in the company now: read at each request, so a right taken away takes
// effect at once. One session of the server's own, used only to read the users' rows.
class RightsReader {
public:
    explicit RightsReader(std::filesystem::path folder);
    ~RightsReader();
    RightsReader(const RightsReader&) = delete;
    RightsReader& operator=(const RightsReader&) = delete;

    // None of the rights when the user's row cannot be read.
    PayRights of(const std::string& user);

private:
    std::filesystem::path folder_;
    std::mutex mu_;
    std::unique_ptr<Session> session_;
};

} // namespace tespr::serve
