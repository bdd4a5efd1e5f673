// A clerk who leaves in the middle of a check run (signs out, closes the page, or the server stops) at any
// of its prompts: the run ends at once, prints nothing more and is undone as a killed run is, whether the
// host closes its windows or the clerk's procedures are unwound.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// What the clerk's procedures are unwound with when the host gives up on a window that will not close.
struct SignedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The clerk's screen as scripted until she leaves at a chosen prompt (the `occurrence`th opening of a
// window, or asking of a question with that caption). Then, as the server's Ui of a clerk who left does,
// it closes every window from outside (close-all and the close box by turns; one that still will not close
// unwinds with SignedOut) and answers every question with its cautious button; or it unwinds at once.
class LeavingUi : public ScriptUi {
public:
    enum class How { SignOut, Unwind };

    LeavingUi(std::string at, int occurrence, How how) : at_(std::move(at)), left_(occurrence), how_(how) {}

    bool left() const { return gone_; }
    int promptsAfterLeaving() const { return after_; }

    void windowOpened(Window& w) override
    {
        if (!gone_ && w.procedure() == at_ && --left_ == 0)
            gone_ = true;
        if (!gone_)
            return ScriptUi::windowOpened(w);
        // A run that goes on prompting a clerk who is gone would never end.
        if (++after_ > 6)
            throw std::logic_error("the run kept opening windows after the clerk left: " + w.procedure());
        windows.push_back({w.procedure(), w.caption, w.at, {}});
    }

    UiEvent nextEvent(Window& w, EventWait& wait) override
    {
        if (!gone_)
            return ScriptUi::nextEvent(w, wait);
        if (how_ == How::Unwind)
            throw SignedOut("signed out at " + w.procedure());
        const int tries = closeTries_[&w]++;
        if (tries >= 4)
            throw SignedOut("signed out: " + w.procedure() + " would not close");
        return UiEvent{.kind = tries % 2 == 0 ? EventKind::CloseDown : EventKind::CloseWindow};
    }

    int message(const MessageBox& box) override
    {
        if (!gone_ && box.caption == at_ && --left_ == 0)
            gone_ = true;
        if (!gone_)
            return ScriptUi::message(box);
        if (how_ == How::Unwind)
            throw SignedOut("signed out at " + box.caption);
        if (++after_ > 6)
            throw std::logic_error("the run kept asking after the clerk left: " + box.caption);
        messages.push_back(box);
        const auto buttons = box.buttonList();
        for (const char* cautious : {"cancel", "no"})
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                std::string plain;
                for (char c : buttons[i])
                    if (c != '&')
                        plain += char(std::tolower(static_cast<unsigned char>(c)));
                if (plain == cautious)
                    return int(i + 1);
            }
        return int(buttons.size());
    }

private:
    std::string at_;
    int left_;
    How how_;
    bool gone_ = false;
    int after_ = 0;
    std::map<const Window*, int> closeTries_;
};

bool pdfsIn(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(folder, ec))
        if (f.path().extension() == ".pdf")
            return true;
    return false;
}

// Bob is paid by direct deposit from the cash account, so his voucher prints after the checks, on blank
// paper, behind its own prompt. Each case scripts the clerk up to the prompt she leaves at.
TEST(CheckRunLeaving, LeavingAtAnyPromptEndsTheRunUndone)
{
    struct Case {
        const char* name;
        const char* at;       // window or question caption
        int occurrence;
        std::function<void(ScriptUi&)> before;   // what she does until then
    };
    const auto checkStock = [](ScriptUi& ui, const char* button = "?CONTINUE") {
        ui.on("SwapPaperWindow").press(button);
    };
    const auto vouchers = [](ScriptUi& ui, const char* button = "?CONTINUE") {
        ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press(button);
    };
    const Case cases[] = {
        {"check stock prompt", "SwapPaperWindow", 1, [](ScriptUi&) {}},
        {"voucher paper prompt", "DDepPaperWindow", 1, [&](ScriptUi& ui) { checkStock(ui); }},
        {"printed properly question", "Paycheck Printing", 1,
         [&](ScriptUi& ui) {
             checkStock(ui);
             vouchers(ui);
         }},
        {"reprint window", "CheckReprintWindow", 1,
         [&](ScriptUi& ui) {
             checkStock(ui);
             vouchers(ui);
             ui.expectMessage("Paycheck Printing", printedProperly, 2);
         }},
        {"plain paper prompt", "SwapPaperWindow", 2,
         [&](ScriptUi& ui) {
             checkStock(ui);
             vouchers(ui);
             ui.expectMessage("Paycheck Printing", printedProperly, 1);
         }},
        {"cancel question at check stock", "Confirm Cancel", 1, [&](ScriptUi& ui) { checkStock(ui, "?CANCEL"); }},
        {"cancel question at voucher paper", "Confirm Cancel", 1,
         [&](ScriptUi& ui) {
             checkStock(ui);
             vouchers(ui, "?CANCEL");
         }},
    };
    for (const Case& k : cases)
        for (const auto how : {LeavingUi::How::SignOut, LeavingUi::How::Unwind}) {
            SCOPED_TRACE(std::string(k.name) + (how == LeavingUi::How::SignOut ? ", signed out" : ", unwound"));
            RunCompany run;
            auto& [company, x, jane] = run;
            payByDirectDeposit(company, 2);
            checkModule(x).unpaid[1].DD = 1;
            const fs::path appData = company.folder() / "appdata";
            fs::create_directories(appData);
            checkModule(x).APPDATAFOLDER = appData.string();
            const auto logRows = records<CHECKLOG>(x);

            LeavingUi ui(k.at, k.occurrence, how);
            x.setUi(ui);
            k.before(ui);
            try {
                runChecks(x, CheckRunKind::Print);
            } catch (const SignedOut&) {
                // the clerk's procedures unwound, as the server's Ui does with a window that will not close
            } catch (const std::logic_error& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            EXPECT_TRUE(ui.left()) << "the clerk never reached the prompt she leaves at";
            EXPECT_LE(ui.promptsAfterLeaving(), 2);

            // Undone as a killed run: nothing stamped or numbered, no mark, no transaction, no PDF left.
            EXPECT_EQ(stampsOf(x), nothingStamped);
            EXPECT_EQ(nextNumber(x, "1000"), Decimal(1001));
            EXPECT_EQ(nextNumber(x, "1010", true), Decimal(7001));
            EXPECT_LE(records<CHECKLOG>(x), logRows + 1);
            EXPECT_EQ(postingGlobals(x).checkRun, nullptr);
            EXPECT_EQ(activityOf(x, "JQ"), "");
            EXPECT_FALSE(pdfsIn(appData));
            EXPECT_EQ(windowSettings(x).cantCloseNow, 0);

            // The company is free for the next run, which prints and posts everything.
            CheckClerk karl(x, "KB");
            openWindow(x);
            checkModule(x).unpaid[1].DD = 1;
            karl.paper();
            karl.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
            karl.ui.expectMessage("Paycheck Printing", printedProperly, 1);
            karl.paper();
            EXPECT_EQ(runChecks(x, CheckRunKind::Print), AfterCheckRun::Close);
            karl.ui.done();
            EXPECT_EQ(stampsOf(x), allPaid);
        }
}

} // namespace
} // namespace tespr
