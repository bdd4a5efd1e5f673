// Post-processing: opening, page copying, document settings, protection, optimisation, outlines, saving.
#include "platform/pdfkit/PdfKit.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <random>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfkit/Detail.h"
#include "platform/pdfkit/DocumentImpl.h"
#include "platform/pdfkit/FlatFile.h"
#include "platform/runtime/FileLock.h"

namespace tespr::pdf {

using detail::guarded;

namespace {

// Edits PDF documents through qpdf and cuts single pages out of a file. Edits change the qpdf
// object tree at once, while the version, compression and encryption settings are noted and take
// effect when save builds its writer. Most qpdf work runs through guarded, which turns failures
// into a Status. Copied pages may still read their data from the document they came from, so
// insertPages keeps that document and its buffers alive. PageCutter copies a page's bytes where it
// can, else copies objects between qpdf documents, and for a page tree that is not flat goes
// through a PdfDocument.
Status noDocument() { return Status::fail(Error::NoDocument, "no document is open"); }

// Whether every resource the page lists is named in its content, so that pruning it removes nothing: a
// look for each name in the content's bytes, where qpdf's pruning parses the whole content into objects
// (most of the time of a long report's PDF). A page with forms of its own, or a name not found, is left
// to the pruning.
bool usesAllItsResources(QPDFPageObjectHelper& page)
{
    // The lookup also finds resources inherited from the page tree; false asks for no private
    // copy, since the page is merely read here.
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    if (!resources.isDictionary())
        return false;
    std::vector<std::string> names;
    for (auto [kind, items] : resources.ditems()) {
        if (!items.isDictionary())
            continue;
        for (auto [name, item] : items.ditems()) {
            // A form has content of its own, which the search below does not look into, so the
            // whole page is handed to the pruning.
            if (kind == "/XObject" && item.isStream() && item.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                return false;
            names.push_back(name);
        }
    }
    if (names.empty())
        return true;
    std::string content;
    {
        Pl_String into("page content", nullptr, content);
        page.pipeContents(&into);
    }
    const auto delimiter = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::strchr("()<>[]{}/%", c) != nullptr;
    };
    // Names carry their leading slash, and a hit counts when the name ends there: looking for /F1,
    // the /F12 in "/F12 9 Tf" is passed over because a 2 follows. A hit inside a string or image
    // data counts as a use too, which errs towards keeping a resource.
    for (const std::string& name : names) {
        bool found = false;
        for (std::size_t at = content.find(name); at != std::string::npos && !found; at = content.find(name, at + 1))
            found = at + name.size() == content.size() || delimiter(content[at + name.size()]);
        if (!found)
            return false;
    }
    return true;
}

const char* infoKey(InfoItem item)
{
    switch (item) {
    case InfoItem::Title: return "/Title";
    case InfoItem::Subject: return "/Subject";
    case InfoItem::Author: return "/Author";
    case InfoItem::Keywords: return "/Keywords";
    case InfoItem::Creator: return "/Creator";
    case InfoItem::Producer: return "/Producer";
    }
    return "/Title";
}

// Numbers bits from 1, as the PDF format does for permissions, so bit(3) is 4.
constexpr std::int32_t bit(int n) { return std::int32_t(1) << (n - 1); }

// Shared by both open(): process is qpdf's read of the file or of the bytes; the document is taken only
// when it reads and has a page tree.
Status load(PdfDocument::Impl& impl, const std::string& name, const std::function<void(QPDF&)>& process)
{
    auto pdf = QPDF::create();
    pdf->setSuppressWarnings(true);
    Status s = guarded(("opening " + name).c_str(), [&] {
        process(*pdf);
        // Walk the page tree now, so that a damaged file fails here rather than half way through an edit.
        if (QPDFPageDocumentHelper(*pdf).getAllPages().empty() && !pdf->getRoot().hasKey("/Pages"))
            throw std::runtime_error("the file has no page tree");
    });
    // Replaces the general message for this one error; other failures keep the text that guarded
    // gave them.
    if (s.code == Error::Password)
        s.message = "the password does not open " + name;
    // Both open() methods close the document first, so after a failed load it stays closed rather
    // than holding a half-read file.
    if (s.ok())
        impl.pdf = std::move(pdf);
    return s;
}

} // namespace

// Reads the eight permission bits and ignores the rest. The value -4 has every bit set but the
// lowest two, so it grants everything.
Permissions Permissions::fromFlags(std::int32_t p)
{
    Permissions r;
    r.print = p & bit(3);
    r.modify = p & bit(4);
    r.copy = p & bit(5);
    r.annotate = p & bit(6);
    r.fillForms = p & bit(9);
    r.extractForAccessibility = p & bit(10);
    r.assemble = p & bit(11);
    r.printHighQuality = p & bit(12);
    return r;
}

// Starts from the value that grants nothing, -3904, and sets a bit for each permission held.
// Printing alone gives -3900, and all eight give -4, which fromFlags turns back into the same set.
std::int32_t Permissions::flags() const
{
    // Bits 1 and 2 are always clear, bits 7, 8 and 13 to 32 always set.
    std::int32_t p = ~(bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(9) | bit(10) | bit(11) | bit(12));
    if (print) p |= bit(3);
    if (modify) p |= bit(4);
    if (copy) p |= bit(5);
    if (annotate) p |= bit(6);
    if (fillForms) p |= bit(9);
    if (extractForAccessibility) p |= bit(10);
    if (assemble) p |= bit(11);
    if (printHighQuality) p |= bit(12);
    return p;
}

// Masking with 15 takes four random bits per digit, so 32 digits hold 128 bits. The length also
// fits the limit of 32 that encrypt sets for 128-bit keys.
std::string randomOwnerPassword()
{
    std::random_device random;
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i)
        out.push_back(hex[random() & 15]);
    return out;
}

