// Builds a record's schema from the field and key lists its header declares (platform/data/Records.h).
// Only a record's schema source includes this, once per record, so the per-field work is compiled once:
//
//   #include "PRSTATE.h"          (the record header)
//   #include "platform/data/RecordSchema.h"
//   namespace tespr { TESPR_SCHEMA(PRSTATE, PRS); }
#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "platform/data/Records.h"

namespace tespr::detail {

// How a member type is stored, read without a Value in between (Field::stored).
template <class E>
bool storedCell(const void* element, StoredCell& out)
{
    const E& v = *static_cast<const E*>(element);
    using Tr = FieldTraits<E>;
    if constexpr (Tr::type == FieldType::Real || Tr::type == FieldType::SReal) {
        if (v != v)
            return false;
        out.kind = StoredCell::Real;
        out.real = double(v);
    } else if constexpr (Tr::type == FieldType::Decimal) {
        if constexpr (Tr::digits > 18) {
            return false;
        } else {
            constexpr std::int64_t limit = [] {
                std::int64_t p = 1;
                for (int i = 0; i < Tr::digits; ++i)
                    p *= 10;
                return p;
            }();
            const Decimal& d = v.value();
            const Decimal::Mantissa m = d.mantissa();
            if (d.places() != Tr::places || m >= limit || m <= -limit)
                return false;
            out.kind = StoredCell::Integer;
            out.integer = std::int64_t(m);
        }
    } else if constexpr (Tr::type == FieldType::Date) {
        out.kind = StoredCell::Integer;
        out.integer = v.dayNumber();
    } else if constexpr (Tr::type == FieldType::Time) {
        out.kind = StoredCell::Integer;
        out.integer = v.value();
    } else if constexpr (std::is_integral_v<E>) {
        out.kind = StoredCell::Integer;
        out.integer = std::int64_t(v);
    } else {
        // Text is held without its trailing blanks, as it is stored.
        out.kind = StoredCell::Text;
        out.text = v.view();
    }
    return true;
}

// The member set from a stored cell of its field's kind (Field::load), as FieldTraits<E>::set would set it
// from the cell's value.
template <class E>
void loadedCell(void* element, const StoredCell& in)
{
    E& v = *static_cast<E*>(element);
    using Tr = FieldTraits<E>;
    if constexpr (Tr::type == FieldType::Real || Tr::type == FieldType::SReal)
        v = E(in.real);
    else if constexpr (Tr::type == FieldType::Decimal)
        v = Decimal::fromParts(in.integer, Tr::places);
    else if constexpr (Tr::type == FieldType::Date || Tr::type == FieldType::Time)
        v = E(std::int32_t(in.integer));
    else if constexpr (std::is_integral_v<E>)
        v = E(in.integer);
    else
        v = in.text;
}

template <class R>
struct SchemaBuilder {
    Schema schema;
    R sample{};

    SchemaBuilder(const char* table, const char* prefix)
    {
        schema.table = table;
        schema.prefix = prefix;
    }
    template <class M>
    void field(std::string_view name, const M& member)
    {
        // A member whose field name is a C++ type or keyword carries a trailing '_' (Date_ is "Date").
        if (name.size() > 1 && name.back() == '_')
            name.remove_suffix(1);
        schema.fields.push_back(makeField(std::string(name), &sample, member));
        schema.fields.back().stored = &storedCell<typename ArrayOf<M>::element>;
        schema.fields.back().load = &loadedCell<typename ArrayOf<M>::element>;
    }
    void key(const char* name, unsigned flags, std::initializer_list<const char*> parts)
    {
        schema.addKey(name, flags, parts);
    }
};

} // namespace tespr::detail

// Defines the schema of `Record` and registers the file by its prefix; used inside namespace tespr.
#define TESPR_SCHEMA(Record, Prefix) TESPR_SCHEMA_WITH(Record, Prefix, Record##_FIELDS, Record##_KEYS)

#define TESPR_SCHEMA_WITH(Record, Prefix, Fields, Keys)                                            \
    const ::tespr::Schema& RecordInfo<Record>::schema()                                            \
    {                                                                                              \
        static const ::tespr::Schema schema = [] {                                                 \
            ::tespr::detail::SchemaBuilder<Record> b(#Record, #Prefix);                            \
            Fields(TESPR_SCHEMA_FIELD_)                                                            \
            ::tespr::detail::finishSchema(b.schema, {});                                           \
            using namespace ::tespr::keyflags;                                                     \
            Keys(TESPR_SCHEMA_KEY_)                                                                \
            return std::move(b.schema);                                                            \
        }();                                                                                       \
        return schema;                                                                             \
    }                                                                                              \
    const bool Record##_registered = ::tespr::registerFile(                                        \
        #Prefix, ::tespr::FileEntry{&::tespr::schemaOf<Record>,                                    \
                                    [](::tespr::DataSession& s) -> void* { return &s.buffer<Record>(); }, \
                                    &::tespr::fileBuffer<Record>})

#define TESPR_SCHEMA_FIELD_(Name, ...) b.field(#Name, b.sample.Name);
#define TESPR_SCHEMA_KEY_(Name, Flags, ...) b.key(#Name, unsigned(Flags), {__VA_ARGS__});

// Detail rows of Child go with their Parent row; links are "ChildField=ParentField" or "Field". Written
// in the child's schema source, so that every program that includes the child's header has the rule.
#define TESPR_OWNED_BY(Child, Parent, ...)                                                         \
    [[maybe_unused]] const bool Child##_ownedBy_##Parent = (::tespr::declareOwnership(             \
        ::tespr::schemaOf<Parent>(), ::tespr::schemaOf<Child>(), {__VA_ARGS__}), true)
