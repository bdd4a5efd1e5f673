/*
 * Reads a placeable Windows metafile page, reports its size in points and collects the text
 * records that begin with a registered marker. Markers are registered first; ReadPage then walks
 * the records, appends matches to WMFOBJQ and overwrites the marker text in the page file itself.
 * Because of that, a second read of the same page no longer finds them, so callers must keep the
 * objects from the first. GetObject hands out the collected objects afterwards.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tespr {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t ExtTextOut = 0x0A32;
constexpr std::uint16_t EtoOpaque = 2, EtoClipped = 4;

// The readers assemble little-endian values and check no bounds; the caller must know that the
// bytes are there.
std::uint16_t get16(const std::vector<std::uint8_t>& d, std::size_t at) { return std::uint16_t(d[at] | d[at + 1] << 8); }
std::int16_t s16(const std::vector<std::uint8_t>& d, std::size_t at) { return std::int16_t(get16(d, at)); }
std::uint32_t get32(const std::vector<std::uint8_t>& d, std::size_t at) { return get16(d, at) | std::uint32_t(get16(d, at + 2)) << 16; }

// The page file, opened for reading and writing with other writers kept out while the markers are blanked.
class LockedFile {
public:
    explicit LockedFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC))
    {
        // LOCK_NB makes a page locked elsewhere fail at once instead of waiting. The lock goes
        // when the descriptor is closed.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LockedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool ok() const { return fd_ >= 0; }
    bool readAll(std::vector<std::uint8_t>& out)
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || st.st_size < 0)
            return false;
        out.resize(std::size_t(st.st_size));
        return ::pread(fd_, out.data(), out.size(), 0) == ssize_t(out.size());
    }
    bool write(std::size_t at, const std::uint8_t* d, std::size_t n) { return ::pwrite(fd_, d, n, off_t(at)) == ssize_t(n); }

private:
    int fd_;
};

} // namespace

void PageMetafileReader::AddMarker(int type, int user, const std::string& marker)
{
    // Only the first 20 characters of a marker are kept and compared.
    WMFMARKQ.push_back({type, user, marker.substr(0, 20)});
}

std::string PageMetafileReader::LastFileName() const
{
    return trim(LASTFILENAME);
}

int PageMetafileReader::GetObject(int n, WmfObject& out)
{
    // Numbering starts at 1; an index out of range leaves both LASTINDEX and the output untouched.
    if (n < 1 || n > ObjectCount())
        return -1;
    LASTINDEX = n;
    out = WMFOBJQ[std::size_t(n - 1)];
    return 0;
}

int PageMetafileReader::ReadPage(const std::string& fileName, int pageNo, double& width, double& height,
                                 double& sideMargin, double& topMargin)
{
    LockedFile file(fileName);
    std::vector<std::uint8_t> d;
    if (!file.ok() || !file.readAll(d) || d.size() < 22 || get32(d, 0) != PlaceableKey)
        return -1;
    const int left = s16(d, 6), top = s16(d, 8), right = s16(d, 10), bottom = s16(d, 12);
    const int inch = get16(d, 14);
    if (inch == 0)
        return -1;
    // A size of 0 asks for the page's own: 8500 units at 1000 per inch give 612 points. A size set
    // by the caller stays.
    if (width == 0)
        width = (right - left) * 72.0 / inch;
    if (height == 0)
        height = (bottom - top) * 72.0 / inch;
    sideMargin = 0;
    topMargin = 0;
    if (!PARSEALL && WMFMARKQ.empty())
        return 0;

    // Walk the records; a record of size 0 or one running past the end stops the walk.
    std::size_t pos = 22 + 18;
    while (pos + 6 <= d.size()) {
        // Sizes count 16-bit words; 64 bits keep the doubling below from wrapping on a huge value.
        const std::uint64_t words = get32(d, pos);
        const std::uint16_t function = get16(d, pos + 4);
        if (function == 0 || words < 3 || pos + words * 2 > d.size())
            break;
        const std::size_t end = pos + std::size_t(words) * 2;
        if (function == ExtTextOut && words >= 7) {
            const int y = s16(d, pos + 6), x = s16(d, pos + 8);
            std::size_t count = get16(d, pos + 10);
            const std::uint16_t options = get16(d, pos + 12);
            // The opaque and clipped options put an 8-byte rectangle before the text.
            std::size_t at = pos + 14 + ((options & (EtoOpaque | EtoClipped)) ? 8 : 0);
            count = at <= end ? std::min(count, end - at) : 0;
            std::string text(reinterpret_cast<const char*>(d.data() + at), count);
            text.resize(std::min(text.size(), text.find('\0')));   // padding is no text

            auto add = [&](int type, int user, const std::string& marker, const std::string& rest) {
                WmfObject o;
                o.OBJTYPE = type;
                o.PAGENO = pageNo;
                o.XPOS = (x + left) * 72.0 / inch + sideMargin;
                // Metafile y grows downwards and the result upwards: y 1000 at 1000 per inch, with
                // top 0 on a 792-point page, gives 720.
                o.YPOS = height - (y + top) * 72.0 / inch - topMargin;
                o.TOPMARGIN = topMargin;
                o.LEFTMARGIN = sideMargin;
                o.PAGEWIDTH = width;
                o.PAGEHEIGHT = height;
                o.USER = user;
                o.MARKER = marker;
                o.TEXTFIELD = rest.substr(0, 511);
                WMFOBJQ.push_back(std::move(o));
            };
            if (PARSEALL) {
                add(0, 0, {}, trim(text));
            } else {
                // The first match in order of registration wins, so a marker that begins with
                // another must be added before it.
                for (const auto& m : WMFMARKQ) {
                    if (m.MARKER.empty() || text.compare(0, m.MARKER.size(), m.MARKER) != 0)
                        continue;
                    std::string rest = trim(std::string_view(text).substr(m.MARKER.size()));
                    if (m.TYPE == OutputName)
                        LASTFILENAME = rest.substr(0, 270);
                    else
                        add(m.TYPE, m.USER, m.MARKER, rest);
                    // The marker must not print; a watermark marker leaves its own text in place.
                    std::string blank(count, ' ');
                    // Both lengths are equal, so the text keeps its byte count and the record its
                    // layout.
                    if (m.TYPE == Watermark)
                        blank.replace(0, std::min(rest.size(), count), rest.substr(0, count));
                    if (!file.write(at, reinterpret_cast<const std::uint8_t*>(blank.data()), count))
                        return -1;
                    break;
                }
            }
        }
        pos = end;
    }
    return 0;
}

} // namespace tespr
