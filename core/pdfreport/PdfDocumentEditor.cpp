/*
 * Opens, changes, protects and saves one PDF through the kit document held in doc_. Init creates
 * that document and Open loads a file into it; the later operations fail with a message while it
 * is missing. Kit results pass through done(), which turns them into 0 or -1 and records the
 * reason. Passwords and permissions arrive in separate calls, so security_ keeps the settings
 * between them. After a successful write, Save releases the document unless told to keep it.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {
// Short or zero lengths are raised, not refused: 0 and 40 give 128, while 129 gives 256.
int aesBits(int keyLength) { return keyLength > 128 ? 256 : 128; }
} // namespace

void PdfDocumentEditor::release()
{
    // The document goes before the overlay sources that it may still refer to. Plain member
    // destruction would run the other way round, as overlays_ is declared after doc_.
    doc_.reset();
    security_.reset();
    overlays_.clear();
    initialised_ = false;
    Reset();
}

int PdfDocumentEditor::Init(bool noName, bool unicode, const std::string& name)
{
    if (doc_)
        return fail("a document is already open");
    doc_ = std::make_unique<pdf::PdfDocument>();
    if (done(doc_->create()) != 0) {
        // Dropping the failed document keeps the rule that a set doc_ is usable, and lets Init be
        // called again.
        doc_.reset();
        return -1;
    }
    initialised_ = true;
    UNICODE = unicode;
    FILENAME = noName ? std::string() : trim(name);
    return 0;
}

int PdfDocumentEditor::Open(bool useOwnName, bool passwordOmitted, const std::string& password,
                            const std::string& fileName)
{
    if (!doc_)
        return fail("no document");
    // The given name replaces FILENAME even if opening then fails.
    if (!useOwnName)
        FILENAME = trim(fileName, 519);
    if (FILENAME.empty())
        return fail("no file name");
    // An omitted password reaches the kit as no value, which differs from a password that is an
    // empty string.
    std::optional<std::string> pw;
    if (!passwordOmitted)
        pw = trim(password, 255);
    // Settings made for a previously opened file must not be applied to the next one by
    // SetPermissions.
    security_.reset();
    return done(doc_->open(localPath(FILENAME), pw));
}

int PdfDocumentEditor::GetPageCount()
{
    if (!doc_)
        return fail("no document");
    return doc_->pageCount();
}

int PdfDocumentEditor::InsertPages(PdfDocumentEditor& source, int beforePage, int firstPage, int lastPage)
{
    if (!doc_ || !source.doc_)
        return fail("both documents must be open");
    const int sourcePages = source.doc_->pageCount();
    // For the last page, -1 means the end of the source. An empty source is refused by the next
    // check, since 0 is below the smallest allowed first page.
    if (lastPage == -1)
        lastPage = sourcePages;
    if (firstPage < 1 || lastPage > sourcePages || lastPage < firstPage)
        return fail("pages " + std::to_string(firstPage) + " to " + std::to_string(lastPage) + " are not in the source");
    if (beforePage != -1 && (beforePage < 1 || beforePage > doc_->pageCount()))
        return fail("no page " + std::to_string(beforePage) + " to insert before");
    return done(doc_->insertPages(*source.doc_, beforePage, firstPage, lastPage));
}

int PdfDocumentEditor::Encrypt(const std::string& ownerPassword, const std::string& userPassword,
                               std::int32_t permissions, int keyLength)
{
    // The passwords come first because SetPermissions refuses to work until security_ exists. If
    // the second step fails, the passwords stay enabled.
    if (EnableSecurity(1, userPassword, ownerPassword) != 0)
        return -1;
    return SetPermissions(keyLength, permissions);
}

int PdfDocumentEditor::EnableSecurity(int /*level*/, const std::string& userPassword, const std::string& ownerPassword,
                                      bool userOmitted, bool ownerOmitted)
{
    if (!doc_)
        return fail("no document");
    pdf::Encryption e;
    e.userPassword = userOmitted ? std::string() : trim(userPassword, 255);
    e.ownerPassword = ownerOmitted ? std::string() : trim(ownerPassword, 255);
    if (done(doc_->encrypt(e)) != 0)
        return -1;
    // The settings are stored after the kit has accepted them, so a failure leaves the earlier
    // ones in place. Permissions and key size keep the kit's defaults until SetPermissions.
    security_ = std::move(e);
    return 0;
}

