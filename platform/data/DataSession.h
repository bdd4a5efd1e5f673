// What the data layer needs of a session: the company database, the record buffers and the per-session
// module data (slots), and DATAPATH. The whole session (platform/session/Session.h) derives from it and
// adds the Ui, the clock, the outside effects and the globals of the layers above; the verbs of
// platform/data take a DataSession& and so need none of those.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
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
        auto& p = slots_[std::type_index(typeid(T))];
        if (!p)
            p = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(p.get());
    }
    template <class T>
    void setSlot(std::shared_ptr<T> value) { slots_[std::type_index(typeid(T))] = std::move(value); }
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
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::shared_ptr<Database> database_;
};

} // namespace tespr
