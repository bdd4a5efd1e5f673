#include "core/library/Startup.h"

#include <atomic>
#include <iostream>

#include "core/library/ReportTexts.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "suite/tesap/Tesap.h"
#include "suite/tesar/Tesar.h"
#include "suite/teseq/Teseq.h"
#include "suite/tesgl/Tesgl.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesm2/Tesm2.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// The data library's own entries: its managers need nothing from us beyond the note.
static void TESDATA_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESDATA:INIT", errors, ini); }
static void TESDATA_KILL() { recordSiblingCall("TESDATA:KILL"); }

void ErrorClass::setProcedureName(std::string name)
{
    std::lock_guard lock(mutex_);
    procedures_[std::this_thread::get_id()].push_back(std::move(name));
}

void ErrorClass::removeProcedureName()
{
    std::lock_guard lock(mutex_);
    auto it = procedures_.find(std::this_thread::get_id());
    if (it == procedures_.end())
        return;
    it->second.pop_back();
    if (it->second.empty())
        procedures_.erase(it);
}

std::string ErrorClass::procedureName() const
{
    std::lock_guard lock(mutex_);
    auto it = procedures_.find(std::this_thread::get_id());
    return it == procedures_.end() ? std::string() : it->second.back();
}

void ErrorClass::setErrorText(std::string text)
{
    std::lock_guard lock(mutex_);
    errorText_ = std::move(text);
}

std::string ErrorClass::errorText() const
{
    std::lock_guard lock(mutex_);
    return errorText_;
}

const std::vector<std::string>& fileManagerNames()
{
    static const std::vector<std::string> names = {
        "AATRIX", "APBATCH", "APDETAIL", "APDETB", "APDETPMB", "APDETPMT", "APHIST", "APINV", "APINVB",
        "APINVPMB", "APINVPMT", "APLIEN", "APLIMITS", "APVENDOR", "ARCCARD", "ARCUST", "ARDETAIL", "ARDETB",
        "ARINV", "ARINVB", "ARINVC", "ARINVCP", "ARINVREC", "ARRCPT", "ARRETREC", "ARSHIPTO", "CHECKLOG",
        "CMACT", "CMMASTER", "CONTACT", "CONTROL", "CONVERTLOG", "CRDETAIL", "CRHEADER", "CRLIMITS",
        "DROPLIST", "EMAILLOG", "EQBATCH", "EQCODE", "EQCOST", "EQHEADER", "EQLOG", "EQLOGB", "EQPRIOR",
        "EQPRIORM", "EXPIRE", "EXPORT", "GLAMORT", "GLBAL", "GLBANK", "GLBATCH", "GLCGMEM", "GLCGROUP",
        "GLDEPMEM", "GLDEPR", "GLFISCAL", "GLGROUP", "GLGRPMEM", "GLLIMITS", "GLLOAN", "GLMASTER", "GLREC",
        "GLRECTRN", "GLSTMT", "GLSUBACT", "GLTRANS", "GLTRANSB", "GLTRANSGROUP", "IMAGES", "IMPORT",
        "INASMBLY", "INMASTER", "INPRICE", "INVENDOR", "JCACT", "JCACTCO", "JCACTLNK", "JCACTPRE",
        "JCBILLCODE", "JCBILLDET", "JCBILLHD", "JCCOD", "JCCODE", "JCCODELINK", "JCCOH", "JCCOST",
        "JCEXCEPT", "JCHEADER", "JCLIMITS", "JCMANAGER", "JCPHASE", "JCPIECE", "JCWAGE", "LBFMT", "LIMLIST",
        "MEMLIMIT", "NETUSER", "NOTES", "ORPDET", "ORPHEAD", "ORQPDET", "ORQPHEAD", "PHONE", "PLDDEP",
        "PODETAIL", "PODETSER", "POMASTER", "POREC", "POSTLOG", "PRALE", "PRBATCH", "PRBCRAFT", "PRCERT",
        "PRCHIST", "PRCPRINT", "PRCTABLE", "PRCTDET", "PRDDEP", "PRDED", "PRDETAIL", "PREMP", "PREMPALIAS",
        "PREMPD", "PREMPDEP", "PREMPF", "PREMPHST", "PREMPL", "PREMPS", "PREMPTRM", "PRFRINGE", "PRHCKDET",
        "PRINSURE", "PRLIAB", "PRLIMITS", "PRLOCAL", "PROTHER", "PRPAYITM", "PRPAYPAK", "PRPRIOR",
        "PRPRIORD", "PRPRIORF", "PRPRIORL", "PRPRIORS", "PRSHIFT", "PRSTATE", "PRSTLIAB", "PRSTWC",
        "PRTAXITM", "PRTAXTBL", "PRTDED", "PRTFRNG", "PRTIMDET", "PRTIMDETALIAS", "PRTIMHD", "PRTIMHDALIAS",
        "PRTIMHDJ", "PRTIMX", "PRTRANS", "PRTRANSALIAS", "PRUNDET", "PRUNHD", "PRUNTABL", "PRUNTRAN", "PRWC",
        "SYSTEMS", "USERDEF", "USERFILE", "USERLOG"};
    return names;
}

