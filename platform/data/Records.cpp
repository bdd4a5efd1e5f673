// Files by prefix, field descriptors and the session's last file error.
#include "platform/data/Records.h"

#include <algorithm>
#include <map>

#include "platform/data/Database.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

std::map<std::string, FileEntry>& files()
{
    static std::map<std::string, FileEntry> all;
    return all;
}

} // namespace

bool registerFile(std::string_view prefix, FileEntry entry)
{
    files().insert_or_assign(upper(prefix), entry);
    return true;
}

const FileEntry* findFile(std::string_view prefix)
{
    auto it = files().find(upper(prefix));
    return it == files().end() ? nullptr : &it->second;
}

namespace detail {

int noted(DataSession& s, const Schema& schema, int code, std::string key)
{
    auto& e = s.slot<FileErrorState>();
    e.code = code;
    // A read that went well, as nearly every one does, only empties what a failure before it noted.
    if (code)
        e.file = schema.table;
    else
        e.file.clear();
    e.key = std::move(key);
    Database* db = s.database();
    e.driverCode = code == err::FileSystemError && db ? db->driverErrorCode() : 0;
    if (code == err::FileSystemError && db)
        e.driverText = db->driverErrorText();
    else
        e.driverText.clear();
    return code;
}

Database* databaseOf(DataSession& s) { return s.database(); }

} // namespace detail

int errorCode(DataSession& s) { return s.slot<FileErrorState>().code; }
std::string errorText(DataSession& s) { return err::text(errorCode(s)); }
std::string errorFile(DataSession& s) { return s.slot<FileErrorState>().file; }
std::string duplicateKeyName(DataSession& s) { return s.slot<FileErrorState>().key; }
int fileErrorCode(DataSession& s) { return s.slot<FileErrorState>().driverCode; }
std::string fileErrorText(DataSession& s) { return s.slot<FileErrorState>().driverText; }

const Field& FieldDescriptor::field() const
{
    const Schema& s = file_->schema();
    return s.fields[s.columns[column_].field];
}

std::string FieldDescriptor::name() const
{
    const Schema& s = file_->schema();
    const Column& c = s.columns[column_];
    const Field& f = s.fields[c.field];
    std::string n = s.prefix + ":" + f.name;
    if (f.count > 1)
        n += "[" + std::to_string(c.element + 1) + "]";
    return n;
}

Value FieldDescriptor::value() const { return file_->schema().get(file_->buffer(*s_), column_); }
std::string FieldDescriptor::text() const { return detail::valueToText(value()); }
Decimal FieldDescriptor::decimal() const { return detail::valueToDecimal(value()); }
std::int64_t FieldDescriptor::integer() const { return detail::valueToInt(value()); }
void FieldDescriptor::set(const Value& v) const { file_->schema().set(file_->buffer(*s_), column_, v); }

std::optional<FieldDescriptor> findField(DataSession& s, std::string_view name)
{
    auto colon = name.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const FileEntry* file = findFile(name.substr(0, colon));
    if (!file)
        return std::nullopt;
    int column = file->schema().findColumn(name.substr(colon + 1));
    if (column < 0)
        return std::nullopt;
    return FieldDescriptor(s, *file, column);
}

} // namespace tespr
