// A surface with no one to ask: every dialog is cancelled (nothing chosen, no file, no date), help and the
// cursor go nowhere, and nothing is put on a clipboard. Surfaces that drive windows on their own (the
// program run from a shell, a test that crawls windows) answer what they must and inherit the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/Ui.h"

namespace tespr {

class QuietUi : public Ui {
public:
    using Ui::progress;
    void beep() override {}
    int popup(const std::string&) override { return 0; }
    std::optional<Date> calendar(const std::string&, Date) override { return std::nullopt; }
    std::optional<std::string> fileDialog(const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> folderDialog(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<long> colourDialog(const std::string&, long) override { return std::nullopt; }
    std::optional<FontChoice> fontDialog(const std::string&, const FontChoice&) override { return std::nullopt; }
    bool printerSetup(const std::string&) override { return false; }
    void setCursor(Cursor) override {}
    void progress(const std::string&, int) override {}
    bool preview(const std::string&, const std::vector<std::string>&) override { return false; }
    std::optional<std::string> calculator(const std::string&) override { return std::nullopt; }
    std::optional<std::string> misspelled(const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    void showHelp(const std::string&, const std::string&) override {}
    void setClipboard(const std::string&) override {}
};

} // namespace tespr
