#include "reports/eeo/Eeo.h"
namespace tespr {
void PrintEEO1(Session&) {}
}
