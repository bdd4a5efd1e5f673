#include "suite/tesdata/JCCOH.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
// Spelled out rather than by TESPR_SCHEMA: the file registers under the prefix JCCOH, which cannot be
// the C++ namespace of its keys.
const Schema& RecordInfo<JCCOH>::schema()
{
    static const Schema schema = [] {
        detail::SchemaBuilder<JCCOH> b("JCCOH", "JCCOH");
        JCCOH_FIELDS(TESPR_SCHEMA_FIELD_)
        detail::finishSchema(b.schema, {});
        using namespace keyflags;
        JCCOH_KEYS(TESPR_SCHEMA_KEY_)
        return std::move(b.schema);
    }();
    return schema;
}
const bool JCCOH_registered = registerFile(
    "JCCOH", FileEntry{&schemaOf<JCCOH>, [](DataSession& s) -> void* { return &s.buffer<JCCOH>(); },
                              &fileBuffer<JCCOH>});
}
