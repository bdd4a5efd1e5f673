// The tespr program: the demo company, and running procedures by their export names.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/ConsoleUi.h"
#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "core/host/tespr.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRSTATE.h"

namespace {

namespace fs = std::filesystem;
using namespace tespr;

int demo(int argc, char** argv)
{
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tespr-demo";
    folder = fs::absolute(folder);

    Session s;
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
    registerExports();
    TESPR_INIT(nullptr, nullptr);
    std::cout << "library started: " << library().fileManagers().size() << " file managers report to "
              << (library().currentErrors() == &library().libraryErrors() ? "the library's" : "the host's")
              << " error manager\n";

    // The company's set-up, entered through the library's windows by a scripted clerk.
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates})
        if (step(s, std::cout, std::cerr) != 0)
            return 1;

    // One page listing the company's states, read back from the database.
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& title = r.addBand("Title", report::BandKind::Detail, 600);
    title.text("?Title", {0, 0, 6000, 300}, "Tessaro Payroll - State Tax Setup");
    auto& row = r.addBand("Row", report::BandKind::Detail, 300);
    std::string line;
    row.text("?Row", {0, 0, 7000, 250}, [&] { return line; });
    report::ReportRun run(r, [](int) { return uniqueTempFile("page", ".wmf").string(); });
    run.print(title);
    auto& PRS = s.buffer<PRSTATE>();
    set(s, PRS::KEYSTATEID);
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
    for (auto& page : run.pageFiles())
        fs::remove(page);
    if (ok != 1) {
        std::cerr << "the PDF could not be made: " << pdf.FILENAME << "\n";
        return 1;
    }
    std::cout << "PDF: " << pdf.FILENAME << "\n";
    TESPR_KILL();
    unloadLibrary();
    return 0;
}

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
    std::vector<const char*> args(argv + 3, argv + argc);
    std::string result(4096, '\0');
    int status = tespr_call(session, argv[2], args.data(), args.size(), result.data(), result.size());
    tespr_session_free(session);
    tespr_unload();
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

} // namespace

int main(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "demo")
        return demo(argc, argv);
    if (command == "call")
        return call(argc, argv);
    std::cerr << "usage: tespr demo [folder]\n       tespr call EXPORTNAME [args...]\n";
    return 2;
}
