#include "platform/data/DataSession.h"

#include <sys/stat.h>

#include "platform/data/Database.h"
#include "platform/data/Errors.h"
#include "platform/runtime/Paths.h"

namespace tespr {

DataSession::DataSession() = default;

DataSession::~DataSession() { releaseData(); }

void DataSession::releaseData()
{
    forgetSeen();
    slots_.clear();
    forgetSeen();
    database_.reset();
}

int DataSession::openCompany(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        // The folder holds the payroll: only its owner may look in, whatever the umask says.
        const std::filesystem::path own = folder.has_filename() ? folder : folder.parent_path();
        if (own.has_parent_path())
            std::filesystem::create_directories(own.parent_path(), ec);
        ::mkdir(own.c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec))
        return err::FileNotFound;
    int status = 0;
    auto db = openSqliteDatabase(folder / "company.db", &status);
    if (!db)
        return status;
    database_ = std::move(db);
    DATAPATH = folder.string();
    // A session's start: what killed processes left in their private folders (pay PDFs in clear) goes.
    sweepDeadTempFolders();
    return 0;
}

void DataSession::closeCompany() { database_.reset(); }

} // namespace tespr
