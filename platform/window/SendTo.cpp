// The send-to window: a list's rows, with its column headers, to a CSV file or to the clipboard.
#include <fstream>

#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"
#include "platform/window/Messages.h"

namespace tespr {

// Joins the fields with commas and adds no line ending; the caller does that. A field is quoted
// only if it holds a comma, a quote or a line break.
std::string csvLine(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        const auto& f = fields[i];
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            // A quote inside a quoted field is doubled, so a"b is written as "a""b".
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

namespace {

class SendToWindow : public WindowManager {
public:
    SendToWindow(Session& s, const std::string& title, const std::vector<std::string>& headers,
                 const std::vector<std::vector<std::string>>& rows)
        : WindowManager(s, "SendTo_Window", "Send " + title + " To"), headers_(headers), rows_(rows)
    {
        // Relative names are the current folder's, so the name alone says where it goes.
        fileName_ = cleanName(title) + ".csv";
        option("?Destination", "Send To", destination_, {{"CSV &File", "File"}, {"&Clipboard", "Clipboard"}});
        prompt("File &Name:");
        entry("?FileName", fileName_);
        button("?OK", "&OK");
        button("?Cancel", "Cancel");
        after(EventKind::Accepted, "?Destination", [this](const UiEvent&) {
            // The name matters only for a file, so the entry is disabled while another destination
            // is chosen.
            window().control("?FileName").disable(destination_ != "File");
            return Proceed;
        });
    }

protected:
    bool complete() override
    {
        if (destination_ == "Clipboard") {
            std::string text = tabLine(headers_);
            for (auto& r : rows_)
                text += tabLine(r);
            session().ui().setClipboard(text);
            return true;
        }
        std::filesystem::path path(fileName_);
        if (path.is_relative())
            path = session().currentFolder / path;
        // The Ui may answer with another path than the one asked for, so the replace check and the
        // writing below use its answer.
        auto placed = session().ui().placeFile(path.string());
        if (!placed) {
            message(session(), "The file " + fileName_ + " could not be written.", "Send To", Icon::Exclamation);
            window().select("?FileName");
            return false;
        }
        path = *placed;
        // Must come before the stream is opened, because trunc empties an existing file at once.
        if (!mayReplaceFile(session(), path)) {
            window().select("?FileName");
            return false;
        }
        // Binary keeps the "\r\n" written below as it is; text mode on Windows would add a second
        // carriage return.
        std::ofstream out(path, std::ios::trunc | std::ios::binary);
        out << csvLine(headers_) << "\r\n";
        for (auto& r : rows_)
            out << csvLine(r) << "\r\n";
        // Closing flushes what is still buffered, so the test that follows also catches a write
        // that fails only at the end, such as on a full disk.
        out.close();
        if (!out) {
            message(session(), "The file " + fileName_ + " could not be written.", "Send To", Icon::Exclamation);
            window().select("?FileName");
            return false;
        }
        // Reached only when the whole file was written, so a failed or declined one is not
        // reported.
        clerkFileWritten(session(), path.string());
        return true;
    }

private:
    static std::string tabLine(const std::vector<std::string>& fields)
    {
        std::string out;
        for (std::size_t i = 0; i < fields.size(); ++i)
            out += (i ? "\t" : "") + fields[i];
        return out + "\r\n";
    }
    // A title becomes a file name: nothing that would leave the folder or upset a file system.
    static std::string cleanName(const std::string& title)
    {
        std::string out;
        for (char c : title)
            out += (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || c < ' ') ? '_' : c;
        // A title of "In/Out" becomes "In_Out". An empty title, "." or ".." becomes "List", which
        // the constructor turns into List.csv.
        return out.empty() || out == "." || out == ".." ? "List" : out;
    }

    std::vector<std::string> headers_;
    std::vector<std::vector<std::string>> rows_;
    std::string destination_ = "File";
    std::string fileName_;
};

} // namespace

bool sendTo(Session& s, const std::string& title, const std::vector<std::string>& headers,
            const std::vector<std::vector<std::string>>& rows)
{
    s.GLOBALREQUEST = 0;
    SendToWindow w(s, title, headers, rows);
    // Any other result of the window, such as leaving it without completing, comes back as false.
    return w.run() == RequestCompleted;
}

} // namespace tespr
