#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/library/Services.h"
#include "platform/net/Net.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Ui.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

std::string clipped(std::string_view text, std::size_t most)
{
    std::size_t end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    return cutTo(text, most);
}

bool isWebAddress(std::string_view text)
{
    std::size_t colon = text.find("://");
    return colon != std::string_view::npos && colon > 1;
}

} // namespace

std::string DownloadUrlToFile(Session& s, std::string_view localFileText, std::string_view urlText)
{
    std::string localFile = clipped(localFileText, 254);
    std::string url = clipped(urlText, 254);
    const std::string title = "Please Wait, Downloading...";

    Window w("DownloadUrlToFile", "");
    w.add(ControlType::Prompt, "", title);
    w.add(ControlType::Text, "URL", cutTo(url, 60));
    Ui& ui = s.ui();
    ui.windowOpened(w);

    HttpOptions options;
    // A published file comes from the server it was asked of, unless the company allows otherwise.
    options.allowOtherHosts = currentIni(s)->fetch("Download", "AllowRedirectToOtherHost", "0") == "1";
    // The wait window's progress carries its Cancel; the Ui may press it from its own thread.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    int shownPercent = -1;
    std::uint64_t shownKiB = 0;
    options.progress = [&](std::uint64_t received, std::uint64_t total) {
        int percent = total ? static_cast<int>(std::min<std::uint64_t>(received, total) * 100 / total) : 0;
        if (percent != shownPercent || received / 1024 / 64 != shownKiB / 64) {
            shownPercent = percent;
            shownKiB = received / 1024;
            ui.progress(ProgressView{.title = title, .percent = percent, .recordsText = "KB Received",
                                     .records = static_cast<long long>(shownKiB), .line = cutTo(url, 60),
                                     .cancel = [cancelled] { *cancelled = true; }});
        }
        return !*cancelled;
    };

    // A failed or cancelled transfer leaves no file under the target name, so the caller's "does it
    // exist" test holds.
    s.http().download(url, toLocalPath(localFile, s.currentFolder), options);

    if (shownPercent >= 0)
        ui.progress(title, -1);
    ui.windowClosed(w);
    return localFile;
}

std::string shellFailureText(int code)
{
    switch (code) {
    case 0: return "Out of memory or file is corrupt when running program";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Sharing violation";
    case 6: return "Data segment error";
    case 8: return "Not enough memory to run program";
    case 10: return "Incorrect Windows version";
    case 11: return "Invalid program file.  Non Windows or corrupt .exe file";
    case 12: return "Not a Windows program";
    case 13: return "MS-DOS 4.0 program";
    case 14: return "Unknown program type";
    case 15: return "Can not run a real mode program";
    case 16: return "This program is already running and can only have one instance running";
    case 19: return "This is a compressed program file";
    case 20: return "One or more run time libraries are missing or corrupt";
    case 21: return "This program requires 32bit extension for Windows";
    case 31: return "No program associated with this file";
    default: return {};
    }
}

void ShellOpenDocument(Session& s, std::string_view documentText)
{
    std::string document = clipped(documentText, 255);
    int failure = -1;
    if (isWebAddress(document)) {
        if (!s.shell().open(document))
            failure = 31;
    } else {
        // The desktop opener only says yes or no; the file system tells which failure it was.
        std::filesystem::path path = toLocalPath(document, s.currentFolder);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            failure = std::filesystem::is_directory(path.parent_path(), ec) ? 2 : 3;
        else if (!s.shell().open(path.string()))
            failure = 31;
    }
    if (failure < 0)
        return;
    std::string text = shellFailureText(failure);
    if (!text.empty())
        message(s, text + "|" + document, "", Icon::None);
}

} // namespace tespr
