// The crawler must see the faults it is there for. Each case registers a small window of its own with one
// fault planted in it (beside a sound twin, which the crawler must pass), crawls it as it crawls the
// procedure table, and expects the crawl to name the fault.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/app/crawler/Crawl.h"
#include "tests/app/crawler/KilledSaves.h"

namespace tespr::crawler {
namespace {

enum class Plant { None, CheckWritesAtOnce, ViewWritesIni, ViewKeepsSecret, NumberFromFile, WriteAfterCancel, SaveInTwoParts };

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
        // A new batch, numbered as the sequence numbers it, or from the file's highest number.
        auto& PRB = s_.buffer<PRBATCH>();
        std::uint16_t number = 0;
        if (plant_ == Plant::NumberFromFile)
            number = static_cast<std::uint16_t>(last(s_, PRB::KEYBATCHID) == err::None ? PRB.BatchID + 1 : 1);
        PRB = PRBATCH{};
        PRB.BatchID = number;
        PRB.Description = "Planted";
        if (tespr::add<PRBATCH>(s_) != err::None)
            return false;
        if (plant_ != Plant::SaveInTwoParts)
            return true;
        // A second batch written apart from the first: a death between them keeps half the save.
        PRB.BatchID = 0;
        PRB.Description = "Planted too";
        return tespr::add<PRBATCH>(s_) == err::None;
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
                        Plant::NumberFromFile, Plant::WriteAfterCancel, Plant::SaveInTwoParts})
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(exportFor(c.plant));
        WindowCrawl crawl;
        crawl.alsoWrittenWhenCompleted["Planted" + std::to_string(int(c.plant))] = {"PRBATCH"};
        crawl.crawl(exportFor(c.plant));
        if (c.mode.empty()) {
            EXPECT_TRUE(crawl.failures.empty()) << report(crawl.failures);
            EXPECT_EQ(crawl.okPressed, 1);
            continue;
        }
        bool named = false;
        for (auto& f : crawl.failures)
            named = named || (f.mode == c.mode && f.what.find(c.names) != std::string::npos);
        EXPECT_TRUE(named) << "expected in the " << c.mode << " run: " << c.names << "\n" << report(crawl.failures);
    }
}

TEST(PlantedFaults, ASaveKilledHalfWayIsNamedAndAWholeOneIsNot)
{
    registerPlanted();
    // Killed at every step of the OK, the sound save leaves all or nothing.
    const KilledSaves sound = killInsideSaves({exportFor(Plant::None)}, 1, 0);
    EXPECT_GT(sound.killed, 0);
    EXPECT_TRUE(sound.failures.empty()) << report(sound.failures);
    const KilledSaves halves = killInsideSaves({exportFor(Plant::SaveInTwoParts)}, 1, 0);
    bool named = false;
    for (auto& f : halves.failures)
        named = named || f.what.find("sees part of the completion") != std::string::npos;
    EXPECT_TRUE(named) << report(halves.failures);
}

} // namespace
} // namespace tespr::crawler
