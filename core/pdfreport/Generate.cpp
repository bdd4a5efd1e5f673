// The generation run: page files rendered tick by tick in a status window (a long document's by the report
// engine's helpers while the ticks show how far they are), gathered into intermediate documents, joined,
// finished with the document settings and saved under the output name.
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>

#include "core/library/Library.h"
#include "platform/report/PagePdf.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

using namespace std::chrono_literals;

constexpr int NextFileEvent = 1901;
// The wait between ticks: the window looks for the clerk's Cancel, and no page waits longer.
constexpr auto Tick = 1ms;
// A document of this many pages or more is drawn by the report engine's helpers while the ticks show it.
constexpr int LongDocument = 16;
// A tick this long after the last one is late: it shows one page (see processPage).
constexpr auto LateTick = 50ms;

struct BatchPage {
    std::string FILENAME;
    double PWIDTH = 0, PHEIGHT = 0, MWIDTH = 0, MHEIGHT = 0;
    bool ISLANDSCAPE = false;
    std::vector<WmfObject> objects;   // the markers the page held, kept with the page
};

// The status window; every way of cancelling asks first.
class StatusWindow : public WindowManager {
public:
    StatusWindow(Session& s, bool& cancelled) : WindowManager(s, "GeneratePDF", "Please Wait..."), cancelled_(cancelled)
    {
        text("?STATUSMESSAGE", statusMessage);
        progress("?PROGRESS1");
        text("?LOC:PCTDONE", pctDone);
        button("?CANCEL", "Cancel", [this] { cancel(); });
        cancelButton = "?CANCEL";
    }
    std::string statusMessage = "Generating PDF";
    std::string pctDone;

protected:
    void cancel() override
    {
        if (message(s_, "Do you wish to Cancel the PDF Generation?", "Cancel PDF?", Icon::Question, "&Yes|&No", 2) == 1) {
            cancelled_ = true;
            close(RequestCancelled);
        }
    }

private:
    bool& cancelled_;
};