std::vector<QPDFPageObjectHelper> PdfDocument::Impl::pages() const
{
    return QPDFPageDocumentHelper(*pdf).getAllPages();
}

// Hands out qpdf's own cached list, not a copy. Adding or removing pages changes that list, so a
// caller that edits while it reads must copy what it needs first.
const std::vector<QPDFObjectHandle>& PdfDocument::Impl::pageObjects() const { return pdf->getAllPages(); }

// Pages are numbered from 1. The list is fetched through a pointer because guarded gives back a
// status and not the value; out is left untouched on failure.
Status PdfDocument::Impl::page(int number, QPDFPageObjectHelper& out) const
{
    const std::vector<QPDFObjectHandle>* all = nullptr;
    if (Status s = guarded("reading the page tree", [&] { all = &pageObjects(); }); !s.ok())
        return s;
    if (number < 1 || number > int(all->size()))
        return Status::fail(Error::PageRange, "page " + std::to_string(number) + " is outside the document (" +
                                                  std::to_string(all->size()) + " pages)");
    out = QPDFPageObjectHelper((*all)[number - 1]);
    return {};
}

// Builds an explicit destination: the page object, the name of the fit, then the operands in the
// order the PDF format fixes for that fit. Page 3 with Fit::Width and top 700 becomes the third
// page, /FitH, 700. A bad page number is thrown rather than returned, so callers run this inside
// guarded.
QPDFObjectHandle PdfDocument::Impl::destination(const Destination& d) const
{
    const auto& all = pageObjects();
    if (d.page < 1 || d.page > int(all.size()))
        throw detail::PageRangeError("destination page " + std::to_string(d.page) + " is outside the document");
    auto a = QPDFObjectHandle::newArray();
    a.appendItem(all[d.page - 1]);
    auto name = [&](const char* n) { a.appendItem(QPDFObjectHandle::newName(n)); };
    auto num = [&](double v) { a.appendItem(QPDFObjectHandle::newReal(v, 2)); };
    switch (d.fit) {
    case Fit::XYZ: name("/XYZ"); num(d.left); num(d.top); num(d.zoom); break;
    case Fit::Page: name("/Fit"); break;
    case Fit::Width: name("/FitH"); num(d.top); break;
    case Fit::Height: name("/FitV"); num(d.left); break;
    case Fit::Rectangle: name("/FitR"); num(d.left); num(d.bottom); num(d.right); num(d.top); break;
    case Fit::Bounds: name("/FitB"); break;
    case Fit::BoundsWidth: name("/FitBH"); num(d.top); break;
    case Fit::BoundsHeight: name("/FitBV"); num(d.left); break;
    }
    return a;
}

PdfDocument::PdfDocument() : impl_(std::make_unique<Impl>()) {}
PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;

// The new document has a catalogue and an empty page tree, so insertPages can be called on it
// straight away.
Status PdfDocument::create()
{
    close();
    return guarded("creating a document", [&] {
        impl_->pdf = QPDF::create();
        impl_->pdf->setSuppressWarnings(true);
        impl_->pdf->emptyPDF();
    });
}

Status PdfDocument::open(const std::filesystem::path& file, const std::optional<std::string>& password)
{
    close();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return Status::fail(Error::FileNotFound, "no PDF file " + file.string());
    return load(*impl_, file.string(), [&](QPDF& pdf) { pdf.processFile(file.c_str(), password ? password->c_str() : nullptr); });
}

Status PdfDocument::open(std::shared_ptr<const std::string> bytes, const std::string& name,
                         const std::optional<std::string>& password)
{
    close();
    if (!bytes || bytes->empty())
        return Status::fail(Error::FileNotFound, "no PDF file " + name);
    Status s = load(*impl_, name, [&](QPDF& pdf) {
        pdf.processMemoryFile(name.c_str(), bytes->data(), bytes->size(), password ? password->c_str() : nullptr);
    });
    // qpdf reads from the caller's buffer without copying it and fetches objects as they are
    // needed, so the bytes must live as long as the document.
    if (s.ok())
        impl_->sources.push_back(std::move(bytes));
    return s;
}

bool PdfDocument::isOpen() const { return impl_->pdf != nullptr; }

// Assigning a fresh Impl also clears the noted version, compression and encryption, so they do not
// pass to the next document opened in this object.
void PdfDocument::close() { *impl_ = Impl{}; }

// Answers -1 both when no document is open and when the page tree cannot be read, which sets these
// cases apart from a document of 0 pages.
int PdfDocument::pageCount() const
{
    if (!impl_->pdf)
        return -1;
    int n = -1;
    guarded("counting pages", [&] { n = int(impl_->pageObjects().size()); });
    return n;
}

// An unencrypted document gives full access; an encrypted one does so when the password it was
// opened with matched as the owner's.
bool PdfDocument::ownerAccess() const
{
    return impl_->pdf && (!impl_->pdf->isEncrypted() || impl_->pdf->ownerPasswordMatched());
}

