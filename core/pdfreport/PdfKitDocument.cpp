/*
 * Gives the page writer and the editor one way to record results, resolve file names and open a
 * finished file. fail() and done() set the code and message together, so a method can return their
 * answer directly.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"

namespace tespr {

namespace {
} // namespace

std::filesystem::path PdfKitDocument::localPath(const std::string& name) const
{
    auto folder = currentFolder.empty() ? std::filesystem::current_path() : currentFolder;
    return toLocalPath(trim(name), folder);
}

int PdfKitDocument::fail(std::string why, int code)
{
    LASTERRORCODE = code;
    message_ = std::move(why);
    return -1;
}

int PdfKitDocument::done(const pdf::Status& st)
{
    // Callers get -1 whatever went wrong; the kit's own code is kept negated, so code 3 is stored
    // as -3.
    if (!st)
        return fail(st.message, -int(st.code));
    LASTERRORCODE = 0;
    message_.clear();
    return 0;
}

void PdfKitDocument::Reset()
{
    // The message is left alone, so it can still be read after a release.
    FILENAME.clear();
    LASTERRORCODE = 0;
}

int PdfKitDocument::OpenInViewer(int showCommand, bool useOwnName, bool openDirect, const std::string& app,
                                 const std::string& file)
{
    if (!hasDocument())
        return fail("no document");
    if (showCommand < 0)
        return 0;
    std::string name = cutTo(trim(useOwnName ? FILENAME : file), 259);
    if (name.empty())
        return fail("no file to open");
    if (!shell)
        return fail("no shell to open the file with");
    std::string path = localPath(name).string();
    // The path is passed as one argument, so blanks in it do not split it.
    bool started = openDirect ? shell->open(path) : shell->run(trim(app), {path}, false).started;
    return started ? 0 : fail("the file could not be opened: " + path);
}

} // namespace tespr
