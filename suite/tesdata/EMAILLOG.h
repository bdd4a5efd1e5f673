#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One row per e-mail message sent: who sent it to whom, when, with which files and text.
#define EMAILLOG_FIELDS(F)                                                                                      \
    F(RecordID, Long)                        /* LONG; auto-numbered */                                          \
    F(UserID, Str<3>)                        /* STRING(3) */                                                    \
    F(EmailFrom, Str<256>)                   /* STRING(256) */                                                  \
    F(EmailTo, Str<256>)                     /* STRING(256) */                                                  \
    F(EmailCC, Str<1024>)                    /* STRING(1024) */                                                 \
    F(Subject, Str<256>)                     /* STRING(256) */                                                  \
    F(SentDate, Date)                        /* DATE; none while the message is on its way */                  \
    F(SentTime, Time)                        /* TIME */                                                         \
    F(Attachments, Str<1024>)                /* STRING(1024); the files, separated by "|" */                    \
    F(MessageText, Str<10000>)               /* STRING(10000) */
#define EMAILLOG_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")
TESPR_RECORD(EMAILLOG, EML);
}
