#include "reports/quarter_frame/QuarterEndFrame.h"
