#include "suite/tesdata/JCCOD.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
// Spelled out rather than by TESPR_SCHEMA: the file registers under the prefix JCCOD, which cannot be
// the C++ namespace of its keys.
const Schema& RecordInfo<JCCOD>::schema()
{
    static const Schema schema = [] {
        detail::SchemaBuilder<JCCOD> b("JCCOD", "JCCOD");
        JCCOD_FIELDS(TESPR_SCHEMA_FIELD_)
        detail::finishSchema(b.schema, {});
        using namespace keyflags;
        JCCOD_KEYS(TESPR_SCHEMA_KEY_)
        return std::move(b.schema);
    }();
    return schema;
}
const bool JCCOD_registered = registerFile(
    "JCCOD", FileEntry{&schemaOf<JCCOD>, [](DataSession& s) -> void* { return &s.buffer<JCCOD>(); },
                              &fileBuffer<JCCOD>});
}
