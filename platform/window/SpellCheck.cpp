// The spell check over the system's spelling dictionaries (<language>.aff and .dic), found through a
// folder setting, then the TESPR_DICTIONARY_PATH variable, then the usual dictionary folders.
#include <hunspell/hunspell.h>

#include <cctype>
#include <cstdlib>

#include "platform/window/Kits.h"

namespace tespr {

// Finds a Hunspell dictionary pair, wraps its handle and runs a text through it word by word.
// open() walks the folders in order of preference and hands out a checker that owns the handle
// until its destructor. check() splits the text, tests words with correct(), and passes
// suggestions() to the caller's callback, which decides the replacement.
std::vector<std::filesystem::path> SpellChecker::searchList()
{
    std::vector<std::filesystem::path> out;
    if (const char* env = std::getenv("TESPR_DICTIONARY_PATH")) {
        std::string list = env;
        std::size_t start = 0;
        // An index equal to the size is still valid for substr, so a trailing colon just yields an
        // empty part, which is skipped: "a::b:" gives a and b.
        while (start <= list.size()) {
            auto colon = list.find(':', start);
            auto part = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty())
                out.emplace_back(part);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    for (const char* p : {"/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell",
                          "/usr/share/myspell/dicts"})
        out.emplace_back(p);
    return out;
}

std::unique_ptr<SpellChecker> SpellChecker::open(const std::string& language, const std::string& folder)
{
    const std::string lang = language.empty() ? "en_US" : language;
    auto folders = searchList();
    // The caller's folder goes to the front because the first folder with a usable pair wins.
    if (!folder.empty())
        folders.insert(folders.begin(), folder);
    for (auto& f : folders) {
        auto aff = f / (lang + ".aff");
        auto dic = f / (lang + ".dic");
        // With an error code, an unreadable or absent folder counts as no match instead of
        // throwing. If Hunspell gives no handle, the search moves on to the next folder.
        std::error_code ec;
        if (std::filesystem::is_regular_file(aff, ec) && std::filesystem::is_regular_file(dic, ec))
            if (Hunhandle* h = Hunspell_create(aff.c_str(), dic.c_str()))
                return std::make_unique<SpellChecker>(h);
    }
    return nullptr;
}

SpellChecker::~SpellChecker() { Hunspell_destroy(static_cast<Hunhandle*>(handle_)); }

bool SpellChecker::correct(const std::string& word) const
{
    return Hunspell_spell(static_cast<Hunhandle*>(handle_), word.c_str()) != 0;
}

std::vector<std::string> SpellChecker::suggestions(const std::string& word) const
{
    char** list = nullptr;
    auto* h = static_cast<Hunhandle*>(handle_);
    int n = Hunspell_suggest(h, &list, word.c_str());
    // The strings are copied before Hunspell frees its own list; a count of zero or less gives an
    // empty vector.
    std::vector<std::string> out(list, list + (n > 0 ? n : 0));
    Hunspell_free_list(h, &list, n);
    return out;
}

std::string SpellChecker::check(const std::string& text,
                                const std::function<std::optional<std::string>(
                                    const std::string&, const std::vector<std::string>&)>& ask) const
{
    std::string out;
    std::size_t i = 0;
    // A word: letters (any byte of a UTF-8 sequence counts as one) with inner apostrophes.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); };
    while (i < text.size()) {
        if (!letter(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t j = i;
        // An apostrophe joins only when a letter follows: "don't" is one word, while in "dogs'"
        // the last mark is copied as plain text.
        while (j < text.size() && (letter(text[j]) || (text[j] == '\'' && j + 1 < text.size() && letter(text[j + 1]))))
            ++j;
        std::string word = text.substr(i, j - i);
        // Letters directly followed by a digit, like the "abc" of "abc1", are copied without
        // asking.
        bool hasDigit = j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]));
        if (!hasDigit && !correct(word)) {
            auto replacement = ask(word, suggestions(word));
            // No answer keeps the word, while an empty string removes it. A replacement is not
            // checked again, as i moves on in the source text.
            out += replacement ? *replacement : word;
        } else {
            out += word;
        }
        i = j;
    }
    return out;
}

} // namespace tespr
