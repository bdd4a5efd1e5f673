#include "reports/eeo/Eeo.h"
namespace tespr {
void PrintEEOE(Session&) {}
}