bool wantsNetTrace(std::string_view commandLine)
{
    std::string lower;
    for (char c : commandLine)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](std::string_view sw) {
        // A switch counts only as a whole word: "/netall" must not be read out of "/netallx".
        for (std::size_t at = lower.find(sw); at != std::string::npos; at = lower.find(sw, at + 1)) {
            std::size_t end = at + sw.size();
            if ((at == 0 || lower[at - 1] == ' ') && (end == lower.size() || lower[end] == ' '))
                return true;
        }
        return false;
    };
    if (has("/netnolog"))
        return false;
    return has("/nettalklog") || has("/nettalklogerrors") || has("/neterrors") || has("/netall");
}

Library::Library(const LoadOptions& options)
    : libraryIni_(options.currentFolder / "tespr.INI"), trace_(options.trace)
{
    for (auto& name : fileManagerNames())
        fileManagers_.push_back({name, nullptr});
    currentIni_ = &libraryIni_;
    if (!currentErrors_)
        currentErrors_ = &libraryErrors_;
    fuzzy_.ignoreCase = true;
    fuzzy_.wordOnly = false;

    std::string folder = options.currentFolder.string();
    spellProgramPath_ = folder;
    spellSettingsFile_ = cutTo((options.currentFolder / "sol.ini").string(), 255);
    spellLanguage_ = "en_US";

    netTrace_ = wantsNetTrace(options.commandLine);
    if (netTrace_) {
        trace("tespr network kit 1.0");
        trace("runtime C++20");
        trace("objects tespr_net");
        trace("template chain tespr");
    }

    // A root folder already ends with its separator; a second one would name another file on some hosts.
    autoEntryStorePath_ = folder;
    if (autoEntryStorePath_.empty() || (autoEntryStorePath_.back() != '/' && autoEntryStorePath_.back() != '\\'))
        autoEntryStorePath_ += '/';
    autoEntryStorePath_ += "EasyAutoEntry.tps";
    autoEntry_ = std::make_shared<FileAutoEntryStore>(options.currentFolder);
}

Library::~Library()
{
    if (netTrace_) {
        trace("tespr network kit 1.0");
        trace("runtime C++20");
        trace("tespr network kit closed");
    }
    currentIni_ = nullptr;
    currentErrors_ = nullptr;
}

void Library::trace(const std::string& line) const
{
    if (trace_)
        trace_(line);
    else
        std::cerr << line << '\n';
}

FileManager* Library::fileManager(std::string_view name)
{
    for (auto& f : fileManagers_)
        if (f.name == name)
            return &f;
    return nullptr;
}

void Library::init(ErrorClass* errors, IniManager* ini)
{
    if (initDone_)
        return;
    initDone_ = true;
    if (errors)
        currentErrors_ = errors;
    if (ini)
        currentIni_ = ini;
    for (auto& f : fileManagers_)
        f.errors = currentErrors_;
    TESDATA_INIT(errors, ini);
    TESMISC_INIT(errors, ini);
    TESM2_INIT(errors, ini);
    TESJC_INIT(errors, ini);
    TESAP_INIT(errors, ini);
    TESAR_INIT(errors, ini);
    TESEQ_INIT(errors, ini);
    TESGL_INIT(errors, ini);
}

void Library::kill()
{
    if (killDone_)
        return;
    killDone_ = true;
    TESDATA_KILL();
    TESMISC_KILL();
    TESM2_KILL();
    TESJC_KILL();
    TESAP_KILL();
    TESAR_KILL();
    TESEQ_KILL();
    TESGL_KILL();
}

namespace {
std::mutex loadMutex;
// Counts loads and unloads; a session's values from before the last one are stale.
std::atomic<std::uint64_t> lifetime{0};

struct SessionValues {
    std::uint64_t lifetime = 0;
    LibraryValues values;
};
std::unique_ptr<Library>& loaded()
{
    static std::unique_ptr<Library> lib;
    return lib;
}
} // namespace

// Called with loadMutex held.
static void load(const LoadOptions& options)
{
    ++lifetime;
    loaded() = std::make_unique<Library>(options);
    installReportServices();
}

void loadLibrary(const LoadOptions& options)
{
    std::lock_guard lock(loadMutex);
    if (!loaded())
        load(options);
}

void unloadLibrary()
{
    std::lock_guard lock(loadMutex);
    if (loaded()) {
        report::setFrameServices({});
        ++lifetime;
    }
    loaded().reset();
}

bool libraryLoaded()
{
    std::lock_guard lock(loadMutex);
    return loaded() != nullptr;
}

Library& library()
{
    std::lock_guard lock(loadMutex);
    if (!loaded())
        load(LoadOptions{});
    return *loaded();
}

LibraryValues& libraryValues(Session& s)
{
    auto& slot = s.slot<SessionValues>();
    if (slot.lifetime != lifetime) {
        slot.values = LibraryValues{};
        slot.lifetime = lifetime;
    }
    return slot.values;
}

void TESPR_INIT(ErrorClass* errors, IniManager* ini) { library().init(errors, ini); }
void TESPR_KILL() { library().kill(); }

} // namespace tespr
