// The demo's federal values: a values file served on loopback, fetched and compared as the payroll setup
// does, shown to the clerk, and applied on Proceed to the three federal tables and the company record.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// Answers every request on 127.0.0.1 with the file of its path, until destroyed.
class LoopbackFiles {
public:
    explicit LoopbackFiles(std::map<std::string, std::string> files) : files_(std::move(files))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackFiles()
    {
        if (fd_ >= 0)
            ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    LoopbackFiles(const LoopbackFiles&) = delete;
    LoopbackFiles& operator=(const LoopbackFiles&) = delete;

    // "http://127.0.0.1:port"; blank when the server could not start.
    std::string url() const { return port_ ? "http://127.0.0.1:" + std::to_string(port_) : std::string(); }

private:
    void serve()
    {
        for (;;) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(c, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // "GET /path HTTP/1.1"
            const auto from = request.find(' ') + 1;
            const std::string path = request.substr(from, request.find(' ', from) - from);
            auto it = files_.find(path);
            const std::string answer =
                it == files_.end()
                    ? "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                    : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(it->second.size()) +
                          "\r\nConnection: close\r\n\r\n" + it->second;
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::write(c, answer.data() + sent, answer.size() - sent);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }

    std::map<std::string, std::string> files_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

struct Schedule {
    const char* key;
    std::vector<std::pair<int, const char*>> rows;     // minimum, rate
};

// Publication 15-T (2025): the percentage method tables for automated payroll systems, 2020 or later
// Form W-4 (standard and Step 2 checkbox schedules, column A and the percent), the Worksheet 1A amounts
// (line 1g and, for an older form, line 1k per allowance), and the year's wage bases.
std::string valuesFile()
{
    std::string out = "[Federal Taxes]\r\nEffective Date=January 1, 2025\r\n";
    auto line = [&](const std::string& key, const std::string& value) { out += key + "=" + value + "\r\n"; };
    line("Effective Date Code", std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()));
    const std::pair<const char*, const char*> company[] = {
        {"Personal Exemption Amount", "4300"}, {"Social Security Withholding Rate", "6.2"},
        {"Social Security Accrual Rate", "6.2"}, {"Social Security Wage Limit", "176100"},
        {"Medicare Rate", "1.45"}, {"Medicare Wage Limit", "0"}, {"Additional Medicare Rate", "0.9"},
        {"Additional Medicare Threshold", "200000"}, {"Unemployment Rate", "0.6"},
        {"Unemployment Wage Limit", "7000"}, {"Single Standard Deduction", "8600"},
        {"Married Standard Deduction", "12900"}, {"Nonresident Alien Adjustment", "0"},
    };
    for (auto& [key, value] : company)
        line(key, value);
    const Schedule schedules[] = {
        {"Single", {{6400, "10"}, {18325, "12"}, {54875, "22"}, {109750, "24"}, {203700, "32"}, {256925, "35"}, {632750, "37"}}},
        {"Married", {{17100, "10"}, {40950, "12"}, {114050, "22"}, {223800, "24"}, {411700, "32"}, {518150, "35"}, {768700, "37"}}},
        {"Head of Household", {{13900, "10"}, {30900, "12"}, {78750, "22"}, {117250, "24"}, {211200, "32"}, {264400, "35"}, {640250, "37"}}},
        {"Alternate Single", {{7500, "10"}, {13463, "12"}, {31738, "22"}, {59175, "24"}, {106150, "32"}, {132763, "35"}, {320675, "37"}}},
        {"Alternate Married", {{15000, "10"}, {26925, "12"}, {63475, "22"}, {118350, "24"}, {212300, "32"}, {265525, "35"}, {390800, "37"}}},
        {"Alternate Head of Household", {{11250, "10"}, {19750, "12"}, {43675, "22"}, {62925, "24"}, {109900, "32"}, {136500, "35"}, {324425, "37"}}},
    };
    for (auto& sc : schedules)
        for (std::size_t n = 0; n < sc.rows.size(); ++n) {
            line(std::string(sc.key) + " Table Minimum " + std::to_string(n + 1), std::to_string(sc.rows[n].first));
            line(std::string(sc.key) + " Table Rate " + std::to_string(n + 1), sc.rows[n].second);
        }
    return out;
}

} // namespace

int demoFederalValues(Session& s, std::ostream& out, std::ostream& err)
{
    // The company record the payroll setup edits in place; a fresh company has none yet.
    auto& SYS = s.buffer<SYSTEMS>();
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    if (next(On<SYSTEMS>(s)) != err::None) {
        clear(On<SYSTEMS>(s));
        if (add(On<SYSTEMS>(s)) != err::None) {
            err << "federal values: the company record cannot be added: " << errorText(s) << "\n";
            return 1;
        }
    }

    LoopbackFiles server({{"/zlink.zw", "ok"}, {"/FedTax.ini", valuesFile()}});
    s.slot<FederalUpdateSettings>().server = server.url();
    FederalComparison comparison;
    comparison.scope = FederalScope::AllSchedules;
    const bool waiting = checkFederalUpdate(s, comparison);
    if (comparison.queue.empty()) {
        err << "federal values: the served file was not taken"
            << (comparison.refused.empty() ? std::string() : ": " + comparison.refused) << "\n";
        return 1;
    }
    if (!waiting) {
        out << "federal values: in use as published, kept\n";
        return 0;
    }

    ScriptedClerk clerk(s);
    clerk.script().on("UpdatePRFedBrowseDownload").press("Proceed");
    if (!clerk.run([&](Session& session) { UpdatePRFedBrowseDownload(session, comparison); }, 0, RequestCompleted,
                   "federal values comparison", err))
        return 1;
    std::string why;
    if (applyFederalUpdate(s, comparison, &why) != FederalApply::Applied) {
        err << "federal values: the tables were not updated: " << why << "\n";
        return 1;
    }
    if (put(On<SYSTEMS>(s)) != err::None) {
        err << "federal values: the company record was not saved: " << errorText(s) << "\n";
        return 1;
    }
    std::map<UShort, int> rows;
    for (auto& t : walk<PRTAXTBL>(s, PRTT::KEYSTATEID))
        if (t.StateID == "US")
            rows[t.TABLEID] = 0;
    for (auto& r : walk<PRTAXITM>(s, PRTI::KEYTABLEID))
        if (auto it = rows.find(r.TableID); it != rows.end())
            ++it->second;
    int brackets = 0;
    for (auto& [table, n] : rows)
        brackets += n;
    out << "federal values: " << rows.size() << " federal tables applied with " << brackets
        << " bracket rows from " << server.url() << "; Social Security wage limit " << SYS.SSLIMIT.toString()
        << "\n";
    return 0;
}

} // namespace tespr
