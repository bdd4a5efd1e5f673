#include "reports/eeo/Eeo.h"
namespace tespr {
void PrintEEOS(Session&) {}
}
