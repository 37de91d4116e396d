#include "platform/curl/curl_library.h"

#include <openssl/crypto.h>

#include "platform/background_library.h"

namespace tizzo {

namespace {

// The soname of Debian's libcurl4 (OpenSSL), the one the headers come with.
constexpr const char* kLibrary = "libcurl.so.4";

using Loaded = LoadedLibrary<CurlApi>;

Loaded load() {
    Loaded l = openAndBind<CurlApi>(kLibrary, [](auto& bind, CurlApi& a) {
        return bind("curl_global_init", a.global_init) && bind("curl_multi_init", a.multi_init) &&
               bind("curl_multi_cleanup", a.multi_cleanup) &&
               bind("curl_multi_add_handle", a.multi_add_handle) &&
               bind("curl_multi_remove_handle", a.multi_remove_handle) &&
               bind("curl_multi_perform", a.multi_perform) &&
               bind("curl_multi_info_read", a.multi_info_read) &&
               bind("curl_multi_poll", a.multi_poll) && bind("curl_easy_init", a.easy_init) &&
               bind("curl_easy_cleanup", a.easy_cleanup) &&
               bind("curl_easy_setopt", a.easy_setopt) &&
               bind("curl_easy_getinfo", a.easy_getinfo) &&
               bind("curl_easy_strerror", a.easy_strerror) &&
               bind("curl_slist_append", a.slist_append) &&
               bind("curl_slist_free_all", a.slist_free_all);
    });
    // Before any other call, and on this thread alone: nothing else uses the library yet.
    if (l.ok && l.api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.error = "libcurl cannot initialise";
    }
    // Initialising OpenSSL left state of this thread (its error queue) that only this
    // thread's exit frees; if the process exits first, OpenSSL's exit handler has already
    // gone and the state is lost. Nothing else on this thread uses TLS, so it goes now,
    // before the result tells anyone the load is over.
    OPENSSL_thread_stop();
    return l;
}

BackgroundLoad<Loaded>& loader() {
    static BackgroundLoad<Loaded> l(load);
    return l;
}

}  // namespace

void startLoadingCurl() {
    loader().start();
}

const CurlApi* curlIfLoaded() {
    const Loaded* r = loader().ifDone();
    return r && r->ok ? &r->api : nullptr;
}

bool waitForCurl(int ms) {
    return loader().within(ms);
}

void finishLoadingCurl() {
    loader().finish();
}

std::string curlLoadError() {
    const Loaded* r = loader().ifDone();
    return r ? r->error : std::string();
}

}  // namespace tizzo
