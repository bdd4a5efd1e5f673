// The tespr program: the demo company, running procedures by their export names, serving the windows to
// browsers, and setting a clerk's sign-in password.
#include <algorithm>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ConsoleUi.h"
#include "app/demo/Demo.h"
#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "app/host/tespr.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRTRANS.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"
#include "platform/data/Records.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/USERFILE.h"

namespace {

namespace fs = std::filesystem;
using namespace tespr;

// Four commands share this program; main picks one by the first argument and returns its exit
// status. The demo opens a company, starts the library, lets scripted clerks enter the set-up, the
// week and the year's close, and ends with a PDF of the states. The call command runs one export
// through the C interface. The serve command reads its options, blocks the stop signals before it
// starts its threads, and runs the server until it is stopped. The passwd command stores a
// password for a user the company already has. Both serve and passwd insist on an existing
// company.db, while demo and call do not.
int demo(int argc, char** argv)
{
    // Without an argument the folder is the same on each run, so a second plain demo meets the
    // first one's company, and steps such as demoW2 then find their definition and answer "kept".
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tespr-demo";
    folder = fs::absolute(folder);

    Session s;
    // Has to be set before signOnUser, which looks up the user's rights and keeps the logged-on
    // row under this id.
    s.USERID = "DEM";
    app::ConsoleUi ui;
    s.setUi(ui);
    s.currentFolder = folder;
    if (int rc = s.openCompany(folder)) {
        std::cerr << "cannot open the company in " << folder.string() << ": " << err::text(rc) << "\n";
        return 1;
    }
    std::cout << "tespr demo company folder: " << folder.string() << "\n"
              << "company database: " << (folder / "company.db").string() << "\n";

    LoadOptions load;
    load.currentFolder = folder;
    loadLibrary(load);
    // The steps open their windows by export name, so the table must be full before the first of
    // them runs.
    registerExports();
    TESPR_INIT(nullptr, nullptr);
    installWindowServices(s);
    installPdfReports(s);
    // Has to come before the steps: demoW2 and demoWcAudit count it as a failure when no new file
    // appears in the "Printed" folder.
    installDemoPrinter(s);
    signOnUser(s);
    std::cout << "library started: " << library().fileManagers().size() << " file managers report to "
              << (library().currentErrors() == &library().libraryErrors() ? "the library's" : "the host's")
              << " error manager\n";

    // The company's set-up, entered through the library's windows by a scripted clerk.
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoLedger, demoPayTypes, demoFederalValues, demoEmployees, demoEmployeeRecords})
        if (step(s, std::cout, std::cerr) != 0)
            return 1;
    // The week's entries left the batch when it was posted: a later run keeps the posted week as it is.
    if (records<PRTRANS>(s) > 0) {
        std::cout << "the crew's week: kept, posted\n";
    } else {
        // Until PRTRANS has rows, a repeated demo goes through all four steps again, including
        // those that succeeded before an earlier run failed.
        for (auto step : {demoTimesheets, demoOtherPay, demoHandChecks, demoPosting})
            if (step(s, std::cout, std::cerr) != 0)
                return 1;
    }
    // After the week, the quarter and the year are closed on what it paid.
    for (auto step : {demoDirectDeposit, demoChecks, demoRegister, demoVouchers, demoFilingSetup, demoQuarterEnd,
                      demoW2, demoCertified, demoWcAudit})
        if (step(s, std::cout, std::cerr) != 0)
            return 1;

    // One page listing the company's states, read back from the database.
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& title = r.addBand("Title", report::BandKind::Detail, 600);
    title.text("?Title", {0, 0, 6000, 300}, "Tessaro Payroll - State Tax Setup");
    auto& row = r.addBand("Row", report::BandKind::Detail, 300);
    std::string line;
    // The row's text is a function that reads `line` by reference, so one band serves every state:
    // the loop sets `line` first and prints the band after.
    row.text("?Row", {0, 0, 7000, 250}, [&] { return line; });
    report::ReportRun run(r, [](int) { return uniqueTempFile("page", ".wmf").string(); });
    run.print(title);
    auto& PRS = s.buffer<PRSTATE>();
    set(s, PRS::KEYSTATEID);
    // Any answer but 0 ends the listing, the end of the table included.
    while (next<PRSTATE>(s) == 0) {
        line = PRS.StateID.str() + "   " + PRS.StateName.str() + "   Tax ID " +
               PRS.TaxID.str();
        run.print(row);
    }
    if (!run.finish()) {
        std::cerr << "the report pages could not be written\n";
        return 1;
    }

    PdfReportGenerator pdf;
    pdf.Construct();
    pdf.currentFolder = folder;
    pdf.Init(&r, folder.string(), "StateSetup");
    pdf.SetTitle("State Tax Setup");
    int ok = pdf.Generate(s, run.pageFiles(), false, 0, 0);
    // The pages are temporary files that only the generator needed. They go before `ok` is looked
    // at, so a PDF that could not be made does not leave them behind.
    for (auto& page : run.pageFiles())
        fs::remove(page);
    // Generate answers 1 for success, unlike openCompany and the demo steps, where 0 is success.
    if (ok != 1) {
        std::cerr << "the PDF could not be made: " << pdf.FILENAME << "\n";
        return 1;
    }
    std::cout << "PDF: " << pdf.FILENAME << "\n";
    // What the demo printed (the week's paychecks), as the demo's printer left it.
    std::vector<fs::path> printed;
    if (fs::exists(demoPrintedFolder(s)))
        for (const auto& f : fs::directory_iterator(demoPrintedFolder(s)))
            printed.push_back(f.path());
    // A directory iterator gives its entries in no set order; sorting keeps the list the same from
    // run to run.
    std::sort(printed.begin(), printed.end());
    for (const auto& f : printed)
        std::cout << "printed: " << f.string() << "\n";
    // Undoes TESPR_INIT while the library is still loaded, hence before unloadLibrary.
    TESPR_KILL();
    unloadLibrary();
    return 0;
}