// Pages count from 1 at both ends. A last of -1 means through the end of the source, and a before
// of -1 means after the last page here. With a source of 5 pages, first 2 and last -1 copy pages 2
// to 5.
Status PdfDocument::insertPages(const PdfDocument& source, int before, int first, int last)
{
    if (!impl_->pdf || !source.impl_->pdf)
        return noDocument();
    // By reference: copying a split source's whole page list per part made a per-page split quadratic.
    const std::vector<QPDFObjectHandle>* fromAll = nullptr;
    const std::vector<QPDFObjectHandle>* toAll = nullptr;
    if (Status s = guarded("reading the page tree", [&] {
            fromAll = &source.impl_->pageObjects();
            toAll = &impl_->pageObjects();
        });
        !s.ok())
        return s;
    return [&]() -> Status {
        const int count = int(fromAll->size());
        if (last == -1)
            last = count;
        if (first < 1 || last > count || last < first)
            return Status::fail(Error::PageRange, "pages " + std::to_string(first) + " to " + std::to_string(last) +
                                                      " are not in the source (" + std::to_string(count) + " pages)");
        if (before != -1 && (before < 1 || before > int(toAll->size())))
            return Status::fail(Error::PageRange, "cannot insert before page " + std::to_string(before));
        Status s = guarded("copying pages", [&] {
            // A document may be its own source. The page is then copied shallowly, so that the
            // inserted page is an object apart from the one already in the tree.
            const bool same = source.impl_->pdf == impl_->pdf;
            // Copied first: adding pages to this document changes its own cached list.
            const std::vector<QPDFObjectHandle> from(fromAll->begin() + (first - 1), fromAll->begin() + last);
            // This holds the page itself, not its position, so it stays right as pages are added.
            // Each new page goes directly ahead of it, which keeps their order: A and then B
            // inserted before X give A, B, X.
            const std::optional<QPDFPageObjectHelper> at =
                before == -1 ? std::nullopt : std::optional<QPDFPageObjectHelper>((*toAll)[before - 1]);
            QPDFPageDocumentHelper dh(*impl_->pdf);
            for (const QPDFObjectHandle& object : from) {
                QPDFPageObjectHelper page = same ? QPDFPageObjectHelper(object).shallowCopyPage()
                                                 : QPDFPageObjectHelper(object);
                if (!at)
                    dh.addPage(page, false);
                else
                    dh.addPageAt(page, true, *at);
            }
        });
        // qpdf may leave the data of copied streams in the source until this document is written.
        // The source's document is therefore kept, along with whatever it was itself keeping,
        // since its pages may have come from elsewhere.
        if (s.ok() && source.impl_->pdf != impl_->pdf) {
            impl_->sources.push_back(source.impl_->pdf);
            for (auto& keep : source.impl_->sources)
                impl_->sources.push_back(keep);
        }
        return s;
    }();
}

// An empty text removes the entry. A missing information dictionary is created first, as an
// indirect object, which is the form the trailer calls for.
Status PdfDocument::setInfo(InfoItem item, std::string_view text)
{
    if (!impl_->pdf)
        return noDocument();
    return guarded("setting document information", [&] {
        QPDFObjectHandle trailer = impl_->pdf->getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = impl_->pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        if (text.empty())
            info.removeKey(infoKey(item));
        else
            info.replaceKey(infoKey(item), QPDFObjectHandle::newUnicodeString(std::string(text)));
    });
}

// The answer is empty for a closed document, a missing entry, an entry that is not a string and a
// failed read alike.
std::string PdfDocument::info(InfoItem item) const
{
    std::string r;
    if (impl_->pdf)
        guarded("reading document information", [&] {
            QPDFObjectHandle info = impl_->pdf->getTrailer().getKey("/Info");
            if (info.isDictionary() && info.getKey(infoKey(item)).isString())
                r = info.getKey(infoKey(item)).getUTF8Value();
        });
    return r;
}

// The high part of the code is the major version and the low four bits are the minor one: 0x17
// gives 1.7 and 0x20 gives 2.0. The result is noted here and given to the writer as a minimum, so
// the saved file may carry a higher version.
Status PdfDocument::setSpecVersion(int code)
{
    if (!impl_->pdf)
        return noDocument();
    const int major = code >> 4, minor = code & 0xF;
    if (!((major == 1 && minor <= 7) || (major == 2 && minor == 0)))
        return Status::fail(Error::InvalidArgument, "unknown PDF version code " + std::to_string(code));
    impl_->minVersion = std::to_string(major) + "." + std::to_string(minor);
    return {};
}

// The enum's value is the index into names, so the two must keep the same order. Index 0 removes
// the entry, and the cast to unsigned makes a negative value fail the range test.
Status PdfDocument::setPageLayout(PageLayout layout)
{
    static const char* const names[] = {"", "/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight",
                                        "/TwoPageLeft", "/TwoPageRight"};
    const auto i = static_cast<unsigned>(layout);
    if (!impl_->pdf)
        return noDocument();
    if (i >= std::size(names))
        return Status::fail(Error::InvalidArgument, "unknown page layout");
    return guarded("setting the page layout", [&] {
        if (i == 0)
            impl_->pdf->getRoot().removeKey("/PageLayout");
        else
            impl_->pdf->getRoot().replaceKey("/PageLayout", QPDFObjectHandle::newName(names[i]));
    });
}

// Uses the enum as an index in the same way as setPageLayout. Value 0 removes the entry, while 1
// writes /UseNone explicitly.
Status PdfDocument::setPageMode(PageMode mode)
{
    static const char* const names[] = {"", "/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen", "/UseOC",
                                        "/UseAttachments"};
    const auto i = static_cast<unsigned>(mode);
    if (!impl_->pdf)
        return noDocument();
    if (i >= std::size(names))
        return Status::fail(Error::InvalidArgument, "unknown page mode");
    return guarded("setting the page mode", [&] {
        if (i == 0)
            impl_->pdf->getRoot().removeKey("/PageMode");
        else
            impl_->pdf->getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName(names[i]));
    });
}