int PdfDocumentEditor::SetSecurity(int type, int keyLength, std::int32_t permissions, const std::string& ownerPassword,
                                   const std::string& userPassword)
{
    if (!doc_)
        return fail("no document");
    // Type 0 asks for no protection and succeeds without changing the document.
    if (type == 0)
        return 0;
    // Types 3 and 2 override the caller's key length; other types pass it on, and SetPermissions
    // then rounds it to 128 or 256.
    if (type == 3)
        keyLength = 256;
    else if (type == 2)
        keyLength = 128;
    if (EnableSecurity(type, userPassword, ownerPassword) != 0)
        return -1;
    return SetPermissions(keyLength, permissions);
}

int PdfDocumentEditor::SetPermissions(int keyLength, std::int32_t permissions)
{
    if (!doc_)
        return fail("no document");
    if (!security_)
        return fail("security is not enabled");
    security_->permissions = pdf::Permissions::fromFlags(permissions);
    security_->keyBits = aesBits(keyLength);
    // The whole record is sent again, so the passwords from EnableSecurity go along with the new
    // permissions and key size.
    return done(doc_->encrypt(*security_));
}

int PdfDocumentEditor::SetDocumentInfo(int item, const std::string& text)
{
    if (!doc_)
        return fail("no document");
    // The position in this table is the item code, from 0 for the title to 4 for the creator. A
    // new item needs the range check below widened too.
    static constexpr pdf::InfoItem items[] = {pdf::InfoItem::Title, pdf::InfoItem::Subject, pdf::InfoItem::Author,
                                              pdf::InfoItem::Keywords, pdf::InfoItem::Creator};
    if (item < 0 || item > 4)
        return fail("no document information item " + std::to_string(item));
    return done(doc_->setInfo(items[item], trim(text)));
}

int PdfDocumentEditor::SetSpecVersion(int version)
{
    if (!doc_)
        return fail("no document");
    // The codes read as hexadecimal digits of the version: 20 (0x14) is 1.4, 21 is 1.5.
    return done(doc_->setSpecVersion(version));
}

int PdfDocumentEditor::SetPageMode(int mode)
{
    if (!doc_)
        return fail("no document");
    // The range is checked before the cast, so the kit is not handed a value outside its
    // enumeration.
    if (mode < 0 || mode > int(pdf::PageMode::UseAttachments))
        return fail("no page mode " + std::to_string(mode));
    return done(doc_->setPageMode(pdf::PageMode(mode)));
}

int PdfDocumentEditor::SetPageLayout(int layout)
{
    if (!doc_)
        return fail("no document");
    if (layout < 0 || layout > int(pdf::PageLayout::TwoPageRight))
        return fail("no page layout " + std::to_string(layout));
    return done(doc_->setPageLayout(pdf::PageLayout(layout)));
}

int PdfDocumentEditor::SetViewerPreferences(int flags)
{
    if (!doc_)
        return fail("no document");
    return done(doc_->setViewerPreferences(unsigned(flags)));
}

int PdfDocumentEditor::Optimize(bool fonts, bool namedDests, bool streams)
{
    if (!doc_)
        return fail("no document");
    return done(doc_->optimize({fonts, namedDests, streams}));
}

int PdfDocumentEditor::Save(bool useOwnName, int showCommand, int /*writeFlags*/, bool keep, const std::string& fileName)
{
    if (!doc_)
        return fail("no document");
    std::string name = trim(useOwnName ? FILENAME : fileName, 521);
    if (name.empty())
        return fail("no file name");
    // A failed write returns before the release, so the document stays open for another try even
    // when keep is false.
    if (done(doc_->save(localPath(name))) != 0)
        return -1;
    if (showCommand < 0) {
        if (!keep)
            release();
        return 0;
    }
    // The file is already written here, so -1 from this point means that it could not be opened.
    // The viewer call needs the document still present, hence the release comes after it.
    int r = OpenInViewer(showCommand, false, true, {}, name);
    if (!keep)
        release();
    return r;
}

} // namespace tespr
