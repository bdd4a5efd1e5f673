#include "platform/net/CurlHandle.h"

#include <mutex>
#include <new>
#include <stdexcept>

namespace tespr::curl {

Easy makeEasy()
{
    // curl_global_init is not safe to race with itself or with handles being made.
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
    Easy h(curl_easy_init());
    if (!h)
        throw std::bad_alloc();
    return h;
}

void append(List& list, const std::string& text)
{
    curl_slist* grown = curl_slist_append(list.get(), text.c_str());
    if (!grown)
        throw std::bad_alloc();
    (void)list.release();
    list.reset(grown);
}

std::string describe(CURLcode code, const char* errorBuffer)
{
    if (errorBuffer && *errorBuffer) {
        std::string s(errorBuffer);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }
    return curl_easy_strerror(code);
}

} // namespace tespr::curl
