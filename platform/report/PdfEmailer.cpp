// The e-mail dialog behind CPCSPDFEmailer: one message with the report's PDF attached, sent from the
// dialog so that a refused address or a server that says no can be mended there and sent again.
#include "platform/report/PdfEmailer.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr::report {

namespace {

// Shows the message's fields in a window, checks them on Send, hands the message to the session's
// mailer and keeps the window open until an answer arrives. The answer travels from the mailer's
// callback through a shared Inbox and a private window event back to the dialog, which closes on
// success or unlocks its fields for another try. One public entry takes server and sender from the
// frame's mail service, the other from its caller; both return whether the mail was sent.
constexpr int kMailAnswered = 1;

// "Pat Payroll <pat@example.com>" or a bare address.
MailAddress parseFrom(const std::string& from)
{
    const auto lt = from.find('<'), gt = from.rfind('>');
    // Without a "<" followed by a ">" the whole text is taken as the address. The order test also
    // keeps the length below from wrapping: "<>" gives 3 - 2 = 0 in the sense of gt - lt - 1, an
    // empty address.
    if (lt == std::string::npos || gt == std::string::npos || gt < lt)
        return {{}, trim(from)};
    std::string name = trim(from.substr(0, lt));
    // The size test keeps a lone quote, both front and back at once, from making size() - 2 wrap.
    // "Pat" in quotes, five characters, becomes the three between them.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return {name, trim(from.substr(lt + 1, gt - lt - 1))};
}

// Builds the text that parseFrom takes apart again on Send. A name without an address gets a
// placeholder between the brackets, which parseFrom then returns as the address.
std::string fromText(const MailAddress& a)
{
    if (a.name.empty())
        return a.address.empty() ? std::string() : a.address;
    return a.name + " <" + (a.address.empty() ? std::string("email address here") : a.address) + ">";
}

// The mailer answers on its own thread: the answer waits here until the dialog takes it, and a dialog that
// has gone is not posted to.
struct Inbox {
    // Guards both fields below, which the dialog and the mailer's callback share.
    std::mutex mutex;
    Window* window = nullptr;
    std::optional<MailResult> result;
};

class EmailDialog {
public:
    EmailDialog(Session& s, const MailSetup& setup, std::string pdf, std::string toAddress, std::string toName,
                std::string subject, std::string message)
        : s_(s), setup_(setup), pdf_(std::move(pdf)), w_(s, "CPCSPDFEmailer", "Email Report"),
          from_(fromText(setup.from)), toAddress_(std::move(toAddress)), toName_(std::move(toName)),
          subject_(std::move(subject)), message_(std::move(message)), inbox_(std::make_shared<Inbox>())
    {
    }

    // The body runs before w_ is destroyed, and the lock waits out a callback that is just
    // posting, so no later one can reach the window.
    ~EmailDialog()
    {
        std::lock_guard lock(inbox_->mutex);
        inbox_->window = nullptr;
    }

    bool run()
    {
        w_.prompt("From:", "?From:Prompt");
        w_.entry("?From", from_, "@s255");
        w_.prompt("To Address:", "?ToAddress:Prompt");
        w_.entry("?ToAddress", toAddress_, "@s255");
        w_.prompt("To Name:", "?ToName:Prompt");
        w_.entry("?ToName", toName_, "@s100");
        w_.prompt("Subject:", "?Subject:Prompt");
        w_.entry("?Subject", subject_, "@s255");
        w_.prompt("Message:", "?Message:Prompt");
        w_.text("?Message", message_);
        w_.prompt("Attachment: " + std::filesystem::path(pdf_).filename().string(), "?Attachment");
        w_.button("?Send", "&Send", [this] { send(); });
        w_.button("?Cancel", "&Cancel", [this] {
            // Once the message is handed over, closing would make run() return false for a mail
            // that may still go out.
            if (!sending_)
                w_.close(RequestCancelled);
        });
        w_.onPrivate(kMailAnswered, [this] { answered(); });
        {
            std::lock_guard lock(inbox_->mutex);
            // Set before the window runs, so that an answer to the first Send already has
            // somewhere to be posted.
            inbox_->window = &w_.window();
        }
        w_.run();
        return sent_;
    }

private:
    void refuse(const std::string& text, const std::string& caption, const char* control)
    {
        message(s_, text, caption, Icon::Exclamation);
        w_.window().select(control);
    }

