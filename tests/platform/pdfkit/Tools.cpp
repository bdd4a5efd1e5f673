/*
 * Runs pdftotext and qpdf as child processes and draws small PDF and PNG fixtures, so that tests
 * can look at a PDF through programs other than the kit. The text, page-count and check helpers
 * each build an argument list and hand it to runTool, which returns the merged output and an exit
 * code. makeTextPdf draws through the kit's own PageDocument, while cairoPdf and makePng use cairo
 * alone. A tool that cannot be started throws; one that runs and fails shows it only in its exit
 * code, which pdfText drops.
 */
#include "tests/platform/pdfkit/Tools.h"

#include <cairo.h>
#include <cairo-pdf.h>
#include <cstdlib>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pdfkit/PdfKit.h"

extern char** environ;

namespace tespr::pdf::test {

namespace fs = std::filesystem;

// cairo and fontconfig keep font caches for the life of the process; release them so that the leak
// checker reports only what the kit leaks.
class ReleaseFontCaches : public ::testing::Environment {
public:
    void TearDown() override
    {
        // cairo goes first: its font caches hold fontconfig objects, which must be released before
        // fontconfig shuts down.
        cairo_debug_reset_static_data();
        FcFini();
    }
};
// The initialiser runs before main, so the environment is registered before any test starts;
// googletest takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const releaseFontCaches =
    ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

ToolResult runTool(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go into the one pipe, so a single read loop drains them in the order
    // they were written.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The spawn call needs a null-terminated array. The pointers borrow the strings in args, which
    // outlive the call.
    argv.push_back(nullptr);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read would never report the end of the
    // output.
    close(fds[1]);
    ToolResult r;
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    char buf[4096];
    // The pipe is drained before waitpid; waiting first would hang on a tool that writes more than
    // the pipe can hold.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string pdfText(const fs::path& file, int first, int last, const std::string& password)
{
    std::vector<std::string> args{"pdftotext", "-q", "-enc", "UTF-8"};
    // With first = 2 and last = 0 this asks for page 2 alone; with first = 0 both options are left
    // out and last is ignored.
    if (first > 0)
        args.insert(args.end(), {"-f", std::to_string(first), "-l", std::to_string(last > 0 ? last : first)});
    if (!password.empty())
        args.insert(args.end(), {"-upw", password});
    args.insert(args.end(), {file.string(), "-"});
    return runTool(args).out;
}

int npages(const fs::path& file, const std::string& password)
{
    std::vector<std::string> args{"qpdf", "--show-npages"};
    if (!password.empty())
        args.push_back("--password=" + password);
    args.push_back(file.string());
    ToolResult r = runTool(args);
    // The output is read as a number only on exit 0; otherwise the count is -1.
    return r.exitCode == 0 ? std::stoi(r.out) : -1;
}

bool qpdfCheck(const fs::path& file, const std::string& password)
{
    std::vector<std::string> args{"qpdf", "--check"};
    if (!password.empty())
        args.push_back("--password=" + password);
    args.push_back(file.string());
    return runTool(args).exitCode == 0;
}

TempDir::TempDir()
{
    // mkdtemp writes the unique name over the six X's in place, so tmpl holds the real folder name
    // afterwards.
    std::string tmpl = (fs::temp_directory_path() / "pdfkit-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<std::string> pageTexts(const fs::path& file, const std::string& password)
{
    std::vector<std::string> texts;
    // A count of -1 skips the loop, so a file qpdf cannot read gives an empty list.
    const int n = npages(file, password);
    for (int p = 1; p <= n; ++p) {
        std::string t = pdfText(file, p, p, password);
        // For "Hi\n\f" the last kept index is 1, so erasing starts at 2. For a blank page npos + 1
        // wraps to 0 and the whole string goes.
        t.erase(t.find_last_not_of(" \n\f") + 1);
        texts.push_back(t);
    }
    return texts;
}

fs::path makeTextPdf(const fs::path& file, const std::vector<std::string>& pageTexts)
{
    PageDocument doc;
    for (const auto& text : pageTexts) {
        Status s = doc.addPage(612, 792, [&](cairo_t* cr) {
            cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 14);
            cairo_move_to(cr, 72, 72);
            cairo_show_text(cr, text.c_str());
        });
        if (!s.ok())
            throw std::runtime_error(s.message);
    }
    if (Status s = doc.write(file); !s.ok())
        throw std::runtime_error(s.message);
    return file;
}

fs::path makePng(const fs::path& file, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    // Dividing by 4.0 keeps fractions: a width of 10 puts the rectangle from 2.5 to 7.5.
    cairo_rectangle(cr, w / 4.0, h / 4.0, w / 2.0, h / 2.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    return file;
}

std::string cairoPdf(const std::vector<std::string>& texts, double width, double height)
{
    std::string bytes;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &bytes, width, height);
    cairo_t* cr = cairo_create(surface);
    for (const std::string& text : texts) {
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 14);
        cairo_move_to(cr, 72, 72);
        cairo_show_text(cr, text.c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Destroying the surface finishes the PDF and sends its last bytes through append, so bytes is
    // complete only after this.
    cairo_surface_destroy(surface);
    return bytes;
}

} // namespace tespr::pdf::test
