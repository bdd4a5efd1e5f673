// The suite's SMTP server settings, the one reader every sender uses (the voucher e-mail, the report
// frame's e-mail dialog, the stub reprint), and the window that sets them. The password never stands in
// the file in clear: it is sealed with the company key, and a clear value left by an older version is not
// taken into use.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/data/Records.h"
#include "platform/net/Net.h"
#include "platform/report/PdfEmailer.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

std::filesystem::path suiteSettingsFile(Session& s, std::string_view name)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : toLocalPath(folder, s.currentFolder)) / std::string(name);
}

EmailSettings loadEmailSettings(Session& s)
{
    const IniFile ini(suiteSettingsFile(s, "ZWSetup.ini"));
    EmailSettings e;
    e.server = clip(ini.getString("Email", "Server"));
    e.port = long(ini.getInt("Email", "Port", 25));
    e.user = cutTo(clip(ini.getString("Email", "AuthUser")), 60);
    e.ssl = long(ini.getInt("Email", "SSL", 0));
    e.tls = long(ini.getInt("Email", "TLS", 0));
    if (const long seconds = long(ini.getInt("Email", "Timeout", e.timeout)); seconds > 0)
        e.timeout = seconds;
    const std::string stored = clip(ini.getString("Email", "AuthPassword"));
    if (SecretStore::isSealed(stored)) {
        try {
            e.password = companySecrets(s).open(stored);
        } catch (const SecretStoreError&) {
            e.password.reset();
        }
    } else if (!stored.empty()) {
        e.plainPassword = true;
    }
    return e;
}

bool storeEmailSettings(Session& s, const EmailSettings& e, const std::optional<std::string>& newPassword)
{
    IniFile ini(suiteSettingsFile(s, "ZWSetup.ini"));
    bool ok = ini.write("Email", "Server", e.server) && ini.write("Email", "Port", std::to_string(e.port)) &&
              ini.write("Email", "AuthUser", e.user) && ini.write("Email", "SSL", e.ssl ? "1" : "0") &&
              ini.write("Email", "TLS", e.tls ? "1" : "0");
    if (newPassword)
        ok = ok && ini.write("Email", "AuthPassword", newPassword->empty() ? "" : companySecrets(s).seal(*newPassword));
    else if (e.plainPassword)
        ok = ok && ini.write("Email", "AuthPassword", "");   // a clear password does not stay on disk
    return ok;
}

namespace {

bool loopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "::1" || equalNoCase(host, "localhost");
}

} // namespace

SmtpSettings smtpSettings(const EmailSettings& e)
{
    SmtpSettings out;
    out.server = e.server;
    out.port = int(e.port);
    if (e.ssl == 1)
        out.security = SmtpSecurity::ImplicitTls;
    else if (e.tls == 1 || !loopbackHost(e.server))
        out.security = SmtpSecurity::StartTls;
    else
        out.security = SmtpSecurity::PlainLoopback;
    out.user = e.user;
    out.password = e.password.value_or("");
    out.connectTimeout = out.replyTimeout = std::chrono::seconds(e.timeout);
    return out;
}

std::string clerkSignature(Session& s)
{
    if (!s.database())
        return {};
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None ? clip(user.EmailSignature.view()) : std::string();
}

report::MailSetup reportMailSetup(Session& s)
{
    report::MailSetup m;
    const EmailSettings e = loadEmailSettings(s);
    if (!e.server.empty())
        m.server = smtpSettings(e);
    // The sender: the signed-on clerk by name, at the account the server is signed in with when that is an
    // address; the dialog lets the clerk put another.
    if (s.database()) {
        Alias<USERFILE> user(s);
        user.USERID = s.USERID;
        if (get(user, USR::KEYUSERID) == err::None)
            m.from.name = trim(clip(user.FirstName.view()) + " " + clip(user.LastName.view()));
    }
    m.signature = clerkSignature(s);
    if (practicalMailAddress(e.user))
        m.from.address = e.user;
    return m;
}

void SETUPEMAILMESSAGE(Session& s)
{
    EmailSettings e = loadEmailSettings(s);
    std::string password;
    std::uint8_t ssl = e.ssl == 1, tls = e.tls == 1;
    std::string port = std::to_string(e.port);

    WindowManager w(s, "SETUPEMAILMESSAGE", "Email Server Setup");
    w.prompt("SMTP Server:", "?Server:Prompt");
    w.entry("?Server", e.server, "@s255");
    w.prompt("Port:", "?Port:Prompt");
    w.entry("?Port", port, "@s5");
    w.prompt("User Name:", "?AuthUser:Prompt");
    w.entry("?AuthUser", e.user, "@s60");
    w.prompt(e.password ? "Password (stored; type to replace):" : "Password:", "?AuthPassword:Prompt");
    w.entry("?AuthPassword", password, "@s60").mask();
    w.check("?SSL", "Connect with SSL", ssl);
    w.check("?TLS", "Use STARTTLS", tls);
    w.button("?OK", "&OK", [&] {
        const auto number = clip(port);
        if (!numeric(number) || number.empty() || std::stol(number) < 1 || std::stol(number) > 65535) {
            message(s, "The port must be a number from 1 to 65535.", "Invalid Port", Icon::Exclamation);
            w.window().select("?Port");
            return;
        }
        e.port = std::stol(number);
        e.ssl = ssl;
        e.tls = tls;
        e.server = clip(e.server);
        if (!headerSafe(e.server) || !headerSafe(e.user)) {
            message(s, "The server and user name cannot hold line breaks.", "Invalid Field Contents",
                    Icon::Exclamation);
            return;
        }
        if (!storeEmailSettings(s, e, password.empty() ? std::nullopt : std::optional<std::string>(password)))
            message(s, "The e-mail settings could not be written.", "Email Server Setup", Icon::Exclamation);
        w.close(RequestCompleted);
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

} // namespace tespr
