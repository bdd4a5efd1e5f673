#include "suite/tesdata/GLBAL.h"

#include "platform/data/RecordSchema.h"

namespace tespr {
// Spelled out rather than by TESPR_SCHEMA: the file registers under the prefix GLBAL, which cannot be
// the C++ namespace of its keys.
const Schema& RecordInfo<GLBAL>::schema()
{
    static const Schema schema = [] {
        detail::SchemaBuilder<GLBAL> b("GLBAL", "GLBAL");
        GLBAL_FIELDS(TESPR_SCHEMA_FIELD_)
        detail::finishSchema(b.schema, {});
        using namespace keyflags;
        GLBAL_KEYS(TESPR_SCHEMA_KEY_)
        return std::move(b.schema);
    }();
    return schema;
}
const bool GLBAL_registered = registerFile(
    "GLBAL", FileEntry{&schemaOf<GLBAL>, [](DataSession& s) -> void* { return &s.buffer<GLBAL>(); },
                              &fileBuffer<GLBAL>});
}
