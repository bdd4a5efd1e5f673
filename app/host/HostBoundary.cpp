#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "app/host/tespr.h"
#include "platform/runtime/Halt.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/data/Records.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/USERFILE.h"

struct tespr_session {
    tespr::Session session;
};

namespace {

int answer(int status, const std::string& text, char* result, std::size_t size)
{
    if (!result || size == 0)
        return status;
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(result, text.data(), n);
    result[n] = '\0';
    return status == TESPR_OK && n < text.size() ? TESPR_RESULT_TOO_LONG : status;
}

std::string failure(const char* exportName, const std::string& why)
{
    return std::string(exportName) + " failed: " + why;
}

std::string asText(const tespr::ExportValue& v)
{
    if (auto* n = std::get_if<long long>(&v))
        return std::to_string(*n);
    if (auto* t = std::get_if<std::string>(&v))
        return *t;
    return {};
}

} // namespace

int tespr::openHostSession(Session& session, const char* companyFolder)
{
    // Every window of every session remembers typed values in the library's one store.
    windowSettings(session).autoEntry = library().autoEntry();
    installWindowServices(session);
    installPdfReports(session);
    if (int rc = session.openCompany(companyFolder))
        return rc;
    session.currentFolder = companyFolder;
    return 0;
}

int tespr::signOnUser(Session& session)
{
    // The right to see executives' payroll is the user's, as the suite's users file grants it; a user
    // without a row there has none.
    Alias<USERFILE> user(session);
    user.USERID = session.USERID;
    userRights(session).EXECPR = get(user, USR::KEYUSERID) == err::None && user.ViewExecutivePayroll == 1;
    // A run killed while it posted or printed left its clerk's activity showing: it is no one's now.
    clearDeadPostingMarks(session);
    Alias<NETUSER> net(session);
    net.UserID = session.USERID;
    net.CompanyID = session.COMPANYID;
    if (get(net, NET::KEYUSERCOMPANY) == err::None)
        return 0;
    clear(net);
    net.UserID = session.USERID;
    net.CompanyID = session.COMPANYID;
    return add(net);
}

extern "C" {

void tespr_load(const char* commandLine)
{
    tespr::LoadOptions options;
    options.commandLine = commandLine ? commandLine : "";
    tespr::loadLibrary(options);
}

void tespr_unload(void) { tespr::unloadLibrary(); }

tespr_session* tespr_session_new(const char* companyFolder)
{
    if (!companyFolder)
        return nullptr;
    try {
        tespr::registerExports();
        auto s = std::make_unique<tespr_session>();
        if (tespr::openHostSession(s->session, companyFolder) != 0)
            return nullptr;
        return s.release();
    } catch (...) {
        return nullptr;
    }
}

void tespr_session_free(tespr_session* session) { std::unique_ptr<tespr_session> owned(session); }

int tespr_call(tespr_session* session, const char* exportName, const char* const* argv, std::size_t argc,
               char* result, std::size_t resultSize)
{
    if (!session || !exportName || !result || resultSize == 0 || (argc && !argv))
        return TESPR_BAD_CALL;
    // Nothing thrown may cross into the host: the windows it unwound have undone their work already
    // (reserved rows released, transactions rolled back), and the host gets the reason as text.
    try {
        const std::string name = tespr::ExportTable::instance().exportFor(exportName);
        const tespr::ExportProc* proc = tespr::ExportTable::instance().find(name);
        if (!proc)
            return answer(TESPR_UNKNOWN_EXPORT, std::string("no export ") + exportName, result, resultSize);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < argc; ++i)
            texts.emplace_back(argv[i] ? argv[i] : "");
        std::string why;
        auto args = tespr::decodeArguments(name, texts, why);
        if (!args)
            return answer(TESPR_BAD_ARGUMENTS, why, result, resultSize);
        return answer(TESPR_OK, asText((*proc)(session->session, *args)), result, resultSize);
    } catch (const tespr::Halt& h) {
        return answer(TESPR_HALTED, h.what(), result, resultSize);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        return answer(TESPR_FAILED, what.empty() ? failure(exportName, "an error without a description") : what,
                      result, resultSize);
    } catch (...) {
        return answer(TESPR_FAILED, failure(exportName, "an error of unknown kind"), result, resultSize);
    }
}

} // extern "C"