// Turns the status of tespr_call into an exit status: 0 for a result, 2 for wrong usage, 3 for a
// halt, 4 for a procedure that needs a window, and 1 for the other failures. Results go to
// standard output and reasons to standard error, so a script can read them apart.
int call(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: tespr call EXPORTNAME [args...]\n";
        return 2;
    }
    tespr_load("");
    tespr_session* session = tespr_session_new(fs::current_path().c_str());
    if (!session) {
        std::cerr << "cannot open the company in the current folder\n";
        return 1;
    }
    // With no arguments after the export name argc is 3 and the range is empty. tespr_call accepts
    // that, since it refuses a null argv only when the count is not zero.
    std::vector<const char*> args(argv + 3, argv + argc);
    // Room for 4095 characters and the closing zero. A longer result arrives cut, with
    // TESPR_RESULT_TOO_LONG, and is still printed with exit status 0.
    std::string result(4096, '\0');
    int status = tespr_call(session, argv[2], args.data(), args.size(), result.data(), result.size());
    tespr_session_free(session);
    tespr_unload();
    // Cuts the buffer to the text itself. A zero is always found, because the buffer starts out
    // all zeros and tespr_call ends what it writes with one.
    result.resize(result.find('\0'));
    switch (status) {
    case TESPR_OK:
    case TESPR_RESULT_TOO_LONG:
        std::cout << result << "\n";
        return 0;
    case TESPR_HALTED:
        std::cerr << "halted: " << result << "\n";
        return 3;
    case TESPR_FAILED:
        // TESPR_FAILED covers many errors, and only the text tells this one apart. If the message
        // were reworded where it is thrown, the exit status would change from 4 to 1.
        if (result == "the session has no Ui") {
            std::cerr << argv[2] << " opens a window; the command line has no Ui to show it on\n";
            return 4;
        }
        [[fallthrough]];
    default:
        std::cerr << result << "\n";
        return 1;
    }
}

// The page's files: next to the program (the build copies them there).
fs::path webFolder(const char* argv0)
{
    std::error_code ec;
    // On Linux this link names the running program even when it was started by a bare name found
    // through PATH; argv[0] made absolute would then point into the current folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0);
    return exe.parent_path() / "web";
}

