// What one host thread has: the record buffers of the company's files, the shared globals of the data
// library, the company database, the Ui, the clock and the outside effects, and its own current folder.
// Every procedure takes a Session&. Module data that the original keeps per thread lives in slots here,
// one plain struct per module, created on first use, so that two users in one process never share it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Ui;
class Database;
class Shell;
class Http;
class Mailer;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The per-session instance of T (a module's data, a file's record buffer), made on first use.
    template <class T>
    T& slot()
    {
        auto& p = slots_[std::type_index(typeid(T))];
        if (!p)
            p = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(p.get());
    }
    template <class T>
    void setSlot(std::shared_ptr<T> value) { slots_[std::type_index(typeid(T))] = std::move(value); }
    template <class T>
    bool hasSlot() const { return slots_.count(std::type_index(typeid(T))) != 0; }

    // The surface the session's windows are shown on; the caller keeps it alive while the session uses it.
    // Whatever the session turns to its Ui for may wait for the user: the database's grouped writes are
    // stored first, so that no other session waits on them meanwhile.
    Ui& ui()
    {
        if (!ui_)
            throw std::logic_error("the session has no Ui");
        if (database_)
            settleWrites();
        return *ui_;
    }
    void setUi(Ui& ui) { ui_ = &ui; }
    // Puts `ui` in place (null: none) and gives back the one before, for a caller that lends the session
    // another surface for a while.
    Ui* exchangeUi(Ui* ui)
    {
        Ui* before = ui_;
        ui_ = ui;
        return before;
    }

    // The session's record buffer of a file (platform/data/Records.h).
    template <class R>
    R& buffer();

    // The company's database; null until a company is open.
    Database* database() const { return database_.get(); }
    // Opens (creating when missing, owner-only) the company database in `folder` and sets DATAPATH. A
    // status code: err::InvalidDataFile for a damaged database; a company this process cannot write
    // opens to read (Database::readOnly()).
    int openCompany(const std::filesystem::path& folder);
    void closeCompany();

    Clock& clock() { return *clock_; }
    std::shared_ptr<Clock> sharedClock() const { return clock_; }
    void setClock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }

    // Outside effects: the system's own unless a test put fakes or loopback peers in their place.
    Shell& shell();
    void setShell(std::shared_ptr<Shell> shell) { shell_ = std::move(shell); }
    Http& http();
    void setHttp(std::shared_ptr<Http> http) { http_ = std::move(http); }
    Mailer& mailer();
    void setMailer(std::shared_ptr<Mailer> mailer) { mailer_ = std::move(mailer); }

    // The folder that relative names are taken from; nothing in the library calls chdir.
    std::filesystem::path currentFolder;

    // Shared globals of the data library, by their own names.
    int GLOBALREQUEST = 0;
    int GLOBALRESPONSE = 0;
    std::string REPORTFILTER;
    Decimal DECIMALVARIABLE;
    int POSTTYPE = 0;
    std::string GLOBALREPORTLIMIT;
    std::string PDFFILENAME;
    int EMAILME = 0;
    int EXPORTME = 0;
    // GLO:PREVIEWZOOM: previewers open at 1 the page's width, 2 the whole page, above 2 that percentage.
    int PREVIEWZOOM = 0;
    std::string USERID;
    std::string COMPANYID;
    std::string DATAPATH;
    int EasyAutoEntry = 0;           // GLO:EasyAutoEntry: windows offer earlier values
    std::string COUNTRY;
    // GLO:LOGUSERACTIVITY: 2 writes the user activity log.
    int LOGUSERACTIVITY = 0;
    // The suite's configured lengths of a job cost code and a job id; a cost-type letter follows the
    // code at COSTCODELEN + 1, and short job ids are filled out with zeros to JOBIDLEN (0: not at all).
    int COSTCODELEN = 10;
    int JOBIDLEN = 0;
    // A text handed to a sibling procedure and back (the check format picker's "PR" + code in, code out).
    std::string FULLNAME;
    // GLO:VACATIONTITLE, GLO:SICKTITLE, GLO:PENSIONTITLE: the site's names of its three time-off classes.
    std::string VACATIONTITLE = "Vacation";
    std::string SICKTITLE = "Sick Pay";
    std::string PENSIONTITLE = "Pension";

    // Window globals: restore places, where new windows open, beeps, shading of odd list rows (-1 none),
    // the help file, the user's font, the host's close-all handshake and the calculator's last result.
    int PRESERVEWINDOWLOCATIONS = 0;
    int STARTX = 0;
    int STARTY = 0;
    int AUDIBLEBEEPS = 0;            // GLO:AUDIBLEBEEPS
    long LISTBOXGREENBAR = -1;       // GLO:LISTBOXGREENBAR
    int OPENMAX = 0;                 // 1 = list windows open at full height, MAXHEIGHT
    int MAXHEIGHT = 0;
    std::string HELPNAME;
    struct AnyFontSettings {
        int Disable = 0;
        std::string Fontname;
        int FontSize = 0;
        long FontColor = -1;
        int FontCharset = 0;
        int FontStyle = 0;
    } AnyFont;
    int WE_CantCloseNow = 0;         // WE::CantCloseNow
    int WE_MustClose = 0;            // WE::MustClose
    std::string GCALCReturnField;

private:
    void settleWrites();

    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Shell> shell_;
    std::shared_ptr<Http> http_;
    std::shared_ptr<Mailer> mailer_;
    Ui* ui_ = nullptr;
    std::shared_ptr<Database> database_;
};

} // namespace tespr
