// Message boxes and the file dialog of the session's Ui, for units that ask the clerk something and
// build no window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/window/Ui.h"

namespace tespr {

class Session;

// Message boxes of the session's Ui. message() answers the button number from 1; ask() asks "&Yes|&No".
int message(Session& s, const std::string& text, const std::string& caption, Icon icon = Icon::None,
            const std::string& buttons = "&OK", int defaultButton = 1);
// The same with a named icon ("~bell.ico") the standard ones do not have.
int message(Session& s, const std::string& text, const std::string& caption, const std::string& iconName);
bool ask(Session& s, const std::string& text, const std::string& caption, int defaultButton = 1);
// The file dialog; the session's current folder moves to the chosen file's folder unless the dialog keeps it.
// Every file chosen must resolve as a clerk's typed path (resolveClerkPath): one that does not is refused
// with the reason shown ("File Not Allowed") and nothing comes back.
std::optional<std::string> chooseFile(Session& s, const FileDialog& d);

// A file a window wrote for the clerk: recorded with the right of the window that wrote it
// (platform/session/ClerkFiles.h), then offered through the Ui.
void clerkFileWritten(Session& s, const std::string& path);
// Whether the session's clerk may replace the file at `path`; when not, says why ("File Not Allowed") and
// answers false, and the window writes nothing there.
bool mayReplaceFile(Session& s, const std::filesystem::path& path);

} // namespace tespr
