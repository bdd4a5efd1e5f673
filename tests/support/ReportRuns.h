// A report's run from a test the way a clerk takes it from the previewer: to its text export, or to a PDF.
// The caller queues what the report asks (its preview question, its prompts) through `ask` and reads the
// file back with its own reader.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>

#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"

namespace tespr::testing {

// Runs `print` through the previewer's export into `file` (any older one removed first).
inline void runToExport(Session& s, ScriptUi& ui, const std::filesystem::path& file, void (*print)(Session&),
                        const std::function<void()>& ask = {})
{
    std::filesystem::remove(file);
    if (ask)
        ask();
    ui.answerPreview(false, {.exportText = true});
    ui.answerFile(file.string());
    print(s);
    ui.done();
}

// Runs `print` to a PDF at `file`. A first run previews it to learn its pages, for the generator's status
// window, which moves on a tick a page and one to finish; `ask` is queued before each run.
inline void runToPdf(TestCompany& c, ScriptUi& ui, const std::filesystem::path& file, void (*print)(Session&),
                     const std::function<void()>& ask = {})
{
    Session& s = c.session();
    if (ask)
        ask();
    ui.answerPreview(false);
    print(s);
    ui.done();
    const std::size_t pages = ui.previews.back().pages;
    if (ask)
        ask();
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(file.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    auto& generating = ui.on("GeneratePDF");
    for (std::size_t i = 0; i <= pages; ++i)
        generating.call([&c] { c.clock().advance(std::chrono::milliseconds(100)); });
    print(s);
    ui.done();
}

} // namespace tespr::testing
