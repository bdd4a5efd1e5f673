// The setup tables' tests run with the procedure table a host fills for what these windows open in other
// subsystems: the sibling libraries' pickers and training videos. A test that wants another procedure in
// the place of one of them (another subsystem's window) puts it in its session's table.
#include <gtest/gtest.h>

#include "app/host/tespr.h"
#include "core/library/Library.h"

namespace {

struct RegisteredProcedures : ::testing::Environment {
    void SetUp() override { tespr::registerSiblingProcedures(tespr::ExportTable::instance()); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new RegisteredProcedures);

} // namespace