    void send()
    {
        if (sending_)
            return;
        const MailAddress from = parseFrom(clip(from_));
        const std::string address = trim(toAddress_), name = trim(toName_), subject = clip(subject_);
        const std::pair<const std::string*, const char*> headers[] = {
            {&from_, "?From"}, {&toAddress_, "?ToAddress"}, {&toName_, "?ToName"}, {&subject_, "?Subject"}};
        // Checked in the order of the form, so the first bad field is the one selected. A line
        // break would end its mail header early and start another.
        for (auto [text, control] : headers)
            if (!headerSafe(*text))
                return refuse("Addresses, names and the subject cannot hold line breaks.", "Invalid Field Contents",
                              control);
        if (!practicalMailAddress(address))
            return refuse("The 'To' address is not a valid email address:|" + address, "Invalid Email Address",
                          "?ToAddress");
        if (clip(setup_.server.server).empty()) {
            message(s_, "No mail server is set up.|Enter the server under Email Server Setup, then send again.",
                    "E-mail Not Sent", Icon::Exclamation);
            return;
        }
        if (!practicalMailAddress(from.address))
            return refuse("The 'From:' value must contain a valid email address.", "Invalid FROM Address", "?From");

        MailMessage m;
        m.from = from;
        m.to = {{name, address}};
        m.subject = subject;
        m.text = clip(message_);
        m.attachments.push_back({pdf_, {}, "application/pdf"});
        // Set before the hand-over, so that even an immediate answer finds the dialog in its
        // sending state.
        sending_ = true;
        for (auto use : {"?From", "?ToAddress", "?ToName", "?Subject", "?Message", "?Send", "?Cancel"})
            w_.window().control(use).disable();
        // The callback holds its own share of the inbox and not the dialog, which may be gone when
        // the answer comes.
        auto box = inbox_;
        s_.mailer().sendAsync(setup_.server, std::move(m), [box](const MailResult& r) {
            std::lock_guard lock(box->mutex);
            // Stored before the post, so the event finds its result waiting.
            box->result = r;
            if (box->window)
                box->window->post(UiEvent{.kind = EventKind::Private, .privateId = kMailAnswered});
        });
    }

    void answered()
    {
        std::optional<MailResult> r;
        {
            std::lock_guard lock(inbox_->mutex);
            // Takes the result and leaves the inbox empty; the lock ends here, so the mailer's
            // thread is not held up while a message box is open.
            r.swap(inbox_->result);
        }
        if (!r)
            return;
        sending_ = false;
        for (auto use : {"?From", "?ToAddress", "?ToName", "?Subject", "?Message", "?Send", "?Cancel"})
            w_.window().control(use).enable();
        // sent_ is what run() returns, and a failure leaves it false with the typed fields kept
        // for another Send.
        if (r->ok) {
            sent_ = true;
            w_.close(RequestCompleted);
            return;
        }
        message(s_, "The report could not be e-mailed.|" + r->error, "E-mail Not Sent", Icon::Exclamation);
    }

    Session& s_;
    MailSetup setup_;
    std::string pdf_;
    WindowManager w_;
    std::string from_, toAddress_, toName_, subject_, message_;
    std::shared_ptr<Inbox> inbox_;
    // The mailer's callback touches neither flag, so they need no lock.
    bool sending_ = false, sent_ = false;
};

} // namespace

MailGlobals& mailGlobals(Session& s) { return s.slot<MailGlobals>(); }

bool CPCSPDFEmailer(Session& s, int mode, std::string_view pdfFile, std::string_view toAddress,
                    std::string_view toName, std::string_view subject, std::string_view message)
{
    // Any other mode throws before a window is opened.
    if (mode != 2)
        throw std::invalid_argument("CPCSPDFEmailer: only mode 2, the e-mail dialog, is built");
    const FrameServices services = frameServices();
    return CPCSPDFEmailer(s, services.mail ? services.mail(s) : MailSetup{}, pdfFile, toAddress, toName, subject,
                          message);
}

bool CPCSPDFEmailer(Session& s, const MailSetup& setup, std::string_view pdfFile, std::string_view toAddress,
                    std::string_view toName, std::string_view subject, std::string_view message)
{
    EmailDialog dialog(s, setup, clip(pdfFile), clip(toAddress), clip(toName), clip(subject), clip(message));
    return dialog.run();
}

} // namespace tespr::report
