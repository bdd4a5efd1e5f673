// Joining cairo's PDF parts by copying their objects under new numbers.
#include "platform/pdfkit/PartJoin.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/pdfkit/Detail.h"
#include "platform/pdfkit/FlatFile.h"

namespace tespr::pdf {

using detail::FlatFile;
using detail::Object;
using detail::objectAt;
using detail::Token;

// Joins PDF parts by parsing their bytes, copying their objects under new numbers into a buffer,
// and saving a header, those objects and a newly built tail as one file. append gathers a part's
// offsets in a local list and records them, with the pages, after both the copy and the spill have
// succeeded, so a refused part adds no pages. Offsets count the spilled bytes plus the buffered
// ones, which keeps them right wherever an object ends up. save therefore writes the spilled bytes
// back ahead of the buffer.
bool PartJoin::append(std::string_view text)
{
    FlatFile p{text, {}, 0, 0};
    // The file's version is the highest of its parts'.
    const std::string_view version = text.substr(0, 8);
    long pagesRoot = 0;
    std::vector<long> kids;
    if (version.size() != 8 || version.substr(0, 5) != "%PDF-" || !detail::isDigit(version[5]) || version[6] != '.' ||
        !detail::isDigit(version[7]) || !detail::readTrailer(p) || !detail::readFlatTree(p, pagesRoot, kids))
        return false;
    std::vector<Token> t;

    // New numbers: the catalogue and tree go (their places are 1 and 2), as does any part's information
    // dictionary but the first one's.
    const bool keepInfo = info_ == 0 && p.info != 0;
    std::unordered_map<long, long> renumber;
    // offsets_ starts with object 3, so its size plus 3 is the next free number. With five objects
    // joined, numbered 3 to 7, this part begins at 8.
    long next = long(offsets_.size()) + 3;
    for (long n = 1; n < long(p.offsets.size()); ++n)
        if (p.has(n) && n != p.root && n != pagesRoot && (n != p.info || keepInfo))
            renumber[n] = 0;
    std::vector<long> order;
    order.reserve(renumber.size());
    for (const auto& [n, ignored] : renumber)
        order.push_back(n);
    // The map has no useful order. New numbers must rise in the order the objects are copied,
    // because an offset's place in offsets_ is what gives its object number.
    std::sort(order.begin(), order.end());
    for (long n : order)
        renumber[n] = next++;
    // The pages' references to their old tree now lead to the joined one. The old tree is not in
    // order, so it is not copied itself.
    renumber[pagesRoot] = 2;

    // Copied in order of their numbers, each reference moved to the new number; the part is left out
    // whole when one names an object it does not have.
    const std::size_t before = out_.size();
    std::vector<std::size_t> offsets;
    offsets.reserve(order.size());
    bool ok = true;
    for (long n : order) {
        Object o;
        if (!objectAt(p, n, o)) {
            ok = false;
            break;
        }
        offsets.push_back(spilledBytes_ + out_.size());
        ok = detail::appendObject(out_, renumber[n], o, t, [&](long target) {
            const auto to = renumber.find(target);
            return to == renumber.end() ? 0 : to->second;
        });
        if (!ok)
            break;
    }
    if (!ok) {
        out_.resize(before);
        return false;
    }
    if (!spill())
        return (out_.resize(before), false);
    offsets_.insert(offsets_.end(), offsets.begin(), offsets.end());
    for (long kid : kids)
        kids_.push_back(renumber[kid]);
    if (keepInfo)
        info_ = renumber[p.info];
    // Comparing as text works because both sides have the form digit, dot, digit: "1.7" sorts
    // after "1.5".
    version_ = std::max(version_, std::string(version.substr(5)));
    return true;
}

bool PartJoin::spill()
{
    constexpr std::size_t kept = std::size_t(4) << 20;
    if (out_.size() < kept)
        return true;
    if (!spilled_)
        spilled_.reset(std::tmpfile());
    if (!spilled_ || std::fwrite(out_.data(), 1, out_.size(), spilled_.get()) != out_.size()) {
        // A short write may leave part of the buffer in the temporary file, after which the
        // recorded offsets could not be relied on, so the flag stays set and save refuses.
        spillFailed_ = true;
        return false;
    }
    spilledBytes_ += out_.size();
    out_.clear();
    return true;
}

Status PartJoin::save(const std::filesystem::path& target)
{
    if (kids_.empty())
        return Status::fail(Error::InvalidArgument, "no pages to write to " + target.string());
    if (spillFailed_ || (spilled_ && std::fflush(spilled_.get()) != 0))
        return Status::fail(Error::Io, "the joined pages could not be kept for " + target.string());
    // The header first; the objects' offsets were taken without it.
    const std::string head = "%PDF-" + version_ + "\n%\xB5\xED\xAE\xFB\n";
    // The header is 15 bytes long, so an object recorded at offset 0 is found at 15 in the
    // finished file.
    std::vector<std::size_t> offsets;
    offsets.reserve(offsets_.size());
    for (std::size_t offset : offsets_)
        offsets.push_back(head.size() + offset);
    const std::string tail = detail::flatTail(head.size() + spilledBytes_ + out_.size(), offsets, kids_, info_);
    return detail::writeAtomically(target, [&](const std::string& temp) {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        bool copied = true;
        if (f && spilled_) {
            std::rewind(spilled_.get());
            std::vector<char> buffer(std::size_t(1) << 20);
            std::size_t left = spilledBytes_;
            copied = std::fwrite(head.data(), 1, head.size(), f) == head.size();
            while (copied && left > 0) {
                const std::size_t n = std::fread(buffer.data(), 1, std::min(left, buffer.size()), spilled_.get());
                // A read that yields nothing ends the loop as a failure instead of repeating with
                // left unchanged.
                copied = n > 0 && std::fwrite(buffer.data(), 1, n, f) == n;
                left -= n;
            }
            // Back to the end, so that a later spill continues after the bytes already there; C
            // also requires repositioning between reading and writing the same stream.
            std::fseek(spilled_.get(), 0, SEEK_END);
        } else if (f) {
            copied = std::fwrite(head.data(), 1, head.size(), f) == head.size();
        }
        const bool written = f && copied &&
                             std::fwrite(out_.data(), 1, out_.size(), f) == out_.size() &&
                             std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
        // Buffered bytes may reach the disk as late as the close, so a full disk can show up here
        // first.
        if (f && std::fclose(f) != 0)
            throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
        if (!written)
            throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
    });
}

} // namespace tespr::pdf
