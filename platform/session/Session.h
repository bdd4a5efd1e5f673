// What one host thread has: the record buffers of the company's files and the company database (the data
// layer's part, DataSession), the shared globals of the data library, the Ui, the clock and the outside
// effects, the window layer's globals and its own current folder. Every procedure takes a Session&. Module
// data that the original keeps per thread lives in slots, one plain struct per module, created on first
// use, so that two users in one process never share it; the suite's own globals are such a slot
// (suite/tesdata/PayrollGlobals.h).
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataSession.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Ui;
class Shell;
struct ClerkPath;
class Http;
class Mailer;

class Session : public DataSession {
public:
    Session();
    ~Session();

    // The surface the session's windows are shown on; the caller keeps it alive while the session uses it.
    // Whatever the session turns to its Ui for may wait for the user: the database's grouped writes are
    // stored first, so that no other session waits on them meanwhile.
    Ui& ui()
    {
        if (!ui_)
            throw std::logic_error("the session has no Ui");
        if (database())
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
    std::string GLOBALREPORTLIMIT;
    std::string PDFFILENAME;
    int EMAILME = 0;
    int EXPORTME = 0;
    // GLO:PREVIEWZOOM: previewers open at 1 the page's width, 2 the whole page, above 2 that percentage.
    int PREVIEWZOOM = 0;
    std::string USERID;
    std::string COMPANYID;
    int EasyAutoEntry = 0;           // GLO:EasyAutoEntry: windows offer earlier values
    // A text handed to a sibling procedure and back (the check format picker's "PR" + code in, code out).
    std::string FULLNAME;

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

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Shell> shell_;
    std::shared_ptr<Http> http_;
    std::shared_ptr<Mailer> mailer_;
    Ui* ui_ = nullptr;
};

// A path the session's clerk typed or a stored definition names, resolved against the session's company
// folder (DATAPATH) and current folder as platform/runtime/ClerkPath.h says; refused when no company is open.
ClerkPath resolveClerkPath(Session& s, std::string_view typed,
                           const std::vector<std::filesystem::path>& setupFolders = {});
// A file as the session's clerk knows it (platform/runtime/ClerkPath.h), against its company folder.
std::string clerkShownName(Session& s, const std::filesystem::path& file);

} // namespace tespr
