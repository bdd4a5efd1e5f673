#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Jobs, kept by the job-cost module.
// Only the fields payroll reads or writes are declared; their order and the sizes of the two amounts are ours.
#define JCHEADER_FIELDS(F)                                                                                      \
    F(JOBID, Str<10>)                        /* STRING(10) */                                                   \
    F(JOBNAME, Str<50>)                      /* STRING(50) */                                                   \
    F(Active, Byte)                          /* BYTE */                                                         \
    F(Closed, Byte)                          /* BYTE */                                                         \
    F(JobType, Str<20>)                      /* STRING(20) */                                                   \
    F(Salesman, Str<30>)                     /* STRING(30) */                                                   \
    F(ContractAmount, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(BilledToDate, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(LASTPAYROLLDATE, Date)                 /* DATE; latest date of posted payroll work charged to the job */  \
    F(CertifiedJob, Byte)                    /* BYTE */                                                         \
    F(PayrollNumber, UShort)                 /* USHORT; current certified payroll number */                     \
    F(CONTRACTNO, Str<30>)                   /* STRING(30) */                                                   \
    F(WAGEDECISIONNO, Str<30>)               /* STRING(30) */                                                   \
    F(ContractorType, Str<1>)                /* STRING(1); 'S' subcontractor */                                 \
    F(ProjectID, Str<20>)                    /* STRING(20) */                                                   \
    F(ProjectNum, Str<50>)                   /* STRING(50) */                                                   \
    F(ContractID, Str<25>)                   /* STRING(25) */                                                   \
    F(ContractAgency, Str<56>)               /* STRING(56) */                                                   \
    F(AwardingBodyID, Str<9>)                /* STRING(9) */                                                    \
    F(CertifiedEmail, Str<60>)               /* STRING(60) */                                                   \
    F(SUBMITTERNAME, Str<40>)                /* STRING(40) */                                                   \
    F(SUBMITTERTITLE, Str<30>)               /* STRING(30) */                                                   \
    F(FringesToPlans, Byte)                  /* BYTE */                                                         \
    F(FringesInCash, Byte)                   /* BYTE */                                                         \
    F(CERTIFIEDREMARKS, Str<300>)            /* STRING(300) */                                                  \
    F(UD1, Str<40>)                          /* STRING(40) */                                                   \
    F(UD2, Str<40>)                          /* STRING(40) */                                                   \
    F(UD3, Str<40>)                          /* STRING(40) */                                                   \
    F(UD4, Str<40>)                          /* STRING(40) */                                                   \
    F(UD5, Str<40>)                          /* STRING(40) */                                                   \
    F(UD6, Str<40>)                          /* STRING(40) */                                                   \
    F(UD7, Str<40>)                          /* STRING(40) */                                                   \
    F(UD8, Str<40>)                          /* STRING(40) */                                                   \
    F(UD9, Str<40>)                          /* STRING(40) */                                                   \
    F(UD10, Str<40>)                         /* STRING(40) */                                                   \
    F(UD11, Str<40>)                         /* STRING(40) */                                                   \
    F(UD12, Str<40>)                         /* STRING(40) */                                                   \
    F(UD13, Str<40>)                         /* STRING(40) */                                                   \
    F(UD14, Str<40>)                         /* STRING(40) */                                                   \
    F(UD15, Str<40>)                         /* STRING(40) */                                                   \
    F(NoPremium, Byte)                       /* BYTE; not 0 = prevailing premium rates are not applied */       \
    F(NoWorkComp, Byte)                      /* BYTE; 1 = lines carry no compensation or liability code */      \
    F(TaxState, Str<2>)                      /* STRING(2) */                                                    \
    F(UnempState, Str<2>)                    /* STRING(2) */                                                    \
    F(WCState, Str<2>)                       /* STRING(2) */                                                    \
    F(LBState, Str<2>)                       /* STRING(2) */                                                    \
    F(Locality1, Str<5>)                     /* STRING(5) */                                                    \
    F(Locality2, Str<5>)                     /* STRING(5) */                                                    \
    F(BillingCraftTable, Str<5>)             /* STRING(5); the crafts billed on the job; blank = none */ \
    F(Classification, Str<20>)               /* STRING(20); the site's job classification (DROPLIST "JCH Classification") */ \
    F(SiteAddress1, Str<50>)                 /* STRING(50); the job site's address */                           \
    F(SiteAddress2, Str<50>)                 /* STRING(50) */                                                   \
    F(SiteCity, Str<30>)                     /* STRING(30) */                                                   \
    F(SiteState, Str<2>)                     /* STRING(2) */                                                    \
    F(SiteZip, Str<10>)                      /* STRING(10) */                                                   \
    F(PrimeContractor, Str<40>)              /* STRING(40); the prime contractor, when the company subcontracts */ \
    F(PrimeAddress, Str<40>)                 /* STRING(40) */                                                   \
    F(PrimeCity, Str<30>)                    /* STRING(30) */                                                   \
    F(PrimeState, Str<2>)                    /* STRING(2) */                                                    \
    F(PrimeZip, Str<10>)                     /* STRING(10) */                                                   \
    F(AuthorityName, Str<40>)                /* STRING(40); the certified payroll's governing authority */      \
    F(AuthorityAddress1, Str<40>)            /* STRING(40) */                                                   \
    F(AuthorityAddress2, Str<40>)            /* STRING(40) */                                                   \
    F(AuthorityCity, Str<30>)                /* STRING(30) */                                                   \
    F(AuthorityState, Str<2>)                /* STRING(2) */                                                    \
    F(AuthorityZip, Str<10>)                 /* STRING(10) */

#define JCHEADER_KEYS(K)                                                                                        \
    K(KEYJOBID, Unique | NoCase, "JOBID")

TESPR_RECORD(JCHEADER, JCH);
}