// Bit i of flags stands for keys[i], so 9, which is bits 0 and 3, asks for /HideToolbar and
// /FitWindow. Six keys allow values up to 63. The whole dictionary is replaced, so preferences the
// file had before are gone.
Status PdfDocument::setViewerPreferences(unsigned flags)
{
    static const char* const keys[] = {"/HideToolbar", "/HideMenubar", "/HideWindowUI", "/FitWindow",
                                       "/CenterWindow", "/DisplayDocTitle"};
    if (!impl_->pdf)
        return noDocument();
    if (flags >= (1u << std::size(keys)))
        return Status::fail(Error::InvalidArgument, "unknown viewer preference flags " + std::to_string(flags));
    return guarded("setting viewer preferences", [&] {
        QPDFObjectHandle root = impl_->pdf->getRoot();
        if (flags == 0) {
            root.removeKey("/ViewerPreferences");
            return;
        }
        QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
        for (unsigned i = 0; i < std::size(keys); ++i)
            if (flags & (1u << i))
                prefs.replaceKey(keys[i], QPDFObjectHandle::newBool(true));
        root.replaceKey("/ViewerPreferences", prefs);
    });
}

// Checks the request and notes it; the encryption itself happens in save. The tighter limit
// belongs to 128-bit keys: a password of 40 bytes is refused there and accepted with 256.
Status PdfDocument::encrypt(const Encryption& encryption)
{
    if (!impl_->pdf)
        return noDocument();
    if (encryption.keyBits != 128 && encryption.keyBits != 256)
        return Status::fail(Error::Unsupported, "only AES encryption with 128- or 256-bit keys is offered; " +
                                                    std::to_string(encryption.keyBits) + "-bit keys would need RC4");
    if (encryption.keyBits == 128 && (encryption.userPassword.size() > 32 || encryption.ownerPassword.size() > 32))
        return Status::fail(Error::InvalidArgument, "128-bit passwords hold at most 32 characters");
    if (encryption.userPassword.size() > 127 || encryption.ownerPassword.size() > 127)
        return Status::fail(Error::InvalidArgument, "passwords hold at most 127 bytes");
    impl_->encryption = encryption;
    return {};
}

namespace {

// Links and bookmarks that name their target get the target itself, so that removing the table of
// names breaks none of them.
void resolveNamedDestinations(QPDF& pdf, const std::vector<QPDFPageObjectHelper>& pages)
{
    QPDFOutlineDocumentHelper names(pdf);
    auto resolve = [&](QPDFObjectHandle holder, const char* key) {
        QPDFObjectHandle d = holder.getKey(key);
        // A destination that is already an array, or a missing key, needs no lookup and is left
        // alone.
        if (!d.isName() && !d.isString())
            return;
        QPDFObjectHandle target = names.resolveNamedDest(d);
        // A name may lead to the destination array directly or to a dictionary that holds it under
        // /D. A name that leads to neither leaves the holder as it was.
        if (target.isDictionary())
            target = target.getKey("/D");
        if (target.isArray())
            holder.replaceKey(key, target);
    };
    // A link or outline item keeps its target in /Dest or in the /D of a /GoTo action. Other
    // actions are passed by; a /GoToR, for one, names a destination in another file, which these
    // tables cannot resolve.
    auto resolveHolder = [&](QPDFObjectHandle holder) {
        resolve(holder, "/Dest");
        QPDFObjectHandle action = holder.getKey("/A");
        if (action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo"))
            resolve(action, "/D");
    };
    for (auto page : pages) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (annots.isArray())
            for (auto& annot : annots.aitems())
                if (annot.isDictionary())
                    resolveHolder(annot);
    }
    std::set<QPDFObjGen> seen;   // a damaged outline may loop
    std::function<void(QPDFObjectHandle)> walk = [&](QPDFObjectHandle item) {
        // Siblings are followed by the loop and children by recursion, so the depth of calls grows
        // with the nesting and not with the number of bookmarks.
        for (; item.isDictionary() && seen.insert(item.getObjGen()).second; item = item.getKey("/Next")) {
            resolveHolder(item);
            walk(item.getKey("/First"));
        }
    };
    QPDFObjectHandle outlines = pdf.getRoot().getKey("/Outlines");
    if (outlines.isDictionary())
        walk(outlines.getKey("/First"));
}

} // namespace

Status PdfDocument::optimize(const Optimization& what)
{
    if (!impl_->pdf)
        return noDocument();
    return guarded("optimising", [&] {
        if (what.fonts)
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*impl_->pdf).getAllPages())
                if (!usesAllItsResources(page))
                    page.removeUnreferencedResources();
        // The order matters: the lookup reads the very tables that are removed afterwards. Names
        // can be kept in two places, the catalogue's own /Dests and the /Dests tree under /Names,
        // and both go.
        if (what.namedDests) {
            resolveNamedDestinations(*impl_->pdf, impl_->pages());
            QPDFObjectHandle root = impl_->pdf->getRoot();
            root.removeKey("/Dests");
            QPDFObjectHandle names = root.getKey("/Names");
            if (names.isDictionary())
                names.removeKey("/Dests");
        }
        // Nothing is compressed yet; save reads this flag when it sets up the writer.
        if (what.streams)
            impl_->compressStreams = true;
    });
}

