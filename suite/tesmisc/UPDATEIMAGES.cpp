// The attachment form of the suite: the caption, kind and date of one attached file, changed in the row
// the caller's list left in the buffer. The file and its stored copy are not touched here.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Form.h"
#include "suite/tesdata/IMAGES.h"

namespace tespr {

void UPDATEIMAGES(Session& s)
{
    auto& IMG = s.buffer<IMAGES>();
    FormWindow w(s, "UpdateImages", "Update the Images File");
    w.record(IMG).okClosesView();
    w.captions("Adding an Attachment", "Changing an Attachment");
    w.prompt("Caption");
    w.entry("?IMG:CAPTION", IMG.CAPTION);
    w.prompt("Type");
    w.dropList("?IMG:IMAGETYPE", IMG.IMAGETYPE,
               {"PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage", "Other"});
    w.prompt("Date");
    w.entry("?IMG:FILEDATE", IMG.FILEDATE, "@d2");
    calendarButton(w, "?IMG:FILEDATE");
    w.prompt("File");
    w.text("?IMG:FILENAME", IMG.FILENAME);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.run();
}

} // namespace tespr
