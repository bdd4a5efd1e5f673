// Which company files are pay documents, and who may open them through the file API: the clerk whose
// rights let the window that wrote the document show it. The windows read the same rights from the user's
// row (core/library), so a file is no way round a window's refusal.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {
class Session;
}

namespace tespr::serve {

// The rights of a user that pay documents need.
struct PayRights {
    bool payAmounts = false;    // USR:ViewPayAmounts: registers, stubs, vouchers, print jobs, attachments, exports
    bool wageRates = false;     // USR:ViewWageRates: the timesheet proof listing shows rates
    bool printChecks = false;   // USR:PrintChecks: the check run's checks and vouchers
};

// One need of a company file: any one of the rights set here meets it.
struct AnyRight {
    bool payAmounts = false, wageRates = false, printChecks = false;
    bool operator==(const AnyRight&) const = default;
};

// What the file at `relative` (a path inside the company folder, '/' between parts) needs, by the folder
// and the name the window that writes it gives it; every need must be met. None: anyone signed in may
// open it. A folder that only holds pay documents needs what they need.
std::vector<AnyRight> neededRights(std::string_view relative);

bool mayOpen(const PayRights& rights, std::string_view relative);
class CompanyFiles;
// The same for a path the browser names: both as typed and where it really leads must be open to the clerk.
bool mayOpen(const PayRights& rights, const CompanyFiles& files, std::string_view typed);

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
