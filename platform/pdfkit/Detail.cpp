// File writing and error mapping shared by creation and post-processing.
#include "platform/pdfkit/Detail.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include "platform/runtime/FileLock.h"

namespace tespr::pdf::detail {

namespace fs = std::filesystem;

// Turns file writes and thrown errors into Status values, and holds small bridges to qpdf and
// cairo. Bytes already in memory go to writeBytesAtomically, which falls back on writeAtomically
// when it cannot link an unnamed file. writeAtomically runs the caller's writer through guarded,
// so an exception there becomes a failed Status and the temporary file is removed before the
// target is touched.
Status writeAtomically(const fs::path& target, const std::function<void(const std::string&)>& write)
{
    if (target.empty())
        return Status::fail(Error::InvalidArgument, "no file name to write to");
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (dir / hidden).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        // The reasons name no folder: the caller knows the file as its clerk does, not by the server's path.
        return Status::fail(Error::Io, std::string("its folder cannot be written in: ") + std::strerror(errno));
    close(fd);
    auto discard = [&] { std::remove(pattern.c_str()); };
    Status s = guarded("writing the PDF file", [&] { write(pattern); });
    if (!s.ok()) {
        discard();
        return s;
    }
    std::error_code ec;
    // mkstemp makes the file readable and writable by its owner alone, and the rename keeps the
    // mode, so it is widened to 0644 first.
    fs::permissions(pattern, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                    fs::perms::others_read, ec);
    fs::rename(pattern, target, ec);
    if (ec) {
        discard();
        return Status::fail(Error::Io, "the file cannot be written there: " + ec.message());
    }
    return {};
}

Status writeBytesAtomically(const fs::path& target, std::string_view bytes)
{
    if (target.empty())
        return Status::fail(Error::InvalidArgument, "no file name to write to");
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        bool named = writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0644) == 0;
        if (named) {
            char self[40];
            std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
            // linkat does not replace an existing name: a taken target makes it fail, and the
            // writer below then replaces the file by rename.
            named = ::linkat(AT_FDCWD, self, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }
        ::close(fd);   // an unnamed file not linked is gone with its descriptor
        if (named)
            return {};
    }
    return writeAtomically(target, [&](const std::string& temp) {
        const int out = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool written = out >= 0 && writeAll(out, bytes.data(), bytes.size());
        // The descriptor is closed even when the write failed. A close that fails counts as a
        // failed write, since some errors are reported only there.
        if (!(out >= 0 && ::close(out) == 0 && written))
            throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
    });
}

Status guarded(const char* what, const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const QPDFExc& e) {
        // A qpdf error that is neither about the password nor about the system counts as a damaged
        // file. PageRangeError has to be caught before std::exception, its base, or it would come
        // back as Corrupt too.
        Error code = Error::Corrupt;
        if (e.getErrorCode() == qpdf_e_password)
            code = Error::Password;
        else if (e.getErrorCode() == qpdf_e_system)
            code = Error::Io;
        return Status::fail(code, std::string(what) + ": " + e.getMessageDetail());
    } catch (const PageRangeError& e) {
        return Status::fail(Error::PageRange, std::string(what) + ": " + e.what());
    } catch (const std::exception& e) {
        return Status::fail(Error::Corrupt, std::string(what) + ": " + e.what());
    }
}

std::shared_ptr<QPDF> openMemory(const std::string& name, std::string&& data)
{
    // qpdf reads the buffer lazily, so it must live as long as the QPDF object.
    struct Held {
        std::string data;
        std::shared_ptr<QPDF> pdf;
    };
    auto held = std::make_shared<Held>();
    // The string is moved into its final place before its address is taken, as a short string's
    // characters move with the object.
    held->data = std::move(data);
    held->pdf = QPDF::create();
    held->pdf->setSuppressWarnings(true);
    held->pdf->processMemoryFile(name.c_str(), held->data.data(), held->data.size());
    // The returned pointer shares ownership of Held but points at the QPDF, so the last copy frees
    // both. Members are destroyed in reverse order, so pdf goes before the data it reads.
    return std::shared_ptr<QPDF>(held, held->pdf.get());
}

Rgb rgb(std::uint32_t c)
{
    // Red is the lowest byte: 0x000080FF gives r 1.0, g 128/255 (about 0.5) and b 0.
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace tespr::pdf::detail
