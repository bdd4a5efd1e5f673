// The library's own use of curl: one global set-up for the process, easy handles that clean up after
// themselves. Not part of the folder's public header.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace tespr::curl {

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using List = std::unique_ptr<curl_slist, ListDeleter>;

// A new easy handle; curl's global state is set up on the first call, whichever thread makes it.
Easy makeEasy();

// Appends text to list (the list may be empty); throws std::bad_alloc when curl cannot.
void append(List& list, const std::string& text);

// The reason of a failed transfer: the error buffer when curl filled it, else the code's text.
std::string describe(CURLcode code, const char* errorBuffer);

} // namespace tespr::curl
