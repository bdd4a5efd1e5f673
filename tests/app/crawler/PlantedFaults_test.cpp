// The crawler must see the faults it is there for. Each case registers a small window of its own with one
// fault planted in it (beside a sound twin, which the crawler must pass), crawls it as it crawls the
// procedure table, and expects the crawl to name the fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <mutex>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/app/crawler/Crawl.h"
#include "tests/app/crawler/KilledSaves.h"

namespace tespr::crawler {
namespace {

enum class Plant {
    None, CheckWritesAtOnce, ViewWritesIni, ViewKeepsSecret, NumberFromFile, WriteAfterCancel, SaveInTwoParts,
    ChangeWritesElsewhere, DeleteLeavesChildren, ChangeRewritesUntyped
};

constexpr int batchesPerSave = 6;

// A window with OK and Cancel over the company's first state, with the planted fault.
class PlantedWindow : public WindowManager {
public:
    PlantedWindow(Session& s, Plant plant) : WindowManager(s, "Planted" + std::to_string(int(plant)), "Planted"), plant_(plant)
    {
        auto& PRS = s.buffer<PRSTATE>();
        first(s, PRS::KEYSTATEID);
        check("?PRS:Tax", "Calculate Withholding Tax", PRS.Tax);
        if (plant == Plant::CheckWritesAtOnce)
            onAccepted("?PRS:Tax", [this] {
                put<PRSTATE>(s_);
                return Proceed;
            });
        entry("?PRS:StateName", PRS.StateName);
        button("?OK", "OK");
        button("?Cancel", "Cancel");
    }

    bool init() override
    {
        if (!WindowManager::init())
            return false;
        if (request() == DeleteRecord && plant_ == Plant::DeleteLeavesChildren) {
            // Confirmed, it deletes the state of the company's first locality as a row alone, past its file's
            // delete rule, so the state's localities (and its other rows) stay without it.
            Alias<PRLOCAL> local(s_);
            setStored(On<PRLOCAL>(local));
            const Schema& states = schemaOf<PRSTATE>();
            if (next(local) == err::None &&
                ask(s_, "Are you sure you want to delete the highlighted record?", "Confirm Delete") &&
                s_.database()->removeWhere(states, {{.column = states.findColumn("StateID"),
                                                     .value = std::string(clip(local.StateID.view()))}}) == 0)
                close(RequestCompleted);
            else
                close(RequestCancelled);
            return true;
        }
        const auto folder = std::filesystem::path(std::string(s_.DATAPATH));
        if (request() == ViewRecord && plant_ == Plant::ViewWritesIni)
            IniFile(folder / "ZWSetup.ini").write("Norvane Tessaro", "LastViewed", "Planted");
        if (request() == ViewRecord && plant_ == Plant::ViewKeepsSecret)
            SecretStore::forCompany(folder).keep("1234");
        return true;
    }

protected:
    bool complete() override
    {
        // New batches, numbered as the sequence numbers them, or from the file's highest number; one
        // transaction, but for a save split in two, which writes its last batch apart after the commit.
        auto& PRB = s_.buffer<PRBATCH>();
        Transaction t(*s_.database());
        if (begin<PRBATCH>(s_, t) != err::None)
            return false;
        for (int i = 0; i < batchesPerSave; ++i) {
            std::uint16_t number = 0;
            if (plant_ == Plant::NumberFromFile)
                number = static_cast<std::uint16_t>(last(s_, PRB::KEYBATCHID) == err::None ? PRB.BatchID + 1 : 1);
            PRB = PRBATCH{};
            PRB.BatchID = number;
            PRB.Description = "Planted " + std::to_string(i + 1);
            if (tespr::add<PRBATCH>(s_) != err::None)
                return false;
        }
        if (t.commit() != err::None)
            return false;
        if (plant_ == Plant::SaveInTwoParts) {
            PRB = PRBATCH{};
            PRB.Description = "Planted apart";
            return tespr::add<PRBATCH>(s_) == err::None;
        }
        // A change that appends to the name it shows, which nobody typed.
        if (plant_ == Plant::ChangeRewritesUntyped && request() == ChangeRecord) {
            auto& PRS = s_.buffer<PRSTATE>();
            PRS.StateName = clip(PRS.StateName.view()) + " X";
            return tespr::put<PRSTATE>(s_) == err::None;
        }
        // A change that also rewrites the state it shows, which its window never writes.
        if (plant_ == Plant::ChangeWritesElsewhere && request() == ChangeRecord) {
            auto& PRS = s_.buffer<PRSTATE>();
            PRS.TaxID = "PLANTED";
            return tespr::put<PRSTATE>(s_) == err::None;
        }
        return true;
    }
    void cancel() override
    {
        if (plant_ == Plant::WriteAfterCancel) {
            auto& PRS = s_.buffer<PRSTATE>();
            PRS.TaxID = "PLANTED";
            put<PRSTATE>(s_);
        }
        WindowManager::cancel();
    }

private:
    Plant plant_;
};

std::string exportFor(Plant plant) { return "PLANTED" + std::to_string(int(plant)) + "@F"; }

void registerPlanted()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (Plant p : {Plant::None, Plant::CheckWritesAtOnce, Plant::ViewWritesIni, Plant::ViewKeepsSecret,
                        Plant::NumberFromFile, Plant::WriteAfterCancel, Plant::SaveInTwoParts,
                        Plant::ChangeWritesElsewhere, Plant::DeleteLeavesChildren, Plant::ChangeRewritesUntyped})
            ExportTable::instance().add(exportFor(p), noArguments([p](Session& s) {
                                            PlantedWindow w(s, p);
                                            w.run();
                                        }));
    });
}

