// What the data layer needs of a session: the company database, the record buffers and the per-session
// module data (slots), and DATAPATH. The whole session (platform/session/Session.h) derives from it and
// adds the Ui, the clock, the outside effects and the globals of the layers above; the verbs of
// platform/data take a DataSession& and so need none of those.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <unordered_map>

namespace tespr {

class Database;

class DataSession {
public:
    DataSession();
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    // The per-session instance of T (a module's data, a file's record buffer), made on first use.
    template <class T>
    T& slot()
    {
        // The slots asked for last are found again without hashing their type's name: a walk notes its
        // outcome in the same slot on every row it reads.
        const std::type_info* type = &typeid(T);
        if (seen_[0].type == type)
            return *static_cast<T*>(seen_[0].at);
        if (seen_[1].type == type) {
            std::swap(seen_[0], seen_[1]);
            return *static_cast<T*>(seen_[0].at);
        }
        auto& p = slots_[std::type_index(*type)];
        if (!p)
            p = std::shared_ptr<void>(std::make_shared<T>());
        seen_[1] = seen_[0];
        seen_[0] = {type, p.get()};
        return *static_cast<T*>(p.get());
    }
    template <class T>
    void setSlot(std::shared_ptr<T> value)
    {
        slots_[std::type_index(typeid(T))] = std::move(value);
        forgetSeen();
    }
    template <class T>
    bool hasSlot() const { return slots_.count(std::type_index(typeid(T))) != 0; }

    // The session's record buffer of a file (platform/data/Records.h).
    template <class R>
    R& buffer();

    // The company's database; null until a company is open.
    Database* database() const { return database_.get(); }
    // Opens (creating when missing, owner-only) the company database in `folder` and sets DATAPATH. A
    // status code: err::InvalidDataFile for a damaged database; a company this process cannot write
    // opens to read (Database::readOnly()).
    int openCompany(const std::filesystem::path& folder);
    void closeCompany();

    // The open company's folder.
    std::string DATAPATH;

protected:
    // Buffers and module data go before the database they may still refer to; the whole session calls it
    // first, before anything of its own goes.
    void releaseData();

private:
    struct Seen {
        const std::type_info* type = nullptr;
        void* at = nullptr;
    };
    void forgetSeen() { seen_[0] = seen_[1] = Seen{}; }

    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    Seen seen_[2];
    std::shared_ptr<Database> database_;
};

} // namespace tespr