namespace {

struct OutlineBuilder {
    QPDF& pdf;
    std::function<QPDFObjectHandle(const Destination&)> destination;

    // Links the items under parent; answers the number of items visible when parent is open.
    int build(QPDFObjectHandle parent, const std::vector<Bookmark>& items)
    {
        QPDFObjectHandle prev;
        int visible = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Bookmark& b = items[i];
            // Made indirect before it is filled, because its children, its neighbours and its
            // parent refer to it by object number.
            QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(b.title));
            item.replaceKey("/Parent", parent);
            item.replaceKey("/Dest", destination(b.dest));
            // 0 stands for the default colour, black, so /C is left out.
            if (b.color != 0) {
                auto c = detail::rgb(b.color);
                item.replaceKey("/C", QPDFObjectHandle::newArray({QPDFObjectHandle::newReal(c.r, 3),
                                                                  QPDFObjectHandle::newReal(c.g, 3),
                                                                  QPDFObjectHandle::newReal(c.b, 3)}));
            }
            // Italic is 1 and bold is 2, so a title with both gets 3. bookmarks() reads the same
            // two bits back.
            if (b.italic || b.bold)
                item.replaceKey("/F", QPDFObjectHandle::newInteger((b.italic ? 1 : 0) | (b.bold ? 2 : 0)));
            if (!b.children.empty()) {
                const int below = build(item, b.children);
                // The sign of /Count says whether the item is open, and its size how many items
                // show beneath it once it is. A closed chapter with three plain children gets -3
                // and adds 1 to its parent's total; an open one gets 3 and adds 4.
                item.replaceKey("/Count", QPDFObjectHandle::newInteger(b.open ? below : -below));
                if (b.open)
                    visible += below;
            }
            if (i == 0)
                parent.replaceKey("/First", item);
            else {
                prev.replaceKey("/Next", item);
                item.replaceKey("/Prev", prev);
            }
            parent.replaceKey("/Last", item);
            prev = item;
            ++visible;
        }
        return visible;
    }
};

// Anything unrecognised, a missing destination or an array too short to name a fit included, is
// taken as a whole-page fit.
Fit fitOf(QPDFObjectHandle dest)
{
    if (!dest.isArray() || dest.getArrayNItems() < 2 || !dest.getArrayItem(1).isName())
        return Fit::Page;
    static const std::map<std::string, Fit> fits{{"/XYZ", Fit::XYZ},       {"/Fit", Fit::Page},
                                                 {"/FitH", Fit::Width},    {"/FitV", Fit::Height},
                                                 {"/FitR", Fit::Rectangle}, {"/FitB", Fit::Bounds},
                                                 {"/FitBH", Fit::BoundsWidth}, {"/FitBV", Fit::BoundsHeight}};
    auto it = fits.find(dest.getArrayItem(1).getName());
    return it == fits.end() ? Fit::Page : it->second;
}

} // namespace

Status PdfDocument::setBookmarks(const std::vector<Bookmark>& bookmarks)
{
    if (!impl_->pdf)
        return noDocument();
    return guarded("writing bookmarks", [&] {
        QPDFObjectHandle root = impl_->pdf->getRoot();
        if (bookmarks.empty()) {
            root.removeKey("/Outlines");
            return;
        }
        const int count = int(impl_->pageObjects().size());
        // The whole tree is checked before any object is made, so a bad page number at any depth
        // leaves the earlier outline in place. The catalogue is likewise pointed at the new
        // outline last, once it is complete.
        std::function<void(const std::vector<Bookmark>&)> check = [&](const std::vector<Bookmark>& items) {
            for (const Bookmark& item : items) {
                if (item.dest.page < 1 || item.dest.page > count)
                    throw detail::PageRangeError("bookmark page " + std::to_string(item.dest.page) +
                                            " is outside the document");
                check(item.children);
            }
        };
        check(bookmarks);
        OutlineBuilder b{*impl_->pdf, [&](const Destination& d) { return impl_->destination(d); }};
        QPDFObjectHandle outlines = impl_->pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        const int visible = b.build(outlines, bookmarks);
        outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visible));
        root.replaceKey("/Outlines", outlines);
    });
}

// Reads back titles, pages, fits, open states and styles; positions within the page and colours
// keep the defaults of Bookmark. If reading fails part way, the top-level items finished by then
// are returned.
std::vector<Bookmark> PdfDocument::bookmarks() const
{
    std::vector<Bookmark> result;
    if (!impl_->pdf)
        return result;
    guarded("reading bookmarks", [&] {
        // A destination refers to its page by object, so the object's identity is mapped to its
        // number from 1. A target that is not a page of this document gets page 0.
        std::map<QPDFObjGen, int> pageNumbers;
        int n = 0;
        for (auto& p : impl_->pages())
            pageNumbers[p.getObjectHandle().getObjGen()] = ++n;
        QPDFOutlineDocumentHelper helper(*impl_->pdf);
        std::function<void(std::vector<QPDFOutlineObjectHelper>, std::vector<Bookmark>&)> walk =
            [&](std::vector<QPDFOutlineObjectHelper> items, std::vector<Bookmark>& out) {
                for (auto& item : items) {
                    Bookmark b;
                    b.title = item.getTitle();
                    QPDFObjectHandle page = item.getDestPage();
                    auto it = pageNumbers.find(page.getObjGen());
                    b.dest.page = it == pageNumbers.end() ? 0 : it->second;
                    b.dest.fit = fitOf(item.getDest());
                    b.open = item.getCount() > 0;
                    QPDFObjectHandle f = item.getObjectHandle().getKey("/F");
                    if (f.isInteger()) {
                        b.italic = f.getIntValue() & 1;
                        b.bold = f.getIntValue() & 2;
                    }
                    walk(item.getKids(), b.children);
                    out.push_back(std::move(b));
                }
            };
        walk(helper.getTopLevelOutlines(), result);
    });
    return result;
}

