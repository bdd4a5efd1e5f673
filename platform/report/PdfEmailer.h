// The previewer kit's PDF e-mailer: the dialog a report's PDF is e-mailed from. The clerk sees the
// recipient, the subject and the message the report proposed, may change them, and sends or gives up;
// the message goes through the session's SMTP client with the PDF attached.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/Net.h"

namespace tespr {
class Session;
}

namespace tespr::report {

// MM:TOADDRESS, MM:TONAME, MM:SUBJECT: where a report's PDF goes when the clerk has it e-mailed. Callers
// set them before the report runs; one set per session.
struct MailGlobals {
    std::string TOADDRESS;
    std::string TONAME;
    std::string SUBJECT;
};
MailGlobals& mailGlobals(Session& s);

// What the e-mailer sends with, from the suite's settings: the server (server.server blank when none is
// set up), the sender, and the clerk's e-mail signature.
struct MailSetup {
    SmtpSettings server{};
    MailAddress from{};
    std::string signature{};
};

// Mode 2: the e-mail dialog ("CPCSPDFEmailer") over the PDF file, pre-filled with the address, the name,
// the subject and the message given. Send checks the texts (no line breaks in a header, practical
// addresses), sends and waits for the server's answer in the dialog; Cancel sends nothing. True when the
// message was sent. The server and the sender come from the frame services' mail hook.
bool CPCSPDFEmailer(Session& s, int mode, std::string_view pdfFile, std::string_view toAddress,
                    std::string_view toName, std::string_view subject, std::string_view message);
// The same dialog with the mail setup already looked up: a frame passes the one its services gave it.
bool CPCSPDFEmailer(Session& s, const MailSetup& setup, std::string_view pdfFile, std::string_view toAddress,
                    std::string_view toName, std::string_view subject, std::string_view message);

} // namespace tespr::report
