// Small services the windows call: the send-to list export, the calculator, auto-entry of previously
// typed values, and the spell check.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class Session;

// Hands a list's rows and its title to the send-to window, which writes them to a CSV file or the
// clipboard as the user chooses. Answers true when something was written.
bool sendTo(Session& s, const std::string& title, const std::vector<std::string>& headers,
            const std::vector<std::vector<std::string>>& rows);
// One CSV line: fields with a comma, quote or line break are quoted, quotes doubled.
std::string csvLine(const std::vector<std::string>& fields);

// Evaluates arithmetic typed in a field (+ - * / and parentheses, exact decimals); nothing when the text
// is not a sum or divides by zero.
std::optional<std::string> calculatorResult(std::string_view expression);

// Values typed per form and field, most recent first, offered again the next time.
class AutoEntryStore {
public:
    virtual ~AutoEntryStore() = default;
    virtual std::vector<std::string> values(const std::string& section, const std::string& field) = 0;
    virtual void remember(const std::string& section, const std::string& field, const std::string& value) = 0;
};

// Kept in one file in the company's folder.
class FileAutoEntryStore : public AutoEntryStore {
public:
    explicit FileAutoEntryStore(std::filesystem::path folder);
    std::vector<std::string> values(const std::string& section, const std::string& field) override;
    void remember(const std::string& section, const std::string& field, const std::string& value) override;
    static constexpr std::size_t keep = 20;

private:
    void load();
    void store() const;
    std::filesystem::path file_;
    std::map<std::string, std::vector<std::string>> values_;   // "section\tfield" -> values
};

// The session's store: the one set in its window settings, else the file in the company folder.
AutoEntryStore& autoEntry(Session& s);

class Window;
// Offers each named entry of the window the values remembered for it (its choices, most recent first).
void offerRemembered(Session& s, Window& w, const std::vector<std::string>& fields);
// Remembers what each named entry holds now (masked entries never).
void rememberEntries(Session& s, Window& w, const std::vector<std::string>& fields);

// A dictionary opened for one language.
class SpellChecker {
public:
    // The folder setting first, then the search list; nothing when no dictionary is found.
    static std::unique_ptr<SpellChecker> open(const std::string& language, const std::string& folder = {});
    static std::vector<std::filesystem::path> searchList();
    // Takes ownership of an open dictionary handle.
    explicit SpellChecker(void* handle) : handle_(handle) {}
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    bool correct(const std::string& word) const;
    std::vector<std::string> suggestions(const std::string& word) const;
    // Each misspelled word of `text` goes to `ask`; the text with the replacements it answered.
    std::string check(const std::string& text,
                      const std::function<std::optional<std::string>(const std::string&,
                                                                     const std::vector<std::string>&)>& ask) const;

private:
    void* handle_;
};

} // namespace tespr