// Answers 2 for a bad option, 1 when there is no company or the start fails, and 0 after an
// orderly stop. The order of the second half matters: signals blocked, library loaded, server
// made, mail server started, port bound, and only then the watcher thread.
int serveCommand(int argc, char** argv)
{
    serve::ServeOptions o;
    o.folder = fs::current_path();
    o.web = webFolder(argv[0]);
    const char* usage = "usage: tespr serve [FOLDER] [--listen ADDR:PORT] [--tls-cert FILE --tls-key FILE] [--workers N]\n"
                        "         [--max-sessions N] [--max-per-user N] [--max-per-address N] [--idle-minutes N]\n"
                        "         [--header-timeout SEC] [--body-timeout SEC]\n"
                        "         [--session-memory MB] [--session-cpu SEC] [--session-files N] [--session-threads N]\n";
    // A whole number from 1 to 100000; none otherwise.
    auto count = [](const std::string& v) -> std::optional<int> {
        // Digits alone rule out signs, blanks and trailing letters, and six of them at most keep
        // stoi from overflowing: "999999" converts and then fails the range test, while "1000000"
        // is refused here.
        if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int n = std::stoi(v);
        return n >= 1 && n <= 100000 ? std::optional<int>(n) : std::nullopt;
    };
    // The option table holds pointers to int and this setting has another type, so it is read into
    // a copy that is put back after the loop.
    int sessionMemoryMb = static_cast<int>(o.sessionMemoryMb);
    // The limits each clerk's session process is held to.
    const std::map<std::string, int*> counts = {
        {"--workers", &o.workers}, {"--max-sessions", &o.maxSessions}, {"--max-per-user", &o.maxPerUser},
        {"--max-per-address", &o.maxPerAddress},
        {"--session-memory", &sessionMemoryMb}, {"--session-cpu", &o.sessionCpuSeconds},
        {"--session-files", &o.sessionOpenFiles}, {"--session-threads", &o.sessionThreads}};
    // Given in seconds but kept in milliseconds, and chrono converts on assignment:
    // "--header-timeout 10" stores 10000.
    const std::map<std::string, std::chrono::milliseconds*> times = {
        {"--header-timeout", &o.headerTimeout}, {"--body-timeout", &o.bodyTimeout}};
    bool folderGiven = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if ((counts.count(a) || times.count(a) || a == "--idle-minutes") && i + 1 < argc) {
            auto n = count(argv[++i]);
            if (!n) {
                std::cerr << a << " takes a whole number from 1 to 100000\n";
                return 2;
            }
            if (counts.count(a))
                *counts.at(a) = *n;
            else if (a == "--idle-minutes")
                o.idleTimeout = std::chrono::minutes(*n);
            else
                *times.at(a) = std::chrono::seconds(*n);
        } else if ((a == "--listen" || a == "--tls-cert" || a == "--tls-key") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--tls-cert")
                o.tlsCert = v;
            else if (a == "--tls-key")
                o.tlsKey = v;
            else if (!serve::parseListen(v, o.host, o.port)) {
                std::cerr << "--listen takes ADDR:PORT\n";
                return 2;
            }
        } else if (!folderGiven && !a.starts_with("--")) {
            o.folder = a;
            folderGiven = true;
        } else {
            // Reached by an unknown option, by a known one without its value, as in "tespr serve
            // --workers", and by a second folder.
            std::cerr << usage;
            return 2;
        }
    }
    o.sessionMemoryMb = static_cast<unsigned>(sessionMemoryMb);
    o.folder = fs::absolute(o.folder);
    if (!fs::exists(o.folder / "company.db")) {
        std::cerr << "no company in " << o.folder.string() << " (tespr demo " << o.folder.string()
                  << " makes one)\n";
        return 1;
    }
    // SIGTERM and SIGINT stop the server from a thread of their own; every other thread keeps them blocked.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // Lets this function wake the watcher itself once the server has returned.
    sigaddset(&stops, SIGUSR1);
    // A new thread inherits the mask of the one that starts it, so this has to come before the
    // first thread. One thread with SIGTERM unblocked could receive it, and the default action
    // would end the process without server.stop().
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    try {
        LoadOptions load;
        load.currentFolder = o.folder;
        loadLibrary(load);
        // The demo company's vouchers go to the demo's own mail server, which runs as long as the server. It
        // starts after the server, whose session starter is forked before this process has another thread.
        if (keepsDemoMail(o.folder))
            o.prepareSession = [folder = o.folder](Session& s) { sendThroughDemoMail(s, folder); };
        serve::Server server(o);
        std::unique_ptr<DemoMailServer> mail;
        try {
            mail = startDemoMailServer(o.folder);
        } catch (const std::exception& e) {
            // Not fatal: `mail` stays null, the line naming its port is left out, and the windows
            // are served all the same.
            std::cerr << "tespr serve: the demo's mail server cannot start: " << e.what() << "\n";
        }
        // The port is bound before the watcher starts, so that returning on a failure leaves no
        // running thread behind. Destroying a std::thread that was not joined ends the program
        // through std::terminate.
        try {
            server.bind();
        } catch (const std::runtime_error& e) {
            // Most often another program (or another tespr serve) holds the port.
            std::cerr << "tespr serve: " << e.what() << ": the address is in use or not this machine's.\n"
                      << "Choose another with --listen ADDR:PORT (scripts/serve.sh passes it on); port 0 takes any "
                         "free port and prints it.\n";
            return 1;
        }
        // A stop signal that came during the start has stayed pending, and sigwait takes it at
        // once. Which signal it was makes no difference here.
        std::thread watcher([&] {
            int sig = 0;
            sigwait(&stops, &sig);
            server.stop();
        });
        if (mail)
            std::cout << "the demo's mail server takes the vouchers at 127.0.0.1:" << mail->port() << ", kept in "
                      << (o.folder / "Mail").string() << std::endl;
        // The flush matters because run() now blocks: a script reading this through a pipe gets
        // the address immediately, including the port picked when 0 was asked for.
        std::cout << "serving " << o.folder.string() << " at " << server.address() << std::endl;
        server.run();
        // If run() returned without a stop signal, the watcher is still in sigwait and the join
        // would never end. If the watcher has already finished, its handle stays valid until the
        // join.
        pthread_kill(watcher.native_handle(), SIGUSR1);
        watcher.join();
        std::cout << "stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "tespr serve: " << e.what() << "\n";
        return 1;
    }
    // The server and the mail server are gone by now: both were local to the try block, so neither
    // outlives the library.
    unloadLibrary();
    return 0;
}

