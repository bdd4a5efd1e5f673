// "Aatrix Program Interface": where the forms program and its data files are. Only OK stores them.
#include "interfaces/taxforms/TaxForms.h"

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

// Trailing separators are removed so that pickProgram can append its own: "c:\Aatrix\" becomes
// "c:\Aatrix". The size test keeps a lone "/" from being emptied.
std::string withoutTrailingSeparator(std::string folder)
{
    folder = clip(folder);
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace

void SetupAatrix(Session& s)
{
    TaxFormsFolders folders = readTaxFormsFolders(s);
    // The entries and the handlers below share these local copies by reference; they stay alive
    // because run() is called inside this function. The settings file is untouched until OK.
    std::string program = folders.program, data = folders.data;
    WindowManager w(s, "SetupAatrix", "Aatrix Program Interface");
    w.prompt("Please indicate folder where the Aatrix Program is installed:");
    w.entry("?AatrixPath", program, "@s250").alert({Key::F2});
    auto pickProgram = [&] {
        // Choosing a program folder also replaces the data folder, even one typed by hand:
        // "c:\Aatrix" gives "c:\Aatrix\Aatrix Forms". A dismissed dialog changes neither.
        if (auto chosen = s.ui().folderDialog("Select a Directory", program)) {
            program = withoutTrailingSeparator(*chosen);
            // The program keeps its data files in its own subfolder.
            data = program + (program.find('\\') != std::string::npos ? "\\" : "/") + "Aatrix Forms";
        }
    };
    auto pickData = [&] {
        if (auto chosen = s.ui().folderDialog("Select a Directory", data)) {
            data = withoutTrailingSeparator(*chosen);
        }
    };
    w.button("?LookupFile", "", pickProgram);
    w.prompt("Please indicate folder where the Aatrix Data Files are installed:");
    w.entry("?AatrixDataPath", data, "@s250").alert({Key::F2});
    w.button("?LookupFile:2", "", pickData);
    // F2 in the entry runs the same picker as the lookup button, then returns Refuse; another key
    // gets Proceed.
    w.before(EventKind::AlertKey, "?AatrixPath", [&](const UiEvent& e) {
        if (e.key != Key::F2)
            return Proceed;
        pickProgram();
        return Refuse;
    });
    w.before(EventKind::AlertKey, "?AatrixDataPath", [&](const UiEvent& e) {
        if (e.key != Key::F2)
            return Proceed;
        pickData();
        return Refuse;
    });
    w.button("?OK", "&OK", [&] {
        // The data files go where the clerk's path may lead, or to a folder the server's operator named.
        if (const ClerkPath folder = taxFormsDataFolder(s, clip(data)); !folder) {
            // The return comes before any write, so a refused folder leaves the stored values
            // alone and the window open at the entry to correct.
            message(s, folder.refusal, "Aatrix Program Interface", Icon::Exclamation);
            w.window().select("?AatrixDataPath");
            return;
        }
        // The window closes as completed only when both values were written; otherwise it stays
        // open with what was typed.
        if (!writeTaxFormsFolders(s, {clip(program), clip(data)})) {
            message(s, "The folders could not be saved in " + taxFormsSettingsFile(s).string() + ".",
                    "Aatrix Program Interface", Icon::Exclamation);
            return;
        }
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