struct Case {
    Plant plant;
    std::string mode;       // the run that must fail ("" : none may)
    std::string names;      // what its failure names
};

TEST(PlantedFaults, EachFaultIsNamedInTheRunThatMakesItAndTheSoundWindowPasses)
{
    registerPlanted();
    const std::vector<Case> cases = {
        {Plant::None, "", ""},
        {Plant::CheckWritesAtOnce, "open", "round 1 of Planted1 changed what the company held"},
        {Plant::ViewWritesIni, "view", "file ZWSetup.ini changed"},
        {Plant::ViewKeepsSecret, "view", "file secrets.db"},
        {Plant::NumberFromFile, "OK", "which its sequence had given before"},
        {Plant::WriteAfterCancel, "open", "PRSTATE row"},
        // The form is asked to change the company's first state, as a host asks it, and its OK checked.
        {Plant::ChangeWritesElsewhere, "OK after change", "wrote beyond what its windows write:\n      PRSTATE row"},
        // Its window may write the states, and so their localities: a delete that orphans them is still named.
        {Plant::DeleteLeavesChildren, "delete confirmed", "orphans: PRSTATE -> PRLOCAL: "},
        // Its window may write the states: what it writes of its own row that nobody typed is still named.
        {Plant::ChangeRewritesUntyped, "OK after change", "the completion rewrote PRS:StateName of PRSTATE row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(exportFor(c.plant));
        WindowCrawl crawl;
        crawl.alsoWrittenWhenCompleted["Planted" + std::to_string(int(c.plant))] = {"PRBATCH"};
        if (c.plant == Plant::DeleteLeavesChildren || c.plant == Plant::ChangeRewritesUntyped)
            crawl.alsoWrittenWhenCompleted["Planted" + std::to_string(int(c.plant))].insert("PRSTATE");
        crawl.crawl(exportFor(c.plant));
        if (c.mode.empty()) {
            EXPECT_TRUE(crawl.failures.empty()) << report(crawl.failures);
            // OK as the host opens it, after Insert and after Change; a Delete asked of it.
            EXPECT_EQ(crawl.okPressed, 3);
            EXPECT_EQ(crawl.deletesConfirmed, 1);
            continue;
        }
        bool named = false;
        for (auto& f : crawl.failures)
            named = named || (f.mode == c.mode && f.what.find(c.names) != std::string::npos);
        EXPECT_TRUE(named) << "expected in the " << c.mode << " run: " << c.names << "\n" << report(crawl.failures);
    }
}

TEST(PlantedFaults, ASaveSplitLateIsNamedAtTheCrawlsOwnMomentsAndAWholeOneIsNot)
{
    registerPlanted();
    // Killed at every step of the OK, the sound save leaves all or nothing.
    const KilledSaves sound = killInsideSaves({exportFor(Plant::None)}, 1, 0);
    EXPECT_GT(sound.killed, 0);
    EXPECT_TRUE(sound.failures.empty()) << report(sound.failures);
    // Split after its transaction, near its end: found at the moments the crawl's kills take (two drawn
    // beside those it always takes), the split in the save's later half.
    const KilledSaves halves = killInsideSaves({exportFor(Plant::SaveInTwoParts)}, 1, 2);
    bool late = false;
    for (auto& f : halves.failures) {
        long at = 0, of = 0;
        if (f.what.find("sees part of the completion") != std::string::npos &&
            std::sscanf(f.mode.c_str() + f.mode.find("killed at step"), "killed at step %ld of %ld", &at, &of) == 2)
            late = late || at > of / 2;
    }
    EXPECT_TRUE(late) << report(halves.failures);
}

} // namespace
} // namespace tespr::crawler