Status PdfDocument::save(const std::filesystem::path& target)
{
    if (!impl_->pdf)
        return noDocument();
    return detail::writeAtomically(target, [&](const std::string& temp) {
        QPDFWriter w(*impl_->pdf, temp.c_str());
        if (!impl_->minVersion.empty())
            w.setMinimumPDFVersion(impl_->minVersion);
        if (impl_->compressStreams) {
            // Streams already deflated stay as they are: re-deflating one at the same zlib level, as cairo's
            // are, gave the same bytes at the cost of a long report's every stream inflated and deflated.
            w.setCompressStreams(true);
            w.setObjectStreamMode(qpdf_o_generate);
        }
        if (const auto& e = impl_->encryption) {
            const Permissions& p = e->permissions;
            // High quality counts only where printing is allowed at all: without print the result
            // is none, with print alone it is low resolution.
            const qpdf_r3_print_e print = !p.print ? qpdf_r3p_none : p.printHighQuality ? qpdf_r3p_full : qpdf_r3p_low;
            // The permissions go by position, so their order has to match qpdf's parameters. The
            // closing true for 256-bit keys encrypts the metadata too; of the two for 128-bit
            // keys, the second chooses AES over RC4.
            if (e->keyBits == 256)
                w.setR6EncryptionParameters(e->userPassword.c_str(), e->ownerPassword.c_str(),
                                            p.extractForAccessibility, p.copy, p.assemble, p.annotate, p.fillForms,
                                            p.modify, print, true);
            else
                w.setR4EncryptionParametersInsecure(e->userPassword.c_str(), e->ownerPassword.c_str(),
                                                    p.extractForAccessibility, p.copy, p.assemble, p.annotate,
                                                    p.fillForms, p.modify, print, true, true);
        }
        w.write();
    });
}

namespace {

// A document of pages copied in, as a file of its own, locked when there is a password.
Status saveCut(PdfDocument& one, const std::filesystem::path& target, const std::optional<std::string>& password)
{
    Status st;
    // The password given is the user's, and -4 grants every permission to whoever opens the file
    // with it. The owner password is random and is not handed back to the caller.
    if (password)
        st = one.encrypt({.userPassword = *password, .ownerPassword = randomOwnerPassword(),
                          .permissions = Permissions::fromFlags(-4), .keyBits = 256});
    if (st.ok())
        st = one.save(target);
    return st;
}

} // namespace

// Each step runs if the one before succeeded, so the first failure is the one reported. A last of
// -1 is passed on and means through the end of the source.
Status writePages(const PdfDocument& source, int first, int last, const std::filesystem::path& target,
                  const std::optional<std::string>& password)
{
    PdfDocument one;
    Status st = one.create();
    if (st.ok())
        st = one.insertPages(source, -1, first, last);
    if (st.ok())
        st = saveCut(one, target, password);
    return st;
}

// ---- PageCutter ----

namespace {

// qpdf's own copy of a page from another document first lists every page of that document (its page
// checks walk the tree), which is what the cutter must not do. This copy makes the same objects: every
// object the page reaches once, streams with their data as stored, read only as the copy is written;
// the page's /Parent left for the new page tree, and a reference to another page made null.
using Copied = std::map<QPDFObjGen, QPDFObjectHandle>;
// copyObject and copyValue call each other: the first deals with identity, so that an indirect
// object is made once, the second with contents. page is true just for the page being cut; calls
// for what it holds leave it false, which is how other pages are told apart.
QPDFObjectHandle copyObject(QPDF& to, QPDFObjectHandle from, Copied& copied, bool page = false);

QPDFObjectHandle copyValue(QPDF& to, QPDFObjectHandle from, Copied& copied, bool page)
{
    if (from.isArray()) {
        QPDFObjectHandle a = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle& item : from.aitems())
            a.appendItem(copyObject(to, item, copied));
        return a;
    }
    if (from.isDictionary()) {
        if (!page && from.isDictionaryOfType("/Page"))
            return QPDFObjectHandle::newNull();
        QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
        for (auto& [key, value] : from.ditems())
            if (!(page && key == "/Parent"))
                d.replaceKey(key, copyObject(to, value, copied));
        return d;
    }
    return from.shallowCopy();
}

QPDFObjectHandle copyObject(QPDF& to, QPDFObjectHandle from, Copied& copied, bool page)
{
    if (!from.isIndirect())
        return copyValue(to, from, copied, page);
    const QPDFObjGen og = from.getObjGen();
    // An object already met is referred to again, not copied twice, so a font named from two
    // places stays a single object in the new file.
    if (auto it = copied.find(og); it != copied.end())
        return it->second;
    if (from.isStream()) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&to);
        // Recorded before its dictionary is copied, since that dictionary may lead back to this
        // stream.
        copied[og] = stream;
        QPDFObjectHandle dict = copyValue(to, from.getDict(), copied, false);
        for (auto& [key, value] : dict.ditems())
            stream.getDict().replaceKey(key, value);
        // The data is passed on undecoded, so the filter and its parameters must go with it
        // unchanged. The lambda holds a handle into the source and runs when the new file is
        // written, so the source has to stay open until then.
        stream.replaceStreamData([from](Pipeline* p) mutable { from.pipeStreamData(p, 0, qpdf_dl_none); },
                                 dict.getKey("/Filter"), dict.getKey("/DecodeParms"));
        return stream;
    }
    if (!page && from.isDictionaryOfType("/Page"))
        return QPDFObjectHandle::newNull();
    // Reserved first: an object may lead back to itself.
    QPDFObjectHandle reserved = QPDFObjectHandle::newReserved(&to);
    copied[og] = reserved;
    to.replaceReserved(reserved, copyValue(to, from, copied, page));
    return reserved;
}

} // namespace

