// What the tax-forms tests share: a clerk's session on a fresh company whose forms program lives in its
// "forms" folder and takes its data in "forms data".
#pragma once

#include <filesystem>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

struct TaxFormsClerk {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::filesystem::path data = c.folder() / "forms data";

    TaxFormsClerk()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        suiteSettings(s).INIPATH = c.folder().string();
        std::filesystem::create_directories(data);
        writeTaxFormsFolders(s, {(c.folder() / "forms").string(), data.string()});
    }
};

} // namespace tespr