// A line from the terminal without echo; from a pipe as it comes.
bool readSecret(const char* prompt, std::string& out)
{
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        // The prompt goes to standard error, so it still shows when standard output is redirected.
        std::cerr << prompt << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also throws away what was typed before the prompt, so stray earlier keys do
        // not become part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // False only when the input ends or fails before a character is read. An empty line counts as
    // read, and passwd refuses it later.
    bool ok = static_cast<bool>(std::getline(std::cin, out));
    if (tty) {
        // Done whatever getline answered, since the terminal would otherwise stay without echo
        // after the program ends.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter key was not echoed either, so the line is ended here.
        std::cerr << "\n";
    }
    return ok;
}

// The password a clerk signs in to `tespr serve` with, for the company in the current folder.
// With --if-missing it asks only when the user has none yet (scripts/serve.sh on a demo company).
int passwd(int argc, char** argv)
{
    const bool ifMissing = argc == 4 && std::string_view(argv[2]) == "--if-missing";
    if (ifMissing) {
        // Moves the user id to where the plain form has it, so the rest handles one shape: "passwd
        // --if-missing DEM" goes on as "passwd DEM".
        argv[2] = argv[3];
        argc = 3;
    }
    if (argc != 3) {
        std::cerr << "usage: tespr passwd [--if-missing] USERID\n";
        return 2;
    }
    const fs::path folder = fs::current_path();
    // Opening a company makes one when it is missing, so a wrong current folder has to be caught
    // before openCompany.
    if (!fs::exists(folder / "company.db")) {
        std::cerr << "no company in the current folder\n";
        return 1;
    }
    Session s;
    if (int rc = s.openCompany(folder)) {
        std::cerr << "cannot open the company: " << err::text(rc) << "\n";
        return 1;
    }
    Alias<USERFILE> user(s);
    user.USERID = argv[2];
    if (get(user, USR::KEYUSERID) != err::None) {
        std::cerr << "no user " << argv[2] << " in the company\n";
        return 1;
    }
    // Asked after the user was looked up, so an unknown user is an error even with --if-missing.
    if (ifMissing && SecretStore::forCompany(folder).hasUserPassword(user.USERID.str()))
        return 0;
    std::cout << "Set the password " << user.USERID.str() << " signs in to tespr serve with.\n";
    std::string first, second;
    if (!readSecret("New password: ", first) || !readSecret("Again: ", second)) {
        std::cerr << "no password given\n";
        return 1;
    }
    // An empty first entry is reported as empty whatever the second was; only a non-empty one can
    // lead to "differ".
    if (first.empty() || first != second) {
        std::cerr << (first.empty() ? "the password is empty\n" : "the two passwords differ\n");
        return 1;
    }
    try {
        // Kept under the id from the user's row, the same text that hasUserPassword is asked with
        // above.
        SecretStore::forCompany(folder).keepUserPassword(user.USERID.str(), first);
    } catch (const std::exception& e) {
        std::cerr << "tespr passwd: " << e.what() << "\n";
        return 1;
    }
    std::cout << "password of " << user.USERID.str() << " set\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Without arguments the command is empty, matches none of the four and ends at the usage text
    // with status 2.
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "demo")
        return demo(argc, argv);
    if (command == "call")
        return call(argc, argv);
    if (command == "serve")
        return serveCommand(argc, argv);
    if (command == "passwd")
        return passwd(argc, argv);
    std::cerr << "usage: tespr demo [folder]\n       tespr call EXPORTNAME [args...]\n"
                 "       tespr serve [FOLDER] [--listen ADDR:PORT] [--tls-cert FILE --tls-key FILE] [limits...]\n"
                 "       tespr passwd [--if-missing] USERID\n";
    return 2;
}