class Run {
public:
    Run(PdfReportGenerator& g, Session& s, const PageQueue& queue, int perDoc, int perFile)
        : g_(g), s_(s), queue_(queue), perDoc_(perDoc), perFile_(perFile)
    {
        merge_.currentFolder = g.currentFolder;
        writer_.currentFolder = g.currentFolder;
    }
    ~Run() { stopDrawing(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    bool start(bool& dorun)
    {
        if (perDoc_ < 0)
            perDoc_ = 0;
        if (g_.EMBEDFILENAMES) {
            perFile_ = 0;
            dorun = false;
        } else {
            if (g_.OUTFILENAMELIST->empty() && g_.FILENAME.empty())
                return false;
            outPath_.Split(g_.FILENAME);
            base_ = outPath_.NAME;
            if (perFile_ > 0) {
                const int files = int((queue_.size() + std::size_t(perFile_) - 1) / std::size_t(perFile_));
                width_ = int(std::log10(files)) + 1;
                dorun = false;   // a split run never opens a file
            }
        }
        numbered_ = perFile_ > 0;
        if (perFile_ <= 0)
            perFile_ = int(queue_.size());
        return true;
    }

    // Answers whether every output file was saved and the whole queue was taken.
    bool run(bool showStatus)
    {
        StatusWindow w(s_, cancelled_);
        status_ = &w;
        // The window is the run's event loop even when it is not to be seen.
        if (!showStatus)
            for (auto& c : w.window().controls())
                c.hide();
        w.onPrivate(NextFileEvent, [&] { nextFile(); });
        w.onTimer([&] { tick(); });
        w.postPrivate(NextFileEvent);
        w.run();
        status_ = nullptr;
        stopDrawing();   // a cancelled run's helpers
        writer_.Release();
        merge_.Finish(true);   // a stopped file leaves no intermediate files
        return complete_ && !failed_ && !cancelled_;
    }

    const std::string& why() const { return why_; }

private:
    // The first failure's reason is the one told.
    void fail(const std::string& why)
    {
        failed_ = true;
        if (why_.empty())
            why_ = why.empty() ? std::string("the PDF library gave no reason") : why;
    }

    void nextFile()
    {
        auto& w = *status_;
        w.window().setTimer(0ms);
        merge_.Start(false);
        loadBatch();
        if (batch_.empty()) {
            complete_ = true;
            w.close(RequestCompleted);
            return;
        }
        pos_ = 0;
        w.statusMessage = "Generating PDF: " + outPath_.NAME;
        w.window().setTimer(Tick);
    }

    void tick()
    {
        auto& w = *status_;
        w.window().setTimer(0ms);
        const auto now = s_.clock().now();
        onTime_ = lastTick_ && now - *lastTick_ < LateTick;
        lastTick_ = now;
        const int n = int(batch_.size());
        if (pos_ < n) {
            ++pos_;
            if (!processPage(pos_, n)) {
                fail(writer_.lastMessage());
                w.close(RequestCancelled);
                return;
            }
            int pct = pos_ * 100 / n;
            w.pctDone = "Page " + std::to_string(pos_) + " of " + std::to_string(n);
            w.window().control("?PROGRESS1").progressValue = pct;
            w.window().setTimer(Tick);
            return;
        }
        finishFile();
        merge_.Finish(true);
        w.postPrivate(NextFileEvent);
    }

    std::string embeddedName(const std::string& text) const
    {
        if (text.size() > 1 && (text[0] == 'I' || text[0] == 'i')) {
            char* end = nullptr;
            long n = std::strtol(text.c_str() + 1, &end, 10);
            if (end != text.c_str() + 1 && *end == '\0') {
                if (n >= 1 && std::size_t(n) <= g_.OUTFILENAMELIST->size())
                    return (*g_.OUTFILENAMELIST)[std::size_t(n - 1)];
                return {};
            }
        }
        if (text.size() > 1 && (text[0] == 'F' || text[0] == 'f'))
            return trim(text.substr(1));
        return text;
    }

    void loadBatch()
    {
        batch_.clear();
        auto& reader = *g_.WPAR;
        reader.ClearObjects();
        std::string batchName;
        if (carried_) {
            batch_.push_back(std::move(*carried_));
            batchName = carriedName_;
            carried_.reset();
        }
        while (int(batch_.size()) < perFile_ && next_ < queue_.size()) {
            BatchPage p;
            p.FILENAME = trim(queue_[next_]);
            if (g_.PAPERCODE != 0) {
                p.PWIDTH = g_.PAPERWIDTH;
                p.PHEIGHT = g_.PAPERHEIGHT;
                p.ISLANDSCAPE = g_.ORIENTATION == 1;
            }
            const int pageNo = int(batch_.size()) + 1;
            reader.ClearObjects();
            reader.ReadPage(p.FILENAME, pageNo, p.PWIDTH, p.PHEIGHT, p.MWIDTH, p.MHEIGHT);
            p.objects = reader.WMFOBJQ;
            ++next_;
            if (g_.EMBEDFILENAMES) {
                std::string name = embeddedName(reader.LastFileName());
                if (batch_.empty()) {
                    batchName = name;
                } else if (name != batchName) {
                    // The page starts the next file; its markers are already taken out, so it is kept.
                    for (auto& o : p.objects)
                        o.PAGENO = 1;
                    carried_ = std::move(p);
                    carriedName_ = name;
                    break;
                }
            }
            batch_.push_back(std::move(p));
        }
        if (batch_.empty())
            return;
        reader.ClearObjects();
        for (auto& p : batch_)
            reader.WMFOBJQ.insert(reader.WMFOBJQ.end(), p.objects.begin(), p.objects.end());
        if (g_.EMBEDFILENAMES) {
            batchName_ = batchName;
            outPath_.Split(batchName);
        }
        docPages_ = perDoc_ > int(batch_.size()) ? int(batch_.size()) : perDoc_;
        if (numbered_) {
            ++fileNo_;
            if (!g_.OUTFILENAMELIST->empty()) {
                outPath_.Split(std::size_t(fileNo_) <= g_.OUTFILENAMELIST->size()
                                   ? (*g_.OUTFILENAMELIST)[std::size_t(fileNo_ - 1)] : std::string());
            } else {
                std::string number = std::to_string(fileNo_);
                if (int(number.size()) < width_)
                    number.insert(0, std::size_t(width_) - number.size(), '0');
                PathNameClass full;
                full.Split(g_.FILENAME);
                outPath_ = full;
                outPath_.NAME = base_ + "_" + number;
            }
        }
    }

    // The kit documents of the batch: a document's pages are drawn where the page ticks show them (a page a
    // tick), or, for a long document whose pages are drawn at their own size, by the report engine's helpers
    // from the document's first tick on, the ticks showing how far they have come.
    bool processPage(int p, int n)
    {
        const int k = docPages_;
        if (p == 1 || k == 1 || (k > 1 && p % k == 1)) {
            docFrom_ = p;
            writer_.Release();
            startDocument();
            startDrawing(p, k > 0 ? std::min(n, p + k - 1) : n);
        }
        if (drawn_.valid()) {
            // A tick on time stands for every page the helpers have taken since the last one, at least one;
            // a late one (the window held up, or a clock that is moved by hand) for one page, so that the
            // ticks of such a clock are the pages'.
            std::unique_lock lock(drawing_->mutex);
            drawing_->moved.wait(lock, [&] { return drawing_->taken >= p - docFrom_ + 1 || drawing_->over; });
            if (drawing_->over && drawing_->taken <= docTo_ - docFrom_) {
                // They gave up on a page: the document goes on a page a tick, from the pages shown so far.
                lock.unlock();
                helpersDrew();
                for (int i = docFrom_; i < p; ++i)
                    drawPage(i);
            } else if (onTime_) {
                pos_ = std::max(pos_, std::min(docFrom_ + drawing_->taken - 1, docTo_));
                p = pos_;
            }
        }
        if (!drawn_.valid())
            drawPage(p);
        if ((k > 0 && p % k == 0) || p == n)
            return endDocument(p);
        return true;
    }

    void startDocument()
    {
        writer_.CreateDocument(true, {}, 0);
        writer_.SetAnnotationStyle(255, 0, 0, 0, 0, 0, 0);
        if (g_.VBCOMPRESS)
            writer_.SetCompression(g_.VBCOMPRESS, g_.VBTEXT, g_.VBASCII, g_.VCOLOR, g_.VJPGQUAL, g_.VINDEXED, g_.VMONO);
        // Links are drawn by the pages themselves; the kit finds none in the text.
        writer_.EnableLinkAnalyzer(0);
        if (g_.DOEMBEDDEDFONTS) {
            writer_.SetEmbeddingOptions(g_.DOEMBEDALLOW, g_.DOEMBEDFORCE, 0);
            if (g_.DOEMPTYEMBEDLIST)
                writer_.ClearNoEmbedList();
            for (auto& f : *g_.EMBEDFONTQ)
                writer_.SetFontEmbedding(f.FONTNAME, f.EMBEDTYPE);
        }
    }

    // The page as the kit's page writer draws it: on its paper, the page file stretched to fill it.
    void drawPage(int p)
    {
        const BatchPage& page = batch_[std::size_t(p - 1)];
        if (writer_.AddImage(page.FILENAME) == 0) {
            for (int i = 1; i <= writer_.GetImageCount(); ++i) {
                const int land = page.ISLANDSCAPE ? 1 : 0;
                writer_.NewPage(land, UnitsPoints, page.PWIDTH, page.PHEIGHT, page.MWIDTH, page.MHEIGHT);
                if (land)
                    writer_.PlaceImage(i, page.PWIDTH, page.PHEIGHT, 0, 0);
                else
                    writer_.PlaceImage(i, page.PHEIGHT, page.PWIDTH, 0, 0);
                writer_.EndPage();
            }
        }
    }

    // A page the helpers may draw as the printed path does: its paper is the page file's own size, so the
    // stretch the page writer gives it is none.
    static bool ownSize(const BatchPage& page, int widthUnits, int heightUnits)
    {
        const double pw = page.ISLANDSCAPE ? page.PHEIGHT : page.PWIDTH;
        const double ph = page.ISLANDSCAPE ? page.PWIDTH : page.PHEIGHT;
        const double w = widthUnits * 72.0 / 1000, h = heightUnits * 72.0 / 1000;
        return page.MWIDTH >= 0 && page.MHEIGHT >= 0 && pw >= 1 && ph >= 1 && pw <= 14400 && ph <= 14400 &&
               std::abs(pw - w) < 1e-6 && std::abs(ph - h) < 1e-6;
    }

    // Starts the helpers on a document of pages from..to, when it is long enough to be worth them.
    void startDrawing(int from, int to)
    {
        docTo_ = to;
        if (to - from + 1 < LongDocument)
            return;
        try {
            drawnTemp_ = uniqueTempFile("pdf", ".pdf").string();
        } catch (const std::exception&) {
            return;   // drawn a page a tick, the failure told where the document is written
        }
        drawing_ = std::make_unique<Drawing>();
        std::vector<std::string> files;
        std::vector<const BatchPage*> pages;
        for (int i = from; i <= to; ++i) {
            files.push_back(trim(batch_[std::size_t(i - 1)].FILENAME));
            pages.push_back(&batch_[std::size_t(i - 1)]);
        }
        Drawing& d = *drawing_;
        // A page of another size, or one that cannot be read, stops the helpers: the document is then
        // drawn as before, a page at a time, at its end.
        drawn_ = std::async(std::launch::async, [&d, files = std::move(files), pages = std::move(pages),
                                                 temp = drawnTemp_, current = writer_.currentFolder] {
            PdfPageWriter paths;
            paths.currentFolder = current;
            std::vector<std::string> local;
            for (const auto& f : files)
                local.push_back(paths.localPath(f).string());
            const bool ok = report::writePdf(
                local, temp, 0,
                [&](std::size_t i, const report::PageMetafile& m) {
                    if (!ownSize(*pages[i], m.width, m.height))
                        return false;
                    {
                        std::lock_guard lock(d.mutex);
                        ++d.taken;
                    }
                    d.moved.notify_all();
                    return true;
                },
                d.stop);
            {
                std::lock_guard lock(d.mutex);
                d.over = true;
            }
            d.moved.notify_all();
            return ok;
        });
    }

    // Waits for the helpers; false when they did not draw the document.
    bool helpersDrew()
    {
        if (!drawn_.valid())
            return false;
        const bool ok = drawn_.get();
        drawing_.reset();
        if (!ok) {
            std::error_code ec;
            std::filesystem::remove(drawnTemp_, ec);
            drawnTemp_.clear();
        }
        return ok;
    }

    // Stops the helpers and leaves none of their files.
    void stopDrawing()
    {
        if (drawing_)
            drawing_->stop = true;
        if (drawn_.valid())
            (void)drawn_.get();   // waits for them
        drawing_.reset();
        std::error_code ec;
        for (std::string* file : {&drawnTemp_, &whole_})
            if (!file->empty()) {
                std::filesystem::remove(*file, ec);
                file->clear();
            }
    }

    // The document written to an intermediate file and added to the merge list.
    bool endDocument(int p)
    {
        if (drawn_.valid()) {
            if (helpersDrew()) {
                std::string temp = std::exchange(drawnTemp_, std::string());
                writer_.Release();
                // The batch's one document is the file as it stands: the merge list would open it only to
                // count its pages for a join there is no need of.
                if (docFrom_ == 1 && p == int(batch_.size()) && merge_.FNQ.empty() && !merge_.ADDBOOKMARKS)
                    whole_ = std::move(temp);
                else
                    merge_.AddFile(temp, {}, {}, true, true);
                return true;
            }
            for (int i = docFrom_; i <= p; ++i)
                drawPage(i);
        }
        bool ok = true;
        if (writer_.pageCount() > 0) {
            std::string temp;
            try {
                temp = uniqueTempFile("pdf", ".pdf").string();
            } catch (const std::exception& e) {
                writer_.Release();
                fail(e.what());
                return false;
            }
            ok = writer_.Write(false, temp, 0) == 0;
            if (ok)
                merge_.AddFile(temp, {}, {}, true, true);
            else
                std::filesystem::remove(temp);
        }
        writer_.Release();
        return ok;
    }

    void finishFile()
    {
        auto& reader = *g_.WPAR;
        for (const auto& o : reader.WMFOBJQ) {
            if (o.OBJTYPE == PageMetafileReader::Bookmark)
                g_.BOOKMARKS->Place(o.USER, o.PAGENO, false, o.TEXTFIELD);
            else if (o.OBJTYPE == PageMetafileReader::Annotation)
                g_.ANNOTATIONS->Place(o.USER, o.PAGENO, o.XPOS, o.YPOS);
            else if (o.OBJTYPE == PageMetafileReader::Watermark)
                g_.WATERMARKS->Place(o.USER, o.PAGENO);
        }
        const std::string output = g_.EMBEDFILENAMES ? batchName_ : outPath_.Merge();
        if (trim(output).empty()) {
            fail("no name was given for the file");
            return;
        }
        // One intermediate document is the file as it stands: joining it to nothing would only read,
        // optimise and write it once more before the editor does the same.
        const bool alone = (merge_.FNQ.size() == 1 || (!whole_.empty() && merge_.FNQ.empty())) && !merge_.ADDBOOKMARKS;
        std::filesystem::path merged;
        if (alone) {
            merged = whole_.empty() ? merge_.FNQ.front().PDFFILENAME : whole_;
        } else {
            try {
                merged = uniqueTempFile("pdf", ".pdf");
            } catch (const std::exception& e) {
                fail(e.what());
                return;
            }
        }
        bool ok = alone || merge_.Merge(merged.string()) == 0;
        std::string why = ok ? std::string() : merge_.lastMessage();
        if (ok) {
            PdfDocumentEditor ed;
            ed.currentFolder = g_.currentFolder;
            ok = ed.Init(true, false) == 0 && ed.Open(false, true, {}, merged.string()) == 0 && finish(ed) &&
                 ed.Optimize(true, true, true) == 0 && ed.Save(false, -1, 2, true, output) == 0;
            if (!ok)
                why = ed.lastMessage();
            ed.Close();
        }
        std::error_code ec;
        if (!alone || !whole_.empty())   // the merge list removes its own files
            std::filesystem::remove(merged, ec);
        whole_.clear();
        if (ok)
            g_.GENFILENAMELIST->push_back(output);
        else
            fail(why);
    }

    // The document settings and options. A missing bookmark, watermark, annotation or overlay leaves the
    // file without it; protection or a signature that cannot be made fails the file instead of leaving it
    // open to anyone.
    bool finish(PdfDocumentEditor& ed)
    {
        auto info = [&](int item, const std::string& t) { return t.empty() || ed.SetDocumentInfo(item, t) == 0; };
        bool ok = info(2, g_.AUTHOR) && info(4, g_.CREATOR) && info(1, g_.SUBJECT) && info(0, g_.TITLE) &&
                  info(3, g_.KEYWORDS);
        ed.SetSpecVersion(g_.VVERSION);
        ed.SetPageLayout(g_.VLAYOUT);
        ed.SetPageMode(g_.VPAGEMODE);
        ed.SetViewerPreferences(g_.VVIEWERPREFS);
        if (g_.BOOKMARKS->Count() > 0)
            g_.BOOKMARKS->Apply(ed);
        if (g_.WATERMARKS->Count() > 0)
            g_.WATERMARKS->Apply(ed);
        if (g_.ANNOTATIONS->Count() > 0)
            g_.ANNOTATIONS->Apply(ed);
        if (g_.DOOVERLAY)
            ed.Overlay(g_.PDFOLVERLAYFILE, g_.PDFOLVERLAYPW, g_.OVLPATTERN, g_.OVLALIGNMENT);
        if (ok && g_.VBENABLESECURITY != 0)
            ok = ed.SetSecurity(g_.VBENABLESECURITY, g_.KEYLENGTH, g_.PERMISSIONS, g_.VSOWNERPW, g_.VSUSERPW) == 0;
        if (ok && g_.DSG.SOURCE == 1)
            ok = ed.SignWithCertificate() == 0;
        else if (ok && g_.DSG.SOURCE == 2)
            ok = ed.SignWithPfxFile(g_.DSG.PFXFILE, g_.DSG.PFXPASSWORD) == 0;
        return ok;
    }

    PdfReportGenerator& g_;
    Session& s_;
    const PageQueue& queue_;
    int perDoc_, perFile_;
    bool numbered_ = false;
    int width_ = 1;
    int fileNo_ = 0;
    std::string base_;
    PathNameClass outPath_;
    std::string batchName_;
    std::vector<BatchPage> batch_;
    std::optional<BatchPage> carried_;
    std::string carriedName_;
    std::size_t next_ = 0;
    int pos_ = 0;
    int docPages_ = 0;
    std::optional<std::chrono::system_clock::time_point> lastTick_;
    bool onTime_ = false;
    int docFrom_ = 1, docTo_ = 0;   // the kit document's pages
    // The helpers' drawing of a long document: how many of its pages they have taken.
    struct Drawing {
        std::mutex mutex;
        std::condition_variable moved;
        int taken = 0;
        bool over = false;
        std::atomic<bool> stop{false};
    };
    std::unique_ptr<Drawing> drawing_;
    std::future<bool> drawn_;
    std::string drawnTemp_;
    std::string whole_;   // the batch's one document, drawn by the helpers and kept out of the merge list
    PdfPageWriter writer_;
    PdfMergeList merge_;
    StatusWindow* status_ = nullptr;
    bool cancelled_ = false, failed_ = false, complete_ = false;
    std::string why_;
};

} // namespace

int PdfReportGenerator::Generate(Session& s, const PageQueue& pages, bool showStatus, int pagesPerDocument,
                                 int pagesPerFile)
{
    failure.clear();
    if (pages.empty() || !DONEINIT || !WPAR) {
        failure = pages.empty() ? "the report has no pages" : "the PDF generator is not set up";
        return 0;
    }
    if (currentFolder.empty())
        currentFolder = s.currentFolder;
    bool dorun = DORUN;
    Run run(*this, s, pages, pagesPerDocument, pagesPerFile);
    if (!run.start(dorun)) {
        failure = "no name was given for the file";
        return 0;
    }
    const bool ok = run.run(showStatus);
    failure = ok ? std::string() : run.why();
    // Only a finished file is opened; a failed or cancelled run opens nothing.
    if (ok && dorun) {
        PdfDocumentEditor paths;
        paths.currentFolder = currentFolder;
        const std::string file = paths.localPath(FILENAME).string();
        if (RUNAPPNAME.empty())
            s.shell().open(file);
        else
            s.shell().run(RUNAPPNAME, {file}, false);
    }
    return ok ? 1 : 0;
}

} // namespace tespr
