/* The host's way into the library: one session per host thread, procedures called by export name with
   their arguments as texts. A halt inside a procedure ends only that call. */
#ifndef TESPR_H
#define TESPR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tespr_session tespr_session;

enum {
    TESPR_OK = 0,
    TESPR_HALTED = 1,          /* the procedure halted; the result holds the halt text */
    TESPR_UNKNOWN_EXPORT = 2,
    TESPR_BAD_ARGUMENTS = 3,   /* the result says which argument and why */
    TESPR_FAILED = 4,          /* the procedure could not run (e.g. it needs a Ui); the result says why */
    TESPR_RESULT_TOO_LONG = 5, /* the result was cut to fit the buffer */
    TESPR_BAD_CALL = 6         /* a null session, name or buffer */
};

/* The loader's hooks: the command line carries the network trace switches. Loading twice does nothing;
   tespr_session_new loads with an empty command line when the host has not. */
void tespr_load(const char* command_line);
void tespr_unload(void);

/* A session on the company in company_folder (created when missing); null when it cannot be opened. */
tespr_session* tespr_session_new(const char* company_folder);
void tespr_session_free(tespr_session* session);

/* Runs the export ("TESPR:INIT@F10ERRORCLASS8INICLASS") with argc texts, decoded by the name's argument
   codes. The result (or the reason for a failure) is written to result, always zero-terminated. */
int tespr_call(tespr_session* session, const char* export_name, const char* const* argv, size_t argc,
               char* result, size_t result_size);

#ifdef __cplusplus
}

namespace tespr {
class ExportTable;
class Session;
/* The sibling libraries' procedures the library's windows open (pickers, training videos), and the
   payroll batch picker the library exports. */
void registerSiblingProcedures(ExportTable& table);
/* A session as every host of the library has it: the library's auto-entry store, the window services and
   the PDF reports installed, the company in company_folder opened (created when missing) and made the
   current folder. Answers the open's status (0 when open). */
int openHostSession(Session& session, const char* company_folder);
/* The suite's log-on of the session's user (USERID) to its company (COMPANYID): the user's rights from the
   users file (EXECPR: may see executives' payroll), and the user's row among the users logged on, which
   the posting and the batch in-use warnings read, made when missing. Answers the write's status (0 when
   the row is there). */
int signOnUser(Session& session);
} // namespace tespr
#endif

#endif
