#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The permanent log of postings and instant checks, one row per event; rows are only ever added.
#define POSTLOG_FIELDS(F)                                                                                       \
    F(LogID, Long)                           /* LONG; auto-numbered */                                          \
    F(Kind, Str<1>)                          /* BYTE (character): 'C' instant check, 'D' printed check deleted */ \
    F(Text, Str<256>)                        /* STRING(256) */                                                  \
    F(UserID, Str<3>)                        /* STRING(3) */                                                    \
    F(Reference, Long)                       /* LONG */                                                         \
    F(SystemsValue, Dec<7, 2>)               /* DECIMAL(7,2); SYS:Revision */                                   \
    F(Installation, Str<20>)                 /* STRING(20); CTRL:Installation */                                \
    F(SystemsDate, Date)                     /* DATE; SYS:SystemsDate */                                        \
    F(UsersOnline, Byte)                     /* BYTE; rows of NETUSER */                                        \
    F(Date_, Date)                           /* DATE; field PLG:Date */                                         \
    F(Time_, Time)                           /* TIME; field PLG:Time */                                         \
    F(Code, Str<9>)                          /* STRING(9) */

#define POSTLOG_KEYS(K)                                                                                         \
    K(KEYLOGID, Unique | AutoInc, "LogID")

TESPR_RECORD(POSTLOG, PLG);
}
