#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The users logged on, one row per user and company; rows are made and removed by the suite's log-on.
#define NETUSER_FIELDS(F)                                                                                       \
    F(UserID, Str<3>)                        /* STRING(3) */                                                    \
    F(filler2, Str<4>)                       /* STRING(4); unnamed, kept as found */                            \
    F(CompanyID, Str<5>)                     /* STRING(5) */                                                    \
    F(filler4, Str<66>)                      /* STRING(66); unnamed, kept as found */                           \
    F(Activity, Str<30>)                     /* STRING(30); blank when idle */                                  \
    F(filler6, Str<218>)                     /* STRING(218); unnamed, kept as found */                          \
    F(AlertFlag, Byte)                       /* BYTE */                                                         \
    F(ReplyFlag, Byte)                       /* BYTE */                                                         \
    F(PostingFlag, Byte)                     /* BYTE */

#define NETUSER_KEYS(K)                                                                                         \
    K(KEYUSERCOMPANY, Unique | NoCase, "UserID", "CompanyID")

TESPR_RECORD(NETUSER, NET);
}