// A file of cairo's shape (the check job is cairo's runs joined) is cut by its objects' bytes: a page's file
// holds the objects the page reaches, copied under new numbers, with no document read or written by qpdf.
// A locked page, or a file of another shape, goes through qpdf.
// Named, not anonymous: PageCutter::Impl, a type with linkage, holds one.
namespace detail {
// Owns a read-only mapping of a file. MAP_FAILED means there is none, and copying is barred
// because two owners would unmap the same memory. file.text is a view into the mapping and is
// valid only as long as this object lives.
struct RawFile {
    RawFile() = default;
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    ~RawFile()
    {
        if (data != MAP_FAILED)
            ::munmap(data, size);
    }
    void* data = MAP_FAILED;
    std::size_t size = 0;
    detail::FlatFile file;
    long tree = 0;
    std::vector<long> kids;
    std::vector<bool> isKid;  // by object number
};
} // namespace detail

namespace {

using detail::RawFile;

// The file mapped and its page tree read; null for a file the raw cut cannot take.
std::unique_ptr<RawFile> openRaw(const std::filesystem::path& path)
{
    auto raw = std::make_unique<RawFile>();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // mmap refuses a length of zero, so an empty file must not get that far. The mapping outlives
    // the descriptor, which can be closed right after.
    if (::fstat(fd, &st) == 0 && st.st_size > 16) {
        raw->size = std::size_t(st.st_size);
        raw->data = ::mmap(nullptr, raw->size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (raw->data == MAP_FAILED)
        return nullptr;
    raw->file.text = std::string_view(static_cast<const char*>(raw->data), raw->size);
    if (raw->file.text.substr(0, 5) != "%PDF-" || !detail::readTrailer(raw->file) ||
        !detail::readFlatTree(raw->file, raw->tree, raw->kids, false))
        return nullptr;
    // Lets cutRaw recognise another page with one lookup per reference, where searching kids would
    // take longer as the file grows.
    raw->isKid.assign(raw->file.offsets.size(), false);
    for (long kid : raw->kids)
        raw->isKid[std::size_t(kid)] = true;
    return raw;
}

// Page `page` (from 1) of the file as a file of its own; false, having written nothing, when it reaches
// something the cut cannot copy alone (another page, the catalogue, an object the file does not have).
bool cutRaw(const RawFile& raw, int page, const std::filesystem::path& target, Status& st)
{
    const long kid = raw.kids[std::size_t(page - 1)];
    // Kept from one call to the next so that their memory is reused when many pages are cut; being
    // per thread, they are not shared between threads cutting at once.
    thread_local std::string out;
    thread_local std::vector<detail::Token> t;
    out.assign("%PDF-1.4\n%\xB5\xED\xAE\xFB\n");
    // The three characters after "%PDF-" replace the 1.4 in the header when they have the form
    // digit, dot, digit; otherwise 1.4 stays.
    const std::string_view version = raw.file.text.substr(5, 3);
    if (version.size() == 3 && detail::isDigit(version[0]) && version[1] == '.' && detail::isDigit(version[2]))
        out.replace(5, 3, version);
    // The page is 3, and what it reaches follows in the order it is met; the tree is the new one (2).
    std::unordered_map<long, long> renumber{{raw.tree, 2}, {kid, 3}};
    std::vector<long> order{kid};
    std::vector<std::size_t> offsets;
    // Goes by index because order grows while the loop runs. If page 12 refers to 20 and 30, order
    // becomes 12, 20, 30 and these turn into objects 3, 4 and 5, which is also the order of their
    // offsets.
    for (std::size_t i = 0; i < order.size(); ++i) {
        detail::Object o;
        // The first object must be a page; one marked /Pages is a further level of the tree and is
        // left to qpdf.
        if (!detail::objectAt(raw.file, order[i], o) || (i == 0 && o.text.find("/Type /Pages") != std::string_view::npos))
            return false;
        offsets.push_back(out.size());
        const bool ok = detail::appendObject(out, renumber[order[i]], o, t, [&](long target) -> long {
            if (auto it = renumber.find(target); it != renumber.end())
                return it->second;
            // 0 marks a target that cannot be carried over. The tree and the page itself were
            // found in renumber just above, so a kid reaching this test is another page.
            if (!raw.file.has(target) || raw.isKid[std::size_t(target)] || target == raw.file.root)
                return 0;
            order.push_back(target);
            return renumber[target] = long(order.size()) + 2;
        });
        if (!ok)
            return false;
    }
    out += detail::flatTail(out.size(), offsets, {3}, 0);
    // True says that the cut was made; whether it reached the disk is in st. A failed write is
    // thus reported as it is instead of being tried again through qpdf.
    st = detail::writeBytesAtomically(target, out);
    return true;
}

} // namespace

struct PageCutter::Impl {
    std::filesystem::path file;
    std::unique_ptr<RawFile> raw;     // the file cut by its bytes, when it has cairo's shape
    PdfDocument whole;                // a tree the cutter cannot read by its references: opened as a document
    std::shared_ptr<QPDF> pdf;
    QPDFObjectHandle kids;
    // -1 means that no file is open, which writePage tests first.
    int count = -1;
    // Set once the qpdf route has been started, so that pages the byte cut cannot take do not make
    // it open the file again each time.
    bool qpdfOpened = false;
};

PageCutter::PageCutter() : impl_(std::make_unique<Impl>()) {}
PageCutter::~PageCutter() = default;
PageCutter::PageCutter(PageCutter&&) noexcept = default;
PageCutter& PageCutter::operator=(PageCutter&&) noexcept = default;

namespace {

// Opens `file` through qpdf: by its flat page tree's references where it has one, else as a document.
Status openThroughQpdf(const std::filesystem::path& file, PdfDocument& whole, std::shared_ptr<QPDF>& opened,
                       QPDFObjectHandle& pageKids, int& count)
{
    auto pdf = QPDF::create();
    pdf->setSuppressWarnings(true);
    bool flat = false;
    Status s = guarded(("opening " + file.string()).c_str(), [&] {
        pdf->processFile(file.c_str());
        QPDFObjectHandle tree = pdf->getRoot().getKey("/Pages");
        if (!tree.isDictionary())
            throw std::runtime_error("the file has no page tree");
        QPDFObjectHandle kids = tree.getKey("/Kids"), n = tree.getKey("/Count");
        // Equal numbers suggest that each kid is a page, but do not prove it: two inner nodes with
        // one page each also give 2 and 2. writePage therefore checks the kid's type before it
        // copies.
        flat = kids.isArray() && n.isInteger() && n.getIntValue() == kids.getArrayNItems();
        // A page inherits these from the tree. The copy leaves the old tree behind, so a page
        // relying on one would lose it, and such a file is opened as a whole document instead.
        for (const char* inherited : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"})
            flat = flat && !tree.hasKey(inherited);
        if (flat) {
            pageKids = kids;
            count = kids.getArrayNItems();
        }
    });
    if (!s.ok())
        return s;
    if (!flat) {
        if (s = whole.open(file); s.ok())
            count = whole.pageCount();
        return s;
    }
    opened = std::move(pdf);
    return s;
}

} // namespace

Status PageCutter::open(const std::filesystem::path& file)
{
    *impl_ = Impl{};
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return Status::fail(Error::FileNotFound, "no PDF file " + file.string());
    impl_->file = file;
    // When the byte route takes the file, qpdf does not open it here; writePage does so when it
    // first meets a page that needs it.
    if ((impl_->raw = openRaw(file))) {
        impl_->count = int(impl_->raw->kids.size());
        return {};
    }
    impl_->qpdfOpened = true;
    return openThroughQpdf(file, impl_->whole, impl_->pdf, impl_->kids, impl_->count);
}

int PageCutter::pageCount() const { return impl_->count; }

Status PageCutter::writePage(int page, const std::filesystem::path& target, const std::optional<std::string>& password)
{
    if (impl_->count < 0)
        return noDocument();
    if (page < 1 || page > impl_->count)
        return Status::fail(Error::PageRange, "page " + std::to_string(page) + " is outside the document (" +
                                                  std::to_string(impl_->count) + " pages)");
    // The byte copy has no encryption, so a page with a password goes through qpdf.
    if (impl_->raw && !password) {
        Status st;
        if (cutRaw(*impl_->raw, page, target, st))
            return st;
    }
    if (!impl_->qpdfOpened) {
        impl_->qpdfOpened = true;
        int count = -1;
        if (Status st = openThroughQpdf(impl_->file, impl_->whole, impl_->pdf, impl_->kids, count); !st.ok())
            return st;
        // This is a second reading of the same path. If the number of pages differs from the
        // first, the page number asked for may no longer mean the same page.
        if (count != impl_->count)
            return Status::fail(Error::PageRange, "the file changed while its pages were cut");
    }
    // No document by references means that the tree was not flat and was opened in whole.
    if (!impl_->pdf)
        return writePages(impl_->whole, page, page, target, password);
    PdfDocument one;
    Status st = one.create();
    bool tree = true;
    if (st.ok())
        st = guarded("copying pages", [&] {
            QPDFObjectHandle kid = impl_->kids.getArrayItem(page - 1);
            // A kid that is not a page after all: the tree is read whole after all.
            if (!kid.isDictionaryOfType("/Page")) {
                tree = false;
                return;
            }
            Copied copied;
            QPDFObjectHandle copy = copyObject(*one.impl_->pdf, kid, copied, true);
            // Adding the page puts it in the new document's tree and gives it the /Parent that the
            // copy left out.
            QPDFPageDocumentHelper(*one.impl_->pdf).addPage(QPDFPageObjectHelper(copy), false);
        });
    if (!tree) {
        // The name is taken before the document that holds it is released. With pdf empty, later
        // calls go straight to whole, and count changes from the number of kids to the number of
        // pages.
        const std::filesystem::path file = impl_->pdf->getFilename();
        impl_->pdf.reset();
        if (st = impl_->whole.open(file); !st.ok())
            return st;
        impl_->count = impl_->whole.pageCount();
        return writePages(impl_->whole, page, page, target, password);
    }
    if (st.ok())
        st = saveCut(one, target, password);
    return st;
}

} // namespace tespr::pdf
