/*
 * Gives the PDF tests a session whose clock, user interface and shell are under test control, page
 * files to build PDFs from, and a way to run outside programs on the result. The constructor wires
 * the session and makes a scratch folder, which the destructor removes. Both page makers drive the
 * report engine one band per page and return the names of the files it wrote. The text and page
 * count readers go through runTool, which captures a child's standard output and exit code.
 */
#include "tests/core/pdfreport/PdfFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"

extern char** environ;

namespace tespr::test {

using namespace std::chrono_literals;

PdfFixture::PdfFixture()
{
    s.setClock(clock);
    s.setUi(ui);
    s.setShell(shell);
    std::string dir = (std::filesystem::temp_directory_path() / "tespr-pdf-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of dir, and folder may be
    // set only afterwards.
    if (!mkdtemp(dir.data()))
        throw std::runtime_error("no temporary folder");
    folder = dir;
    s.currentFolder = folder;
}

PdfFixture::~PdfFixture()
{
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::vector<std::string> PdfFixture::reportPages(int pages, const std::string& line)
{
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& body = r.addBand("Body", report::BandKind::Detail, 9000);
    std::string text;
    // The lambda reads text by reference when the band is printed, so text must be set before each
    // print. The band is 9000 high, so two cannot share a page and each print makes one page.
    body.text("?Page", {0, 0, 4000, 300}, [&] { return text; });
    body.text("?Line", {0, 400, 4000, 300}, line);
    report::ReportRun run(r, [](int) { return uniqueTempFile("page", ".wmf").string(); });
    for (int p = 1; p <= pages; ++p) {
        text = "Page " + std::to_string(p);
        run.print(body);
    }
    if (!run.finish())
        throw std::runtime_error("the report could not be written");
    return run.pageFiles();
}

std::vector<std::string> PdfFixture::reportPages(const std::vector<std::string>& lines)
{
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& body = r.addBand("Body", report::BandKind::Detail, 9000);
    std::string text;
    body.text("?Line", {0, 0, 6000, 300}, [&] { return text; });
    report::ReportRun run(r, [](int) { return uniqueTempFile("page", ".wmf").string(); });
    for (auto& l : lines) {
        text = l;
        run.print(body);
    }
    if (!run.finish())
        throw std::runtime_error("the report could not be written");
    return run.pageFiles();
}

ScriptUi::Visit& PdfFixture::ticks(ScriptUi::Visit& v, int n)
{
    // Each queued action moves the fixed clock on by 100 ms.
    for (int i = 0; i < n; ++i)
        v.call([this] { clock->advance(100ms); });
    return v;
}

ToolResult runTool(const std::vector<std::string>& argv)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must close its own write end, or the read loop would never see end of file.
    close(fds[1]);
    ToolResult r;
    char buf[4096];
    ssize_t n;
    // Output is drained before waiting: a child that fills the pipe blocks until someone reads,
    // and waitpid would then never return.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        r.out.append(buf, std::size_t(n));
    close(fds[0]);
    // A failed spawn leaves no child to wait for, so the answer keeps exit code -1.
    if (rc != 0)
        return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string pdfText(const std::string& pdf)
{
    return runTool({"pdftotext", "-layout", pdf, "-"}).out;
}

int pdfPages(const std::string& pdf)
{
    auto r = runTool({"qpdf", "--show-npages", pdf});
    // stoi stops at the newline after the number; a failed run gives -1 instead of a count.
    return r.exitCode == 0 ? std::stoi(r.out) : -1;
}

} // namespace tespr::test
